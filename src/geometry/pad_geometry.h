// Derived geometry of pads, SMD pads and circles: pad rotation, thermal
// spokes, arc points, SMD corners, and the characteristic points of elements.
#pragma once

#include <array>

#include "geometry/point_math.h"
#include "model/board.h"
#include "model/element.h"

namespace veltrica {

// Rotation of a pad in degrees, [0, 360), clockwise, derived from its outline.
double PadAngle(const Element& pad);

// Recomputes `Points` after a size or shape change, keeping the rotation;
// `shape` 0 keeps the current shape.
void RebuildPadOutline(Element& pad, int shape = 0);

// Outer end of thermal spoke i (1..8) of a pad turned by phi degrees on the
// board: past the pad by its PlaneClearance.
FloatPoint SpokeEnd(const Element& pad, int i, double phi, const BoardRecord& board);
// round(outer radius / 1.5 / 100 * spoke width percent), cut to twice the
// BoardReach of the pad centre: a wider spoke covers the same board.
std::int32_t SpokeWidth(const Element& pad, const BoardRecord& board);

// (X + cos a * radius, Y + sin a * radius), a in degrees.
FloatPoint ArcPoint(const Element& circle, double degrees, double radius);
// The handle position of an arc end: ArcPoint at the middle of the ring.
FloatPoint ArcMidPoint(const Element& circle, double degrees);

std::array<FloatPoint, 4> SMDCorners(FloatPoint centre, double w, double h);
// New corners of the given side lengths; a negative length keeps the current one.
void ResizeSMD(Element& smd, double w, double h);
// Current side lengths from the corners (0 when the corners are missing).
double SmdWidth(const Element& smd);
double SmdHeight(const Element& smd);
FloatPoint SmdCentre(const Element& smd);

// Midpoint of vertex i and vertex i + 1 (vertex 0 after the last).
FloatPoint SegmentMidpoint(const Element& e, std::size_t i);
FloatPoint ReferencePoint(const Element& e);
// End point of rubber-band connections of a pad or SMD pad.
FloatPoint ConnectionAnchor(const Element& e);

}  // namespace veltrica
