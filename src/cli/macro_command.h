// The macro command: writes the starter library of footprints, or shows what
// a macro file holds.
#pragma once

#include "cli/command_line.h"

namespace veltrica::cli {

extern const Command kMacroCommand;

}  // namespace veltrica::cli
