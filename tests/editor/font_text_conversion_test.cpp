// Font texts of older files replaced by vector texts: size and place of the
// replacement, the question after loading, and what stays when nothing can
// be drawn.
#include "editor/font_text_conversion.h"

#include <gtest/gtest.h>

#include "geometry/bounding_rect.h"
#include "language/texts.h"
#include "support/fake_ui.h"

namespace veltrica {
namespace {

using test::FakeMessages;

// The anchor is (1000, -2000), the place the replacement has to keep. Clearance 7 and group 2 are
// there to tell apart what the replacement takes over (the group) from what it sets anew (the
// clearance).
Element FontText(std::int32_t rotation, std::int32_t negativeHeight = -1333) {
  Element e;
  e.Kind = ElementKind::FontText;
  e.X = 1000;
  e.Y = -2000;
  SetFontTextCorner(e, {1500, -2200});
  SetFontTextNegativeHeight(e, negativeHeight);
  SetFontTextRotation(e, rotation);
  e.Layer = layer::S1;
  e.Text = "AB";
  e.Clearance = 7;
  e.Groups = {2};
  return e;
}

// Filler that is not a font text; x serves as its mark when a test checks the order of the
// elements.
Element Circle(float x) {
  return NewCircle({x, -500}, 100, 50, layer::C1, pad_shape::Round);
}

TEST(FontTextConversionTest, HeightIsTakenAtNinetySixDotsPerInchWithinTheFieldLimits) {
  EXPECT_DOUBLE_EQ(ReplacementHeightMm(-1333), 9.0);  // 8.998 mm shown with one decimal
  EXPECT_DOUBLE_EQ(ReplacementHeightMm(-400), 2.7);
  EXPECT_DOUBLE_EQ(ReplacementHeightMm(0), 0.1);
  // The negated minimum does not fit into 32 bits, yet the result must still be the upper limit of
  // 50 mm. Likewise 0 gives the lower limit of 0.1 rather than a text without height.
  EXPECT_DOUBLE_EQ(ReplacementHeightMm(std::numeric_limits<std::int32_t>::min()), 50.0);
}

// One rotation and the corner expected at the anchor. Angle 0 with right false and upper true
// means the box's left edge is at x 1000 and its upper edge at y -2000.
struct CornerCase {
  std::int32_t angle;
  bool right;  // which corner of the text's rectangle lands on the anchor
  bool upper;
};

class FontTextCornerTest : public ::testing::TestWithParam<CornerCase> {};

TEST_P(FontTextCornerTest, ReplacementStartsAtTheAnchor) {
  Board board;
  // The font text stands between two circles, so the result shows both that the gap closes and
  // that the replacement goes to the end.
  board.Elements = {Circle(0), FontText(GetParam().angle), Circle(5000)};
  NewTextSettings settings;
  ASSERT_EQ(ReplaceFontTexts(board, settings), 1u);

  // The circles keep their order; the new text comes last.
  ASSERT_EQ(board.Elements.size(), 3u);
  EXPECT_FLOAT_EQ(board.Elements[1].X, 5000);
  const Element& text = board.Elements[2];
  ASSERT_EQ(text.Kind, ElementKind::Text);
  EXPECT_EQ(text.Text, "AB");
  // Lengths on the board are in hundredths of a millimetre: 9.0 mm is 900.
  EXPECT_FLOAT_EQ(TextHeight(text), 900);
  EXPECT_EQ(ThicknessOf(TextThicknessClass(text)), TextThickness::Bold);
  EXPECT_EQ(StyleOf(TextCharacterStyle(text)), TextStyle::Normal);
  EXPECT_EQ(TextAngle(text), GetParam().angle);
  EXPECT_EQ(TextMirroredX(text), 0);
  EXPECT_EQ(text.Layer, layer::S1);
  EXPECT_EQ(text.Groups, std::vector<std::int32_t>{2});
  // The default, not the 7 of the font text.
  EXPECT_EQ(text.Clearance, kDefaultClearance);
  ASSERT_FALSE(text.Strokes.empty());
  EXPECT_EQ(text.Strokes[0].Layer, layer::S1);

  // The check uses the drawn extent rather than X and Y, since for a turned text the corner at the
  // anchor need not be the element's own origin.
  const IntRect box = BoundingRect(text, board.Record);
  EXPECT_EQ(GetParam().right ? box.right : box.left, 1000);
  EXPECT_EQ(GetParam().upper ? box.upper : box.lower, -2000);
  // The settings are changed as well: they hold the angle, height and text of the replacement
  // afterwards, which matters to whoever passes them in.
  EXPECT_EQ(settings.angle, GetParam().angle);
  EXPECT_DOUBLE_EQ(settings.heightMm, 9.0);
  EXPECT_EQ(settings.text, "AB");
}

// With each quarter turn the anchor moves on by one corner: upper left, upper right, lower right,
// lower left.
INSTANTIATE_TEST_SUITE_P(Rotations, FontTextCornerTest,
                         ::testing::Values(CornerCase{0, false, true}, CornerCase{90, true, true},
                                           CornerCase{180, true, false},
                                           CornerCase{270, false, false}));

TEST(FontTextConversionTest, OtherRotationKeepsTheAngleSettingAndTheAnchor) {
  Board board;
  board.Elements = {FontText(45)};
  NewTextSettings settings;
  // 45 is not one of the four right angles, so the text takes the angle already in the settings.
  // 180 differs from 45, which shows where the value came from.
  settings.angle = 180;
  ASSERT_EQ(ReplaceFontTexts(board, settings), 1u);
  const Element& text = board.Elements[0];
  EXPECT_EQ(settings.angle, 180);
  EXPECT_EQ(TextAngle(text), 180);
  EXPECT_FLOAT_EQ(text.X, 1000);
  EXPECT_FLOAT_EQ(text.Y, -2000);
}

TEST(FontTextConversionTest, FontTextWithoutStrokesStaysAsItWas) {
  Board board;
  board.Elements = {FontText(0), Circle(0)};
  NewTextSettings settings;
  // The third argument draws the strokes of the new text. This one draws nothing, and a
  // replacement without strokes would be invisible, so the original must stay, in its old place,
  // and not be counted.
  EXPECT_EQ(ReplaceFontTexts(board, settings, [](Element&) {}), 0u);
  ASSERT_EQ(board.Elements.size(), 2u);
  EXPECT_EQ(board.Elements[0].Kind, ElementKind::FontText);
  EXPECT_EQ(board.Elements[0].Text, "AB");
}

// Two boards, so that the tests can show that font texts are counted and replaced across the whole
// project.
class FontTextOfferTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetLanguageSlot(1);
    project = MakeDefaultProject("Board 1");
    project.Boards.emplace_back("Two");
  }
  Project project;
  FakeMessages messages;
  NewTextSettings settings;
};

TEST_F(FontTextOfferTest, NoFontTextsNoQuestion) {
  project.Boards[0].Elements = {Circle(0)};
  EXPECT_FALSE(OfferFontTextConversion(project, messages, settings));
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(FontTextOfferTest, NoLeavesEverything) {
  // The only font text is on the second board, and that is enough to bring up the question.
  project.Boards[1].Elements = {FontText(0)};
  messages.answers = {MessageResult::No};
  EXPECT_FALSE(OfferFontTextConversion(project, messages, settings));
  // Only the question: after No there is no closing report.
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(project.Boards[1].Elements[0].Kind, ElementKind::FontText);
  EXPECT_FALSE(project.Modified);
}

TEST_F(FontTextOfferTest, YesReplacesThemOnEveryBoard) {
  project.Boards[0].Elements = {FontText(0)};
  project.Boards[1].Elements = {FontText(90), FontText(180)};
  // One answer for two messages, as the second is only a report.
  messages.answers = {MessageResult::Yes};
  EXPECT_TRUE(OfferFontTextConversion(project, messages, settings));
  ASSERT_EQ(messages.shown.size(), 2u);
  // The 3 is the sum over the boards, 1 on the first and 2 on the second.
  EXPECT_EQ(messages.shown[0].text,
            "There are 3 Font-Text elements on the layout.\nThese elements will not be supported "
            "anymore.\n\nReplace these elements with Veltrica-Text elements?");
  EXPECT_EQ(messages.shown[0].caption, "Veltrica");
  EXPECT_EQ(messages.shown[0].icon, MessageIcon::Question);
  EXPECT_EQ(messages.shown[0].buttons, MessageButtons::YesNo);
  EXPECT_EQ(messages.shown[1].text, "Text-elements converted.");
  EXPECT_EQ(messages.shown[1].icon, MessageIcon::Information);
  EXPECT_EQ(CountFontTexts(project), 0u);
  // Two font texts became two texts, one for one, so the element count does not change.
  EXPECT_EQ(project.Boards[1].Elements.size(), 2u);
  EXPECT_TRUE(project.Modified);
}

}  // namespace
}  // namespace veltrica
