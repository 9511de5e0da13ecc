/*
 * Moves the milling output settings between a MillingOutput and the settings file. Two constant
 * tables bind each key to a member, and the numeric ones to a permitted range. Reading and writing
 * use the same tables, so a new row is both loaded and saved. The format has no row and is
 * converted by hand in both directions.
 */
#include "app/milling_settings.h"

#include <string_view>

#include "platform/ini_fields.h"

namespace veltrica {

namespace {

// Heights and depths in units up to 50 mm, feeds in mm/min up to 10 m/min.
constexpr IntRange kHeightUnits{1, 5000};
constexpr IntRange kFeedRate{1, 10000};

// A unit is 0.01 mm, so 5000 units are the 50 mm above and ToolChangeHeight may reach 200 mm. Of
// the numbers here only SpinUpDwell and ProbeSpacing accept 0.
constexpr IniField<GCodeSettings> kGCodeFields[] = {
    {"SafeHeight", &GCodeSettings::safeHeight, kHeightUnits},
    {"CutDepth", &GCodeSettings::cutDepth, kHeightUnits},
    {"DrillDepth", &GCodeSettings::drillDepth, kHeightUnits},
    {"FeedRate", &GCodeSettings::feedRate, kFeedRate},
    {"PlungeRate", &GCodeSettings::plungeRate, kFeedRate},
    {"SpindleSpeed", &GCodeSettings::spindleSpeed, IntRange{1, 100000}},
    {"SpinUpDwell", &GCodeSettings::spinUpDwell, IntRange{0, 600}},
    {"ToolChangeHeight", &GCodeSettings::toolChangeHeight, IntRange{1, 20000}},
    {"ToolChanger", &GCodeSettings::toolChanger},
    {"ReferenceMarks", &GCodeSettings::referenceMarks},
    {"ProbeSpacing", &GCodeSettings::probeSpacing, IntRange{0, 10000}},
    {"ProbeFeed", &GCodeSettings::probeFeed, kFeedRate},
    {"ProbeDepth", &GCodeSettings::probeDepth, kHeightUnits},
};

// Thicknesses up to 10 mm, tabs up to 20 mm wide.
constexpr IniField<OutlineCut> kOutlineFields[] = {
    {"OutlineCutter", &OutlineCut::cutterDiameter, IntRange{0, 1000}},
    {"BoardThickness", &OutlineCut::thickness, IntRange{1, 1000}},
    {"Breakthrough", &OutlineCut::breakthrough, IntRange{0, 500}},
    {"StepDown", &OutlineCut::stepDown, IntRange{1, 1000}},
    {"TabCount", &OutlineCut::tabCount, IntRange{0, 50}},
    {"TabWidth", &OutlineCut::tabWidth, IntRange{1, 2000}},
    {"TabHeight", &OutlineCut::tabHeight, IntRange{1, 1000}},
};

// Both tables and the format share one section, so a key name must be unique across all three;
// otherwise one value would overwrite another.
constexpr IniTable<GCodeSettings> kGCode{"Milling", kGCodeFields};
constexpr IniTable<OutlineCut> kOutline{"Milling", kOutlineFields};
// The output format is an enumeration stored as 0 (HPGL) or 1 (G-code).
constexpr std::string_view kFormatKey = "Format";

}  // namespace

MillingOutput ReadMillingSettings(const IniFile& ini) {
  // Members without a row keep the values MillingOutput is constructed with.
  MillingOutput out;
  // Only 1 selects G-code; a missing key or another number such as 2 gives HPGL.
  out.format = ini.ReadInteger(kGCode.section, kFormatKey, 0) == 1 ? MillingFormat::GCode
                                                                   : MillingFormat::Hpgl;
  ReadIniTable(ini, kGCode, out.gcode);
  ReadIniTable(ini, kOutline, out.outline);
  return out;
}

void WriteMillingSettings(const MillingOutput& output, IniFile& ini) {
  ini.WriteInteger(kGCode.section, kFormatKey, output.format == MillingFormat::GCode ? 1 : 0);
  WriteIniTable(ini, kGCode, output.gcode);
  WriteIniTable(ini, kOutline, output.outline);
}

}  // namespace veltrica
