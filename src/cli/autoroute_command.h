// The autoroute command: routes every rubber band of one board as clicks of
// the Autoroute tool would, and saves the project.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace veltrica::cli {

// The arguments after the command name; returns the exit status.
int RunAutoroute(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace veltrica::cli
