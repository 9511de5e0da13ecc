// Exact distances in double precision between the centre lines of copper
// shapes: points, segments, circular arcs and polygons filled by the
// even-odd rule, each with the pair of nearest points. Nothing is rounded.
#pragma once

#include <cmath>
#include <cstdint>
#include <span>

namespace veltrica {

struct DoublePoint {
  double x = 0;
  double y = 0;
  friend bool operator==(const DoublePoint&, const DoublePoint&) = default;
};

struct DoubleSegment {
  DoublePoint a;
  DoublePoint b;  // equal to a for a single point
};

// A circular arc: from `start` counter-clockwise (y up) over `sweep`, both in
// radians; a sweep of 2 pi or more is the whole circle.
struct DoubleArc {
  DoublePoint centre;
  double radius = 0;
  double start = 0;
  double sweep = 0;

  bool Whole() const;
  DoublePoint StartPoint() const;
  DoublePoint EndPoint() const;
  // Whether the direction `angle` (radians) lies on the arc.
  bool Covers(double angle) const;
};

// Contours of integer or fractional vertices, each closed back to its first
// point; a point is inside when it lies inside an odd number of them, so
// holes are contours too.
struct DoublePolygon {
  std::span<const DoublePoint> points;
  std::span<const std::uint32_t> ends;  // one past the last point of each contour
};

// The distance of two closed point sets and a nearest point of each; the
// distance is 0 (and the points one common point) when they meet.
struct Nearest {
  double distance = 0;
  DoublePoint onFirst;
  DoublePoint onSecond;
};

// The length of (dx, dy): a plain root, faster than std::hypot; board
// coordinates never come near where its squares would overflow.
inline double Length(double dx, double dy) {
  return std::sqrt(dx * dx + dy * dy);
}

double PointDistance(DoublePoint a, DoublePoint b);

Nearest PointToSegment(DoublePoint p, const DoubleSegment& s);
Nearest SegmentToSegment(const DoubleSegment& s, const DoubleSegment& t);
Nearest PointToArc(DoublePoint p, const DoubleArc& arc);
Nearest SegmentToArc(const DoubleSegment& s, const DoubleArc& arc);
Nearest ArcToArc(const DoubleArc& a, const DoubleArc& b);

// Even-odd containment; a point on an edge may count either way (its
// distance to the outline is 0 then anyway).
bool PolygonContains(const DoublePolygon& polygon, DoublePoint p);
// The area a polygon covers, not only its outline: 0 inside.
Nearest SegmentToPolygon(const DoubleSegment& s, const DoublePolygon& polygon);
Nearest ArcToPolygon(const DoubleArc& arc, const DoublePolygon& polygon);
Nearest PolygonToPolygon(const DoublePolygon& p, const DoublePolygon& q);

}  // namespace veltrica
