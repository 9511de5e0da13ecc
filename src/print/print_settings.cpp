/*
 * Holds the rules for print settings: the scale divisor, the accepted calibration range, and the
 * transfer to and from the ini file. Layer colours go through a loop over keys and the other
 * stored fields through a table, with reading and writing sharing both. Settings in neither, such
 * as the scale position, are left alone.
 */
#include "print/print_settings.h"

#include <cmath>

#include "platform/ini_fields.h"

namespace veltrica {

namespace {

// Only values of the form 0x00BBGGRR are colours.
constexpr IntRange kColourRange{0, 0xFFFFFF};
// As the options window takes them: 0.01..9.99 mm and 0.1..9.9 mm.
constexpr IntRange kOversizeUnits{1, 999};
constexpr IntRange kTextHeightUnits{10, 990};

// One row serves both directions. Changing a key makes values saved under the old one unreachable.
constexpr IniField<PrintSettings> kFields[] = {
    {"LS1", &PrintSettings::mask1Colour, kColourRange},
    {"LS2", &PrintSettings::mask2Colour, kColourRange},
    {"BP1", &PrintSettings::drillPlanColour, kColourRange},
    {"LS_LA", &PrintSettings::padMaskOversize, kOversizeUnits},
    {"LS_SMD", &PrintSettings::smdMaskOversize, kOversizeUnits},
    {"LS_Sonstige", &PrintSettings::otherMaskOversize, kOversizeUnits},
    {"BP_Height", &PrintSettings::drillPlanTextHeight, kTextHeightUnits},
    {"Gitter", &PrintSettings::quarterGrid},
    {"Infozeile", &PrintSettings::infoLine},
};

constexpr IniTable<PrintSettings> kTable{"Drucken", kFields};

// The layer colours come first, one key per layer; an array element has no
// member to name in a table row.
constexpr std::array<std::string_view, layer::kCount> kLayerKeys{"K1", "B1", "K2", "B2",
                                                                 "I1", "I2", "U"};

}  // namespace

// Position 10 is full size; 20 gives 0.5 and doubles the print, if within the limits. A position
// outside them counts as 10.
double ScaleDivisor(const PrintSettings& s) {
  if (s.oneToOne) return 1.0;
  const int p = s.scalePosition < kMinScalePosition || s.scalePosition > kMaxScalePosition
                    ? 10
                    : s.scalePosition;
  return 10.0 / p;
}

// Both axes must pass, limits included; NaN and infinity are refused.
bool CalibrationAcceptable(double x, double y) {
  auto in = [](double v) {
    return std::isfinite(v) && v >= kMinCalibration && v <= kMaxCalibration;
  };
  return in(x) && in(y);
}

// The current values are passed as defaults for the layer colours, so fill the settings before
// calling.
void ReadPrintSettings(const IniFile& ini, PrintSettings& s) {
  for (std::size_t l = 0; l < kLayerKeys.size(); ++l)
    s.layerColour[l] = static_cast<Colour>(ReadLimitedInteger(
        ini, kTable.section, kLayerKeys[l], static_cast<int>(s.layerColour[l]), kColourRange));
  ReadIniTable(ini, kTable, s);
}

void WritePrintSettings(const PrintSettings& s, IniFile& ini) {
  for (std::size_t l = 0; l < kLayerKeys.size(); ++l)
    ini.WriteInteger(kTable.section, kLayerKeys[l], static_cast<int>(s.layerColour[l]));
  WriteIniTable(ini, kTable, s);
}

}  // namespace veltrica
