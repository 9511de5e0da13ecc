// The drc command: the design rule check of one board with the rules of the
// check panel (the settings file's, else the defaults), changed by options.
#pragma once

#include <string>

#include "check/design_rule_check.h"
#include "cli/command_line.h"
#include "model/board.h"

namespace veltrica::cli {

// Exit status when the check found violations.
inline constexpr int kExitViolations = 1;

// The rules as the panel starts with them: section "DRC" of VELTRI50.INI
// beside the program or in the configuration folder, else the defaults.
DrcRules PanelDrcRules();

// One line per entry: the text, the layer, the marker in mm (zero point, y down).
std::string FormatDrcText(const DrcResult& result, const BoardRecord& board);
// A JSON list of objects with code, text, layer and rect_mm.
std::string FormatDrcJson(const DrcResult& result, const BoardRecord& board);

extern const Command kDrcCommand;

}  // namespace veltrica::cli
