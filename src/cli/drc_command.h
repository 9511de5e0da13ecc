// The drc command: the design rule check of one board with the rules of the
// check panel (the settings file's, else the defaults), changed by options.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check/design_rule_check.h"
#include "model/board.h"

namespace veltrica::cli {

// Exit status when the check found violations.
inline constexpr int kExitViolations = 1;

// The rules as the panel starts with them: section "DRC" of VELTRI50.INI
// beside the program or in the configuration folder, else the defaults.
DrcRules PanelDrcRules();

// Changes `rules` by one option "--no-RULE" or "--RULE" (the value then in
// `value`, in mm). Nothing when fine, else the reason.
std::optional<std::string> ApplyRuleOption(std::string_view option,
                                           const std::optional<std::string>& value,
                                           DrcRules& rules);
// Whether "--RULE" takes a value.
bool RuleTakesValue(std::string_view option);

// One line per entry: the text, the layer, the marker in mm (zero point, y down).
std::string FormatDrcText(const DrcResult& result, const BoardRecord& board);
// A JSON list of objects with code, text, layer and rect_mm.
std::string FormatDrcJson(const DrcResult& result, const BoardRecord& board);

// The arguments after the command name; returns the exit status.
int RunDrc(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace veltrica::cli
