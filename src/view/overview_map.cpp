/*
 * Scales the board so that its longer side spans the map size, centres that outline in the area,
 * and converts between scroll positions and the small window rectangle. The geometry from Overview
 * feeds both other functions: one clamps a wished position against it, the other multiplies by its
 * scale to get back to scroll pixels.
 */
#include "view/overview_map.h"

#include <algorithm>

#include "base/rounding.h"

namespace veltrica {

OverviewGeometry Overview(const ViewTransform& view) {
  OverviewGeometry g;
  const double w = view.BoardWidth();
  const double h = view.BoardHeight();
  const double longest = std::max(w, h);
  // A board without size still gets a usable scale.
  g.scale = longest > 0 ? longest / kOverviewMapSize : 1.0;
  const double s = g.scale;
  g.board.width = Round(w / s);
  g.board.height = Round(h / s);
  g.board.left = (kOverviewAreaSize - g.board.width) / 2;
  g.board.top = (kOverviewAreaSize - g.board.height) / 2;
  const double z = view.Zoom();
  // Dividing by the zoom turns client pixels into units, dividing by s turns units into map
  // pixels: 800 pixels at zoom 2 and s = 5 give 80.
  g.window.width = Round(view.Client().width / z / s);
  g.window.height = Round(view.Client().height / z / s);
  g.window.left = Round(view.ScrollX() / z / s);
  g.window.top = Round(view.ScrollY() / z / s);
  return g;
}

OverviewRect MovedOverviewWindow(const OverviewGeometry& map, int left, int top) {
  OverviewRect r = map.window;
  // The inner max matters when the window is larger than the board: std::clamp needs an upper
  // bound that is not below the lower one, and the rectangle then stays at 0.
  r.left = std::clamp(left, 0, std::max(0, map.board.width - r.width));
  r.top = std::clamp(top, 0, std::max(0, map.board.height - r.height));
  return r;
}

IntPoint OverviewScroll(const ViewTransform& view, const OverviewGeometry& map, int left, int top) {
  const double z = view.Zoom();
  return {Round(z * left * map.scale), Round(z * top * map.scale)};
}

}  // namespace veltrica
