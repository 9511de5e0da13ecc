// The fab command: a board's fab package, one zip a manufacturer can take,
// after the checks that the window's "Fab package..." runs too. Exit status
// 0 written, 1 refused by the checks, 2 wrong usage, 3 not written.
#pragma once

#include "cli/command_line.h"

namespace veltrica::cli {

extern const Command kFabCommand;

}  // namespace veltrica::cli
