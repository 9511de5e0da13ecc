// The preset lists: captions in mm and mil, the check mark of the current
// values, sorted insertion, and their sections of the settings file.
#include "editor/preset_lists.h"

#include <gtest/gtest.h>

namespace veltrica {
namespace {

// Checks the preset menus, whose entries are single integers called tags. The caption cases run
// one tag at a time through a menu, and the other tests follow whole lists through adding,
// removing, saving and loading. Checked compares the tags with the current tool values and returns
// an index, or -1 if none fits. The unit on display matters to the captions and to this
// comparison.
struct CaptionCase {
  PresetKind kind;
  int tag;
  bool mil;
  const char* caption;
};

class PresetCaption : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(PresetCaption, Reads) {
  const CaptionCase& c = GetParam();
  EXPECT_EQ(PresetMenu(c.kind, {c.tag}).Caption(0, c.mil), c.caption);
}

// A width tag is in hundredths of a millimetre. A pad or SMD tag holds two sizes, the first times
// 10000 plus the second: 1800060 is 180 and 60, so 1.80 x 0.60 mm. In mil each size is divided by
// 2.54 and rounded, so 50 becomes 19.7 and reads 20.
INSTANTIATE_TEST_SUITE_P(
    Cases, PresetCaption,
    ::testing::Values(CaptionCase{PresetKind::TrackWidth, 80, false, "  0.80 мм"},
                      CaptionCase{PresetKind::TrackWidth, 1250, false, "12.50 мм"},
                      CaptionCase{PresetKind::TrackWidth, 80, true, "    31 мил"},
                      CaptionCase{PresetKind::TrackWidth, 2540, true, "1000 мил"},
                      CaptionCase{PresetKind::Pad, 1800060, false, "  1.80 x 0.60   мм"},
                      CaptionCase{PresetKind::Pad, 12000050, false, "12.00 x 0.50   мм"},
                      CaptionCase{PresetKind::Smd, 1801250, false, "  1.80 x 12.50 мм"},
                      CaptionCase{PresetKind::Smd, 25400050, true,
                                  "  1000 x 20"
                                  "       мил"}));

TEST(PresetMenu, AddKeepsTheListSortedAndTheSettingsFileFollows) {
  PresetMenu pads(PresetKind::Pad, {1800080, 2000100});
  // Add returns the index at which the new tag was placed, here in front of 1800080.
  EXPECT_EQ(pads.Add(1800060), 0u);
  EXPECT_EQ(pads.Add(3000100), 3u);
  EXPECT_EQ(pads.Add(1900100), 2u);
  EXPECT_EQ(pads.Tags(), (std::vector<int>{1800060, 1800080, 1900100, 2000100, 3000100}));
  pads.RemoveAt(2);
  // The list has already moved up by one, so index 3 is now 3000100, not 2000100.
  pads.RemoveAt(3);
  pads.RemoveAt(7);  // out of range: nothing
  EXPECT_EQ(pads.Tags(), (std::vector<int>{1800060, 1800080, 2000100}));

  // The section starts with four entries and three are saved. A leftover S3 would be taken for a
  // fourth preset by the next Load.
  IniFile ini = IniFile::FromText("[LA_POPUP]\r\nS0=1\r\nS1=2\r\nS2=3\r\nS3=4\r\n");
  pads.Save(ini);
  EXPECT_EQ(ini.ReadInteger("LA_POPUP", "S0", -1), 1800060);
  EXPECT_EQ(ini.ReadInteger("LA_POPUP", "S1", -1), 1800080);
  EXPECT_EQ(ini.ReadInteger("LA_POPUP", "S2", -1), 2000100);
  EXPECT_FALSE(ini.ValueExists("LA_POPUP", "S3"));  // the old longer list is gone
  EXPECT_EQ(PresetMenu::Load(PresetKind::Pad, ini).Tags(), pads.Tags());
}

TEST(PresetMenu, LoadStopsAtEachListsEndMarker) {
  const IniFile ini = IniFile::FromText(
      "[L_POPUP]\nT0=0\nT1=40\nT3=99\n"
      "[SMD_POPUP]\nS0=900180\nS1=0\nS2=1200050\n");
  // A stored width of 0 is a preset; the first missing key ends the list.
  EXPECT_EQ(PresetMenu::Load(PresetKind::TrackWidth, ini).Tags(), (std::vector<int>{0, 40}));
  // For SMD presets a stored 0 ends the list, so S2 is never reached.
  EXPECT_EQ(PresetMenu::Load(PresetKind::Smd, ini).Tags(), (std::vector<int>{900180}));
  EXPECT_TRUE(PresetMenu::Load(PresetKind::Pad, ini).Tags().empty());
  EXPECT_TRUE(PresetMenu::Load(PresetKind::TrackWidth, IniFile{}).Tags().empty());

  PresetMenu widths = PresetMenu::Load(PresetKind::TrackWidth, ini);
  IniFile out;
  widths.Save(out);
  EXPECT_EQ(out.ReadInteger("L_POPUP", "T0", -1), 0);
  EXPECT_EQ(out.ReadInteger("L_POPUP", "T1", -1), 40);
}

TEST(PresetMenu, CheckMarkFollowsTheCurrentValues) {
  ToolParameters p;
  p.trackWidth = 41;
  p.padOuterRadius = 90;
  p.padDrillRadius = 30.2;  // 60.4 rounds to 60
  p.smdWidth = 90;
  p.smdHeight = 181;
  const PresetMenu widths(PresetKind::TrackWidth, {40, 80});
  EXPECT_EQ(widths.Checked(p, false), -1);
  // The current width of 41 is one unit from the preset 40, too far in millimetres but close
  // enough in mil.
  EXPECT_EQ(widths.Checked(p, true), 0);  // less than 2 units apart in mil display
  const PresetMenu pads(PresetKind::Pad, {1500050, 1800060});
  // Twice the outer radius gives 180 and twice the drill radius 60, which makes the tag 1800060 at
  // index 1.
  EXPECT_EQ(pads.Checked(p, false), 1);
  const PresetMenu smd(PresetKind::Smd, {900180});
  EXPECT_EQ(smd.Checked(p, false), -1);
  EXPECT_EQ(smd.Checked(p, true), 0);  // both 71 whole mils
}

}  // namespace
}  // namespace veltrica
