// The geometric edits shared by all editing commands: move, rotate, mirror,
// grow and shrink an element in place.
#pragma once

#include "geometry/point_math.h"
#include "model/element.h"

namespace veltrica {

void MoveElement(Element& e, double dx, double dy);
// Clockwise by `degrees` about `pivot`.
void RotateElement(Element& e, FloatPoint pivot, double degrees);
// Left-right mirror about the vertical line x = px.
void MirrorElementX(Element& e, double px);
// Top-bottom mirror about the horizontal line y = py.
void MirrorElementY(Element& e, double py);
// Every edge outward (inward) by a / 2; a = 0 does nothing. These change the
// element: areas, drawings and exports grow a copy (see Grown).
void GrowElement(Element& e, std::int32_t a);
void ShrinkElement(Element& e, std::int32_t a);
// A grown copy; the element itself stays bit for bit as it is.
Element Grown(const Element& e, std::int32_t a);

}  // namespace veltrica
