// Named accessors, per kind, of the element fields whose meaning depends on the
// kind (the table at Element says which), so that code outside the file codec
// says what it reads and writes. They return and take the field's own type: a
// read or write through them is the plain field access, with no conversion.
#pragma once

#include <cstdint>

#include "base/point.h"
#include "model/element.h"

namespace veltrica {

// --- pad ---
inline float PadOuterRadius(const Element& pad) {
  return pad.SizeA;
}
inline void SetPadOuterRadius(Element& pad, float r) {
  pad.SizeA = r;
}
inline float PadDrillRadius(const Element& pad) {
  return pad.SizeB;
}
inline void SetPadDrillRadius(Element& pad, float r) {
  pad.SizeB = r;
}
// One of the pad_shape codes; a file may hold any byte.
inline std::uint8_t PadShape(const Element& pad) {
  return pad.Shape;
}
inline void SetPadShape(Element& pad, std::uint8_t shape) {
  pad.Shape = shape;
}
// Joined to the ground plane by thermal spokes instead of being cut free.
inline std::uint8_t PadThermal(const Element& pad) {
  return pad.FlagA;
}
inline void SetPadThermal(Element& pad, std::uint8_t on) {
  pad.FlagA = on;
}
// Bits 0..7 switch the spokes up, up-right, right, ..., up-left (y up).
inline std::int32_t PadSpokeMask(const Element& pad) {
  return pad.Angle;
}
inline void SetPadSpokeMask(Element& pad, std::int32_t mask) {
  pad.Angle = mask;
}
// Spoke width in percent of the outer radius / 1.5.
inline std::int32_t PadSpokeWidthPercent(const Element& pad) {
  return pad.Param;
}
inline void SetPadSpokeWidthPercent(Element& pad, std::int32_t percent) {
  pad.Param = percent;
}

// --- SMD pad ---
// The side lengths given at creation or by the last resize. The pad's true
// outline is its four corners in `Points`, which other edits change alone.
inline float SmdStoredWidth(const Element& smd) {
  return smd.SizeA;
}
inline float SmdStoredHeight(const Element& smd) {
  return smd.SizeB;
}
inline void SetSmdStoredSize(Element& smd, float width, float height) {
  smd.SizeA = width;
  smd.SizeB = height;
}

// --- track and zone (and the strokes of a text, which are tracks) ---
// Width of the pen the track, or the zone's outline, is drawn with.
inline std::int32_t LineWidth(const Element& line) {
  return line.Width;
}
inline void SetLineWidth(Element& line, std::int32_t width) {
  line.Width = width;
}

// --- zone ---
inline std::uint8_t ZoneHatched(const Element& zone) {
  return zone.FlagA;
}
inline void SetZoneHatched(Element& zone, std::uint8_t on) {
  zone.FlagA = on;
}
// On: the hatch lines lie twice the line width apart; off: ZoneHatchSpacing.
inline std::uint8_t ZoneHatchFollowsLineWidth(const Element& zone) {
  return zone.FlagB;
}
inline void SetZoneHatchFollowsLineWidth(Element& zone, std::uint8_t on) {
  zone.FlagB = on;
}
inline std::int32_t ZoneHatchSpacing(const Element& zone) {
  return zone.Param;
}
inline void SetZoneHatchSpacing(Element& zone, std::int32_t spacing) {
  zone.Param = spacing;
}

// --- circle: a ring, an arc of a ring, or a disc ---
inline float CircleOuterRadius(const Element& circle) {
  return circle.SizeA;
}
inline void SetCircleOuterRadius(Element& circle, float r) {
  circle.SizeA = r;
}
inline float CircleInnerRadius(const Element& circle) {
  return circle.SizeB;
}
inline void SetCircleInnerRadius(Element& circle, float r) {
  circle.SizeB = r;
}
// Degrees, drawn anticlockwise from start to stop; equal angles make a full ring.
inline std::int32_t CircleStartAngle(const Element& circle) {
  return circle.Angle;
}
inline void SetCircleStartAngle(Element& circle, std::int32_t degrees) {
  circle.Angle = degrees;
}
inline std::int32_t CircleStopAngle(const Element& circle) {
  return circle.Width;
}
inline void SetCircleStopAngle(Element& circle, std::int32_t degrees) {
  circle.Width = degrees;
}
inline std::uint8_t CircleFilled(const Element& circle) {
  return circle.Filled;
}
inline void SetCircleFilled(Element& circle, std::uint8_t on) {
  circle.Filled = on;
}

// --- text (vector font) ---
inline float TextHeight(const Element& text) {
  return text.SizeA;
}
inline void SetTextHeight(Element& text, float height) {
  text.SizeA = height;
}
// 0 thin, 1 normal, 2 bold, kept as a float.
inline float TextThicknessClass(const Element& text) {
  return text.SizeB;
}
inline void SetTextThicknessClass(Element& text, float thickness) {
  text.SizeB = thickness;
}
// 0 narrow, 1 normal, 2 wide.
inline std::int32_t TextCharacterStyle(const Element& text) {
  return text.Width;
}
inline void SetTextCharacterStyle(Element& text, std::int32_t style) {
  text.Width = style;
}
// Degrees, clockwise about the anchor.
inline std::int32_t TextAngle(const Element& text) {
  return text.Param;
}
inline void SetTextAngle(Element& text, std::int32_t degrees) {
  text.Param = degrees;
}
inline std::uint8_t TextMirroredX(const Element& text) {
  return text.FlagA;
}
inline void SetTextMirroredX(Element& text, std::uint8_t on) {
  text.FlagA = on;
}
inline std::uint8_t TextMirroredY(const Element& text) {
  return text.FlagB;
}
inline void SetTextMirroredY(Element& text, std::uint8_t on) {
  text.FlagB = on;
}

// --- font text (system font, older files only) ---
// The corner of the text box opposite the anchor (X, Y).
inline FloatPoint FontTextCorner(const Element& text) {
  return {text.SizeA, text.SizeB};
}
inline void SetFontTextCorner(Element& text, FloatPoint corner) {
  text.SizeA = corner.x;
  text.SizeB = corner.y;
}
// The font's character height in internal units, stored negative.
inline std::int32_t FontTextNegativeHeight(const Element& text) {
  return text.Width;
}
inline void SetFontTextNegativeHeight(Element& text, std::int32_t negativeHeight) {
  text.Width = negativeHeight;
}
// 0, 90, 180 or 270 degrees.
inline std::int32_t FontTextRotation(const Element& text) {
  return text.Angle;
}
inline void SetFontTextRotation(Element& text, std::int32_t degrees) {
  text.Angle = degrees;
}

}  // namespace veltrica
