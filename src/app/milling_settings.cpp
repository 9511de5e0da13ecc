/*
 * Carries the output format and the G-code numbers between the settings file and a MillingOutput.
 * Reading and writing walk the same table, which ties each key to a field and its limits, so both
 * directions use the same names.
 */
#include "app/milling_settings.h"

#include <string_view>

namespace veltrica {

namespace {

constexpr std::string_view kSection = "Milling";

struct GCodeKey {
  std::string_view key;
  std::int32_t GCodeSettings::*field;
  std::int32_t low;
  std::int32_t high;
};

// Heights and depths in units up to 50 mm, feeds in mm/min up to 10 m/min.
constexpr GCodeKey kKeys[] = {
    {"SafeHeight", &GCodeSettings::safeHeight, 1, 5000},
    {"CutDepth", &GCodeSettings::cutDepth, 1, 5000},
    {"DrillDepth", &GCodeSettings::drillDepth, 1, 5000},
    {"FeedRate", &GCodeSettings::feedRate, 1, 10000},
    {"PlungeRate", &GCodeSettings::plungeRate, 1, 10000},
};

}  // namespace

MillingOutput ReadMillingSettings(const IniFile& ini) {
  MillingOutput out;
  out.format =
      ini.ReadInteger(kSection, "Format", 0) == 1 ? MillingFormat::GCode : MillingFormat::Hpgl;
  const GCodeSettings defaults;
  for (const GCodeKey& k : kKeys) {
    const int v = ini.ReadInteger(kSection, k.key, defaults.*k.field);
    // A value outside its limits is not clamped: a FeedRate of 10001 gives the default feed, not
    // 10000.
    out.gcode.*k.field = v >= k.low && v <= k.high ? v : defaults.*k.field;
  }
  return out;
}

void WriteMillingSettings(const MillingOutput& output, IniFile& ini) {
  ini.WriteInteger(kSection, "Format", output.format == MillingFormat::GCode ? 1 : 0);
  for (const GCodeKey& k : kKeys) ini.WriteInteger(kSection, k.key, output.gcode.*k.field);
}

}  // namespace veltrica
