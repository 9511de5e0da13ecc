// The number behind a numeric entry field: box text to millimetres and back
// in mm and mil display, limits, rounding, typing width and handle steps.
#include "editor/value_field.h"

#include <gtest/gtest.h>

namespace veltrica {
namespace {

constexpr NumberEntryLimits kSize{0.05, 99.99, 0.01, 2};
constexpr NumberEntryLimits kSigned{-9.99, 123.45, 0.01, 2};

struct TextCase {
  const char* name;
  NumberEntryLimits limits;
  bool mil;
  const char* typed;
  double mm;          // what the field reads
  const char* shown;  // the text after leaving the field
};

class TextToValue : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextToValue, ReadsClampsAndNormalises) {
  const TextCase& c = GetParam();
  NumberEntryModel m(c.limits);
  m.SetMil(c.mil);
  const double mm = m.MmOfText(c.typed, 7.0);
  EXPECT_NEAR(mm, c.mm, 1e-9);
  EXPECT_EQ(m.TextOfMm(mm), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextToValue,
    ::testing::Values(
        TextCase{"CommaIsADot", kSize, false, "1,5", 1.5, "1.50"},
        TextCase{"Plain", kSize, false, "0.45", 0.45, "0.45"},
        TextCase{"BlanksAround", kSize, false, " 2.5 ", 2.5, "2.50"},
        TextCase{"BelowMinimum", kSize, false, "0", 0.05, "0.05"},
        TextCase{"AboveMaximum", kSize, false, "250", 99.99, "99.99"},
        TextCase{"NegativeClampedToZeroMinimum", {0, 99.99, 0.01, 2}, false, "-3", 0, "0.00"},
        TextCase{"NegativeAllowed", kSigned, false, "-9.99", -9.99, "-9.99"},
        TextCase{"RoundsHalfToEvenAtDecimals", kSize, false, "1.125", 1.125, "1.12"},
        TextCase{"MalformedKeepsPrevious", kSize, false, "1.2.3", 7.0, "7.00"},
        TextCase{"LettersKeepPrevious", kSize, false, "abc", 7.0, "7.00"},
        TextCase{"EmptyKeepsPrevious", kSize, false, "", 7.0, "7.00"},
        TextCase{"LoneMinusKeepsPrevious", kSigned, false, "-", 7.0, "7.00"},
        TextCase{"MilToMm", kSize, true, "1000.0", 1000 / 39.37, "1000.0"},
        TextCase{"MilMaximumIsWholeMils", kSize, true, "5000", 3936 / 39.37, "3936.0"},
        TextCase{"MilMinimumIsWholeMils", kSize, true, "1", 2 / 39.37, "2.0"},
        TextCase{"MilCommaIsADot", kSize, true, "39,4", 39.4 / 39.37, "39.4"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NumberEntryModel, MilLimitsAreWholeMilsAndSwitchingBackRestoresMillimetres) {
  struct Case {
    double mm;
    double mil;
  };
  for (const Case c : {Case{99.99, 3936}, Case{0.05, 2}, Case{5, 196}, Case{299.99, 11810},
                       Case{-299.99, -11810}, Case{300, 11811}, Case{1, 39}})
    EXPECT_EQ(MilLimit(c.mm), c.mil) << c.mm;

  NumberEntryModel m(kSize);
  m.SetMil(true);
  EXPECT_EQ(m.Limits(), (NumberEntryLimits{2, 3936, 0.1, 1}));
  m.SetMil(true);  // already on: the mm limits stay saved
  m.SetMil(false);
  EXPECT_EQ(m.Limits(), kSize);
}

TEST(NumberEntryModel, ShowsTheSameLengthInBothUnits) {
  NumberEntryModel m(kSize);
  EXPECT_EQ(m.TextOfMm(0.8), "0.80");
  m.SetMil(true);
  EXPECT_EQ(m.TextOfMm(0.8), "31.5");  // 31.496 mil
  EXPECT_EQ(m.TextOfMm(1), "39.4");
  // New limits given in mm while mil is shown are converted at once.
  m.SetLimits({0, 5, 0.1, 1});
  EXPECT_EQ(m.Limits().max, 196);
  m.SetMil(false);
  EXPECT_EQ(m.Limits(), (NumberEntryLimits{0, 5, 0.1, 1}));
}

TEST(NumberEntryModel, TypingWidthFollowsTheFormattedLimits) {
  struct Case {
    NumberEntryLimits limits;
    bool mil;
    int length;
  };
  for (const Case c : {Case{kSigned, false, 6},                      // 123.45 and -9.99
                       Case{kSize, false, 5}, Case{kSize, true, 6},  // 3936.0
                       Case{{0, 5, 0.1, 1}, false, 3}}) {
    NumberEntryModel m(c.limits);
    m.SetMil(c.mil);
    EXPECT_EQ(m.MaxLength(), c.length) << c.limits.max << (c.mil ? " mil" : " mm");
  }
}

TEST(NumberEntryModel, HandleMovesFourPixelsAStepAndSquaresFasterMoves) {
  struct Case {
    int lastY, y, steps;
  };
  for (const Case c : {Case{100, 92, 4}, Case{100, 96, 1}, Case{100, 97, 0}, Case{100, 104, -1},
                       Case{100, 112, -9}, Case{100, 103, 0}})
    EXPECT_EQ(NumberEntryModel::DragSteps(c.lastY, c.y), c.steps) << c.lastY - c.y;

  const NumberEntryModel m(kSize);
  EXPECT_EQ(m.Dragged("1.00", 4, false), "1.04");
  EXPECT_EQ(m.Dragged("1.03", 1, true), "1.10");  // tens of steps, to a multiple of 0.10
  EXPECT_EQ(m.Dragged("0.10", -4, false), "0.06");
  EXPECT_EQ(m.Dragged("0.06", -9, false), "0.05");  // clamped to the minimum
  EXPECT_EQ(m.Dragged("99.95", 9, false), "99.99");
}

TEST(NumberEntryModel, HandleClickStepsOnceOrFiveStepsWithCtrl) {
  const NumberEntryModel m(kSize);
  EXPECT_EQ(m.Clicked("0.13", true, false), "0.14");
  EXPECT_EQ(m.Clicked("0.13", false, false), "0.12");
  EXPECT_EQ(m.Clicked("0.13", true, true), "0.20");   // 0.18 to a multiple of 0.05
  EXPECT_EQ(m.Clicked("0.13", false, true), "0.10");  // 0.08 likewise
  // The handle works on the displayed number: a mil field steps in tenths of a mil.
  NumberEntryModel mil(kSize);
  mil.SetMil(true);
  EXPECT_EQ(mil.Clicked("31.5", true, false), "31.6");
}

}  // namespace
}  // namespace veltrica
