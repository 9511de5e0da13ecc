#include "app/milling_settings.h"

#include <string_view>

#include "platform/ini_fields.h"

namespace veltrica {

namespace {

// Heights and depths in units up to 50 mm, feeds in mm/min up to 10 m/min.
constexpr IntRange kHeightUnits{1, 5000};
constexpr IntRange kFeedRate{1, 10000};

constexpr IniField<GCodeSettings> kGCodeFields[] = {
    {"SafeHeight", &GCodeSettings::safeHeight, kHeightUnits},
    {"CutDepth", &GCodeSettings::cutDepth, kHeightUnits},
    {"DrillDepth", &GCodeSettings::drillDepth, kHeightUnits},
    {"FeedRate", &GCodeSettings::feedRate, kFeedRate},
    {"PlungeRate", &GCodeSettings::plungeRate, kFeedRate},
};

constexpr IniTable<GCodeSettings> kGCode{"Milling", kGCodeFields};
// The output format is an enumeration stored as 0 (HPGL) or 1 (G-code).
constexpr std::string_view kFormatKey = "Format";

}  // namespace

MillingOutput ReadMillingSettings(const IniFile& ini) {
  MillingOutput out;
  out.format = ini.ReadInteger(kGCode.section, kFormatKey, 0) == 1 ? MillingFormat::GCode
                                                                   : MillingFormat::Hpgl;
  ReadIniTable(ini, kGCode, out.gcode);
  return out;
}

void WriteMillingSettings(const MillingOutput& output, IniFile& ini) {
  ini.WriteInteger(kGCode.section, kFormatKey, output.format == MillingFormat::GCode ? 1 : 0);
  WriteIniTable(ini, kGCode, output.gcode);
}

}  // namespace veltrica
