// The built-in stroke font: the glyph texts keyed by Windows-1252 code, and
// their parsing into strokes of glyph-unit points with advance widths.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "geometry/point_math.h"

namespace veltrica {

// One glyph text: tokens of six characters. "XXXXXX" starts a stroke,
// "ZZZZZZ" ends the glyph, anything else is a point "+xx+yy" (sign and two
// digits each) in glyph units: x right from the left edge, y up from the
// baseline. Capitals are 80 units high.
struct GlyphEntry {
  std::uint8_t code = 0;  // Windows-1252
  std::string_view tokens;
};

inline constexpr std::size_t kGlyphCount = 91;
inline constexpr std::size_t kGlyphTokenLength = 6;
// Characters without a glyph are drawn with the glyph of this one.
inline constexpr std::uint8_t kFallbackGlyphCode = '.';
// What `GlyphPoint` returns for the two marker tokens.
inline constexpr IntPoint kNewStrokeMarker{-100, -100};
inline constexpr IntPoint kGlyphEndMarker{-200, -200};

// The whole table, in ascending code order.
std::span<const GlyphEntry> GlyphTable();

bool HasGlyph(std::uint8_t code);
// The glyph text of the character, or that of "." when it has none.
std::string_view GlyphText(std::uint8_t code);

// Token i (from 0) of the character's glyph: a point, kNewStrokeMarker or
// kGlyphEndMarker. An index past the last token reads as the end marker.
IntPoint GlyphPoint(std::uint8_t code, std::size_t i);

using GlyphStroke = std::vector<IntPoint>;

struct Glyph {
  std::vector<GlyphStroke> strokes;
  // Largest x of the points, at least 0; 1 for the space, which has none.
  std::int32_t advance = 0;
};

// Strokes of a glyph text. Points before the first stroke marker (the table
// has none) are dropped; parsing stops at the end marker or the text's end.
Glyph ParseGlyph(std::string_view tokens);

// The parsed glyph of the character ("." for characters without one).
const Glyph& GlyphOf(std::uint8_t code);
std::int32_t GlyphAdvance(std::uint8_t code);

}  // namespace veltrica
