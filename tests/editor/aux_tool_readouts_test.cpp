// The read-outs of the measure tool and the help line, and the rule of the
// general value dialog.
#include <gtest/gtest.h>

#include "editor/help_line.h"
#include "editor/measure_readout.h"
#include "editor/value_entry.h"
#include "language/texts.h"

namespace veltrica {
namespace {

struct MeasureCase {
  IntPoint anchor;
  IntPoint cursor;
  bool mil;
  MeasureTexts texts;
  bool pie;
};

TEST(MeasureReadout, RowsInMmAndMilAndThePie) {
  SetLanguageSlot(1);
  const MeasureCase cases[] = {
      // dY counts downwards; the angle is 0..90 whichever way the line points.
      {{0, 0}, {300, -400}, false, {"3 mm", "4 mm", "5 mm", "53.1 °"}, true},
      {{100, 100}, {-200, 500}, false, {"-3 mm", "-4 mm", "5 mm", "53.1 °"}, true},
      {{0, 0}, {1234, 0}, false, {"12.34 mm", "0 mm", "12.34 mm", "0 °"}, false},
      {{0, 0}, {0, 254}, false, {"0 mm", "-2.54 mm", "2.54 mm", "90 °"}, false},
      // Whole mils: 100 units are 39.37 mil, shown as 39.
      {{0, 0}, {100, 0}, true, {"39 mil", "0 mil", "39 mil", "0 °"}, false},
      {{0, 0}, {254, -254}, true, {"100 mil", "100 mil", "141 mil", "45 °"}, true},
      {{5, 5}, {5, 5}, false, {"0 mm", "0 mm", "0 mm", "0 °"}, false},
  };
  for (const MeasureCase& c : cases) {
    const MeasureValues v = MeasureLine(c.anchor, c.cursor);
    EXPECT_EQ(FormatMeasure(v, c.mil), c.texts) << c.cursor.x << "," << c.cursor.y;
    EXPECT_EQ(MeasureShowsPie(v), c.pie) << c.cursor.x << "," << c.cursor.y;
  }
  // The unit word follows the language.
  SetLanguageSlot(0);
  EXPECT_EQ(FormatMeasure(MeasureLine({0, 0}, {300, -400}), false).dx, "3 мм");
  EXPECT_EQ(FormatMeasure(MeasureLine({0, 0}, {100, 0}), true).dx, "39 мил");
}

TEST(MeasureReadout, BoxFollowsTheLineAndStaysInTheClientArea) {
  MeasureBoxPlacer placer;
  // Pointer right of and below the anchor: the box lies beyond the pointer.
  ScreenRect r = placer.Place({300, 300}, {400, 400}, 1000, 800);
  EXPECT_EQ(r.left, 420);
  EXPECT_EQ(r.top, 420);
  EXPECT_EQ(r.right - r.left + 1, kMeasureBoxWidth);
  EXPECT_EQ(r.bottom - r.top + 1, kMeasureBoxHeight);
  // Back within 20 px of the anchor: the side is kept.
  r = placer.Place({300, 300}, {290, 310}, 1000, 800);
  EXPECT_EQ(r.left, 310);
  EXPECT_EQ(r.top, 330);
  // Past the anchor by more than 20 px: the box turns to the left and up.
  r = placer.Place({300, 300}, {270, 270}, 1000, 800);
  EXPECT_EQ(r.right, 270 - kMeasureBoxGap - 1);
  EXPECT_EQ(r.bottom, 270 - kMeasureBoxGap - 1);
  // It would leave the area on the left and at the top: it flips.
  r = placer.Place({300, 300}, {100, 60}, 1000, 800);
  EXPECT_EQ(r.left, 120);
  EXPECT_EQ(r.top, 80);
  // Near the right and bottom edges going that way: it sits before the pointer.
  placer.Reset();
  r = placer.Place({100, 100}, {950, 780}, 1000, 800);
  EXPECT_EQ(r.right, 950 - kMeasureBoxGap - 1);
  EXPECT_EQ(r.bottom, 780 - kMeasureBoxGap - 1);
}

TEST(HelpLine, FollowsToolAndState) {
  SetLanguageSlot(1);
  EXPECT_EQ(*HelpLineFor(Tool::Edit, {}),
            "|Edit: Select, move, delete, copy or paste objects.\r<SPACE>=Zoom");
  EXPECT_EQ(*HelpLineFor(Tool::Edit, {.gesture = true}),
            "|Select: Draw a frame to select objects.");
  EXPECT_EQ(*HelpLineFor(Tool::Edit, {.overNode = true}),
            "|Move corners\rUse right mouse button to add/delete corners");
  EXPECT_EQ(*HelpLineFor(Tool::Track, {.gesture = true}),
            "|Track: Click to next point or abort with right mouse button.\rUse CTRL to turn "
            "capture off. Use SPACE to switch bend mode.");
  EXPECT_EQ(*HelpLineFor(Tool::Zoom, {}), "|Zoom: Left=Zoom + / Right=Zoom - / Select range");
  EXPECT_EQ(*HelpLineFor(Tool::Connections, {.firstChosen = true}),
            "|Connection: Select second pad for connection, abort with right mouse button");
  EXPECT_EQ(*HelpLineFor(Tool::SolderMask, {}),
            "|Select an element to add or delete it from the solder mask");
  EXPECT_FALSE(HelpLineFor(Tool::PlaceBlock, {}));
}

TEST(ValueEntry, NumbersInRangeTextsUnchecked) {
  SetLanguageSlot(1);
  const ValueRequest angle = NumberRequest("Rotational angle [°]", 45, -360, 360);
  EXPECT_EQ(angle.initial, "45");
  struct Case {
    const char* typed;
    std::optional<double> value;
  };
  const Case cases[] = {{"360", 360}, {"-360", -360},    {"12,5", 12.5}, {" 7 ", 7},
                        {"361", {}},  {"-360.0001", {}}, {"abc", {}},    {"", {}},
                        {"1e3", {}},  {"1.5.2", {}},     {"nan", {}}};
  for (const Case& c : cases) {
    const ValueVerdict v = JudgeValueEntry(angle, c.typed);
    EXPECT_EQ(v.value, c.value) << c.typed;
    EXPECT_EQ(v.refusal.empty(), c.value.has_value()) << c.typed;
  }
  EXPECT_EQ(JudgeValueEntry(angle, "361").refusal, "The value must be -360 ... 360 .");
  SetLanguageSlot(0);
  EXPECT_EQ(JudgeValueEntry(angle, "361").refusal, "Значение должно быть от -360 до 360.");
  SetLanguageSlot(1);

  const ValueRequest name = TextRequest("Name:", "R1");
  EXPECT_FALSE(IsNumberEntry(name));
  const ValueVerdict v = JudgeValueEntry(name, "anything at all");
  EXPECT_FALSE(v.value);
  EXPECT_TRUE(v.refusal.empty());
}

}  // namespace
}  // namespace veltrica
