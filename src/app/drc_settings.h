// The design-rule settings in section "DRC" of VELTRI50.INI: a switch and,
// for the length rules, a value in 0.01 mm per rule.
#pragma once

#include "check/design_rule_check.h"
#include "platform/ini_file.h"

namespace veltrica {

inline constexpr std::string_view kDrcSection = "DRC";

// Missing or unreadable keys keep the defaults (every switch on); values are
// clamped into the entry range 0..99.99 mm.
DrcRules ReadDrcRules(const IniFile& ini);
void WriteDrcRules(const DrcRules& rules, IniFile& ini);

// The rule values, as the dialog's entries hold them, in 0.01 mm.
inline constexpr std::int32_t kDrcValueMax = 9999;

}  // namespace veltrica
