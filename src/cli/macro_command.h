// The macro command: writes the starter library of footprints, or shows what
// a macro file holds.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace veltrica::cli {

// `args` are the arguments after "macro". Returns the exit status.
int RunMacro(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace veltrica::cli
