// Turns a text element (kind 7) into its stroke tracks with the built-in
// vector font, and limits text heights so that strokes stay wide enough.
#pragma once

#include <cstdint>

#include "model/element.h"

namespace veltrica {

// A text's thickness class (TextThicknessClass).
enum class TextThickness : std::uint8_t { Thin = 0, Normal = 1, Bold = 2 };
// A text's character style (TextCharacterStyle).
enum class TextStyle : std::uint8_t { Narrow = 0, Normal = 1, Wide = 2 };

// Glyph units per text height: the glyph scale is k = height / 90.
inline constexpr double kGlyphUnitsPerHeight = 90;
// Heights above this (100 m) are taken as this, so that no stroke
// coordinate overflows a float.
inline constexpr double kMaxTextHeight = 1.0e7;

// Out-of-range fields of damaged or foreign files are clamped, never used as
// they are: a class or style is rounded (halves to even) and clamped to 0..2,
// NaN counts as 0; a height that is NaN or negative counts as 0, one above
// kMaxTextHeight (or infinite) as kMaxTextHeight. The element keeps its fields.
TextThickness ThicknessOf(float sizeB);
TextStyle StyleOf(std::int32_t width);
double ClampedTextHeight(double sizeA);

// The metrics every character of a text is laid out with.
struct TextMetrics {
  double scale = 0;        // k, units per glyph unit
  double widthFactor = 1;  // f, applied to x only
  std::int32_t strokeWidth = 0;
  std::int32_t gap = 0;  // added after every character's advance
};

// The height is clamped as above.
TextMetrics MetricsOf(double height, TextThickness thickness, TextStyle style);
// The metrics of a text element, its fields clamped as above.
TextMetrics TextMetricsOf(const Element& text);

// Rebuilds `Strokes` from the anchor, `Text`, height, thickness class, style,
// angle and mirror flags. Every stroke is a track on the text's layer
// with its `Clearance` and `Cutout`. A text that had strokes before keeps the
// centre of its bounding rectangle (anchor and strokes move); a new one keeps
// its anchor. A text of nothing but blanks is drawn as "."; `Text` is kept.
void BuildTextStrokes(Element& text);

// The height (units) a limited text of this thickness is raised to: 2.5, 1.5
// and 1.0 mm, which keep its strokes at least 0.15 mm wide.
double MinimumTextHeight(TextThickness thickness);
// With the limit switched on, raises a height below the thickness's minimum
// (or NaN) to that minimum; otherwise returns the height unchanged.
double LimitTextHeight(double height, TextThickness thickness, bool limitOn);

}  // namespace veltrica
