/*
 * Loads and stores the lasting part of the print settings in an ini section and checks the numbers
 * that printing depends on. Reading passes the current value as the fallback, so a missing or
 * unusable key leaves that setting as it was. Scale, copies, calibration, layer ticks and sheet
 * position are not stored here. Reader and writer must use the same keys.
 */
#include "print/print_settings.h"

#include <cmath>

namespace veltrica {

namespace {

constexpr std::string_view kSection = "Drucken";
// Indexed by layer - 1 like layerColour; a changed order would give stored colours to the wrong
// layers.
constexpr std::array<std::string_view, layer::kCount> kLayerKeys{"K1", "B1", "K2", "B2",
                                                                 "I1", "I2", "U"};

// A colour key: only values of the form 0x00BBGGRR count.
Colour ReadColour(const IniFile& ini, std::string_view key, Colour fallback) {
  const int v = ini.ReadInteger(kSection, key, static_cast<int>(fallback));
  return v >= 0 && v <= 0xFFFFFF ? static_cast<Colour>(v) : fallback;
}

// Both limits are included; a value outside is replaced by the fallback, not clamped to the nearer
// limit.
std::int32_t ReadUnits(const IniFile& ini, std::string_view key, std::int32_t fallback, int lo,
                       int hi) {
  const int v = ini.ReadInteger(kSection, key, fallback);
  return v >= lo && v <= hi ? v : fallback;
}

}  // namespace

// Position 5 gives 2 (half size), position 20 gives 0.5 (double size). A position outside the
// slider's range counts as 10, or 1:1, which also rules out a division by zero.
double ScaleDivisor(const PrintSettings& s) {
  if (s.oneToOne) return 1.0;
  const int p = s.scalePosition < kMinScalePosition || s.scalePosition > kMaxScalePosition
                    ? 10
                    : s.scalePosition;
  return 10.0 / p;
}

bool CalibrationAcceptable(double x, double y) {
  auto in = [](double v) {
    // Both limits are accepted, while infinities and NaN are refused.
    return std::isfinite(v) && v >= kMinCalibration && v <= kMaxCalibration;
  };
  return in(x) && in(y);
}

void ReadPrintSettings(const IniFile& ini, PrintSettings& s) {
  for (std::size_t l = 0; l < kLayerKeys.size(); ++l)
    s.layerColour[l] = ReadColour(ini, kLayerKeys[l], s.layerColour[l]);
  s.mask1Colour = ReadColour(ini, "LS1", s.mask1Colour);
  s.mask2Colour = ReadColour(ini, "LS2", s.mask2Colour);
  s.drillPlanColour = ReadColour(ini, "BP1", s.drillPlanColour);
  // The options window takes 0.01..9.99 mm and 0.1..9.9 mm.
  s.padMaskOversize = ReadUnits(ini, "LS_LA", s.padMaskOversize, 1, 999);
  s.smdMaskOversize = ReadUnits(ini, "LS_SMD", s.smdMaskOversize, 1, 999);
  s.otherMaskOversize = ReadUnits(ini, "LS_Sonstige", s.otherMaskOversize, 1, 999);
  s.drillPlanTextHeight = ReadUnits(ini, "BP_Height", s.drillPlanTextHeight, 10, 990);
  s.quarterGrid = ini.ReadBool(kSection, "Gitter", s.quarterGrid);
  s.infoLine = ini.ReadBool(kSection, "Infozeile", s.infoLine);
}

void WritePrintSettings(const PrintSettings& s, IniFile& ini) {
  for (std::size_t l = 0; l < kLayerKeys.size(); ++l)
    ini.WriteInteger(kSection, kLayerKeys[l], static_cast<int>(s.layerColour[l]));
  ini.WriteInteger(kSection, "LS1", static_cast<int>(s.mask1Colour));
  ini.WriteInteger(kSection, "LS2", static_cast<int>(s.mask2Colour));
  ini.WriteInteger(kSection, "BP1", static_cast<int>(s.drillPlanColour));
  ini.WriteInteger(kSection, "LS_LA", s.padMaskOversize);
  ini.WriteInteger(kSection, "LS_SMD", s.smdMaskOversize);
  ini.WriteInteger(kSection, "LS_Sonstige", s.otherMaskOversize);
  ini.WriteInteger(kSection, "BP_Height", s.drillPlanTextHeight);
  ini.WriteBool(kSection, "Gitter", s.quarterGrid);
  ini.WriteBool(kSection, "Infozeile", s.infoLine);
}

}  // namespace veltrica
