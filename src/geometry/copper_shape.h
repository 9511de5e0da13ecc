// CopperShape: copper as the Gerber files draw it, exact in floating point:
// round-ended strokes, polygons and arc bands, each grown by a radius (a
// Minkowski sum with a disc). Owns the one growth of an element's copper by
// a clearance or a mask offset, the exact edge-to-edge distance of two
// shapes, and the area of a shape for the consumers that clip or rasterise.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "base/int_rect.h"
#include "geometry/area.h"
#include "geometry/exact_distance.h"
#include "model/element.h"

namespace veltrica {

// Copper closer than this (units) touches: far below the thousandth of a
// millimetre any rule is measured in, far above the float noise of turning.
inline constexpr double kCopperTouch = 1e-4;

struct DoubleBox {
  double left = 0;
  double lower = 0;
  double right = 0;
  double upper = 0;

  // The whole-unit rectangle holding the box.
  IntRect Enclosing() const;
  double GapTo(const DoubleBox& o) const;
};

// The segment a-b (a point when equal) grown by `radius`.
struct CopperStroke {
  DoublePoint a;
  DoublePoint b;
  double radius = 0;
};

// Even-odd contours grown by `radius`: the filled outline and its border
// stroked with twice the radius.
struct CopperPolygon {
  std::vector<DoublePoint> points;
  std::vector<std::uint32_t> ends;  // one past the last point of each contour
  double radius = 0;
  DoubleBox box;  // of the grown polygon

  DoublePolygon Core() const { return {points, ends}; }
};

// The points within `halfWidth` of the arc.
struct CopperArcBand {
  DoubleArc arc;
  double halfWidth = 0;
};

class CopperShape {
 public:
  void AddStroke(DoublePoint a, DoublePoint b, double radius);
  // One contour; fewer than three points add nothing.
  void AddPolygon(std::span<const DoublePoint> contour, double radius);
  // Several contours filled by the even-odd rule (outlines with holes).
  void AddContours(std::vector<DoublePoint> points, std::vector<std::uint32_t> ends, double radius);
  void AddArc(const DoubleArc& arc, double halfWidth);
  void Add(const CopperShape& other);

  bool IsEmpty() const { return strokes_.empty() && polygons_.empty() && arcs_.empty(); }
  // Of the grown parts; meaningless for an empty shape.
  const DoubleBox& Bounds() const { return box_; }
  const std::vector<CopperStroke>& Strokes() const { return strokes_; }
  const std::vector<CopperPolygon>& Polygons() const { return polygons_; }
  const std::vector<CopperArcBand>& Arcs() const { return arcs_; }

  // Every part grown by `offset` (a Minkowski sum with a disc of that radius);
  // a negative offset thins strokes and bands, never below nothing.
  CopperShape Grown(double offset) const;

 private:
  void Include(const DoubleBox& b);

  std::vector<CopperStroke> strokes_;
  std::vector<CopperPolygon> polygons_;
  std::vector<CopperArcBand> arcs_;
  DoubleBox box_;
};

// The copper of an element as drawn into a Gerber file, grown by `offset` on
// every side: round and oblong pads as their circles and strokes, polygon
// pads and SMD pads as their polygons, tracks, text strokes and zone borders
// as strokes of their full width, a hatched zone as its hatch lines, circles
// as arc bands (without the fill the Gerber file leaves out), a font text as
// the vector text that stands for it. A positive offset rounds the corners of polygons (every point
// of the result is `offset` from the copper); a negative one insets a pad's or SMD pad's polygon
// and keeps the corners sharp. Thermal spokes are not part of it: the ground plane makes them.
CopperShape ElementCopper(const Element& e, double offset = 0);

// The edge-to-edge distance of the copper and a nearest point of each; 0 when
// the shapes touch or overlap. Infinite when either is empty.
Nearest CopperDistance(const CopperShape& a, const CopperShape& b);
// A point's distance from the copper (0 inside).
double CopperDistance(DoublePoint p, const CopperShape& s);

// The points of the shape as an area in world units, curves within one unit.
Area CopperArea(const CopperShape& s);

}  // namespace veltrica
