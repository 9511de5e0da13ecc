// The font-text dialog's fields and what OK writes into the element.
#include <gtest/gtest.h>

#include "editor/font_text_edit.h"

namespace veltrica {
namespace {

TEST(FontTextEdit, HeightIsIndependentOfTheScreen) {
  // The stored height is a whole number, so 10 mm is cut to -1333 and the way back has to round to
  // show exactly 10.0 again.
  EXPECT_EQ(FontTextNegativeHeightFor(10.0), -1333);
  Element e;
  e.Kind = ElementKind::FontText;
  SetFontTextNegativeHeight(e, -1333);
  SetFontTextRotation(e, 90);
  e.Text = "ABC";
  const FontTextFields f = FontTextFieldsOf(e);
  EXPECT_DOUBLE_EQ(f.heightMm, 10.0);
  EXPECT_EQ(f.angle, 90);
  EXPECT_EQ(f.text, "ABC");
}

TEST(FontTextEdit, BoxCornerFollowsTheOrientation) {
  // Every character 100 units wide; the measured text carries a trailing blank.
  const FontTextMeasure measure = [](const std::string& s, const CanvasFont& font) {
    // EXPECT rather than ASSERT, because the lambda has to return a width.
    EXPECT_EQ(font.weight, 700);
    EXPECT_EQ(s.back(), ' ');
    return 100.0 * static_cast<double>(s.size());
  };
  struct Case {
    std::int32_t angle;
    float dx;
    float dy;
  };
  const float h = 1333 * 1.117f;
  // "ABC" and the blank make 4 characters, 400 units wide; h is about 1489. Each quarter turn maps
  // (dx, dy) to (dy, -dx), so width and height trade places at 90 and 270.
  const Case cases[] = {{0, 400, -h}, {90, -h, -400}, {180, -400, h}, {270, h, 400}};
  for (const Case& c : cases) {
    Element e;
    e.Kind = ElementKind::FontText;
    e.X = 1000;
    e.Y = -500;
    ApplyFontTextFields(e, {"ABC", 10.0, c.angle}, measure);
    EXPECT_EQ(FontTextNegativeHeight(e), -1333);
    EXPECT_EQ(FontTextRotation(e), c.angle);
    // At angle 0 the corner lies at about (1400, -1989). Half a unit of tolerance leaves room for
    // rounding to whole units.
    EXPECT_NEAR(FontTextCorner(e).x, 1000 + c.dx, 0.5) << c.angle;
    EXPECT_NEAR(FontTextCorner(e).y, -500 + c.dy, 0.5) << c.angle;
  }
}

}  // namespace
}  // namespace veltrica
