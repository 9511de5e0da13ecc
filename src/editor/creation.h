// What the drawing tools make: the bend point of a track or zone segment,
// the parameters of the text and special-form dialogs, and the elements
// built from them (texts, regular polygons, spirals, circle radii).
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/element.h"

namespace veltrica {

// Zone vertices and polygon centres lie on whole units.
inline FloatPoint RoundedToUnits(FloatPoint p) {
  return {static_cast<float>(std::nearbyint(p.x)), static_cast<float>(std::nearbyint(p.y))};
}

// How a drawn segment bends: 0 straight then 45°, 1 45° then straight,
// 2 vertical then horizontal, 3 horizontal then vertical, 4 direct.
inline constexpr int kBendModeCount = 5;
FloatPoint BendPoint(FloatPoint from, FloatPoint to, int bendMode);
// The rubber band from the last vertex through the bend point to the pointer
// (the bend point left out when it coincides with an end or in mode 4).
std::vector<FloatPoint> BendPolyline(FloatPoint from, FloatPoint to, int bendMode);

// The fields of the text dialog.
struct TextParameters {
  std::string text;
  double heightMm = 5.0;
  int thickness = 1;  // 0 thin, 1 normal, 2 bold
  int style = 1;      // 0 narrow, 1 normal, 2 wide
  bool mirrorX = false;
  bool mirrorY = false;
  int angle = 0;  // degrees, 0..359
  bool addNumber = false;
  int startNumber = 0;
};

// A text element from the dialog's fields with its strokes; with "Add
// number" the running number is appended and counted on.
Element MakeText(const TextParameters& p, FloatPoint anchor, std::uint8_t layer,
                 std::int32_t clearance, int& runningNumber);

// The fields of the special-form dialog; lengths in mm.
struct SpecialFormParameters {
  enum class Page { Polygon, Spiral } page = Page::Polygon;
  int corners = 6;
  double radiusMm = 12.0;
  double angleOffset = 0.0;  // degrees
  double lineWidthMm = 0.40;
  bool filled = false;
  double spiralStartRadiusMm = 2.0;
  double spiralDistanceMm = 2.0;
  double spiralTurns = 6.0;
  double spiralLineWidthMm = 0.40;
};

// Fewer corners do not make an outline.
inline constexpr int kMinPolygonCorners = 3;
inline constexpr int kMaxPolygonCorners = 99;

// The n + 1 vertices of the regular polygon about the centre, the last one
// equal to the first; fewer than kMinPolygonCorners count as that many.
std::vector<FloatPoint> PolygonVertices(const SpecialFormParameters& p, FloatPoint centre);
// The polygon as a closed track, or as a zone when filled.
Element MakePolygon(const SpecialFormParameters& p, FloatPoint centre, std::uint8_t layer,
                    std::int32_t clearance);
// The quarter-circle arcs of the spiral starting at the centre.
ElementList MakeSpiral(const SpecialFormParameters& p, FloatPoint centre, std::uint8_t layer,
                       std::int32_t clearance, std::uint8_t padShape);

// The circle tool's ring for a drag of r units with the line width: outer
// rnd(r + w div 2), inner rnd(r + w div 2 - w) but never below 0.
struct CircleRadii {
  float outer = 0;
  float inner = 0;
};
CircleRadii CircleToolRadii(double r, std::int32_t width);
// Drags of this many units or less make no circle.
inline constexpr double kMinCircleRadius = 5;

}  // namespace veltrica
