// The point helpers every element geometry, the vector font and the view are
// built from. Results are stored as 32-bit floats; the arithmetic runs in
// double precision, so the float rounding of each step is part of the result.
#pragma once

#include <array>
#include <cstdint>

#include "base/point.h"

namespace veltrica {

FloatPoint MakePoint(double x, double y);
IntPoint RoundPoint(FloatPoint p);
FloatPoint ToFloatPoint(IntPoint p);
double Distance(FloatPoint a, FloatPoint b);

// Direction from C to P in radians, [0, 2*pi), clockwise from +x in the y-up
// frame: straight down is pi/2, left pi, up 3*pi/2.
double OrientationAngle(FloatPoint c, FloatPoint p);

// P rotated about C counter-clockwise by `degrees`.
FloatPoint RotatePoint(FloatPoint p, FloatPoint c, double degrees);

// x = B.x - (B.x - A.x)*fx, y = B.y - (B.y - A.y)*fy; the midpoint for 0.5, 0.5.
FloatPoint Interpolate(FloatPoint a, FloatPoint b, double fx, double fy);

// A w x h rectangle with the centre and orientation of q; w lies along q0->q1.
std::array<FloatPoint, 4> OrientedRect(const std::array<FloatPoint, 4>& q, double w, double h);

// Both coordinates round to the same integers.
bool SamePoint(FloatPoint a, FloatPoint b);

}  // namespace veltrica
