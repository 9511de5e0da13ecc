// The kicad command: a board written as a KiCad board file, as File,
// Export, KiCad board... writes it.
#pragma once

#include "cli/command_line.h"

namespace veltrica::cli {

extern const Command kKicadCommand;

}  // namespace veltrica::cli
