/*
 * Moves the design rules between DrcRules and the settings file through one table of key names and
 * members. Reading and writing share that table, so a rule added as a single row is both loaded
 * and stored.
 */
#include "app/drc_settings.h"

#include "platform/ini_fields.h"

namespace veltrica {

namespace {

// Given only to the length rows: a stored 12000 becomes 9999 when read.
constexpr ClampedRange kValueRange{0, kDrcValueMax};

// The switches, then the rule values.
constexpr IniField<DrcRules> kFields[] = {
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
    {"WKupfer", &DrcRules::copperDistance, kValueRange},
    {"WBohrungen", &DrcRules::drillDistance, kValueRange},
    {"WBohrMin", &DrcRules::drillMinimum, kValueRange},
    {"WBohrMax", &DrcRules::drillMaximum, kValueRange},
    {"WTrackMin", &DrcRules::trackMinimum, kValueRange},
    {"WRingMin", &DrcRules::ringMinimum, kValueRange},
    {"WBestMin", &DrcRules::silkMinimum, kValueRange},
};

constexpr IniTable<DrcRules> kTable{kDrcSection, kFields};

}  // namespace

DrcRules ReadDrcRules(const IniFile& ini) {
  // Starts from the member defaults, which remain for keys the table read leaves untouched.
  DrcRules r;
  ReadIniTable(ini, kTable, r);
  return r;
}

void WriteDrcRules(const DrcRules& rules, IniFile& ini) {
  WriteIniTable(ini, kTable, rules);
}

}  // namespace veltrica
