/*
 * Moves the design rules between DrcRules and the INI file by way of two tables that pair each key
 * with a member pointer. Reading and writing loop over the same tables, so a rule added to one of
 * them is handled in both directions.
 */
#include "app/drc_settings.h"

#include <algorithm>
#include <array>

namespace veltrica {

namespace {

struct SwitchKey {
  const char* key;
  bool DrcRules::*on;
};
struct ValueKey {
  const char* key;
  std::int32_t DrcRules::*value;
};

// The array size is stated, so a new row needs a higher count; a count above the number of rows
// would leave null keys for the loops.
constexpr std::array<SwitchKey, 11> kSwitches{{
    {"Kupfer", &DrcRules::copper},
    {"Bohrungen", &DrcRules::drillSpacing},
    {"BohrMin", &DrcRules::drillMin},
    {"BohrMax", &DrcRules::drillMax},
    {"TrackMin", &DrcRules::trackMin},
    {"RingMin", &DrcRules::ringMin},
    {"BestMin", &DrcRules::silkMin},
    {"SilkOnPad", &DrcRules::silkOnPad},
    {"HoleOnSMD", &DrcRules::holeOnSmd},
    {"PadOhneLS", &DrcRules::padWithoutMask},
    {"LSFremd", &DrcRules::maskOffPads},
}};

constexpr std::array<ValueKey, 7> kValues{{
    {"WKupfer", &DrcRules::copperDistance},
    {"WBohrungen", &DrcRules::drillDistance},
    {"WBohrMin", &DrcRules::drillMinimum},
    {"WBohrMax", &DrcRules::drillMaximum},
    {"WTrackMin", &DrcRules::trackMinimum},
    {"WRingMin", &DrcRules::ringMinimum},
    {"WBestMin", &DrcRules::silkMinimum},
}};

}  // namespace

DrcRules ReadDrcRules(const IniFile& ini) {
  // The fresh object supplies the fallback for each key, which is how a missing entry keeps its
  // default.
  DrcRules r;
  for (const SwitchKey& s : kSwitches) r.*s.on = ini.ReadBool(kDrcSection, s.key, r.*s.on);
  // An entry of 12000 becomes 9999 and -5 becomes 0. WriteDrcRules does not clamp, so it stores
  // values as given.
  for (const ValueKey& v : kValues)
    r.*v.value = std::clamp(ini.ReadInteger(kDrcSection, v.key, r.*v.value), 0, kDrcValueMax);
  return r;
}

void WriteDrcRules(const DrcRules& rules, IniFile& ini) {
  for (const SwitchKey& s : kSwitches) ini.WriteBool(kDrcSection, s.key, rules.*s.on);
  for (const ValueKey& v : kValues) ini.WriteInteger(kDrcSection, v.key, rules.*v.value);
}

}  // namespace veltrica
