// The design-rule settings in section "DRC": defaults, reading back what was
// written, and values outside the entry range.
#include "app/drc_settings.h"

#include <gtest/gtest.h>

namespace veltrica {
namespace {

TEST(DrcSettings, DefaultsRoundTripAndClamping) {
  // Nothing in the file: every switch on, the panel's default values.
  const DrcRules defaults = ReadDrcRules(IniFile{});
  EXPECT_EQ(defaults, DrcRules{});
  EXPECT_EQ(defaults.copperDistance, 15);
  EXPECT_EQ(defaults.drillMaximum, 800);

  DrcRules changed;
  changed.copper = false;
  changed.copperDistance = 25;
  changed.silkOnPad = false;
  changed.ringMinimum = 9999;
  changed.maskOffPads = false;
  IniFile ini;
  WriteDrcRules(changed, ini);
  EXPECT_EQ(ReadDrcRules(ini), changed);

  const IniFile odd =
      IniFile::FromText("[DRC]\nKupfer=0\nWKupfer=-5\nWBohrMax=123456\nWTrackMin=abc\nLSFremd=0\n");
  const DrcRules r = ReadDrcRules(odd);
  EXPECT_FALSE(r.copper);
  EXPECT_EQ(r.copperDistance, 0);
  EXPECT_EQ(r.drillMaximum, kDrcValueMax);
  EXPECT_EQ(r.trackMinimum, 20);
  EXPECT_FALSE(r.maskOffPads);
  EXPECT_TRUE(r.padWithoutMask);
}

}  // namespace
}  // namespace veltrica
