// Area: a set of points of the integer plane bounded by integer polygons, with
// the primitives element areas are made of and their set operations (Clipper).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "base/int_rect.h"
#include "geometry/area_frame.h"
#include "geometry/point_math.h"

namespace veltrica {

// The centre line of a circle element in world units: from `startDeg`
// counter-clockwise (y up) over `sweepDeg`; a sweep of 360 is the whole circle.
struct ArcLine {
  double cx = 0;
  double cy = 0;
  double radius = 0;
  double startDeg = 0;
  double sweepDeg = 360;
};

// An area is a closed point set: its boundary belongs to it. It is stored as
// contours whose non-zero winding number marks the covered points, with no
// point wound negatively. Unite and United only collect contours; the merge
// into disjoint outlines runs when asked (Normalised, UnionOf) or when the
// outlines themselves are wanted (Outlines). Every query is exact on either
// form, and Value measures collected contours by a sweep without merging.
//
// Coordinates are limited to +-(2^30 - 1) and clamped when a primitive is
// built, so every predicate is exact in 64-bit integers.
class Area {
 public:
  static constexpr std::int32_t kLimit = (1 << 30) - 1;

  Area() = default;

  // Curved outlines are polygons with a vertex count chosen from the radius
  // in frame units (chords at most 0.4 unit from the curve, at least 8
  // vertices for a full circle, a multiple of 4), scaled to enclose the area
  // of the curve. Their vertices are rounded to whole units within 0.75 unit
  // of the curve, in a way that keeps the enclosed area, so the outline
  // stays within one unit of the curve.

  // The ellipse inscribed in `box`; empty when the box has no width or height.
  static Area Ellipse(const IntRect& box);
  // The polygon of the vertices, filled by the even-odd rule.
  static Area Polygon(std::span<const IntPoint> vertices);
  // The closed rectangle; empty when it has no width or height.
  static Area Rectangle(const IntRect& r);
  // Points within `halfWidth` of the arc, built in world units and placed
  // into `frame`: a ring for a whole circle, an arc band with round ends
  // otherwise.
  static Area ThickArc(const ArcLine& arc, double halfWidth, const AreaFrame& frame);
  // The sector between the arc's end radii; the disc for a whole circle.
  static Area Sector(const ArcLine& arc, const AreaFrame& frame);
  // Points within `halfWidth` of the segment a-b (world units), round ends.
  static Area ThickSegment(FloatPoint a, FloatPoint b, double halfWidth, const AreaFrame& frame);

  // All parts merged into disjoint pieces in one go. A large union comes out
  // cut along the lines of a coarse grid (the pieces only share those cut
  // lines); Outlines joins the pieces again.
  static Area UnionOf(std::span<const Area> parts);

  // Unions collect the contours of both operands; cheap.
  Area United(const Area& other) const;
  Area& Unite(const Area& other);
  Area& Unite(Area&& other);
  // Unite(Polygon(vertices)) without the intermediate area.
  Area& AddPolygon(std::span<const IntPoint> vertices);
  // Intersection and difference work on interiors (one clipping pass):
  // operands that only share boundary points intersect in nothing.
  Area Intersected(const Area& other) const;
  Area Subtracted(const Area& other) const;
  // The same point set as disjoint outer contours and holes.
  Area Normalised() const;

  bool IsEmpty() const { return ends_.empty(); }
  // Whether the two areas share a point: a corner of one inside the other
  // (cheap, and the usual case for touching copper; a single shared boundary
  // point counts), else a non-empty intersection of the interiors.
  bool Touches(const Area& other) const;
  // Boundary points are contained.
  bool ContainsPoint(IntPoint p) const;
  // Whether the closed rectangle and the area share a point; a rectangle that
  // only touches the boundary, or is a single point or line on it, counts.
  bool TouchesRect(const IntRect& r) const;
  // The smallest rectangle holding the area; IntRect::Empty() when empty.
  IntRect BoundingBox() const;
  // Covered square units; crossings of collected contours are measured
  // exactly, not rounded to whole units.
  double Value() const;
  // The outlines of the area, merged and without cuts: outer contours with a
  // positive signed area (counter-clockwise in the y-up world), holes with a
  // negative one.
  std::vector<std::vector<IntPoint>> Outlines() const;
  // The stored contours as they are, without merging: the covered points are
  // those with a non-zero winding number (for rasterising).
  std::vector<std::span<const IntPoint>> Contours() const {
    std::vector<std::span<const IntPoint>> out;
    out.reserve(ContourCount());
    for (std::size_t i = 0; i < ContourCount(); ++i) out.push_back(Contour(i));
    return out;
  }

 private:
  friend class AreaBuilder;

  std::size_t ContourCount() const { return ends_.size(); }
  std::span<const IntPoint> Contour(std::size_t i) const {
    const std::size_t begin = i == 0 ? 0 : ends_[i - 1];
    return std::span<const IntPoint>(points_).subspan(begin, ends_[i] - begin);
  }

  std::vector<IntPoint> points_;
  std::vector<std::uint32_t> ends_;  // one past the last point of each contour
  // Contours do not overlap: every point is wound at most once.
  bool disjoint_ = true;
  // Disjoint pieces of a large union, cut along the lines of a grid.
  bool cut_ = false;
};

}  // namespace veltrica
