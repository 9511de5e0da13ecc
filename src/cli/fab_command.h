// The fab command: a board's fab package, one zip a manufacturer can take,
// after the checks that the window's "Fab package..." runs too.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace veltrica::cli {

// The arguments after the command name; returns the exit status: 0 written,
// 1 refused by the checks, 2 wrong usage, 3 not written.
int RunFab(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace veltrica::cli
