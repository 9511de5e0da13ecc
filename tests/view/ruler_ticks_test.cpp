// The graduation of the rulers: tick spacing and labels by zoom and unit, the
// zero point, the first label position and the vertical ruler.
#include "view/ruler_ticks.h"

#include <gtest/gtest.h>

#include <map>

namespace veltrica {
namespace {

// A 160 x 100 mm board in a 300 x 200 viewport at the given zoom, unscrolled.
ViewTransform View(double zoom) {
  ViewTransform v;
  v.SetBoardSize(16000, 10000);
  v.SetViewportSize({300, 200}, {320, 220});
  v.SetZoom(zoom, ViewTransform::Centring::Keep);
  return v;
}

std::map<int, RulerTick> ByPosition(const std::vector<RulerTick>& ticks) {
  std::map<int, RulerTick> m;
  for (const RulerTick& t : ticks) m[t.position] = t;
  return m;
}

TEST(RulerTest, MajorStepFollowsThePixelsPerMillimetre) {
  struct Case {
    int e;
    int o;
  };
  for (const Case c : {Case{100, 10}, Case{50, 10}, Case{49, 50}, Case{20, 50}, Case{19, 100},
                       Case{5, 100}, Case{4, 500}, Case{1, 500}})
    EXPECT_EQ(RulerMajorStep(c.e), c.o) << "e = " << c.e;
}

TEST(RulerTest, MillimetreTicksAtTenPixelsPerMillimetre) {
  const auto ticks =
      ByPosition(RulerTicks(View(0.1), RulerAxis::Horizontal, false, 0, 0, kHorizontalRulerOffset));
  // Tick g (0.1 mm) sits at g + 26: labels every 10 mm, 8 pixels every 5 mm,
  // 4 pixels every 1 mm, nothing between.
  EXPECT_EQ(ticks.at(26), (RulerTick{26, 14, "0"}));
  EXPECT_EQ(ticks.at(126), (RulerTick{126, 14, "10"}));
  EXPECT_EQ(ticks.at(226), (RulerTick{226, 14, "20"}));
  EXPECT_EQ(ticks.at(76).length, 8);
  EXPECT_EQ(ticks.at(176).length, 8);
  EXPECT_EQ(ticks.at(36), (RulerTick{36, 4, ""}));
  EXPECT_EQ(ticks.count(31), 0u);
  // Ticks from 0 to round(3000 / 10) + 1 = 301: one per millimetre.
  EXPECT_EQ(ticks.size(), 31u);
  EXPECT_EQ(ticks.rbegin()->first, 326);
}

TEST(RulerTest, MillimetreTicksAtHundredPixelsPerMillimetre) {
  ViewTransform v = View(1);
  v.SetScroll(1000, 0);  // 10 mm scrolled out
  const auto ticks = ByPosition(RulerTicks(v, RulerAxis::Horizontal, false, 0, 0, 26));
  // Tick g at 10 g - 1000 + 26: a label every 1 mm, 8 pixels every 0.5 mm,
  // 4 pixels every 0.1 mm.
  EXPECT_EQ(ticks.at(26), (RulerTick{26, 14, "10"}));
  EXPECT_EQ(ticks.at(126), (RulerTick{126, 14, "11"}));
  EXPECT_EQ(ticks.at(76), (RulerTick{76, 8, ""}));
  EXPECT_EQ(ticks.at(36), (RulerTick{36, 4, ""}));
  EXPECT_EQ(ticks.at(46).length, 4);
  EXPECT_EQ(ticks.begin()->first, 26) << "the first tick is the one at the left edge";
}

TEST(RulerTest, CoarseZoomLabelsEveryFiftyMillimetres) {
  // z = 0.01: e = 1, o = 500: labels every 50 mm, 4 pixels every 10 mm.
  const auto ticks = ByPosition(RulerTicks(View(0.01), RulerAxis::Horizontal, false, 0, 0, 26));
  EXPECT_EQ(ticks.at(26).label, "0");
  EXPECT_EQ(ticks.at(76), (RulerTick{76, 14, "50"}));
  EXPECT_EQ(ticks.at(126), (RulerTick{126, 14, "100"}));
  EXPECT_EQ(ticks.at(36), (RulerTick{36, 4, ""}));
  EXPECT_EQ(ticks.count(31), 0u);
}

TEST(RulerTest, MilTicksCountTensOfMil) {
  // z = 0.1: e = round(25.4) = 25, o = 50: labels every 500 mil, 4 pixels
  // every 100 mil; tick g (10 mil) at round(2.54 g) + 26.
  const auto ticks = ByPosition(RulerTicks(View(0.1), RulerAxis::Horizontal, true, 0, 0, 26));
  EXPECT_EQ(ticks.at(26), (RulerTick{26, 14, "0"}));
  EXPECT_EQ(ticks.at(153), (RulerTick{153, 14, "500"}));  // round(127) + 26
  EXPECT_EQ(ticks.at(51), (RulerTick{51, 4, ""}));        // round(25.4) + 26
  EXPECT_EQ(ticks.at(280), (RulerTick{280, 14, "1000"}));
}

TEST(RulerTest, ZeroPointShiftsTheScaleAndNegativeLabels) {
  // Zero point 10 mm in from the left edge: "0" lies 100 pixels further in.
  const auto ticks =
      ByPosition(RulerTicks(View(0.1), RulerAxis::Horizontal, false, 1000 * 1000, 0, 26));
  EXPECT_EQ(ticks.at(126).label, "0");
  EXPECT_EQ(ticks.at(26).label, "-10");
  EXPECT_EQ(ticks.at(76), (RulerTick{76, 8, ""}));
  EXPECT_EQ(ticks.at(226).label, "10");
}

TEST(RulerTest, NoLabelCloserThan23PixelsToTheLeftEnd) {
  const auto ticks = ByPosition(RulerTicks(View(0.1), RulerAxis::Horizontal, false, 0, 0, 22));
  EXPECT_EQ(ticks.at(22), (RulerTick{22, 14, ""}));
  EXPECT_EQ(ticks.at(122).label, "10");
  const auto at23 = ByPosition(RulerTicks(View(0.1), RulerAxis::Horizontal, false, 0, 0, 23));
  EXPECT_EQ(at23.at(23).label, "0");
}

TEST(RulerTest, VerticalRulerCountsDownFromTheZeroPoint) {
  ViewTransform v = View(0.1);
  v.SetScroll(0, 50);
  // Zero point 10 mm below the top edge (y = -1000): drawn at screen y 50.
  const auto ticks =
      ByPosition(RulerTicks(v, RulerAxis::Vertical, false, 0, -1000 * 1000, kVerticalRulerOffset));
  EXPECT_EQ(ticks.at(52), (RulerTick{52, 16, "0"}));
  EXPECT_EQ(ticks.at(152), (RulerTick{152, 16, "10"}));
  EXPECT_EQ(ticks.at(2), (RulerTick{2, 8, ""}));  // -5 mm
  EXPECT_EQ(ticks.at(62).length, 4);
  // The vertical ruler labels from its top edge on, and runs over its height.
  const auto top = ByPosition(RulerTicks(View(0.1), RulerAxis::Vertical, false, 0, 0, 0));
  EXPECT_EQ(top.at(0).label, "0");
  EXPECT_EQ(top.rbegin()->first, 200);
}

}  // namespace
}  // namespace veltrica
