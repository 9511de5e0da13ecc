// The drawn shape of a circle element (ring, arc, disc or pie at the middle
// radius) and its two arc handles, shared by the element and clearance painters.
#pragma once

#include "model/element.h"
#include "platform/canvas.h"

namespace veltrica {

// Start and stop name the same direction: the whole ring.
bool IsFullCircle(const Element& circle);

// The middle radius outer - (outer - inner) / 2, where the pen runs.
double MiddleRadius(const Element& circle);

// The arc (or the pie when filled) at radius rm with the current pen and
// brush, counter-clockwise from the start to the stop angle, or from stop to
// start when the ends are exchanged; the whole ellipse for a full circle.
void DrawCircleShape(Canvas& canvas, const Element& circle, double rm, bool filled,
                     bool exchangeEnds);

// Discs at the middle of both arc ends, at least three pixels in radius.
void DrawArcHandles(Canvas& canvas, const Element& circle, double pixel);

}  // namespace veltrica
