// The drill and drills commands: the Excellon drill file of a board with the
// drill dialog's defaults, and the drill list as the drill list window shows it.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace veltrica::cli {

// The arguments after the command name; return the exit status.
int RunDrill(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunDrills(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace veltrica::cli
