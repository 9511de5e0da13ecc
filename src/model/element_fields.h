// Named accessors, per kind, of the element fields whose meaning depends on the
// kind (the table at Element says which), so that code outside the file codec
// says what it reads and writes: `PadDrillRadius(pad)` reads the field,
// `SetPadDrillRadius(pad, r)` writes it.
#pragma once

#include <cstdint>

#include "base/point.h"
#include "model/element.h"

namespace veltrica {

// Defines Name(e), which reads `field`, and SetName(e, v), which writes it.
// Both use the field's own type and touch the member directly, so a read or
// write through them compiles to the plain member access.
#define VELTRICA_ELEMENT_FIELD(Name, field)                       \
  inline decltype(Element::field) Name(const Element& e) {        \
    return e.field;                                               \
  }                                                               \
  inline void Set##Name(Element& e, decltype(Element::field) v) { \
    e.field = v;                                                  \
  }                                                               \
  static_assert(true)

// Pad. The shape is one of the pad_shape codes (a file may hold any byte);
// a thermal pad joins the ground plane by spokes instead of being cut free;
// mask bits 0..7 switch the spokes up, up-right, right, ..., up-left (y up);
// the spoke width is in percent of the outer radius / 1.5.
VELTRICA_ELEMENT_FIELD(PadOuterRadius, SizeA);
VELTRICA_ELEMENT_FIELD(PadDrillRadius, SizeB);
VELTRICA_ELEMENT_FIELD(PadShape, Shape);
VELTRICA_ELEMENT_FIELD(PadThermal, FlagA);
VELTRICA_ELEMENT_FIELD(PadSpokeMask, Angle);
VELTRICA_ELEMENT_FIELD(PadSpokeWidthPercent, Param);

// SMD pad: the side lengths given at creation or by the last resize. Its true
// outline is the four corners in `Points`, which other edits change alone.
VELTRICA_ELEMENT_FIELD(SmdStoredWidth, SizeA);
VELTRICA_ELEMENT_FIELD(SmdStoredHeight, SizeB);

// Track and zone, and the strokes of a text (which are tracks): the width of
// the pen the track, or the zone's outline, is drawn with.
VELTRICA_ELEMENT_FIELD(LineWidth, Width);

// Zone. Following the line width, hatch lines lie twice that width apart;
// otherwise ZoneHatchSpacing apart.
VELTRICA_ELEMENT_FIELD(ZoneHatched, FlagA);
VELTRICA_ELEMENT_FIELD(ZoneHatchFollowsLineWidth, FlagB);
VELTRICA_ELEMENT_FIELD(ZoneHatchSpacing, Param);

// Circle: a ring, an arc of a ring, or a disc. Angles in degrees, drawn
// anticlockwise from start to stop; equal angles make the full ring.
VELTRICA_ELEMENT_FIELD(CircleOuterRadius, SizeA);
VELTRICA_ELEMENT_FIELD(CircleInnerRadius, SizeB);
VELTRICA_ELEMENT_FIELD(CircleStartAngle, Angle);
VELTRICA_ELEMENT_FIELD(CircleStopAngle, Width);
VELTRICA_ELEMENT_FIELD(CircleFilled, Filled);

// Text (vector font). Thickness class 0 thin, 1 normal, 2 bold, kept as a
// float; character style 0 narrow, 1 normal, 2 wide; the angle in degrees,
// clockwise about the anchor.
VELTRICA_ELEMENT_FIELD(TextHeight, SizeA);
VELTRICA_ELEMENT_FIELD(TextThicknessClass, SizeB);
VELTRICA_ELEMENT_FIELD(TextCharacterStyle, Width);
VELTRICA_ELEMENT_FIELD(TextAngle, Param);
VELTRICA_ELEMENT_FIELD(TextMirroredX, FlagA);
VELTRICA_ELEMENT_FIELD(TextMirroredY, FlagB);

// Font text (system font, older files only): the font's character height in
// internal units, stored negative, and the rotation, 0, 90, 180 or 270.
VELTRICA_ELEMENT_FIELD(FontTextNegativeHeight, Width);
VELTRICA_ELEMENT_FIELD(FontTextRotation, Angle);

#undef VELTRICA_ELEMENT_FIELD

// Font text: the corner of its box opposite the anchor (X, Y).
inline FloatPoint FontTextCorner(const Element& text) {
  return {text.SizeA, text.SizeB};
}
inline void SetFontTextCorner(Element& text, FloatPoint corner) {
  text.SizeA = corner.x;
  text.SizeB = corner.y;
}

}  // namespace veltrica
