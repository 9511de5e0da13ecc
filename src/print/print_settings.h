// The print window's settings: layers and their paper colours, the special
// prints (solder masks, drill plan), options, scale, copies, calibration and
// the board's place on the sheet; the keys of section "Drucken".
#pragma once

#include <array>
#include <cstdint>

#include "model/element.h"
#include "platform/canvas.h"
#include "platform/ini_file.h"

namespace veltrica {

inline constexpr int kMinScalePosition = 1;
inline constexpr int kMaxScalePosition = 100;  // the slider; the label shows p * 10 %
inline constexpr int kMaxCopies = 20;
inline constexpr std::int32_t kMaxCopySpacing = 5000;  // 50 mm
inline constexpr double kMinCalibration = 0.8;
inline constexpr double kMaxCalibration = 1.2;
inline constexpr std::int32_t kDefaultSheetX = -100;
inline constexpr std::int32_t kDefaultSheetY = 100;

struct PrintSettings {
  // Paper colour per layer 1..7 (index layer - 1): C1 K1, S1 B1, C2 K2, S2 B2, I1, I2, O U.
  std::array<Colour, layer::kCount> layerColour{
      0, Rgb(255, 0, 0), 0, Rgb(255, 0, 0), Rgb(0, 128, 128), Rgb(128, 0, 128), Rgb(0, 255, 0)};
  std::array<bool, layer::kCount> layerTicked{true, true, true, true, true, true, true};
  Colour mask1Colour = 0;
  Colour mask2Colour = 0;
  Colour drillPlanColour = 0;
  std::int32_t padMaskOversize = 30;       // units added to the pad radius
  std::int32_t smdMaskOversize = 10;       // units on every side
  std::int32_t otherMaskOversize = 1;      // units on every side
  std::int32_t drillPlanTextHeight = 100;  // units
  bool quarterGrid = true;
  bool infoLine = true;
  bool maskPads = true;
  bool maskSmd = true;
  bool maskOthers = true;
  bool mask1 = false;
  bool mask2 = false;
  bool drillPlan = false;
  bool mirror = false;
  bool targets = false;
  bool frame = false;
  bool scannedCopy = false;
  bool invert = false;
  bool oneToOne = true;
  int scalePosition = 10;  // 1..100: printed at p * 10 %
  int copiesAcross = 1;
  int copiesDown = 1;
  std::int32_t copySpacing = 0;  // units
  double calibrationX = 1.0;
  double calibrationY = 1.0;
  std::int32_t sheetX = kDefaultSheetX;  // world point at the printable area's top-left corner
  std::int32_t sheetY = kDefaultSheetY;
};

// B: the divisor of the scale; printing is at scale 1 / B. 1 for 1:1,
// else 10 / p.
double ScaleDivisor(const PrintSettings& s);

// Whether both factors lie in 0.8..1.2 (the calibration window refuses others).
bool CalibrationAcceptable(double x, double y);

// Reads the keyed settings of section "Drucken" over the defaults; values out
// of range keep their defaults.
void ReadPrintSettings(const IniFile& ini, PrintSettings& s);
void WritePrintSettings(const PrintSettings& s, IniFile& ini);

}  // namespace veltrica
