// Grid tags, snapping to the grid through the zero point, and the captions
// of grid steps and widths in both display units.
#include "geometry/grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

namespace veltrica {
namespace {

// A tag up to and including 10000 is the step itself; above that it is the step times 10000. So
// 10000 still means ten thousand units, while 10001 drops to 1.0001.
TEST(GridTest, TagsAboveTenThousandAreTenThousandths) {
  EXPECT_EQ(GridTagStep(10000), 10000);
  EXPECT_DOUBLE_EQ(GridTagStep(10001), 1.0001);
  EXPECT_EQ(GridTagStep(9990), 9990);
  EXPECT_EQ(GridTagStep(1), 1);
  // Each standard step is twice the one before it, starting from 127/16. All of them are exact in
  // binary, so EXPECT_EQ holds here, where 1.0001 above needs EXPECT_DOUBLE_EQ.
  const std::array<double, kStandardGridCount> steps = {7.9375, 15.875, 31.75, 63.5, 127, 254, 508};
  for (std::size_t i = 0; i < kStandardGridCount; ++i)
    EXPECT_EQ(GridTagStep(kStandardGridTags[i]), steps[i]) << i;
}

// Two blanks stand in for each character a number is shorter than the longest one. In mm
// "0.079375" has 8 characters and no blanks, so "1.27" with 4 gets 8 blanks; in mil "3.125" has 5,
// so "25" gets 6.
TEST(GridTest, StandardCaptionsLineUpTheirValues) {
  const std::array<std::string, kStandardGridCount> mm = {
      "0.079375 mm (1/32 RM)",   "  0.15875 mm (1/16 RM)",   "    0.3175 mm (1/8 RM)",
      "      0.635 mm (1/4 RM)", "        1.27 mm (1/2 RM)", "        2.54 mm (RM)",
      "        5.08 mm (2 RM)"};
  const std::array<std::string, kStandardGridCount> mil = {
      "3.125 mil (1/320\")",   "  6.25 mil (1/160\")",  "  12.5 mil (1/80\")",
      "      25 mil (1/40\")", "      50 mil (1/20\")", "    100 mil (1/10\")",
      "    200 mil (2/20\")"};
  for (std::size_t i = 0; i < kStandardGridCount; ++i) {
    EXPECT_EQ(StandardGridCaption(i, false), mm[i]);
    EXPECT_EQ(StandardGridCaption(i, true), mil[i]);
  }
  // An index one past the last standard grid is allowed and gives an empty caption.
  EXPECT_EQ(StandardGridCaption(kStandardGridCount, false), "");
}

// One call of SnapToGrid and its result. The step and both points are in whole units but the zero
// point is in thousandths, so an originX of 10000 moves the grid by 10.
struct SnapCase {
  std::string name;
  double step;
  std::int32_t originX, originY;  // 1/1000 unit
  FloatPoint in;
  FloatPoint out;
};

// GoogleTest finds this overload through the namespace of SnapCase and prints the name in its
// messages instead of the bytes of the struct.
void PrintTo(const SnapCase& c, std::ostream* os) {
  *os << c.name;
}

class SnapToGridTest : public testing::TestWithParam<SnapCase> {};

TEST_P(SnapToGridTest, NearestGridPoint) {
  const SnapCase& c = GetParam();
  const FloatPoint p = SnapToGrid(c.in, c.step, c.originX, c.originY);
  EXPECT_EQ(p, c.out) << p.x << ", " << p.y;
}

// NaN compares false with every number and infinity is greater than zero, so a plain check for
// step <= 0 lets both through. With an infinite step the arithmetic would then end in 0 *
// infinity, which is NaN.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The result is the zero point plus the rounded number of steps from it. With the zero point at
// 10, x = 100 is 90 / 127 = 0.71 steps away, rounds to 1 and gives 137. With it at 1000, x = 0 is
// -7.87 steps away, rounds to -8 and gives 1000 - 1016 = -16. Halves go to the even count: 63.5 is
// 0.5 steps and gives 0, 190.5 is 1.5 steps and gives 254. A step that is zero, negative or not
// finite returns the point as it came.
INSTANTIATE_TEST_SUITE_P(
    GridTest, SnapToGridTest,
    testing::Values(
        SnapCase{"JustBelowHalfStepGoesBack", 127, 0, 0, {63.4f, -63.6f}, {0, -127}},
        SnapCase{"HalfStepRoundsToEvenZero", 127, 0, 0, {63.5f, 0}, {0, 0}},
        SnapCase{"HalfStepRoundsToEvenTwo", 127, 0, 0, {190.5f, -190.5f}, {254, -254}},
        SnapCase{"ZeroPointShiftsTheGrid", 127, 10000, 0, {100, 50}, {137, 0}},
        SnapCase{"ZeroPointBeyondOneStep", 127, 1000000, 0, {0, 0}, {-16, 0}},
        SnapCase{"NegativeZeroPoint", 127, -10000, -20000, {60, 0}, {117, -20}},
        SnapCase{"FractionalZeroPoint", 100, 12345, 0, {40, 0}, {12.345f, 0}},
        SnapCase{
            "FractionalStepGivesFractionalPoints", 7.9375, 0, 0, {10, -10}, {7.9375f, -7.9375f}},
        SnapCase{"ZeroStepLeavesPoint", 0, 0, 0, {63.4f, -63.6f}, {63.4f, -63.6f}},
        SnapCase{"NegativeStepLeavesPoint", -127, 0, 0, {63.4f, -63.6f}, {63.4f, -63.6f}},
        SnapCase{"NaNStepLeavesPoint", kNaN, 0, 0, {63.4f, -63.6f}, {63.4f, -63.6f}},
        SnapCase{"InfiniteStepLeavesPoint", kInf, 0, 0, {63.4f, -63.6f}, {63.4f, -63.6f}}),
    [](const auto& info) { return info.param.name; });

// Checks the properties of a snapped point over a sweep instead of fixed results, with x and y of
// opposite sign and a zero point that shifts only x.
TEST(GridTest, SnappedPointsLieOnTheGridThroughTheZeroPoint) {
  for (float x = -400; x <= 400; x += 13.3f) {
    const FloatPoint p = SnapToGrid({x, -x}, 127, 10000, 0);
    // The zero point of 10000 thousandths is 10 units. Grid points are whole numbers here, which a
    // float holds exactly, so k can be compared without a tolerance.
    const double k = (p.x - 10.0) / 127;
    EXPECT_EQ(k, std::round(k)) << x;
    // Half of the step of 127: a point further away would have had a nearer neighbour on the grid.
    EXPECT_LE(std::abs(p.x - x), 63.5) << x;
    // The zero point is 0 in y, so y must be a plain multiple of 127. For negative y fmod may
    // return -0, which still equals 0.
    EXPECT_EQ(std::fmod(p.y, 127.0), 0) << x;
  }
}

// Shared by the three caption suites below, which differ only in the function they call.
struct CaptionCase {
  std::string name;
  // In hundredths of a millimetre, so 127 is 1.27 mm or 50 mil. It is a double because GridCaption
  // takes fractional steps; the two other suites cast it to an integer and therefore list whole
  // values only.
  double value;
  bool mil;
  std::string text;
};

void PrintTo(const CaptionCase& c, std::ostream* os) {
  *os << c.name;
}

class GridCaptionTest : public testing::TestWithParam<CaptionCase> {};

TEST_P(GridCaptionTest, Text) {
  const CaptionCase& c = GetParam();
  EXPECT_EQ(GridCaption(c.value, c.mil), c.text);
}

// Here one blank replaces one missing character: mm numbers are filled to 6 characters and mil
// numbers to 7, and longer ones are left whole. A value of 50 is 19.685 mil and is shown as 20,
// yet 7.9375 keeps its 3.125.
INSTANTIATE_TEST_SUITE_P(
    GridTest, GridCaptionTest,
    testing::Values(CaptionCase{"MmDefaultStep", 127, false, "  1.27 mm"},
                    CaptionCase{"MmFinestStepUnpadded", 7.9375, false, "0.079375 mm"},
                    CaptionCase{"MmHalfMillimetre", 50, false, "   0.5 mm"},
                    CaptionCase{"MmWholeMillimetres", 1000, false, "    10 mm"},
                    CaptionCase{"MmEightSignificantDigits", 123456.789, false, "1234.5679 mm"},
                    CaptionCase{"MilFinestStepKeepsDecimals", 7.9375, true, "  3.125 mil"},
                    CaptionCase{"MilSixPointTwoFive", 15.875, true, "   6.25 mil"},
                    CaptionCase{"MilTwelvePointFive", 31.75, true, "   12.5 mil"},
                    CaptionCase{"MilPinPitch", 254, true, "    100 mil"},
                    CaptionCase{"MilDefaultStep", 127, true, "     50 mil"},
                    CaptionCase{"MilRoundsHalfMillimetre", 50, true, "     20 mil"},
                    CaptionCase{"MilMetre", 100000, true, "  39370 mil"},
                    CaptionCase{"MilLongTextUnpadded", 10000000, true, "3937000 mil"}),
    [](const auto& info) { return info.param.name; });

// Unlike GridCaption, mm texts keep two decimals, so 1000 reads 10.00, and mil texts are whole
// numbers, so 10 (3.937 mil) reads 4.
class UserGridCaptionTest : public testing::TestWithParam<CaptionCase> {};

TEST_P(UserGridCaptionTest, Text) {
  const CaptionCase& c = GetParam();
  // The length L in the blank counts below includes the unit: "4 mil" has 5 characters and gets 18
  // - 10 = 8 blanks. Where the count would be negative, as for "100000.00 mm" with 12 characters,
  // there are none.
  EXPECT_EQ(UserGridCaption(static_cast<std::int32_t>(c.value), c.mil), c.text);
}

// 18 - 2L blanks before mil texts, 22 - 2L before mm texts.
INSTANTIATE_TEST_SUITE_P(
    GridTest, UserGridCaptionTest,
    testing::Values(CaptionCase{"MilOneDigit", 10, true, "        4 mil"},
                    CaptionCase{"MilTwoDigits", 100, true, "      39 mil"},
                    CaptionCase{"MilThreeDigits", 1000, true, "    394 mil"},
                    CaptionCase{"MilLargestTag", 9990, true, "  3933 mil"},
                    CaptionCase{"MilNoRoomForBlanks", 100000, true, "39370 mil"},
                    CaptionCase{"MmHundredth", 1, false, "        0.01 mm"},
                    CaptionCase{"MmDefaultStep", 127, false, "        1.27 mm"},
                    CaptionCase{"MmTwoDecimalsKept", 1000, false, "      10.00 mm"},
                    CaptionCase{"MmLargestTag", 9990, false, "      99.90 mm"},
                    CaptionCase{"MmTwoBlanksLeft", 100000, false, "  1000.00 mm"},
                    CaptionCase{"MmNoRoomForBlanks", 10000000, false, "100000.00 mm"}),
    [](const auto& info) { return info.param.name; });

// Widths use the same number formats as the user grids but less padding: 30 is 11.8 mil, so "12
// mil" with 6 characters gets 16 - 12 = 4 blanks.
class WidthCaptionTest : public testing::TestWithParam<CaptionCase> {};

TEST_P(WidthCaptionTest, Text) {
  const CaptionCase& c = GetParam();
  EXPECT_EQ(WidthCaption(static_cast<std::int32_t>(c.value), c.mil), c.text);
}

// 16 - 2L blanks before mil texts; two before mm texts of up to 7 characters.
INSTANTIATE_TEST_SUITE_P(GridTest, WidthCaptionTest,
                         testing::Values(CaptionCase{"MilTwoDigits", 30, true, "    12 mil"},
                                         CaptionCase{"MilThreeDigits", 1000, true, "  394 mil"},
                                         CaptionCase{"MilFourDigitsUnpadded", 10000, true,
                                                     "3937 mil"},
                                         CaptionCase{"MmShort", 30, false, "  0.30 mm"},
                                         CaptionCase{"MmLongUnpadded", 1000, false, "10.00 mm"}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace veltrica
