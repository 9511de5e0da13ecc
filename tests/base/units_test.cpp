// Display-unit conversions, the coordinate read-out and the general number format.
#include "base/units.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "base/number_format.h"

namespace veltrica {
namespace {

TEST(UnitsTest, ReadOutAndEntryFieldsUseDifferentMilFactors) {
  // A unit is 0.01 mm, so 254 units are 2.54 mm, and at 2.54 units to the mil they are 100 mil.
  EXPECT_DOUBLE_EQ(UnitsToMm(254), 2.54);
  EXPECT_DOUBLE_EQ(MmToUnits(1.27), 127);
  EXPECT_DOUBLE_EQ(UnitsToMil(254), 100);
  EXPECT_DOUBLE_EQ(MilToUnits(100), 254);
  // One metre: 39370.08 mil exactly, 39370 mil in an entry field.
  EXPECT_NEAR(UnitsToMil(100000), 39370.0787, 1e-4);
  EXPECT_DOUBLE_EQ(UnitsToEntryMil(100000), 39370);
  // Entry fields count 39.37 mil to the millimetre, where the read-out uses 1 / 0.0254.
  EXPECT_DOUBLE_EQ(EntryMilToMm(39.37), 1);
  EXPECT_DOUBLE_EQ(MmToEntryMil(2), 78.74);
  // 50 mil typed in is 1.270003 mm, 127.0003 units.
  EXPECT_NEAR(EntryMilToUnits(50), 127.000254, 1e-6);
}

TEST(UnitsTest, ZeroPointRoundsToWholeUnits) {
  // The arguments are thousandths of a unit: 10.5 goes to 10 and -2.5 to -2, where rounding halves
  // away from zero would give 11 and -3.
  EXPECT_EQ(ZeroPoint(10500, -2500), (IntPoint{10, -2}));  // halves to even
  EXPECT_EQ(ZeroPoint(11500, 1499), (IntPoint{12, 1}));
}

struct ReadoutCase {
  // Becomes part of the test name, so it must be unique in the suite and hold only letters, digits
  // and underscores.
  std::string name;
  IntPoint p;
  // In thousandths of a unit, unlike p, which is in whole units.
  std::int32_t originX, originY;
  bool mil;
  CoordinateTexts texts;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type.
void PrintTo(const ReadoutCase& c, std::ostream* os) {
  *os << c.name;
}

class ReadoutTest : public testing::TestWithParam<ReadoutCase> {};

TEST_P(ReadoutTest, Texts) {
  const ReadoutCase& c = GetParam();
  const CoordinateTexts t = DisplayedCoordinates(c.p, c.originX, c.originY, c.mil);
  EXPECT_EQ(t.x, c.texts.x);
  EXPECT_EQ(t.y, c.texts.y);
}

// Offsets are taken from the rounded zero point and y is flipped: with the zero at (10, -2), the
// point (264, -102) gives 264 - 10 = 254 units, 2.54 mm, and -2 + 102 = 100 units, 1 mm.
// Millimetres keep four significant digits and mil five, so 254000 units, 100000 mil, turn to 1E5.
INSTANTIATE_TEST_SUITE_P(
    UnitsTest, ReadoutTest,
    testing::Values(
        ReadoutCase{"MmPinPitch", {254, -100}, 0, 0, false, {"2.54 mm", "1 mm"}},
        ReadoutCase{"MilPinPitch", {254, 0}, 0, 0, true, {"100 mil", "0 mil"}},
        ReadoutCase{"MilYPositiveBelowZero", {0, -254}, 0, 0, true, {"0 mil", "100 mil"}},
        ReadoutCase{"MilYNegativeAbove", {-127, 254}, 0, 0, true, {"-50 mil", "-100 mil"}},
        ReadoutCase{"MmYNegativeAbove", {-5, 100}, 0, 0, false, {"-0.05 mm", "-1 mm"}},
        ReadoutCase{"MmOnTheZeroLines", {10, -2}, 10500, -2500, false, {"0 mm", "0 mm"}},
        ReadoutCase{"MilOnTheZeroLines", {10, -2}, 10500, -2500, true, {"0 mil", "0 mil"}},
        ReadoutCase{
            "MmRelativeToRoundedZeroPoint", {264, -102}, 10500, -2500, false, {"2.54 mm", "1 mm"}},
        ReadoutCase{
            "MmFourSignificantDigits", {12346, -123456}, 0, 0, false, {"123.5 mm", "1235 mm"}},
        ReadoutCase{"MmBeyondFourDigits", {1234567, 0}, 0, 0, false, {"1.235E4 mm", "0 mm"}},
        ReadoutCase{"MilFiveDigits", {253997, 0}, 0, 0, true, {"99999 mil", "0 mil"}},
        ReadoutCase{"MilBeyondFiveDigits", {254000, 0}, 0, 0, true, {"1E5 mil", "0 mil"}}),
    [](const auto& info) { return info.param.name; });

struct FormatCase {
  std::string name;
  double v;
  // Significant digits, then the least number of digits in the exponent, which is padded with
  // zeros.
  int precision, exponentDigits;
  std::string text;
};

void PrintTo(const FormatCase& c, std::ostream* os) {
  *os << c.name;
}

class GeneralFormatTest : public testing::TestWithParam<FormatCase> {};

TEST_P(GeneralFormatTest, Text) {
  const FormatCase& c = GetParam();
  EXPECT_EQ(GeneralFormat(c.v, c.precision, c.exponentDigits), c.text);
}

// The form is chosen after rounding: 9999.6 at four digits becomes 10000, one digit too many for
// fixed form, hence 1E4.
INSTANTIATE_TEST_SUITE_P(
    NumberFormatTest, GeneralFormatTest,
    testing::Values(FormatCase{"Zero", 0, 4, 1, "0"}, FormatCase{"NegativeZero", -0.0, 4, 1, "0"},
                    FormatCase{"TrailingZerosDropped", 2.5, 8, 3, "2.5"},
                    FormatCase{"SmallFraction", 0.079375, 8, 3, "0.079375"},
                    FormatCase{"RoundsToPrecision", 1234.56789, 8, 3, "1234.5679"},
                    FormatCase{"WholeNumberKeepsZeros", 1000, 4, 1, "1000"},
                    FormatCase{"RoundingCarriesIntoExponent", 9999.6, 4, 1, "1E4"},
                    FormatCase{"SmallestFixed", 0.00001, 4, 1, "0.00001"},
                    FormatCase{"TinyIsScientific", 0.000001234, 4, 1, "1.234E-6"},
                    FormatCase{"ExponentDigitsPadded", 1.5e9, 8, 3, "1.5E009"},
                    FormatCase{"Negative", -12.345678, 4, 1, "-12.35"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace veltrica
