// The overview map: the board outline scaled into an 80-pixel square and the
// rectangle of the visible window, and the scroll position a moved rectangle
// stands for.
#pragma once

#include "view/view_transform.h"

namespace veltrica {

// Width (and height) of the area the map is centred in.
inline constexpr int kOverviewAreaSize = 93;
inline constexpr int kOverviewMapSize = 80;

struct OverviewRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const OverviewRect&, const OverviewRect&) = default;
};

struct OverviewGeometry {
  double scale = 1;     // s = max(W, H) / 80 units per pixel
  OverviewRect board;   // in the 93 x 93 area
  OverviewRect window;  // the visible window, relative to the board's corner
  friend bool operator==(const OverviewGeometry&, const OverviewGeometry&) = default;
};

OverviewGeometry Overview(const ViewTransform& view);

// The window rectangle moved to (left, top), relative to the board's corner,
// kept inside the board outline.
OverviewRect MovedOverviewWindow(const OverviewGeometry& map, int left, int top);

// The scroll position the window rectangle at (left, top) shows:
// hx = round(z * left * s), vy = round(z * top * s).
IntPoint OverviewScroll(const ViewTransform& view, const OverviewGeometry& map, int left, int top);

}  // namespace veltrica
