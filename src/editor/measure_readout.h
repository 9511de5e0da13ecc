// The Measure tool's read-out: the legs, distance and angle of the line from
// the anchor to the pointer, the texts of its box in mm or mil, which parts
// of the figure are drawn, and where the box sits beside the pointer.
#pragma once

#include <string>

#include "geometry/point_math.h"
#include "view/repaint_rects.h"

namespace veltrica {

// dx to the right, dy positive downwards; the angle to the horizontal,
// 0..90 degrees (0 for a line shorter than 0.001 units).
struct MeasureValues {
  double dx = 0;
  double dy = 0;
  double distance = 0;
  double angleDegrees = 0;
};
MeasureValues MeasureLine(IntPoint anchor, IntPoint cursor);

struct MeasureTexts {
  std::string dx;
  std::string dy;
  std::string distance;
  std::string angle;
  friend bool operator==(const MeasureTexts&, const MeasureTexts&) = default;
};
// Lengths in whole units shown as mm with 4 significant digits, or in whole
// mils; the angle with 3 significant digits.
MeasureTexts FormatMeasure(const MeasureValues& v, bool mil);

// The angle pie is left out for a line horizontal or vertical within 0.001 rad.
bool MeasureShowsPie(const MeasureValues& v);

inline constexpr int kMeasureBoxWidth = 100;
inline constexpr int kMeasureBoxHeight = 62;
inline constexpr int kMeasureBoxGap = 20;
inline constexpr int kMeasureArm = 30;

// Places the box diagonally beside the pointer, beyond it as seen from the
// anchor. The side in an axis changes only once the pointer is more than the
// gap past the anchor in that axis; a box that would leave the client area
// flips to the other side of the pointer in that axis.
class MeasureBoxPlacer {
 public:
  // Anchor, pointer and client size in surface pixels.
  ScreenRect Place(IntPoint anchor, IntPoint pointer, int clientWidth, int clientHeight);
  void Reset() {
    right_ = true;
    below_ = true;
  }

 private:
  bool right_ = true;
  bool below_ = true;
};

}  // namespace veltrica
