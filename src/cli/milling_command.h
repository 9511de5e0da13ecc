// The isolate and outline commands: the isolation-milling file of a copper
// layer with its drilling files, and the board-outline milling file, in HPGL
// or G-code, with the milling dialogs' defaults.
#pragma once

#include "cli/command_line.h"

namespace veltrica::cli {

extern const Command kIsolateCommand;
extern const Command kOutlineCommand;

}  // namespace veltrica::cli
