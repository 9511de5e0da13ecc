// The graduation of the two rulers beside the board view: where each tick
// goes, how long it is and which label it carries, in mm or mil.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "view/view_transform.h"

namespace veltrica {

enum class RulerAxis { Horizontal, Vertical };

// Major ticks and the labels beside them.
inline constexpr int kMajorTickHorizontal = 14;
inline constexpr int kMajorTickVertical = 16;
inline constexpr int kMinorTickLong = 8;
inline constexpr int kMinorTickShort = 4;
// The horizontal ruler's labels start this far in (its left end lies beside
// the vertical ruler); the vertical ruler labels from its top.
inline constexpr int kFirstLabelHorizontal = 23;
inline constexpr int kFirstLabelVertical = 0;
// Offsets of the viewport against the rulers in the standard layout, which
// also place the mouse markers: screen x + 26 and screen y + 2.
inline constexpr int kHorizontalRulerOffset = 26;
inline constexpr int kVerticalRulerOffset = 2;

struct RulerTick {
  int position = 0;   // pixels from the ruler's left (top) end
  int length = 0;     // grown from the edge facing the board
  std::string label;  // empty for a tick without label
  friend bool operator==(const RulerTick&, const RulerTick&) = default;
};

// `offset` is where the viewport's left (top) edge lies in the ruler's pixels.
// The origin is the board's zero point in 1/1000 unit.
std::vector<RulerTick> RulerTicks(const ViewTransform& view, RulerAxis axis, bool mil,
                                  std::int32_t originX, std::int32_t originY, int offset);

// Tick indices between labels for e pixels per mm (per 100 mil): 10, or 50,
// 100 and 500 as e falls below 50, 20 and 5.
int RulerMajorStep(int e);

}  // namespace veltrica
