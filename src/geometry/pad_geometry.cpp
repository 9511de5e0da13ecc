/*
 * Derives angles, outlines, spoke ends, arc points and side lengths from the points and sizes an
 * element stores. The rotation of a pad is measured from its outline, so the old points must still
 * be present when an outline is rebuilt. SMD pads likewise carry size and orientation in the order
 * of their four corners, which measuring and resizing both rely on.
 */
#include "geometry/pad_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/rounding.h"
#include "geometry/bounding_rect.h"
#include "model/pad_outline.h"

namespace veltrica {

namespace {

// Degrees per radian: multiplying gives degrees, dividing gives radians.
constexpr double kDegrees = 180 / std::numbers::pi;

FloatPoint Centre(const Element& e) {
  return {e.X, e.Y};
}

}  // namespace

double PadAngle(const Element& pad) {
  const std::uint8_t shape = PadShape(pad);
  const bool octagon =
      shape == pad_shape::Octagon || shape == pad_shape::OctagonH || shape == pad_shape::OctagonV;
  // The first side of an octagon is a chamfer; its second one is the top edge.
  const std::size_t first = octagon ? 1 : 0;
  // Too few vertices to form the measured side count as an unrotated pad.
  if (pad.Points.size() < first + 2) return 0;
  double phi = OrientationAngle(pad.Points[first], pad.Points[first + 1]) * kDegrees;
  // An unrotated vertical oblong runs from its top end down (90 degrees).
  if (shape == pad_shape::RoundedV) {
    // A measured direction of 30 becomes -60 and so 300 degrees.
    phi -= 90;
    if (phi < 0) phi += 360;
  }
  // A direction a hair below +x comes out as 2*pi after the conversion.
  if (phi >= 360) phi -= 360;
  return phi;
}

void RebuildPadOutline(Element& pad, int shape) {
  // Measured before the shape changes: PadAngle picks the side by shape, so old points read under
  // a new octagon label would give the angle of the wrong side.
  const double phi = PadAngle(pad);
  if (shape != 0) SetPadShape(pad, static_cast<std::uint8_t>(shape));
  const FloatPoint c = Centre(pad);
  pad.Points = PadOutline(c, PadShape(pad), PadOuterRadius(pad), 0);
  // The angle is clockwise and RotatePoint turns counter-clockwise, hence the minus sign.
  for (FloatPoint& p : pad.Points) p = RotatePoint(p, c, -phi);
}

FloatPoint SpokeEnd(const Element& pad, int i, double phi, const BoardRecord& board) {
  const double r = PadOuterRadius(pad);
  const double c = PlaneClearance(pad, board);
  const int s = PadShape(pad);
  const bool wide =
      s == pad_shape::RoundedH || s == pad_shape::OctagonH || s == pad_shape::RectangleH;
  const bool tall =
      s == pad_shape::RoundedV || s == pad_shape::OctagonV || s == pad_shape::RectangleV;
  // Half sides of the box on which the spokes end. A wide pad with radius 50 and clearance 10 has
  // hx 110 and hy 60, so spoke 2 ends at the centre plus (110, 60) before it is turned.
  const double hx = r * (wide ? 2 : 1) + c;
  const double hy = r * (tall ? 2 : 1) + c;
  // Directions 1..8 clockwise from up.
  static constexpr std::array<std::array<int, 2>, 8> kDirections = {
      {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}}};
  const FloatPoint centre = Centre(pad);
  // A number outside 1..8 gives a spoke of no length.
  if (i < 1 || i > 8) return centre;
  const auto [sx, sy] = kDirections[static_cast<std::size_t>(i - 1)];
  const FloatPoint end = MakePoint(centre.x + sx * hx, centre.y + sy * hy);
  return RotatePoint(end, centre, -phi);
}

std::int32_t SpokeWidth(const Element& pad, const BoardRecord& board) {
  // A radius of 75 gives 50 at 100 percent and 25 at 50 percent.
  const double width =
      static_cast<double>(PadOuterRadius(pad)) / 1.5 / 100 * PadSpokeWidthPercent(pad);
  const IntPoint centre = RoundPoint(Centre(pad));
  const double cover =
      2 * BoardReach(IntRect::Normalised(centre.x, centre.y, centre.x, centre.y), board);
  return Round(std::min(width, cover));
}

FloatPoint ArcPoint(const Element& circle, double degrees, double radius) {
  const double a = degrees / kDegrees;
  return MakePoint(circle.X + std::cos(a) * radius, circle.Y + std::sin(a) * radius);
}

FloatPoint ArcMidPoint(const Element& circle, double degrees) {
  const double outer = CircleOuterRadius(circle);
  // Outer radius 100 and inner radius 60 give 100 - 20 = 80.
  return ArcPoint(circle, degrees, outer - (outer - CircleInnerRadius(circle)) / 2);
}

// Order in the y-up frame: top left, top right, bottom right, bottom left. SmdWidth measures
// corners 0 to 1 and SmdHeight corners 1 to 2, so another order would swap the sides.
std::array<FloatPoint, 4> SMDCorners(FloatPoint c, double w, double h) {
  return {MakePoint(c.x - w / 2, c.y + h / 2), MakePoint(c.x + w / 2, c.y + h / 2),
          MakePoint(c.x + w / 2, c.y - h / 2), MakePoint(c.x - w / 2, c.y - h / 2)};
}

void ResizeSMD(Element& smd, double w, double h) {
  // A pad without its four corners has no orientation to keep.
  if (smd.Points.size() < 4) return;
  // Kept lengths are measured here, before the corners are overwritten below.
  if (w < 0) w = SmdWidth(smd);
  if (h < 0) h = SmdHeight(smd);
  const std::array<FloatPoint, 4> q = {smd.Points[0], smd.Points[1], smd.Points[2], smd.Points[3]};
  const std::array<FloatPoint, 4> r = OrientedRect(q, w, h);
  for (std::size_t i = 0; i < 4; ++i) smd.Points[i] = r[i];
  // The stored sizes follow the corners, with the measured value for a side that was kept.
  SetSmdStoredWidth(smd, static_cast<float>(w));
  SetSmdStoredHeight(smd, static_cast<float>(h));
}

double SmdWidth(const Element& smd) {
  return smd.Points.size() < 2 ? 0 : Distance(smd.Points[0], smd.Points[1]);
}

double SmdHeight(const Element& smd) {
  return smd.Points.size() < 3 ? 0 : Distance(smd.Points[1], smd.Points[2]);
}

FloatPoint SmdCentre(const Element& smd) {
  if (smd.Points.size() < 3) return Centre(smd);
  return Interpolate(smd.Points[0], smd.Points[2], 0.5, 0.5);
}

FloatPoint SegmentMidpoint(const Element& e, std::size_t i) {
  if (e.Points.empty()) return Centre(e);
  const std::size_t n = e.Points.size();
  // The index wraps: with 4 vertices, i = 3 pairs vertex 3 with vertex 0. A single vertex is its
  // own midpoint.
  return Interpolate(e.Points[i % n], e.Points[(i + 1) % n], 0.5, 0.5);
}

FloatPoint ReferencePoint(const Element& e) {
  switch (e.Kind) {
    case ElementKind::Smd:
      return SmdCentre(e);
    case ElementKind::Zone:
    case ElementKind::Track:
      return e.Points.empty() ? Centre(e) : e.Points.front();
    case ElementKind::Circle:
      // The handle at the start of the arc, not the circle's centre.
      return ArcMidPoint(e, CircleStartAngle(e));
    case ElementKind::Text:
      if (e.Strokes.empty() || e.Strokes.front().Points.empty()) return Centre(e);
      return e.Strokes.front().Points.front();
    default:
      return Centre(e);
  }
}

FloatPoint ConnectionAnchor(const Element& e) {
  return e.Is(ElementKind::Smd) ? SmdCentre(e) : Centre(e);
}

}  // namespace veltrica
