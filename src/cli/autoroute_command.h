// The autoroute command: routes every rubber band of one board as clicks of
// the Autoroute tool would, and saves the project.
#pragma once

#include "cli/command_line.h"

namespace veltrica::cli {

extern const Command kAutorouteCommand;

}  // namespace veltrica::cli
