// Stroke generation of texts: metrics by height, thickness and style,
// character placement, angle and mirroring, the rebuild that keeps a text
// centred, clamping of damaged fields, and the height limit.
#include "geometry/vector_font.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "geometry/bounding_rect.h"
#include "model/board.h"

namespace veltrica {
namespace {

// NaN compares false with everything, itself included, so a limit written as a plain less-than
// test lets it pass. The clamp and limit cases below use it for that reason.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

using Polyline = std::vector<FloatPoint>;

// Keeps the points alone, so a comparison ignores width, layer and flags. The comparison is exact,
// and the order of strokes and of points within a stroke counts.
std::vector<Polyline> StrokePoints(const Element& text) {
  std::vector<Polyline> out;
  for (const Element& s : text.Strokes) out.push_back(s.Points);
  return out;
}

std::string Describe(const std::vector<Polyline>& strokes) {
  std::string s;
  for (const Polyline& p : strokes) {
    s += "[";
    for (const FloatPoint& q : p)
      s += " (" + std::to_string(q.x) + ", " + std::to_string(q.y) + ")";
    s += " ]";
  }
  return s;
}

class VectorFontTest : public testing::Test {
 protected:
  // Y grows upwards here: the "I" runs from -2000 at the anchor to -1920 at its top. The anchor is
  // thus the lower left start of the text, as long as it is neither turned nor mirrored.
  static constexpr FloatPoint kAnchor{1000, -2000};

  // Clearance 0, so that a stroke's rectangle is its points grown by half its width.
  static Element Text(const std::string& s, float height = 90,
                      TextThickness thickness = TextThickness::Normal,
                      TextStyle style = TextStyle::Normal, std::int32_t angle = 0,
                      bool mirrorX = false, bool mirrorY = false) {
    return NewText(kAnchor, s, layer::S1, height, static_cast<float>(thickness),
                   static_cast<std::int32_t>(style), angle, mirrorX, mirrorY);
  }

  // Takes the element by value, because BuildTextStrokes works in place and may also move X and Y.
  // A text fresh from NewText is laid out from its anchor; a second build keeps the centre of the
  // existing strokes instead, so the two cases are tested apart.
  static Element Built(Element text) {
    BuildTextStrokes(text);
    return text;
  }

  static IntRect Rect(const Element& e) { return BoundingRect(e, BoardRecord{}); }
};

TEST_F(VectorFontTest, CapitalIIsOneVerticalStrokeFromTheAnchor) {
  const Element t = Built(Text("I"));
  // At height 90 the scale is 1 and the stroke is 80 long. The width of 10 adds 5 at each end, so
  // the drawn letter is 90 high: the height of a text includes its stroke width.
  EXPECT_EQ(StrokePoints(t), (std::vector<Polyline>{{{1000, -2000}, {1000, -1920}}}))
      << Describe(StrokePoints(t));
  EXPECT_EQ(LineWidth(t.Strokes[0]), 10);
  EXPECT_EQ(t.X, kAnchor.x);
  EXPECT_EQ(t.Y, kAnchor.y);
  EXPECT_EQ(TextAngle(t), 0);
  EXPECT_EQ(t.Text, "I");
}

TEST_F(VectorFontTest, StrokesAreTracksOnTheTextsLayerWithItsClearanceAndCutout) {
  Element t = Text("H");
  t.Layer = layer::C1;
  t.Clearance = 25;
  t.Cutout = 1;
  t.Selected = 1;
  t.Name = "R1";
  t.Groups = {3};
  BuildTextStrokes(t);
  ASSERT_EQ(t.Strokes.size(), 3u);
  for (const Element& s : t.Strokes) {
    EXPECT_EQ(s.Kind, ElementKind::Track);
    EXPECT_EQ(s.Layer, layer::C1);
    EXPECT_EQ(s.Clearance, 25);
    EXPECT_EQ(s.Cutout, 1);
    EXPECT_EQ(LineWidth(s), 10);
    // Selection, name, groups and the text itself stay with the parent element; a stroke must not
    // inherit them.
    EXPECT_EQ(s.Selected, 0);
    EXPECT_TRUE(s.Text.empty());
    EXPECT_TRUE(s.Name.empty());
    EXPECT_TRUE(s.Groups.empty());
    EXPECT_TRUE(s.Connections.empty());
    EXPECT_TRUE(s.Strokes.empty());
  }
}

TEST_F(VectorFontTest, NarrowStyleScalesOnlyX) {
  // The factor 0.8 applies to x alone: the A is 50 wide unscaled and becomes 40, and its bar from
  // 10 to 40 becomes 8 to 32. The heights 80 and 30 stay as they are. Since 0.8 has no exact
  // binary form, the points are compared with a tolerance.
  const Element t = Built(Text("A", 90, TextThickness::Normal, TextStyle::Narrow));
  ASSERT_EQ(t.Strokes.size(), 2u);
  const Polyline& v = t.Strokes[0].Points;
  const Polyline& bar = t.Strokes[1].Points;
  ASSERT_EQ(v.size(), 3u);
  ASSERT_EQ(bar.size(), 2u);
  const std::vector<FloatPoint> expected = {
      {1000, -2000}, {1020, -1920}, {1040, -2000}, {1008, -1970}, {1032, -1970}};
  const std::vector<FloatPoint> got = {v[0], v[1], v[2], bar[0], bar[1]};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_FLOAT_EQ(got[i].x, expected[i].x) << i;
    EXPECT_FLOAT_EQ(got[i].y, expected[i].y) << i;
  }
}

struct MetricsCase {
  // Becomes the last part of the test's name, so it may hold only letters, digits and underscores
  // and must be unique within its suite. The other case structs follow the same rule.
  std::string name;
  double height;
  TextThickness thickness;
  double scale;
  std::int32_t strokeWidth;
  std::int32_t gap;
};

// GoogleTest finds this through the namespace of the argument's type, so it must stay in the same
// namespace as the struct. Without it a failure would show the struct as raw bytes.
void PrintTo(const MetricsCase& c, std::ostream* os) {
  *os << c.name;
}

class VectorFontMetricsTest : public testing::TestWithParam<MetricsCase> {};

TEST_P(VectorFontMetricsTest, StrokeWidthAndGapByThickness) {
  const MetricsCase& c = GetParam();
  const TextMetrics m = MetricsOf(c.height, c.thickness, TextStyle::Normal);
  EXPECT_DOUBLE_EQ(m.scale, c.scale);
  EXPECT_EQ(m.strokeWidth, c.strokeWidth);
  EXPECT_EQ(m.gap, c.gap);
}

// The width at height 200 does not follow from the rounded width at 90: thin has 6 there, and 6 *
// 200 / 90 = 13.3, yet 12 is expected. Rounding must therefore come last, after scaling. Normal
// gives 10 * 2.22 = 22.2, so 22, and a gap of 22 * 2.22 = 48.9, so 49.
INSTANTIATE_TEST_SUITE_P(
    VectorFontTest, VectorFontMetricsTest,
    testing::Values(
        MetricsCase{"Height200Thin", 200, TextThickness::Thin, 200.0 / 90, 12, 36},
        MetricsCase{"Height200Normal", 200, TextThickness::Normal, 200.0 / 90, 22, 49},
        MetricsCase{"Height200Bold", 200, TextThickness::Bold, 200.0 / 90, 32, 62},
        MetricsCase{"Height90Thin", 90, TextThickness::Thin, 1, 6, 16},
        MetricsCase{"Height90Normal", 90, TextThickness::Normal, 1, 10, 22},
        MetricsCase{"Height90Bold", 90, TextThickness::Bold, 1, 14, 28},
        // k = 0.25: the stroke width 2.5 goes to the even 2, the gap 5.5 to 6.
        MetricsCase{"HalfStrokeWidthRoundsToEven", 22.5, TextThickness::Normal, 0.25, 2, 6},
        // k = 0.28125: the gap 4.5 goes to the even 4.
        MetricsCase{"HalfGapRoundsToEven", 25.3125, TextThickness::Thin, 0.28125, 2, 4}),
    [](const auto& info) { return info.param.name; });

TEST_F(VectorFontTest, WidthFactorByStyle) {
  EXPECT_DOUBLE_EQ(MetricsOf(90, TextThickness::Normal, TextStyle::Narrow).widthFactor, 0.8);
  EXPECT_DOUBLE_EQ(MetricsOf(90, TextThickness::Normal, TextStyle::Normal).widthFactor, 1.2);
  EXPECT_DOUBLE_EQ(MetricsOf(90, TextThickness::Normal, TextStyle::Wide).widthFactor, 1.6);
}

struct AdvanceCase {
  std::string name;
  std::string text;
  float height;
  TextThickness thickness;
  TextStyle style;
  float lastStrokeX;  // first point of the last stroke, relative to the anchor
};

void PrintTo(const AdvanceCase& c, std::ostream* os) {
  *os << c.name;
}

class VectorFontAdvanceTest : public testing::TestWithParam<AdvanceCase> {};

// Each text ends in "I", whose single stroke begins at the character's own origin. The first x of
// the last stroke is therefore where that character was placed. A new case must end in "I" too, or
// the expected offset would include part of a glyph.
TEST_P(VectorFontAdvanceTest, NextCharacterStartsAfterAdvanceAndGap) {
  const AdvanceCase& c = GetParam();
  Element t = NewText({1000, -2000}, c.text, layer::S1, c.height, static_cast<float>(c.thickness),
                      static_cast<std::int32_t>(c.style), 0, false, false);
  BuildTextStrokes(t);
  ASSERT_FALSE(t.Strokes.empty());
  ASSERT_FALSE(t.Strokes.back().Points.empty());
  EXPECT_EQ(t.Strokes.back().Points.front().x, 1000 + c.lastStrokeX);
}

// The offset is the sum of rounded advance and gap over the preceding characters. "AI" narrow: 50
// * 0.8 = 40, plus 22 is 62. "LI" wide and bold: 35 * 1.6 = 56, plus 28 is 84. A space is 1 * 1.2,
// rounded to 1, plus its own gap of 22, which makes 23.
INSTANTIATE_TEST_SUITE_P(
    VectorFontTest, VectorFontAdvanceTest,
    testing::Values(
        // "I" is 0 wide: only the gap separates it from the next character.
        AdvanceCase{"ZeroWidthGlyph", "II", 90, TextThickness::Normal, TextStyle::Normal, 22},
        AdvanceCase{"SpaceIsOneGlyphUnit", " I", 90, TextThickness::Normal, TextStyle::Normal, 23},
        AdvanceCase{"TwoSpaces", "  I", 90, TextThickness::Normal, TextStyle::Normal, 46},
        AdvanceCase{"NarrowAdvance", "AI", 90, TextThickness::Normal, TextStyle::Narrow, 62},
        AdvanceCase{"WideAndBold", "LI", 90, TextThickness::Bold, TextStyle::Wide, 84},
        AdvanceCase{"ThinGap", "-I", 90, TextThickness::Thin, TextStyle::Narrow, 48},
        // 35 * 1.111 * 1.2 = 46.67 -> 47, gap 24.44 -> 24.
        AdvanceCase{"AdvanceAndGapRoundSeparately", "LI", 100, TextThickness::Normal,
                    TextStyle::Normal, 71},
        AdvanceCase{"MissingGlyphIsAsWideAsFullStop", "$I", 90, TextThickness::Normal,
                    TextStyle::Normal, 22}),
    [](const auto& info) { return info.param.name; });

// "LI" at height 90: L = (1000,-1920) (1000,-2000) (1042,-2000), I at x 1064.
TEST_F(VectorFontTest, AngleTurnsClockwiseAboutTheAnchor) {
  // With y upwards, a clockwise quarter turn takes an offset (x, y) from the anchor to (y, -x).
  // The top of the L at (0, 80) goes to (80, 0), and its foot at (42, 0) goes to (0, -42). The
  // anchor is the fixed point, so X and Y stay.
  const Element t = Built(Text("LI", 90, TextThickness::Normal, TextStyle::Normal, 90));
  const std::vector<Polyline> expected = {{{1080, -2000}, {1000, -2000}, {1000, -2042}},
                                          {{1000, -2064}, {1080, -2064}}};
  EXPECT_EQ(StrokePoints(t), expected) << Describe(StrokePoints(t));
  EXPECT_EQ(TextAngle(t), 90);
  EXPECT_EQ(t.X, kAnchor.x);
  EXPECT_EQ(t.Y, kAnchor.y);
}

TEST_F(VectorFontTest, MirroredLeftRightReadsBackwardsAboutTheIntegerCentre) {
  // Height 45, thin: L = (1000,-1960) (1000,-2000) (1021,-2000), I at x 1029,
  // stroke width 3. Rectangle x 999..1030: the centre is 999 + 31 div 2 = 1014,
  // not 1014.5.
  const Element t = Built(Text("LI", 45, TextThickness::Thin, TextStyle::Normal, 0, true));
  // Each x becomes 2 * 1014 - x: 1000 goes to 1028, 1021 to 1007 and 1029 to 999. A centre of
  // 1014.5 would shift all of them by one unit.
  const std::vector<Polyline> expected = {{{1028, -1960}, {1028, -2000}, {1007, -2000}},
                                          {{999, -2000}, {999, -1960}}};
  EXPECT_EQ(StrokePoints(t), expected) << Describe(StrokePoints(t));
  // The anchor is mirrored along with the strokes, so it now lies at the right, where the mirrored
  // text begins.
  EXPECT_EQ(t.X, 1028);
  EXPECT_EQ(t.Y, kAnchor.y);
  EXPECT_EQ(TextMirroredX(t), 1);
  EXPECT_EQ(TextMirroredY(t), 0);
  EXPECT_EQ(TextAngle(t), 0);
}

TEST_F(VectorFontTest, MirroredTopBottomFlipsAboutTheCentre) {
  // Rectangle y -2005..-1915: the centre is -1915 - 90 div 2 = -1960.
  const Element t = Built(Text("LI", 90, TextThickness::Normal, TextStyle::Normal, 0, false, true));
  // Each y becomes 2 * -1960 - y, which swaps -2000 and -1920. The order of strokes and points is
  // kept, so the "I" now starts at its upper end.
  const std::vector<Polyline> expected = {{{1000, -2000}, {1000, -1920}, {1042, -1920}},
                                          {{1064, -1920}, {1064, -2000}}};
  EXPECT_EQ(StrokePoints(t), expected) << Describe(StrokePoints(t));
  EXPECT_EQ(t.X, kAnchor.x);
  EXPECT_EQ(t.Y, -1920);
  EXPECT_EQ(TextMirroredX(t), 0);
  EXPECT_EQ(TextMirroredY(t), 1);
}

TEST_F(VectorFontTest, MirroredAndTurnedTextKeepsItsFlagsAndAngle) {
  // Building applies the mirroring to the points but must leave the stored flags and angle as
  // given, since the next rebuild reads them again. A flag that was toggled or an angle that was
  // negated would turn the text over at each rebuild.
  for (const auto& [mirrorX, mirrorY] : {std::pair{true, false}, {false, true}, {true, true}}) {
    for (const std::int32_t angle : {0, 30, 90, 270, 359}) {
      SCOPED_TRACE(testing::Message() << mirrorX << mirrorY << " " << angle);
      const Element t =
          Built(Text("Ab", 90, TextThickness::Normal, TextStyle::Normal, angle, mirrorX, mirrorY));
      EXPECT_EQ(TextAngle(t), angle);
      EXPECT_EQ(TextMirroredX(t), mirrorX ? 1 : 0);
      EXPECT_EQ(TextMirroredY(t), mirrorY ? 1 : 0);
    }
  }
}

TEST_F(VectorFontTest, ZeroAndCapitalODrawTheSame) {
  EXPECT_EQ(StrokePoints(Built(Text("0"))), StrokePoints(Built(Text("O"))));
  // Shows that the glyph lookup tells characters apart; without it, the equality above would also
  // hold if all characters drew alike.
  EXPECT_NE(StrokePoints(Built(Text("0"))), StrokePoints(Built(Text("o"))));
}

TEST_F(VectorFontTest, CharactersWithoutGlyphDrawAsFullStop) {
  const auto dot = StrokePoints(Built(Text(".")));
  // The full stop is one stroke of two equal points: it has no length, and only its line width
  // makes it visible. It is also 0 wide.
  ASSERT_EQ(dot, (std::vector<Polyline>{{{1000, -2000}, {1000, -2000}}}));
  EXPECT_EQ(StrokePoints(Built(Text("$"))), dot);
  // One byte is one character. Where char is signed, \xE9 and \xB5 are negative values, so a glyph
  // lookup has to convert them to unsigned before using them as an index.
  EXPECT_EQ(StrokePoints(Built(Text("\xE9"))), dot);
  // Codes above 127 have glyphs of their own: µ is three strokes.
  EXPECT_EQ(Built(Text("\xB5")).Strokes.size(), 3u);
}

TEST_F(VectorFontTest, BlankTextDrawsAFullStopAndKeepsItsText) {
  const auto dot = StrokePoints(Built(Text(".")));
  for (const std::string blank : {"", " ", "   "}) {
    SCOPED_TRACE("\"" + blank + "\"");
    const Element t = Built(Text(blank));
    // The dot sits at the anchor itself: leading spaces do not push it to the right, as they do
    // for a character that follows them.
    EXPECT_EQ(StrokePoints(t), dot);
    EXPECT_EQ(t.Text, blank);
  }
}

TEST_F(VectorFontTest, RebuildKeepsTheCentreOfTheRectangle) {
  Element t = Built(Text("I"));
  // 995..1005 x -2005..-1915.
  ASSERT_EQ(Rect(t), IntRect::Normalised(995, -2005, 1005, -1915));
  // Changes the height field; the strokes follow with the build after it, which takes the centre
  // from the old ones.
  SetTextHeight(t, 180);
  BuildTextStrokes(t);
  ASSERT_EQ(t.Strokes.size(), 1u);
  EXPECT_EQ(LineWidth(t.Strokes[0]), 20);
  // 990..1010 x -2050..-1870: the same centre (1000, -1960).
  EXPECT_EQ(Rect(t), IntRect::Normalised(990, -2050, 1010, -1870));
  EXPECT_EQ(t.X, 1000);
  // Laid out from the old anchor, the stroke would run from -2000 to -1840, with its centre at
  // -1920. That is 40 above the old centre of -1960, so the anchor goes down by 40, to -2040.
  EXPECT_EQ(t.Y, -2040);
  EXPECT_EQ(t.Strokes[0].Points, (Polyline{{1000, -2040}, {1000, -1880}}));
}

// Nothing changes between the builds, so the rectangle must be identical, without tolerance. The
// second rebuild catches a drift or a repeated mirroring that adds up or cancels out from one
// build to the next.
TEST_F(VectorFontTest, RebuildingAMirroredTurnedTextLeavesItInPlace) {
  Element t = Built(Text("Ab1", 150, TextThickness::Bold, TextStyle::Wide, 30, true, false));
  const IntRect first = Rect(t);
  BuildTextStrokes(t);
  EXPECT_EQ(Rect(t), first);
  BuildTextStrokes(t);
  EXPECT_EQ(Rect(t), first);
}

TEST_F(VectorFontTest, RebuildOfATurnedTextKeepsItsCentreWithinAUnit) {
  Element t = Built(Text("Ag", 120, TextThickness::Thin, TextStyle::Normal, 45));
  const IntRect before = Rect(t);
  t.Text = "Agm";
  SetTextThicknessClass(t, 2);
  BuildTextStrokes(t);
  const IntRect after = Rect(t);
  // Makes sure the longer text and the new thickness really reached the strokes; an unchanged
  // rectangle would pass the centre checks below for nothing.
  EXPECT_NE(after, before);
  // The sum of two opposite edges is twice the centre, so a tolerance of 2 here allows the centre
  // one unit. Comparing sums also avoids the rounding of an integer halving.
  EXPECT_NEAR(after.left + after.right, before.left + before.right, 2);
  EXPECT_NEAR(after.lower + after.upper, before.lower + before.upper, 2);
}

struct ClampCase {
  std::string name;
  // The general size fields of an element, as a text uses them: sizeA is the height, sizeB the
  // thickness class as a float, and width the character style. The other members are the expected
  // results.
  float sizeA;
  float sizeB;
  std::int32_t width;
  TextThickness thickness;
  TextStyle style;
  double scale;
};

void PrintTo(const ClampCase& c, std::ostream* os) {
  *os << c.name;
}

class VectorFontClampTest : public testing::TestWithParam<ClampCase> {};

TEST_P(VectorFontClampTest, DamagedFieldsAreClampedIntoRange) {
  const ClampCase& c = GetParam();
  EXPECT_EQ(ThicknessOf(c.sizeB), c.thickness);
  EXPECT_EQ(StyleOf(c.width), c.style);
  // The text mixes ordinary glyphs, a character without one and a code above 127, with both
  // mirrorings on, so that bad values pass through the centring and mirroring steps as well.
  Element t =
      NewText({1000, -2000}, "Ag$\xB5", layer::S1, c.sizeA, c.sizeB, c.width, 0, true, true);
  const TextMetrics m = TextMetricsOf(t);
  EXPECT_DOUBLE_EQ(m.scale, c.scale);
  // scale * 90 gives back the clamped height, so the damaged element must have the same metrics as
  // a sound one of that height. A height of zero is allowed and gives scale 0.
  EXPECT_EQ(m.strokeWidth, MetricsOf(c.scale * 90, c.thickness, c.style).strokeWidth);
  EXPECT_GE(m.strokeWidth, 0);

  BuildTextStrokes(t);
  BuildTextStrokes(t);  // the rebuild path as well
  ASSERT_FALSE(t.Strokes.empty());
  for (const Element& s : t.Strokes) {
    EXPECT_EQ(LineWidth(s), m.strokeWidth);
    for (const FloatPoint& p : s.Points) {
      EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << p.x << ", " << p.y;
    }
  }
  EXPECT_TRUE(std::isfinite(t.X) && std::isfinite(t.Y));
  // The element keeps its fields; only generation sees the clamped values.
  EXPECT_EQ(TextCharacterStyle(t), c.width);
}

// Converting NaN or 3e38 to an integer is undefined in C++, so the class has to be clamped as a
// float before it is converted. NaN falls to the lowest class and to height 0, while 1.4 rounds to
// class 1, which is Normal.
INSTANTIATE_TEST_SUITE_P(
    VectorFontTest, VectorFontClampTest,
    testing::Values(
        ClampCase{"NegativeClassIsThin", 90, -1, 1, TextThickness::Thin, TextStyle::Normal, 1},
        ClampCase{"ClassAboveBoldIsBold", 90, 7, 1, TextThickness::Bold, TextStyle::Normal, 1},
        ClampCase{"HugeClassIsBold", 90, 3e38f, 1, TextThickness::Bold, TextStyle::Normal, 1},
        ClampCase{"NaNClassIsThin", 90, kNaN, 1, TextThickness::Thin, TextStyle::Normal, 1},
        ClampCase{"FractionalClassRounds", 90, 1.4f, 1, TextThickness::Normal, TextStyle::Normal,
                  1},
        ClampCase{"NegativeStyleIsNarrow", 90, 1, -3, TextThickness::Normal, TextStyle::Narrow, 1},
        ClampCase{"SmallestStyleIsNarrow", 90, 1, std::numeric_limits<std::int32_t>::min(),
                  TextThickness::Normal, TextStyle::Narrow, 1},
        ClampCase{"StyleAboveWideIsWide", 90, 1, 9, TextThickness::Normal, TextStyle::Wide, 1},
        ClampCase{"NaNHeightIsZero", kNaN, 1, 1, TextThickness::Normal, TextStyle::Normal, 0},
        ClampCase{"NegativeHeightIsZero", -90, 1, 1, TextThickness::Normal, TextStyle::Normal, 0},
        ClampCase{"InfiniteHeightIsTheLargest", kInf, 2, 2, TextThickness::Bold, TextStyle::Wide,
                  kMaxTextHeight / 90},
        ClampCase{"AllFieldsDamaged", -kInf, kNaN, 1000, TextThickness::Thin, TextStyle::Wide, 0}),
    [](const auto& info) { return info.param.name; });

struct LimitCase {
  std::string name;
  double height;
  TextThickness thickness;
  bool on;
  double limited;
};

void PrintTo(const LimitCase& c, std::ostream* os) {
  *os << c.name;
}

class VectorFontLimitTest : public testing::TestWithParam<LimitCase> {};

// A height at or above the minimum comes back unchanged, and a lower one becomes the minimum
// itself: 250 for thin, 150 for normal, 100 for bold. NaN is raised too, which a bare test for
// "less than the minimum" would miss.
TEST_P(VectorFontLimitTest, RaisesLowHeightsWhileSwitchedOn) {
  const LimitCase& c = GetParam();
  EXPECT_EQ(LimitTextHeight(c.height, c.thickness, c.on), c.limited);
}

INSTANTIATE_TEST_SUITE_P(
    VectorFontTest, VectorFontLimitTest,
    testing::Values(LimitCase{"OffLeavesThinHeight", 100, TextThickness::Thin, false, 100},
                    LimitCase{"ThinRaisedTo2_5mm", 100, TextThickness::Thin, true, 250},
                    LimitCase{"NormalRaisedTo1_5mm", 100, TextThickness::Normal, true, 150},
                    LimitCase{"BoldRaisedTo1mm", 50, TextThickness::Bold, true, 100},
                    LimitCase{"MinimumItselfStays", 150, TextThickness::Normal, true, 150},
                    LimitCase{"TallerThinStays", 300, TextThickness::Thin, true, 300},
                    LimitCase{"NaNRaisedToMinimum", kNaN, TextThickness::Bold, true, 100}),
    [](const auto& info) { return info.param.name; });

// Ties the minimum heights to the stroke widths: for normal, 150 / 90 * 10 = 16.7, which rounds to
// 17. Lowering a minimum or thinning a class can break this without any case above failing.
TEST_F(VectorFontTest, LimitedHeightsGiveStrokesOfAtLeastFifteenUnits) {
  for (const TextThickness t : {TextThickness::Thin, TextThickness::Normal, TextThickness::Bold}) {
    SCOPED_TRACE(static_cast<int>(t));
    EXPECT_GE(MetricsOf(MinimumTextHeight(t), t, TextStyle::Normal).strokeWidth, 15);
    EXPECT_GE(MetricsOf(LimitTextHeight(1, t, true), t, TextStyle::Normal).strokeWidth, 15);
  }
}

}  // namespace
}  // namespace veltrica
