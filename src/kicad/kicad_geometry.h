// Plane geometry of KiCad shapes in the footprint's own frame (millimetres):
// the circle through an arc's three points, points along an arc, the
// outlines of rounded and chamfered rectangles and of trapezoids, and the
// step from KiCad's frame (y down) to this program's (units of 0.01 mm, y up).
#pragma once

#include <optional>
#include <vector>

#include "base/point.h"
#include "geometry/area.h"
#include "kicad/footprint.h"

namespace veltrica::kicad {

inline constexpr double kUnitsPerMm = 100;

// A KiCad point in this program's frame: units, y up.
FloatPoint ToWorld(Vec v);
// `v` turned counter-clockwise (y up) by `degrees`.
Vec RotatedCcw(Vec v, double degrees);

struct ArcCircle {
  Vec centre;
  double radius = 0;
  // Angles in degrees in the y-up frame, counter-clockwise from +x; the arc
  // runs anticlockwise from startDeg over sweepDeg (0 < sweep <= 360).
  double startDeg = 0;
  double sweepDeg = 0;
};

// The circle through start, mid and end with the part of it the arc covers,
// in the y-up frame; nothing when the points are (nearly) on one line.
std::optional<ArcCircle> ArcThrough(Vec start, Vec mid, Vec end);

// Points from start to end along an arc given by three points (KiCad frame),
// no chord further than `tolerance` mm from the arc; the straight line when
// the points are on one line.
std::vector<Vec> ArcPoints(Vec start, Vec mid, Vec end, double tolerance);

// The outline of a polygon whose `arcMids` points are the middles of arcs.
std::vector<Vec> PolygonPoints(const Graphic& poly, double tolerance);

// Outlines in the y-up frame, centred on the origin, clockwise, starting on
// the top edge so that the first edge runs along +x.
// A w x h rectangle with corners of radius r (0: sharp) and the corners in
// `chamfered` (chamfer:: bits, KiCad's frame) cut by `chamfer` mm.
std::vector<Vec> RoundedRectOutline(double w, double h, double r, double chamfer,
                                    std::uint8_t chamfered, double tolerance);
// KiCad's trapezoid: size w x h; rect_delta (dx, dy) lengthens the left side
// by dx and shortens the right one by as much, and widens the bottom (as
// KiCad shows it) by dy and narrows the top.
std::vector<Vec> TrapezoidOutline(double w, double h, Vec delta);

// Outer contours and holes as one vertex list: each further contour is
// spliced in at its vertex nearest to the list, going there and back along
// the same edge. Filled by the even-odd rule, as pads and zones are, the
// doubled edges cancel, so the list covers exactly the contours' area
// (KiCad's "fractured" polygons are of this kind). Clockwise when the first
// contour is an outer one, as Area::Outlines gives them.
std::vector<IntPoint> SplicedOutline(const std::vector<std::vector<IntPoint>>& contours);

// The area as outer contours without holes, for KiCad's filled zone
// polygons, which hold none: cut by vertical lines through its holes until
// no piece has one. Each cut runs through the middle hole (by x), so the
// cuts go about log2(holes) deep and never bridge across other contours.
std::vector<std::vector<IntPoint>> HoleFreeContours(const Area& area);

}  // namespace veltrica::kicad
