// The glyph table of the stroke font: which characters it holds, the points
// of individual glyphs, advance widths, the full-stop fallback and the token
// parser.
#include "geometry/vector_font_glyphs.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <set>
#include <string>
#include <string_view>

namespace veltrica {
namespace {

// Twelve characters. The backslash is not among them and has a glyph, so 95 printable codes less
// 12 plus the 8 high codes give the 91 entries of the table.
constexpr std::string_view kAsciiWithoutGlyph = "$';@[]^`{|}~";
// In Latin-1 these are µ, Ä, Ö, Ü, ß, ä, ö and ü.
const std::set<int> kHighCodesWithGlyph = {181, 196, 214, 220, 223, 228, 246, 252};

// The comparison is strict, so a code entered twice fails as well as one out of order.
TEST(GlyphTableTest, HoldsNinetyOneGlyphsInAscendingCodeOrder) {
  const auto table = GlyphTable();
  ASSERT_EQ(table.size(), 91u);
  for (std::size_t i = 1; i < table.size(); ++i)
    EXPECT_LT(table[i - 1].code, table[i].code) << "entry " << i;
}

TEST(GlyphTableTest, CoversPrintableAsciiExceptTwelveAndEightHighCodes) {
  // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would not
  // end.
  for (int c = 0; c < 256; ++c) {
    bool expected = false;
    // Control codes 0 to 31 and code 127 match neither condition and stay without a glyph.
    if (c >= 32 && c <= 126)
      expected = kAsciiWithoutGlyph.find(static_cast<char>(c)) == std::string_view::npos;
    if (c >= 128) expected = kHighCodesWithGlyph.contains(c);
    EXPECT_EQ(HasGlyph(static_cast<std::uint8_t>(c)), expected) << "code " << c;
  }
}

// Catches slips in the transcription that leave a token of the wrong shape.
TEST(GlyphTableTest, EveryGlyphIsWellFormed) {
  for (const GlyphEntry& g : GlyphTable()) {
    // As int, the code is printed as a number rather than as a raw character.
    SCOPED_TRACE(testing::Message() << "code " << int{g.code});
    ASSERT_EQ(g.tokens.size() % kGlyphTokenLength, 0u);
    const std::size_t count = g.tokens.size() / kGlyphTokenLength;
    // The last token is cut out below by size minus token length. With an empty text that
    // subtraction would wrap around and substr would throw.
    ASSERT_GE(count, 1u);
    EXPECT_EQ(g.tokens.substr(g.tokens.size() - kGlyphTokenLength), "ZZZZZZ");
    // The space has no strokes, so its text starts straight with the end marker.
    if (g.code != ' ') {
      EXPECT_EQ(g.tokens.substr(0, kGlyphTokenLength), "XXXXXX");
    }
    // Starts as true so that the first stroke marker is not taken for the end of an empty stroke.
    bool strokeHasPoint = true;
    // Stops before the last token, which was compared with the end marker above.
    for (std::size_t i = 0; i + 1 < count; ++i) {
      const std::string_view t = g.tokens.substr(i * kGlyphTokenLength, kGlyphTokenLength);
      if (t == "XXXXXX") {
        EXPECT_TRUE(strokeHasPoint) << "empty stroke before token " << i;
        strokeHasPoint = false;
        continue;
      }
      strokeHasPoint = true;
      // A point token is two signed two-digit numbers, so the signs stand at 0 and 3: "+25+80" is
      // x 25, y 80.
      for (std::size_t at : {0u, 3u}) {
        EXPECT_TRUE(t[at] == '+' || t[at] == '-') << t;
        // std::isdigit is undefined for negative values, which a plain char above 127 may have.
        EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(t[at + 1])) &&
                    std::isdigit(static_cast<unsigned char>(t[at + 2])))
            << t;
      }
      // GlyphPoint counts stroke markers as well as points, so the token index can be passed on
      // unchanged.
      const IntPoint p = GlyphPoint(g.code, i);
      // The box all glyphs share: 60 is the width of the percent sign, -20 the depth of descenders
      // such as the comma, and 85 the height of the dots on a capital umlaut.
      EXPECT_GE(p.x, 0) << t;
      EXPECT_LE(p.x, 60) << t;
      EXPECT_GE(p.y, -20) << t;
      EXPECT_LE(p.y, 85) << t;
    }
    // No marker follows the last stroke, so the check inside the loop cannot see whether it is
    // empty.
    EXPECT_TRUE(strokeHasPoint) << "empty last stroke";
  }
}

// Expected outline in glyph units: strokes in drawing order, each with its points in order, since
// both are compared by index.
struct GlyphCase {
  std::string name;
  std::uint8_t code;
  std::vector<GlyphStroke> strokes;
  std::int32_t advance;
};

// GoogleTest finds this by argument-dependent lookup and shows the case name instead of the raw
// bytes of the struct.
void PrintTo(const GlyphCase& c, std::ostream* os) {
  *os << c.name;
}

class GlyphPointsTest : public testing::TestWithParam<GlyphCase> {};

TEST_P(GlyphPointsTest, StrokesAndAdvance) {
  const GlyphCase& c = GetParam();
  const Glyph& g = GlyphOf(c.code);
  // The counts are asserted, not just expected, so the indexing below cannot run past a shorter
  // glyph.
  ASSERT_EQ(g.strokes.size(), c.strokes.size());
  for (std::size_t i = 0; i < c.strokes.size(); ++i) {
    ASSERT_EQ(g.strokes[i].size(), c.strokes[i].size()) << "stroke " << i;
    for (std::size_t j = 0; j < c.strokes[i].size(); ++j) {
      EXPECT_EQ(g.strokes[i][j].x, c.strokes[i][j].x) << "stroke " << i << " point " << j;
      EXPECT_EQ(g.strokes[i][j].y, c.strokes[i][j].y) << "stroke " << i << " point " << j;
    }
  }
  EXPECT_EQ(g.advance, c.advance);
  // The shortcut by code has to agree with the field of the parsed glyph.
  EXPECT_EQ(GlyphAdvance(c.code), c.advance);
}

// A dot is a stroke of two equal points, as in the full stop and the umlauts. The U of Ü ends at
// 70 instead of the usual 80 to leave room for its dots at 85.
INSTANTIATE_TEST_SUITE_P(
    GlyphTableTest, GlyphPointsTest,
    testing::Values(
        GlyphCase{"SpaceHasNoStrokesAndAdvanceOne", ' ', {}, 1},
        GlyphCase{"FullStopIsADotOfWidthZero", '.', {{{0, 0}, {0, 0}}}, 0},
        GlyphCase{"CapitalA", 'A', {{{0, 0}, {25, 80}, {50, 0}}, {{10, 30}, {40, 30}}}, 50},
        GlyphCase{"DigitOne", '1', {{{0, 50}, {25, 80}, {25, 0}}}, 25},
        GlyphCase{"CommaDescends", ',', {{{10, 0}, {10, -10}, {5, -20}, {0, -20}}}, 10},
        GlyphCase{"Backslash", 92, {{{40, 0}, {0, 80}}}, 40},
        GlyphCase{"SmallJDotFirst",
                  'j',
                  {{{10, 60}, {10, 60}}, {{0, -20}, {5, -20}, {10, -12}, {10, 45}}},
                  10},
        GlyphCase{"SmallW", 'w', {{{0, 45}, {15, 0}, {30, 45}, {45, 0}, {55, 45}}}, 55},
        GlyphCase{"SmallG",
                  'g',
                  {{{0, -15}, {10, -20}, {17, -20}, {27, -15}, {30, -5}, {30, 45}},
                   {{30, 32},
                    {25, 42},
                    {15, 45},
                    {5, 42},
                    {0, 32},
                    {0, 12},
                    {5, 2},
                    {15, 0},
                    {25, 2},
                    {30, 12}}},
                  30},
        GlyphCase{"Micro181",
                  181,
                  {{{0, 45}, {0, -20}},
                   {{30, 45}, {30, 0}},
                   {{30, 10}, {25, 2}, {15, 0}, {5, 2}, {0, 10}, {0, 45}}},
                  30},
        GlyphCase{"UUmlaut220",
                  220,
                  {{{0, 70}, {0, 15}, {5, 5}, {15, 0}, {25, 0}, {35, 5}, {40, 15}, {40, 70}},
                   {{0, 85}, {0, 85}},
                   {{40, 85}, {40, 85}}},
                  40},
        GlyphCase{"SharpS223",
                  223,
                  {{{0, 0}, {0, 70}, {10, 75}, {20, 70}, {25, 60}, {25, 50}, {15, 40}},
                   {{15, 40},
                    {25, 40},
                    {30, 35},
                    {35, 25},
                    {35, 15},
                    {30, 5},
                    {25, 0},
                    {15, 0},
                    {10, 5}}},
                  35}),
    [](const auto& info) { return info.param.name; });

TEST(GlyphTableTest, AdvanceIsTheLargestX) {
  EXPECT_EQ(GlyphAdvance('%'), 60);  // the widest glyph
  EXPECT_EQ(GlyphAdvance('M'), 50);
  // A single vertical line at x 0 has no width, so in a text only the gap keeps it off its
  // neighbour.
  EXPECT_EQ(GlyphAdvance('I'), 0);
  EXPECT_EQ(GlyphAdvance('m'), 50);
  EXPECT_EQ(GlyphAdvance(228), 30);  // ä: dots inside the body's width
  EXPECT_EQ(GlyphOf('%').strokes.size(), 3u);
  EXPECT_EQ(GlyphOf('#').strokes.size(), 4u);
}

// Compares the token texts themselves, so each pair has to match in stroke order and point order,
// not just in looks.
TEST(GlyphTableTest, ZeroAndCapitalOShareAGlyphAsDoCapitalIAndSmallL) {
  EXPECT_EQ(GlyphText('0'), GlyphText('O'));
  EXPECT_EQ(GlyphText('I'), GlyphText('l'));
  EXPECT_NE(GlyphText('0'), GlyphText('o'));
  EXPECT_EQ(GlyphOf('0').strokes.front().size(), 13u);
  EXPECT_EQ(GlyphAdvance('O'), 40);
}

TEST(GlyphTableTest, CharactersWithoutGlyphUseTheFullStop) {
  const std::string_view dot = GlyphText('.');
  // Control codes, printable gaps and high codes. The int{} around the characters gives the list a
  // single element type, without which it could not be deduced.
  for (const int c : {0, 9, int{'$'}, int{';'}, int{'@'}, int{'~'}, 127, 128, 0xE9, 0xFF}) {
    SCOPED_TRACE(c);
    const auto code = static_cast<std::uint8_t>(c);
    EXPECT_EQ(GlyphText(code), dot);
    EXPECT_EQ(GlyphAdvance(code), 0);
    // Index 1 is the first point, because index 0 holds the stroke marker.
    EXPECT_EQ(GlyphPoint(code, 1), (IntPoint{0, 0}));
    ASSERT_EQ(GlyphOf(code).strokes.size(), 1u);
  }
}

TEST(GlyphTableTest, GlyphPointReadsTokensAndMarkers) {
  // "XXXXXX+00+00+25+80+50+00XXXXXX+10+30+40+30ZZZZZZ"
  EXPECT_EQ(GlyphPoint('A', 0), kNewStrokeMarker);
  EXPECT_EQ(GlyphPoint('A', 2), (IntPoint{25, 80}));
  // Tokens 0 and 4 are the stroke markers of A, 1 to 3 its legs, 5 and 6 the bar and 7 the end.
  EXPECT_EQ(GlyphPoint('A', 4), kNewStrokeMarker);
  EXPECT_EQ(GlyphPoint('A', 6), (IntPoint{40, 30}));
  EXPECT_EQ(GlyphPoint('A', 7), kGlyphEndMarker);
  // An index far past the text gives the end marker too, so a loop that reads until the marker
  // stops.
  EXPECT_EQ(GlyphPoint('A', 1000), kGlyphEndMarker);
  EXPECT_EQ(GlyphPoint(',', 3), (IntPoint{5, -20}));
  EXPECT_EQ(GlyphPoint(' ', 0), kGlyphEndMarker);
  // A token has two digits per number and reaches from -99 to 99, so neither marker can be
  // mistaken for a point.
  EXPECT_EQ(kNewStrokeMarker, (IntPoint{-100, -100}));
  EXPECT_EQ(kGlyphEndMarker, (IntPoint{-200, -200}));
}

TEST(GlyphTableTest, ParserRules) {
  // A negative x does not make the advance negative.
  EXPECT_EQ(ParseGlyph("XXXXXX-05+10-10+00ZZZZZZ").advance, 0);
  // Nothing after the end marker counts.
  const Glyph ended = ParseGlyph("XXXXXX+10+00ZZZZZZXXXXXX+50+00");
  ASSERT_EQ(ended.strokes.size(), 1u);
  EXPECT_EQ(ended.advance, 10);
  // Points before the first stroke marker belong to no stroke.
  const Glyph loose = ParseGlyph("+40+00XXXXXX+05+05ZZZZZZ");
  // The loose point has x 40. Had it counted, the advance would be 40 instead of 5.
  ASSERT_EQ(loose.strokes.size(), 1u);
  EXPECT_EQ(loose.advance, 5);
  // A missing end marker and a cut-off token end the glyph quietly.
  const Glyph cut = ParseGlyph("XXXXXX+20+00+30+1");
  ASSERT_EQ(cut.strokes.size(), 1u);
  // "+30+1" is one character short of a token, so only the point (20, 0) remains.
  EXPECT_EQ(cut.strokes[0].size(), 1u);
  EXPECT_EQ(cut.advance, 20);
  // With no strokes the advance is 1, as for the space, while a stroke that never goes right of 0
  // gives 0.
  EXPECT_EQ(ParseGlyph("").advance, 1);
}

}  // namespace
}  // namespace veltrica
