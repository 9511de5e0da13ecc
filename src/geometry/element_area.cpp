/*
 * Turns board elements into filled areas, in world units or in the units of a view, and tells
 * which element or handle lies under a point. The area functions and ElementHit all end in AreaIn,
 * which picks a builder by element kind; the builders compute in world units and place the result
 * through the AreaFrame they are handed. Strokes become 18-point capsules on the way. VertexHit
 * builds no area and tests small squares around the nodes. Nothing is kept between calls.
 */
#include "geometry/element_area.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "base/rounding.h"
#include "geometry/area_frame.h"
#include "geometry/bounding_rect.h"
#include "geometry/pad_geometry.h"
#include "geometry/transforms.h"

namespace veltrica {

namespace {

constexpr double kPi = std::numbers::pi;

// Adds the polygon of world vertices, placed into the frame.
void AddPlaced(Area& area, std::span<IntPoint> world, const AreaFrame& frame) {
  // Overwrites the caller's points, so callers pass a buffer they no longer need.
  if (frame.IsView())
    for (IntPoint& p : world) p = frame.Place(p);
  area.AddPolygon(world);
}

void AddCapsule(Area& area, FloatPoint a, FloatPoint b, std::int32_t width,
                const AreaFrame& frame) {
  // The outline is built in world units; the scale goes in just to keep thin strokes from
  // vanishing in the view.
  std::array<IntPoint, 18> c = Capsule(a, b, width, frame.Scale());
  AddPlaced(area, c, frame);
}

void AddRoundedPolygon(Area& area, const std::vector<FloatPoint>& points, const AreaFrame& frame) {
  std::vector<IntPoint> world;
  world.reserve(points.size());
  // Rounds to whole world units before placing, and into a copy, so the element's own points stay
  // as they are.
  for (const FloatPoint& p : points) world.push_back(RoundPoint(p));
  AddPlaced(area, world, frame);
}

Area PadArea(const Element& e, const BoardRecord& board, const AreaFrame& frame, Spokes spokes) {
  const double r = PadOuterRadius(e);
  Area a;
  switch (pad_shape::FormOf(PadShape(e))) {
    case pad_shape::Form::Disc:
      a = Area::Ellipse(frame.Place(
          IntRect::Normalised(Round(e.X - r), Round(e.Y + r), Round(e.X + r), Round(e.Y - r))));
      break;
    case pad_shape::Form::Stroke:
      if (e.Points.size() >= 2) AddCapsule(a, e.Points[0], e.Points[1], Round(2 * r), frame);
      break;
    case pad_shape::Form::Polygon:
      AddRoundedPolygon(a, e.Points, frame);
      break;
    case pad_shape::Form::None:
      break;
  }
  if (spokes == Spokes::Included && ThermalsActive(e, board)) {
    const double phi = PadAngle(e);
    const FloatPoint centre{e.X, e.Y};
    const std::int32_t width = SpokeWidth(e, board);
    // Spoke i is drawn when bit i - 1 is set: a mask of 5 (binary 101) draws spokes 1 and 3.
    for (int i = 1; i <= 8; ++i)
      if ((PadSpokeMask(e) >> (i - 1)) & 1)
        AddCapsule(a, SpokeEnd(e, i, phi, board), centre, width, frame);
  }
  return a;
}

Area LineArea(const Element& e, const AreaFrame& frame) {
  const std::vector<FloatPoint>& p = e.Points;
  if (p.size() < 2) return {};
  Area a;
  for (std::size_t i = 0; i + 1 < p.size(); ++i) AddCapsule(a, p[i], p[i + 1], LineWidth(e), frame);
  if (e.Is(ElementKind::Zone)) {
    // The closing side from the last point back to the first; a track stays open.
    AddCapsule(a, p.back(), p.front(), LineWidth(e), frame);
    if (p.size() >= 3) AddRoundedPolygon(a, p, frame);
  }
  return a;
}

// Sweep from the start angle counter-clockwise to the stop angle; equal
// directions mean the whole circle.
double Sweep(std::int32_t startDeg, std::int32_t stopDeg) {
  // The difference is taken in 64 bits so it can't overflow, and the second modulo lifts a
  // negative remainder: 350 to 10 gives -340, then 20.
  const std::int64_t g = ((std::int64_t{stopDeg} - startDeg) % 360 + 360) % 360;
  return g == 0 ? 360 : static_cast<double>(g);
}

Area CircleArea(const Element& e, const AreaFrame& frame) {
  // The arc runs along the middle of the ring: outer radius 100 and inner 80 give w = 20, a radius
  // of 90 and a band reaching 10 to either side.
  const double w = static_cast<double>(CircleOuterRadius(e)) - CircleInnerRadius(e);
  const ArcLine arc{e.X, e.Y, CircleOuterRadius(e) - w / 2,
                    static_cast<double>(CircleStartAngle(e)),
                    Sweep(CircleStartAngle(e), CircleStopAngle(e))};
  Area a = Area::ThickArc(arc, w / 2, frame);
  if (CircleFilled(e)) {
    a.Unite(Area::Sector(arc, frame));
    // A filled partial circle also gets its two straight sides, from the centre to the arc's ends,
    // as thick as the arc itself.
    if (arc.sweepDeg < 360) {
      const FloatPoint centre{e.X, e.Y};
      for (const double deg : {arc.startDeg, arc.startDeg + arc.sweepDeg}) {
        const double t = deg * kPi / 180;
        const FloatPoint end =
            MakePoint(arc.cx + arc.radius * std::cos(t), arc.cy + arc.radius * std::sin(t));
        a.Unite(Area::ThickSegment(centre, end, w / 2, frame));
      }
    }
  }
  return a;
}

Area AreaIn(const Element& e, const BoardRecord& board, const AreaFrame& frame, Spokes spokes) {
  switch (e.Kind) {
    case ElementKind::Pad:
      return PadArea(e, board, frame, spokes);
    case ElementKind::FontText:
      return Area::Rectangle(frame.Place(IntRect::Normalised(
          Round(e.X), Round(e.Y), Round(FontTextCorner(e).x), Round(FontTextCorner(e).y))));
    case ElementKind::Zone:
    case ElementKind::Track:
      return LineArea(e, frame);
    case ElementKind::Circle:
      return CircleArea(e, frame);
    // Each stroke is an element of its own and goes through this same switch.
    case ElementKind::Text: {
      Area a;
      for (const Element& stroke : e.Strokes) a.Unite(AreaIn(stroke, board, frame, spokes));
      return a;
    }
    case ElementKind::Smd: {
      Area a;
      AddRoundedPolygon(a, e.Points, frame);
      return a;
    }
    default:
      return {};
  }
}

// The half-open square [c - d, c + d) of a handle, corners rounded.
bool InHandle(FloatPoint c, double d, IntPoint p) {
  // Half-open, so squares that just touch share no point: centre 10 and d 3 take x from 7 to 12.
  return Round(c.x - d) <= p.x && p.x < Round(c.x + d) && Round(c.y - d) <= p.y &&
         p.y < Round(c.y + d);
}

std::int32_t ClampedSum(std::int64_t a, std::int64_t b) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(a + b, INT32_MIN, INT32_MAX));
}

}  // namespace

std::array<IntPoint, 18> Capsule(FloatPoint a, FloatPoint b, std::int32_t width, double scale) {
  // Integer division: width 5 gives 2, and width 1 gives 0, raised to 1 below. With a scale, the
  // half width is at least one view unit: width 10 at scale 0.1 goes from 5 to 10.
  double h = width / 2;
  if (h == 0) h = 1;
  if (scale > 0 && h * scale < 1) h = 1 / scale;
  double dx = static_cast<double>(b.x) - a.x;
  double dy = static_cast<double>(b.y) - a.y;
  // A zero-length stroke gets a made-up upward direction, which avoids dividing by zero and yields
  // a round dot.
  if (dx == 0 && dy == 0) dy = 1;
  const double length = std::sqrt(dx * dx + dy * dy);
  const double mx = h * dy / length;
  const double my = h * dx / length;
  double u;
  // The angle u turns the caps so they bulge away from the segment. For a stroke running right u
  // is 180, and the middle cap point out[4] lands at a.x - h.
  if (dx != 0) {
    u = std::atan(dy / dx) * 180 / kPi;
    if (dx > 0) u += 180;
    if (u < 0) u += 360;
  } else {
    u = dy >= 0 ? 270 : 90;
  }
  u = u * kPi / 180;
  std::array<double, 8> tx{};
  std::array<double, 8> ty{};
  for (int i = 1; i <= 7; ++i) {
    tx[i] = Round(std::sin(i * kPi / 8 + u) * h);
    ty[i] = Round(std::cos(i * kPi / 8 + u) * h);
  }
  auto at = [](double x, double y) { return IntPoint{Round(x), Round(y)}; };
  std::array<IntPoint, 18> out;
  out[0] = at(a.x - mx, a.y + my);
  for (int i = 1; i <= 7; ++i) out[i] = at(a.x + tx[i], a.y - ty[i]);
  out[8] = at(a.x + mx, a.y - my);
  out[9] = at(b.x + mx, b.y - my);
  // The same rounded offsets with their signs flipped, so the cap at b is a's cap turned by half a
  // circle and the outline continues in order.
  for (int i = 1; i <= 7; ++i) out[9 + i] = at(b.x - tx[i], b.y + ty[i]);
  out[17] = at(b.x - mx, b.y + my);
  return out;
}

Area ElementArea(const Element& e, const BoardRecord& board, const std::optional<ViewMapping>& view,
                 Spokes spokes) {
  return AreaIn(e, board, AreaFrame::Of(view), spokes);
}

Area GrownElementArea(const Element& e, std::int32_t a, const BoardRecord& board,
                      const std::optional<ViewMapping>& view, Spokes spokes) {
  // The element is grown first, so its area takes the same path as an ungrown one.
  return ElementArea(Grown(e, a), board, view, spokes);
}

bool ElementHit(const Element& e, IntPoint p, const BoardRecord& board, const ViewMapping& view,
                bool worldUnits) {
  // The reach is two view units in world units: 200 at zoom 0.01. The zoom must not be zero.
  const std::int32_t d = Round(2 / view.Zoom());
  const IntRect square =
      IntRect::Normalised(ClampedSum(p.x, -std::int64_t{d}), ClampedSum(p.y, -std::int64_t{d}),
                          ClampedSum(p.x, d), ClampedSum(p.y, d));
  // Element and square must be placed in the same frame, or the test compares different units.
  const AreaFrame frame =
      worldUnits || view.Zoom() == 1.0 ? AreaFrame::World() : AreaFrame::View(view);
  return AreaIn(e, board, frame, Spokes::Excluded).TouchesRect(frame.Place(square));
}

int VertexHit(const Element& e, IntPoint p, double zoom, bool virtualNodes) {
  if (e.Is(ElementKind::Track) || e.Is(ElementKind::Zone)) {
    double d = LineWidth(e) / 2.4;
    // Keeps the handle at least three view units to each side: width 240 gives 100, but at zoom
    // 0.01 that is one unit, so d becomes 300.
    if (d * zoom < 3) d = Round(3 / zoom);
    int hit = -1;
    for (std::size_t i = 0; i < e.Points.size(); ++i)
      if (InHandle(e.Points[i], d, p)) hit = static_cast<int>(i);
    // Real nodes win over virtual ones. The empty check must come before the size() - 1 below,
    // which would wrap around for a track without points.
    if (hit >= 0 || !virtualNodes || e.Points.empty()) return hit;
    // A zone has one more segment than a track, its closing side. Where handles overlap, the last
    // match wins.
    const std::size_t segments = e.Is(ElementKind::Zone) ? e.Points.size() : e.Points.size() - 1;
    for (std::size_t i = 0; i < segments; ++i)
      if (InHandle(SegmentMidpoint(e, i), d, p)) hit = kVirtualNodeBase + static_cast<int>(i);
    return hit;
  }
  if (e.Is(ElementKind::Circle)) {
    double d = Round((static_cast<double>(CircleOuterRadius(e)) - CircleInnerRadius(e)) / 2);
    if (d * zoom < 3) d = Round(3 / zoom);
    int hit = -1;
    if (InHandle(ArcMidPoint(e, CircleStartAngle(e)), d, p)) hit = 0;
    // Tested last, so the stop handle wins where both ends coincide, as on a full circle.
    if (InHandle(ArcMidPoint(e, CircleStopAngle(e)), d, p)) hit = 1;
    return hit;
  }
  return -1;
}

}  // namespace veltrica
