/*
 * Turns the anchor and pointer positions into the Measure tool's numbers, texts and box position.
 * MeasureLine computes the values that FormatMeasure and MeasureShowsPie take, while
 * MeasureBoxPlacer works separately in pixels and remembers its side between calls.
 */
#include "editor/measure_readout.h"

#include <cmath>
#include <numbers>

#include "base/number_format.h"
#include "base/rounding.h"
#include "base/units.h"
#include "language/texts.h"

namespace veltrica {

// From (0, 0) to (300, -400) the legs are 300 and 400, the distance 500 and the angle acos(0.6),
// about 53.1 degrees. The legs keep their sign; the angle uses only |dx|.
MeasureValues MeasureLine(IntPoint anchor, IntPoint cursor) {
  MeasureValues v;
  v.dx = static_cast<double>(cursor.x) - anchor.x;
  v.dy = static_cast<double>(anchor.y) - cursor.y;
  v.distance = std::hypot(v.dx, v.dy);
  // Guards the division; for coinciding points the angle keeps its default of 0.
  if (v.distance >= 0.001) {
    // Clamped: rounding may put |dx| / distance a hair above 1.
    const double c = std::fmin(1.0, std::fabs(v.dx) / v.distance);
    v.angleDegrees = std::acos(c) * 180 / std::numbers::pi;
  }
  return v;
}

namespace {

// Mils are rounded after the conversion, but millimetres come from units rounded before it, so the
// mm text always stands for a whole number of units.
std::string Length(double units, bool mil) {
  if (mil)
    return GeneralFormat(static_cast<double>(Round(UnitsToMil(units))), 5, 0) + " " +
           Tr(TextId::UnitMil);
  return GeneralFormat(UnitsToMm(static_cast<double>(Round(units))), 4, 1) + " " +
         Tr(TextId::UnitMm);
}

}  // namespace

MeasureTexts FormatMeasure(const MeasureValues& v, bool mil) {
  return {Length(v.dx, mil), Length(v.dy, mil), Length(v.distance, mil),
          GeneralFormat(v.angleDegrees, 3, 1) + " \xC2\xB0"};
}

bool MeasureShowsPie(const MeasureValues& v) {
  if (v.distance < 0.001) return false;
  // Absolute legs keep the angle within 0 to pi / 2, so one range test covers all four directions.
  const double a = std::atan2(std::fabs(v.dy), std::fabs(v.dx));
  return a > 0.001 && a < std::numbers::pi / 2 - 0.001;
}

ScreenRect MeasureBoxPlacer::Place(IntPoint anchor, IntPoint pointer, int clientWidth,
                                   int clientHeight) {
  // With the anchor at x = 100 the side turns right from 121 and left from 79. Between 80 and 120
  // it stays, so the box does not jump while the pointer hovers near the anchor.
  if (pointer.x > anchor.x + kMeasureBoxGap) right_ = true;
  if (pointer.x < anchor.x - kMeasureBoxGap) right_ = false;
  if (pointer.y > anchor.y + kMeasureBoxGap) below_ = true;
  if (pointer.y < anchor.y - kMeasureBoxGap) below_ = false;

  // At 700 with size 100 and limit 800, the forward place 720 would end at 820, so the box goes to
  // 580. If neither side fits, the preferred one is kept. The flip holds for this call only and
  // leaves right_ and below_ alone.
  const auto along = [](bool forward, int at, int size, int limit) {
    const int after = at + kMeasureBoxGap;
    const int before = at - kMeasureBoxGap - size;
    if (forward) return after + size > limit && before >= 0 ? before : after;
    return before < 0 && after + size <= limit ? after : before;
  };
  const int left = along(right_, pointer.x, kMeasureBoxWidth, clientWidth);
  const int top = along(below_, pointer.y, kMeasureBoxHeight, clientHeight);
  return ScreenRect::Of(left, top, left + kMeasureBoxWidth - 1, top + kMeasureBoxHeight - 1);
}

}  // namespace veltrica
