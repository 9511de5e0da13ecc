// The isolate and outline commands: the isolation-milling file of a copper
// layer with its drilling files, and the board-outline milling file, in HPGL
// or G-code, with the milling dialogs' defaults.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace veltrica::cli {

// The arguments after the command name; return the exit status.
int RunIsolate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunOutline(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace veltrica::cli
