// The drill and drills commands: the Excellon drill file of a board with the
// drill dialog's defaults, and the drill list as the drill list window shows it.
#pragma once

#include "cli/command_line.h"

namespace veltrica::cli {

extern const Command kDrillCommand;
extern const Command kDrillsCommand;

}  // namespace veltrica::cli
