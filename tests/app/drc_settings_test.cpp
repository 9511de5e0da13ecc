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

// Every key in the order the file has always had them: the switches, then
// the values, each read back into its own field.
TEST(DrcSettings, EveryKeyIsWrittenInOrderAndReadBack) {
  DrcRules r;
  // Alternating, so that two switches that changed places would show.
  r.copper = r.drillMin = r.trackMin = r.silkMin = r.holeOnSmd = r.maskOffPads = false;
  r.copperDistance = 1;
  r.drillDistance = 2;
  r.drillMinimum = 3;
  r.drillMaximum = 4;
  r.trackMinimum = 5;
  r.ringMinimum = 6;
  r.silkMinimum = 7;
  IniFile ini;
  WriteDrcRules(r, ini);
  EXPECT_EQ(ini.ToText(),
            "[DRC]\r\nKupfer=0\r\nBohrungen=1\r\nBohrMin=0\r\nBohrMax=1\r\nTrackMin=0\r\n"
            "RingMin=1\r\nBestMin=0\r\nSilkOnPad=1\r\nHoleOnSMD=0\r\nPadOhneLS=1\r\n"
            "LSFremd=0\r\nWKupfer=1\r\nWBohrungen=2\r\nWBohrMin=3\r\nWBohrMax=4\r\n"
            "WTrackMin=5\r\nWRingMin=6\r\nWBestMin=7\r\n");
  EXPECT_EQ(ReadDrcRules(ini), r);
}

}  // namespace
}  // namespace veltrica
