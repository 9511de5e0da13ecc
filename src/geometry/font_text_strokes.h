// A font text (drawn with a system font, found only in older files) as the
// vector-font text that stands for it: what the Gerber files draw for it, and
// what the editor replaces it with.
#pragma once

#include <cstdint>

#include "geometry/vector_font.h"
#include "model/element.h"

namespace veltrica {

// The font height is kept as minus the height in pixels of a 96 dpi display
// (96 dots per inch is the standard resolution, and it keeps stored sizes the
// same on every display).
inline constexpr double kFontDotsPerInch = 96;
inline constexpr double kFontPointsPerInch = 72;

// The font height in mm, unrounded.
double FontHeightMm(std::int32_t negativeHeight);

// The text height, in mm as the text dialog holds it (one decimal, 0.1 to
// 50 mm), that shows a font text of this negative font height at about the
// same size.
double ReplacementHeightMm(std::int32_t negativeHeight);

// Makes a text's strokes (tests replace the vector font's).
using StrokeBuilder = void (*)(Element& text);

// The bold vector text of the font text's string, height and quarter-turn
// rotation (`otherAngle` for any other rotation), a corner of which lies on
// the font text's anchor, on its layer with its clearance, cutout flag and
// groups. Its strokes are empty when it would show nothing.
Element VectorTextFor(const Element& font, StrokeBuilder buildStrokes = BuildTextStrokes,
                      std::int32_t otherAngle = 0);

}  // namespace veltrica
