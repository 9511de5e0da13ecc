/*
 * Holds the stroke font as text and gives two ways to read it. GlyphPoint decodes a single token
 * straight from the text, while ParseGlyph turns a whole text into strokes and an advance, which
 * GlyphOf does once for all 256 codes and then keeps. Both find the text through GlyphText, which
 * looks the code up in an index built at compile time and falls back to the glyph of "." for a
 * code the table lacks. They also share the token helpers, which expect tokens of full length and
 * leave that check to their callers.
 */
#include "geometry/vector_font_glyphs.h"

#include <algorithm>
#include <array>

namespace veltrica {

namespace {

// clang-format off
constexpr std::array<GlyphEntry, kGlyphCount> kGlyphs = {{
    {32,  // space
     "ZZZZZZ"},
    {33,  // !
     "XXXXXX+00+80+00+20"
     "XXXXXX+00+00+00+00"
     "ZZZZZZ"},
    {34,  // double quote
     "XXXXXX+00+80+00+60"
     "XXXXXX+15+80+15+60"
     "ZZZZZZ"},
    {35,  // #
     "XXXXXX+05+50+50+50"
     "XXXXXX+00+25+45+25"
     "XXXXXX+10+10+20+65"
     "XXXXXX+30+10+40+65"
     "ZZZZZZ"},
    {37,  // %
     "XXXXXX+10+00+50+80"
     "XXXXXX+55+25+45+25+40+20+40+10+45+05+55+05+60+10+60+20+55+25"
     "XXXXXX+15+75+05+75+00+70+00+60+05+55+15+55+20+60+20+70+15+75"
     "ZZZZZZ"},
    {38,  // &
     "XXXXXX+50+10+10+50+05+60+05+70+15+80+25+80+35+70+35+60+30+50+05+35"
     "+00+25+00+15+05+05+15+00+25+00+35+05+45+25"
     "ZZZZZZ"},
    {40,  // (
     "XXXXXX+15+80+05+75+00+65+00+15+05+05+15+00"
     "ZZZZZZ"},
    {41,  // )
     "XXXXXX+00+80+10+75+15+65+15+15+10+05+00+00"
     "ZZZZZZ"},
    {42,  // *
     "XXXXXX+00+35+40+35"
     "XXXXXX+20+55+20+15"
     "XXXXXX+05+50+35+20"
     "XXXXXX+05+20+35+50"
     "ZZZZZZ"},
    {43,  // +
     "XXXXXX+00+35+40+35"
     "XXXXXX+20+55+20+15"
     "ZZZZZZ"},
    {44,  // ,
     "XXXXXX+10+00+10-10+05-20+00-20"
     "ZZZZZZ"},
    {45,  // -
     "XXXXXX+00+35+40+35"
     "ZZZZZZ"},
    {46,  // .
     "XXXXXX+00+00+00+00"
     "ZZZZZZ"},
    {47,  // /
     "XXXXXX+00+00+40+80"
     "ZZZZZZ"},
    {48,  // 0
     "XXXXXX+40+65+40+15+35+05+25+00+15+00+05+05+00+15+00+65+05+75+15+80"
     "+25+80+35+75+40+65"
     "ZZZZZZ"},
    {49,  // 1
     "XXXXXX+00+50+25+80+25+00"
     "ZZZZZZ"},
    {50,  // 2
     "XXXXXX+40+00+00+00+00+05+05+15+35+45+40+55+40+65+35+75+25+80+15+80"
     "+05+75+00+65"
     "ZZZZZZ"},
    {51,  // 3
     "XXXXXX+00+65+05+75+15+80+25+80+35+75+40+65+40+55+35+45+25+40+35+35"
     "+40+25+40+15+35+05+25+00+15+00+05+05+00+15"
     "ZZZZZZ"},
    {52,  // 4
     "XXXXXX+30+00+30+80+00+30+00+20+40+20"
     "ZZZZZZ"},
    {53,  // 5
     "XXXXXX+40+80+00+80+00+45+05+45+15+50+25+50+35+45+40+35+40+15+35+05"
     "+25+00+15+00+05+05+00+15"
     "ZZZZZZ"},
    {54,  // 6
     "XXXXXX+40+65+35+75+25+80+15+80+05+75+00+65+00+40+00+35+15+45+25+45"
     "+35+40+40+30+40+15+35+05+25+00+15+00+05+05+00+15+00+40"
     "ZZZZZZ"},
    {55,  // 7
     "XXXXXX+00+80+40+80+35+70+25+55+15+35+10+20+10+00"
     "ZZZZZZ"},
    {56,  // 8
     "XXXXXX+25+40+15+40+05+45+00+55+00+65+05+75+15+80+25+80+35+75+40+65"
     "+40+55+35+45+25+40+35+35+40+25+40+15+35+05+25+00+15+00+05+05+00+15+00+25"
     "+05+35+15+40"
     "ZZZZZZ"},
    {57,  // 9
     "XXXXXX+00+15+05+05+15+00+25+00+35+05+40+15+40+40+40+45+25+35+15+35"
     "+05+40+00+50+00+65+05+75+15+80+25+80+35+75+40+65+40+40"
     "ZZZZZZ"},
    {58,  // :
     "XXXXXX+00+00+00+00"
     "XXXXXX+00+45+00+45"
     "ZZZZZZ"},
    {60,  // <
     "XXXXXX+00+35+40+55"
     "XXXXXX+00+35+40+15"
     "ZZZZZZ"},
    {61,  // =
     "XXXXXX+00+45+40+45"
     "XXXXXX+00+25+40+25"
     "ZZZZZZ"},
    {62,  // >
     "XXXXXX+00+55+40+35"
     "XXXXXX+00+15+40+35"
     "ZZZZZZ"},
    {63,  // ?
     "XXXXXX+20+20+20+35+25+40+35+45+40+55+40+65+35+75+25+80+15+80+05+75"
     "+00+65"
     "XXXXXX+20+00+20+00"
     "ZZZZZZ"},
    {65,  // A
     "XXXXXX+00+00+25+80+50+00"
     "XXXXXX+10+30+40+30"
     "ZZZZZZ"},
    {66,  // B
     "XXXXXX+00+00+00+80+25+80+35+75+40+65+40+55+35+45+25+40+35+35+40+25"
     "+40+15+35+05+25+00+00+00"
     "XXXXXX+00+40+25+40"
     "ZZZZZZ"},
    {67,  // C
     "XXXXXX+40+15+35+05+25+00+15+00+05+05+00+15+00+65+05+75+15+80+25+80"
     "+35+75+40+65"
     "ZZZZZZ"},
    {68,  // D
     "XXXXXX+00+00+00+80+25+80+35+75+40+65+40+15+35+05+25+00+00+00"
     "ZZZZZZ"},
    {69,  // E
     "XXXXXX+35+00+00+00+00+80+35+80"
     "XXXXXX+00+40+35+40"
     "ZZZZZZ"},
    {70,  // F
     "XXXXXX+00+00+00+80+35+80"
     "XXXXXX+00+40+35+40"
     "ZZZZZZ"},
    {71,  // G
     "XXXXXX+20+40+40+40+40+15+35+05+25+00+15+00+05+05+00+15+00+65+05+75"
     "+15+80+25+80+35+75+40+65"
     "ZZZZZZ"},
    {72,  // H
     "XXXXXX+00+00+00+80"
     "XXXXXX+40+00+40+80"
     "XXXXXX+00+40+40+40"
     "ZZZZZZ"},
    {73,  // I
     "XXXXXX+00+00+00+80"
     "ZZZZZZ"},
    {74,  // J
     "XXXXXX+40+80+40+15+35+05+25+00+15+00+05+05+00+15"
     "ZZZZZZ"},
    {75,  // K
     "XXXXXX+00+00+00+80"
     "XXXXXX+00+25+40+80"
     "XXXXXX+15+40+40+00"
     "ZZZZZZ"},
    {76,  // L
     "XXXXXX+00+80+00+00+35+00"
     "ZZZZZZ"},
    {77,  // M
     "XXXXXX+00+00+00+80+25+30+50+80+50+00"
     "ZZZZZZ"},
    {78,  // N
     "XXXXXX+00+00+00+80+40+00+40+80"
     "ZZZZZZ"},
    {79,  // O
     "XXXXXX+40+65+40+15+35+05+25+00+15+00+05+05+00+15+00+65+05+75+15+80"
     "+25+80+35+75+40+65"
     "ZZZZZZ"},
    {80,  // P
     "XXXXXX+00+00+00+80+25+80+35+75+40+65+40+55+35+45+25+40+00+40"
     "ZZZZZZ"},
    {81,  // Q
     "XXXXXX+20+15+45+00"
     "XXXXXX+40+65+40+15+35+05+25+00+15+00+05+05+00+15+00+65+05+75+15+80"
     "+25+80+35+75+40+65"
     "ZZZZZZ"},
    {82,  // R
     "XXXXXX+20+40+35+30+40+20+40+00"
     "XXXXXX+00+00+00+80+25+80+35+75+40+65+40+55+35+45+25+40+00+40"
     "ZZZZZZ"},
    {83,  // S
     "XXXXXX+00+15+05+05+15+00+25+00+35+05+40+15+40+25+35+35+25+40+15+40"
     "+05+45+00+55+00+65+05+75+15+80+25+80+35+75+40+65"
     "ZZZZZZ"},
    {84,  // T
     "XXXXXX+20+00+20+80"
     "XXXXXX+00+80+40+80"
     "ZZZZZZ"},
    {85,  // U
     "XXXXXX+00+80+00+15+05+05+15+00+25+00+35+05+40+15+40+80"
     "ZZZZZZ"},
    {86,  // V
     "XXXXXX+00+80+25+00+50+80"
     "ZZZZZZ"},
    {87,  // W
     "XXXXXX+00+80+00+00+25+50+50+00+50+80"
     "ZZZZZZ"},
    {88,  // X
     "XXXXXX+00+80+50+00"
     "XXXXXX+00+00+50+80"
     "ZZZZZZ"},
    {89,  // Y
     "XXXXXX+00+80+25+40+25+00"
     "XXXXXX+25+40+50+80"
     "ZZZZZZ"},
    {90,  // Z
     "XXXXXX+00+80+40+80+00+00+40+00"
     "ZZZZZZ"},
    {92,  // backslash
     "XXXXXX+40+00+00+80"
     "ZZZZZZ"},
    {95,  // _
     "XXXXXX+00+00+50+00"
     "ZZZZZZ"},
    {97,  // a
     "XXXXXX+00+40+10+45+22+45+30+35+30+00"
     "XXXXXX+30+15+25+25+15+27+05+25+00+15+02+05+10+00+15+00+17+00+25+05"
     "+30+15"
     "ZZZZZZ"},
    {98,  // b
     "XXXXXX+00+00+00+80"
     "XXXXXX+00+32+05+42+15+45+25+42+30+32+30+12+25+02+15+00+05+02+00+12"
     "ZZZZZZ"},
    {99,  // c
     "XXXXXX+25+42+15+45+05+42+00+32+00+12+05+02+15+00+25+02"
     "ZZZZZZ"},
    {100,  // d
     "XXXXXX+30+00+30+80"
     "XXXXXX+30+32+25+42+15+45+05+42+00+32+00+12+05+02+15+00+25+02+30+12"
     "ZZZZZZ"},
    {101,  // e
     "XXXXXX+30+05+22+00+12+00+02+05+00+15+00+32+05+42+15+45+25+42+30+35"
     "+30+25+00+25"
     "ZZZZZZ"},
    {102,  // f
     "XXXXXX+10+00+10+75+15+80+20+77"
     "XXXXXX+00+45+20+45"
     "ZZZZZZ"},
    {103,  // g
     "XXXXXX+00-15+10-20+17-20+27-15+30-05+30+45"
     "XXXXXX+30+32+25+42+15+45+05+42+00+32+00+12+05+02+15+00+25+02+30+12"
     "ZZZZZZ"},
    {104,  // h
     "XXXXXX+00+00+00+80"
     "XXXXXX+00+32+05+42+15+45+25+42+30+32+30+00"
     "ZZZZZZ"},
    {105,  // i
     "XXXXXX+00+00+00+45"
     "XXXXXX+00+60+00+60"
     "ZZZZZZ"},
    {106,  // j
     "XXXXXX+10+60+10+60"
     "XXXXXX+00-20+05-20+10-12+10+45"
     "ZZZZZZ"},
    {107,  // k
     "XXXXXX+00+00+00+80"
     "XXXXXX+15+30+30+00"
     "XXXXXX+00+20+30+45"
     "ZZZZZZ"},
    {108,  // l
     "XXXXXX+00+00+00+80"
     "ZZZZZZ"},
    {109,  // m
     "XXXXXX+00+00+00+45"
     "XXXXXX+00+37+10+45+20+42+25+35+25+00"
     "XXXXXX+25+37+35+45+45+42+50+35+50+00"
     "ZZZZZZ"},
    {110,  // n
     "XXXXXX+00+00+00+45"
     "XXXXXX+00+35+05+42+15+45+25+42+30+35+30+00"
     "ZZZZZZ"},
    {111,  // o
     "XXXXXX+30+12+30+32+25+42+15+45+05+42+00+32+00+12+05+02+15+00+25+02"
     "+30+12"
     "ZZZZZZ"},
    {112,  // p
     "XXXXXX+00+45+00-20"
     "XXXXXX+00+15+05+02+15+00+25+02+30+12+30+32+25+42+15+45+05+42+00+30"
     "ZZZZZZ"},
    {113,  // q
     "XXXXXX+30+45+30-20"
     "XXXXXX+30+12+25+02+15+00+05+02+00+12+00+32+05+42+15+45+25+42+30+32"
     "ZZZZZZ"},
    {114,  // r
     "XXXXXX+00+00+00+45"
     "XXXXXX+00+35+10+45+20+45"
     "ZZZZZZ"},
    {115,  // s
     "XXXXXX+00+05+10+00+20+00+30+05+30+15+25+20+05+25+00+30+00+40+10+45"
     "+20+45+30+40"
     "ZZZZZZ"},
    {116,  // t
     "XXXXXX+10+80+10+05+15+00+20+02"
     "XXXXXX+00+45+20+45"
     "ZZZZZZ"},
    {117,  // u
     "XXXXXX+30+45+30+00"
     "XXXXXX+30+10+25+02+15+00+05+02+00+10+00+45"
     "ZZZZZZ"},
    {118,  // v
     "XXXXXX+00+45+20+00+40+45"
     "ZZZZZZ"},
    {119,  // w
     "XXXXXX+00+45+15+00+30+45+45+00+55+45"
     "ZZZZZZ"},
    {120,  // x
     "XXXXXX+00+45+40+00"
     "XXXXXX+00+00+40+45"
     "ZZZZZZ"},
    {121,  // y
     "XXXXXX+00+45+20+00+40+45"
     "XXXXXX+20+00+15-15+10-20+05-20"
     "ZZZZZZ"},
    {122,  // z
     "XXXXXX+00+45+30+45+00+00+30+00"
     "ZZZZZZ"},
    {181,  // µ
     "XXXXXX+00+45+00-20"
     "XXXXXX+30+45+30+00"
     "XXXXXX+30+10+25+02+15+00+05+02+00+10+00+45"
     "ZZZZZZ"},
    {196,  // Ä
     "XXXXXX+00+00+25+80+50+00"
     "XXXXXX+10+30+40+30"
     "XXXXXX+05+85+05+85"
     "XXXXXX+45+85+45+85"
     "ZZZZZZ"},
    {214,  // Ö
     "XXXXXX+40+60+40+15+35+05+25+00+15+00+05+05+00+15+00+60+05+70+15+75"
     "+25+75+35+70+40+60"
     "XXXXXX+00+85+00+85"
     "XXXXXX+40+85+40+85"
     "ZZZZZZ"},
    {220,  // Ü
     "XXXXXX+00+70+00+15+05+05+15+00+25+00+35+05+40+15+40+70"
     "XXXXXX+00+85+00+85"
     "XXXXXX+40+85+40+85"
     "ZZZZZZ"},
    {223,  // ß
     "XXXXXX+00+00+00+70+10+75+20+70+25+60+25+50+15+40"
     "XXXXXX+15+40+25+40+30+35+35+25+35+15+30+05+25+00+15+00+10+05"
     "ZZZZZZ"},
    {228,  // ä
     "XXXXXX+05+60+05+60"
     "XXXXXX+25+60+25+60"
     "XXXXXX+00+40+10+45+22+45+30+35+30+00"
     "XXXXXX+30+15+25+25+15+27+05+25+00+15+02+05+10+00+15+00+17+00+25+05"
     "+30+15"
     "ZZZZZZ"},
    {246,  // ö
     "XXXXXX+05+60+05+60"
     "XXXXXX+25+60+25+60"
     "XXXXXX+30+12+30+32+25+42+15+45+05+42+00+32+00+12+05+02+15+00+25+02"
     "+30+12"
     "ZZZZZZ"},
    {252,  // ü
     "XXXXXX+00+60+00+60"
     "XXXXXX+30+60+30+60"
     "XXXXXX+30+45+30+00"
     "XXXXXX+30+10+25+02+15+00+05+02+00+10+00+45"
     "ZZZZZZ"},
}};
// clang-format on

constexpr std::int16_t kNoGlyph = -1;

// Builds the map from character code to table position. Code 32 is entry 0 and code 33 entry 1,
// while code 36 has no entry and stays at kNoGlyph. Zero is a valid position, so the array has to
// be filled with the marker first. If a code were listed twice, the later entry would win.
constexpr std::array<std::int16_t, 256> MakeGlyphIndex() {
  std::array<std::int16_t, 256> index{};
  index.fill(kNoGlyph);
  // This runs over kGlyphCount entries, so the constant has to match the table. Too small a count
  // does not compile; too large a one leaves default entries with code 0 and empty text, and code
  // 0 would then count as having a glyph.
  for (std::size_t i = 0; i < kGlyphs.size(); ++i)
    index[kGlyphs[i].code] = static_cast<std::int16_t>(i);
  return index;
}

constexpr std::array<std::int16_t, 256> kGlyphIndex = MakeGlyphIndex();

// GlyphText uses the fallback's position without testing it. Were that position -1, the cast to
// std::size_t would index far outside the table, so a table without "." must not compile.
static_assert(kGlyphIndex[kFallbackGlyphCode] != kNoGlyph);

// "+05" -> 5, "-20" -> -20; the table holds only well-formed numbers, and any
// other character counts as 0 so that a damaged token cannot go wrong.
std::int32_t SignedTwoDigits(std::string_view s) {
  // The caller has to pass at least three characters, as PointOf does.
  auto digit = [](char c) { return c >= '0' && c <= '9' ? c - '0' : 0; };
  // For "-15" this is 1 * 10 + 5 = 15, and the sign is applied below. A damaged "+A5" reads as 5.
  const std::int32_t v = digit(s[1]) * 10 + digit(s[2]);
  // Only a minus sign negates; whatever else stands in first place leaves the value positive.
  return s[0] == '-' ? -v : v;
}

enum class TokenKind { NewStroke, End, Point };

// Decides by the first character alone, so the token must not be empty. Anything that starts with
// neither "X" nor "Z" is taken as a point, including damaged tokens, which SignedTwoDigits then
// reads digit by digit.
TokenKind KindOf(std::string_view token) {
  if (token[0] == 'X') return TokenKind::NewStroke;
  if (token[0] == 'Z') return TokenKind::End;
  return TokenKind::Point;
}

// Splits the token into two signed halves: "+05-20" gives x 5 and y -20, a point below the
// baseline. The token must have all six characters, which both callers make sure of.
IntPoint PointOf(std::string_view token) {
  return {SignedTwoDigits(token.substr(0, 3)), SignedTwoDigits(token.substr(3, 3))};
}

}  // namespace

std::span<const GlyphEntry> GlyphTable() {
  return kGlyphs;
}

// False does not mean that nothing is drawn: the other lookups answer for such a code with the
// glyph of ".".
bool HasGlyph(std::uint8_t code) {
  return kGlyphIndex[code] != kNoGlyph;
}

// The returned view points into the constant table, so it stays valid for the whole run and needs
// no copy.
std::string_view GlyphText(std::uint8_t code) {
  const std::int16_t i = kGlyphIndex[code];
  // Code 36, for example, has no entry, so its position is kNoGlyph and the text of "." is
  // returned.
  return kGlyphs[static_cast<std::size_t>(i != kNoGlyph ? i : kGlyphIndex[kFallbackGlyphCode])]
      .tokens;
}

// Lets a caller walk a glyph token by token, raising i from 0 until the end marker comes back. For
// "!" index 0 is a new stroke, 1 and 2 are (0, 80) and (0, 20), 3 is a new stroke, 4 and 5 are
// both (0, 0), and 6 is the end. The markers cannot be mistaken for points, whose coordinates have
// two digits and so stay within -99 to 99.
IntPoint GlyphPoint(std::uint8_t code, std::size_t i) {
  const std::string_view text = GlyphText(code);
  // The division drops an incomplete token at the end of the text. The test also has to come
  // before substr, which throws when its start lies past the end.
  if (i >= text.size() / kGlyphTokenLength) return kGlyphEndMarker;
  const std::string_view token = text.substr(i * kGlyphTokenLength, kGlyphTokenLength);
  switch (KindOf(token)) {
    case TokenKind::NewStroke:
      return kNewStrokeMarker;
    case TokenKind::End:
      return kGlyphEndMarker;
    case TokenKind::Point:
      break;
  }
  // Reached for points only, as both marker kinds have returned above.
  return PointOf(token);
}

Glyph ParseGlyph(std::string_view tokens) {
  Glyph g;
  // Kept apart from the advance because a glyph may have points and still an advance of 0, as "I"
  // does with all its points at x 0.
  bool anyPoint = false;
  // The condition admits only whole tokens, so an incomplete tail is ignored and KindOf and
  // PointOf get the six characters they need.
  for (std::size_t at = 0; at + kGlyphTokenLength <= tokens.size(); at += kGlyphTokenLength) {
    const std::string_view token = tokens.substr(at, kGlyphTokenLength);
    const TokenKind kind = KindOf(token);
    if (kind == TokenKind::End) break;
    if (kind == TokenKind::NewStroke) {
      // Opens an empty stroke that the following points fill. Two markers in a row would leave a
      // stroke without points in the result.
      g.strokes.emplace_back();
      continue;
    }
    // Without an open stroke there is nothing to append to, and back() on an empty vector is
    // undefined.
    if (g.strokes.empty()) continue;
    const IntPoint p = PointOf(token);
    g.strokes.back().push_back(p);
    // The maximum starts from 0, so negative x values never pull the advance below it. For "L" the
    // x values 0, 0 and 35 give 35.
    g.advance = std::max(g.advance, p.x);
    anyPoint = true;
  }
  // Gives the space a small advance of its own. A "." keeps 0, since it has points, and in a
  // laid-out text it moves the pen by the gap alone.
  if (!anyPoint) g.advance = 1;
  return g;
}

// The table is filled on the first call, and the language guarantees that this happens once even
// when threads call at the same time. The returned reference stays valid until the program ends,
// so callers may hold on to it while they lay out a text.
const Glyph& GlyphOf(std::uint8_t code) {
  // Parsed once; every code maps to its own glyph or to the fallback's.
  static const std::array<Glyph, 256> parsed = [] {
    std::array<Glyph, 256> all;
    // The counter is wider than the code on purpose: a std::uint8_t would wrap from 255 to 0 and
    // the loop would never end.
    for (std::size_t c = 0; c < all.size(); ++c)
      all[c] = ParseGlyph(GlyphText(static_cast<std::uint8_t>(c)));
    return all;
  }();
  // The code is an eight-bit value and the array has 256 entries, so no range check is needed.
  return parsed[code];
}

// In glyph units, before the scale, the width factor and the gap that the text layout applies.
std::int32_t GlyphAdvance(std::uint8_t code) {
  return GlyphOf(code).advance;
}

}  // namespace veltrica
