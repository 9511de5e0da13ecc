// The design rule check: each check's edge cases, the check area, the order
// and abort of a run, and that a run leaves the board untouched.
#include "check/design_rule_check.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <algorithm>

#include "check/test_boards.h"
#include "geometry/pad_geometry.h"
#include "geometry/transforms.h"

namespace veltrica {
namespace {

using namespace test;

// Builds small boards in memory, runs the design rule check on them and compares the entries it
// returns. Sizes and coordinates are in hundredths of a millimetre, so a gap of 10 is 0.10 mm.
// Only leaves a single check on so that a test sees one rule at work, and Findings reduces a run
// to its kinds of finding in entry order. Tests that look at markers, layers or the abort flag
// call RunDesignRuleCheck themselves. The area below reaches far past the largest board used here,
// 4000 units a side, so it filters nothing out.
const IntRect kEverywhere{-100000, -100000, 100000, 100000, false};

// Keeps the order of the entries, which the ElementsAre expectations rely on. With rules left out,
// the run uses a default DrcRules.
std::vector<DrcFinding> Findings(const Board& b, const DrcRules& rules = {},
                                 const IntRect& area = kEverywhere) {
  std::vector<DrcFinding> out;
  for (const DrcEntry& e : RunDesignRuleCheck(b, rules, area).entries) out.push_back(e.finding);
  return out;
}

// Only the named check switched on.
DrcRules Only(bool DrcRules::*check) {
  DrcRules r;
  // A switch missing from this list keeps its default value, so a new check has to be added here
  // or it may run in tests meant for another one. The limits, such as copperDistance, stay at
  // their defaults.
  for (bool DrcRules::*c :
       {&DrcRules::copper, &DrcRules::drillSpacing, &DrcRules::drillMin, &DrcRules::drillMax,
        &DrcRules::trackMin, &DrcRules::ringMin, &DrcRules::silkMin, &DrcRules::silkOnPad,
        &DrcRules::holeOnSmd, &DrcRules::padWithoutMask, &DrcRules::maskOffPads})
    r.*c = c == check;
  return r;
}

// Both sizes are radii, and outer comes before hole here while NewPad takes them the other way
// round. The mask opening is left as NewPad sets it; tests that need a closed mask set MaskOpen to
// 0 afterwards.
Element MaskedPad(std::uint8_t l, FloatPoint c, float outer, float hole) {
  Element p = NewPad(c, l, pad_shape::Round, hole, outer);
  p.Plated = 1;
  return p;
}

TEST(CopperDistance, SameNetOverlapGivesNothingForeignNetsTooClose) {
  Board b = SquareBoard();
  // Two overlapping tracks of one net, and a third 0.10 mm from the second
  // (edge to edge: 100 - 20/2 - 20/2 ... centre lines 30 apart, width 20).
  Add(b, Track(layer::C1, 20, 40, {{100, -500}, {600, -500}}));
  Add(b, Track(layer::C1, 20, 40, {{500, -500}, {900, -500}}));
  const auto same = Findings(b, Only(&DrcRules::copper));
  EXPECT_TRUE(same.empty());
  Add(b, Track(layer::C1, 20, 40, {{100, -470}, {900, -470}}));
  const DrcResult r = RunDesignRuleCheck(b, Only(&DrcRules::copper), kEverywhere);
  // The third track is 0.10 mm from both tracks of the first net.
  ASSERT_EQ(r.entries.size(), 2u);
  for (const DrcEntry& e : r.entries) {
    EXPECT_EQ(e.finding, DrcFinding::Distance);
    EXPECT_EQ(e.layer, layer::C1);
    // Widened to at least twice the clearance.
    EXPECT_GE(e.marker.right - e.marker.left, 30);
    EXPECT_GE(e.marker.upper - e.marker.lower, 30);
  }
  // 0.10 mm passes a clearance of 0.10 mm.
  DrcRules loose = Only(&DrcRules::copper);
  // The gap is 30 - 10 - 10 = 10 units, exactly the limit, so this pins the comparison as strictly
  // less than.
  loose.copperDistance = 10;
  EXPECT_TRUE(Findings(b, loose).empty());
}

// The pad sits on C1, but its plating carries copper through I2. Its edge is at y -540 and the
// track's at -545, and the entry names the track's layer rather than the pad's own.
TEST(CopperDistance, PlatedPadAndInnerTrackGiveEntryOnTrackLayer) {
  Board b = SquareBoard();
  Add(b, MaskedPad(layer::C1, {500, -500}, 40, 20));
  Add(b, Track(layer::I2, 20, 40, {{100, -555}, {900, -555}}));  // 0.05 mm from the pad
  const DrcResult r = RunDesignRuleCheck(b, Only(&DrcRules::copper), kEverywhere);
  ASSERT_EQ(r.entries.size(), 1u);
  EXPECT_EQ(r.entries[0].layer, layer::I2);
}

// Outer and hole radius are both 30, so no copper ring is left. The track's edge at y -525 even
// reaches into the hole, which ends at -530, and still neither the copper, ring nor mask check
// reports anything.
TEST(CopperDistance, DrillOnlyPadTakesNoPart) {
  Board b = SquareBoard();
  Element hole = MaskedPad(layer::C1, {500, -500}, 30, 30);
  hole.MaskOpen = 0;
  Add(b, hole);
  Add(b, Track(layer::C1, 20, 40, {{100, -535}, {900, -535}}));
  DrcRules r = Only(&DrcRules::copper);
  r.ringMin = r.padWithoutMask = true;
  EXPECT_TRUE(Findings(b, r).empty());
}

// A clearance of 0 means the pad joins the plane, so there is no gap to measure, while 10 leaves a
// gap below the limit. The cutout spans 300 to 700 in x, well beyond the pad, so no plane copper
// is left near it.
TEST(GroundPlaneDistance, ClearanceBelowRuleUnlessInsideCutout) {
  struct Case {
    const char* name;
    std::int32_t clearance;
    bool inCutout;
    bool entry;
  };
  for (const Case& c :
       {Case{"clearance 0.10", 10, false, true}, Case{"clearance 0", 0, false, false},
        Case{"inside a cutout", 10, true, false}}) {
    Board b = SquareBoard();
    b.Record.GroundPlane[layer::C1 - 1] = 1;
    // A silkscreen layer is active, so the entry for C1 cannot depend on C1 being the active
    // layer.
    b.Record.ActiveLayer = layer::S1;
    Element pad = NewSmdPad({500, -500}, 60, 40, layer::C1);
    pad.Clearance = c.clearance;
    Add(b, pad);
    if (c.inCutout)
      Add(b, CutoutZone(layer::C1, {{300, -300}, {700, -300}, {700, -700}, {300, -700}}));
    const auto f = Findings(b, Only(&DrcRules::copper));
    EXPECT_EQ(f.size(), c.entry ? 1u : 0u) << c.name;
    if (c.entry && !f.empty()) {
      EXPECT_EQ(f[0], DrcFinding::GroundPlaneDistance) << c.name;
    }
  }
}

// The hole is only 20 units across, so a marker of 50 to 60 shows that it was widened to stay
// visible.
TEST(DrillChecks, SmallHoleGivesMarkerOfAboutHalfAMillimetre) {
  Board b = SquareBoard();
  Add(b, MaskedPad(layer::C1, {500, -500}, 60, 10));  // 0.2 mm hole
  const DrcResult r = RunDesignRuleCheck(b, Only(&DrcRules::drillMin), kEverywhere);
  ASSERT_EQ(r.entries.size(), 1u);
  EXPECT_EQ(r.entries[0].finding, DrcFinding::DrillTooSmall);
  EXPECT_EQ(DrcCode(r.entries[0].finding), 2);
  const std::int32_t side = r.entries[0].marker.right - r.entries[0].marker.left;
  EXPECT_GE(side, 50);
  EXPECT_LE(side, 60);
}

// Entries are grouped by check, not by element: the spacing of the two pads added last comes
// first. Their centres are 95 apart, which leaves 95 - 2 * 25 = 45 between holes and 95 - 2 * 45 =
// 5 between copper.
TEST(DrillChecks, TooBigRingAndSpacing) {
  Board b = SquareBoard(4000);
  Add(b, MaskedPad(layer::C1, {500, -500}, 420, 410));  // 8.2 mm hole, ring 0.1 mm
  Add(b, MaskedPad(layer::C2, {2000, -2000}, 45, 25));
  Add(b, MaskedPad(layer::C2, {2095, -2000}, 45, 25));  // holes 0.45, copper 0.05 mm apart
  EXPECT_THAT(Findings(b),
              ::testing::ElementsAre(DrcFinding::DrillsTooClose, DrcFinding::DrillTooBig,
                                     DrcFinding::AnnularRing, DrcFinding::Distance));
}

// A width of 15 fails on copper but passes on silkscreen, so the two limits are shown to be
// separate. A track gives one entry however many segments it has.
TEST(Widths, ThinTrackOnCopperAndSilkscreen) {
  struct Case {
    std::uint8_t layer;
    std::int32_t width;
    std::vector<DrcFinding> expected;
  };
  for (const Case& c : {Case{layer::C1, 15, {DrcFinding::TrackTooThin}}, Case{layer::S1, 15, {}},
                        Case{layer::S1, 10, {DrcFinding::SilkTooThin}}, Case{layer::C1, 20, {}}}) {
    Board b = SquareBoard();
    Add(b, Track(c.layer, c.width, 40, {{100, -500}, {500, -500}, {500, -900}}));
    const DrcResult r = RunDesignRuleCheck(b, DrcRules{}, kEverywhere);
    ASSERT_EQ(r.entries.size(), c.expected.size()) << int{c.layer} << " " << c.width;
    if (!r.entries.empty()) {
      EXPECT_EQ(r.entries[0].finding, c.expected[0]);
      EXPECT_EQ(r.entries[0].polygons.size(), 2u);  // one outline per segment
    }
  }
}

TEST(Overlays, SilkOnPadHoleOnSmdAndMask) {
  Board b = SquareBoard(3000);
  Add(b, MaskedPad(layer::C1, {500, -500}, 40, 20));
  Add(b, Track(layer::S1, 20, 0, {{400, -500}, {600, -500}}));
  Add(b, Track(layer::S2, 20, 0, {{400, -520}, {600, -520}}));  // plated: both sides
  Element smd = NewSmdPad({1500, -1500}, 100, 100, layer::C1);
  smd.MaskOpen = 1;
  Add(b, smd);
  // This via has two jobs: its hole lies in the SMD pad, and its closed mask gives the
  // PadWithoutMask entry.
  Element via = MaskedPad(layer::C2, {1500, -1500}, 20, 10);
  via.MaskOpen = 0;
  Add(b, via);
  Element masked = NewTrack(30, layer::C1);
  AppendPoint(masked, {2000, -2000});
  AppendPoint(masked, {2500, -2000});
  masked.MaskOpen = 1;
  Add(b, masked);
  DrcRules r;
  r.copper = false;
  r.trackMin = r.silkMin = false;
  // The via's 0.2 mm hole and 0.1 mm ring would otherwise add entries of their own.
  r.drillMin = r.ringMin = false;
  EXPECT_THAT(
      Findings(b, r),
      ::testing::ElementsAre(DrcFinding::SilkOnPad, DrcFinding::SilkOnPad, DrcFinding::DrillOnSmd,
                             DrcFinding::PadWithoutMask, DrcFinding::MaskOffPads));
}

// Both tracks are too thin, but only the first lies within the window of x 0 to 1000 and y -1000
// to 0.
TEST(Run, WindowLimitsEntriesToTheirMarkers) {
  Board b = SquareBoard(4000);
  Add(b, Track(layer::C1, 10, 40, {{100, -500}, {500, -500}}));
  Add(b, Track(layer::C1, 10, 40, {{3000, -3000}, {3500, -3000}}));
  const IntRect window{0, -1000, 1000, 0, false};
  const DrcResult r = RunDesignRuleCheck(b, Only(&DrcRules::trackMin), window);
  ASSERT_EQ(r.entries.size(), 1u);
  EXPECT_TRUE(r.entries[0].marker.Intersects(window));
}

// The progress callback stops the run by returning false. Its count starts at 1, so calls 1 to 3
// let the run go on and the call with 4 ends it. Three entries at that point show that the fourth
// track is not added once the callback refuses.
TEST(Run, AbortLeavesPartialList) {
  Board b = SquareBoard(4000);
  for (int i = 0; i < 10; ++i)
    Add(b, Track(layer::C1, 10, 40, {{100, -200.0f - 300 * i}, {500, -200.0f - 300 * i}}));
  std::size_t calls = 0;
  const DrcResult r = RunDesignRuleCheck(b, Only(&DrcRules::trackMin), kEverywhere,
                                         [&](std::size_t done, std::size_t total) {
                                           EXPECT_EQ(total, 10u);
                                           ++calls;
                                           return done < 4;
                                         });
  EXPECT_TRUE(r.aborted);
  EXPECT_EQ(calls, 4u);
  EXPECT_EQ(r.entries.size(), 3u);
}

// A rotated pad grown in place would drift; the check grows copies only.
TEST(Run, LeavesElementsUntouched) {
  // The ground plane and the pad's clearance of 10 bring the plane distance check into play as
  // well, and the rotated octagon has corners off the integer grid.
  Board b = SquareBoard();
  b.Record.GroundPlane[layer::C1 - 1] = 1;
  Element pad = MaskedPad(layer::C1, {500, -500}, 40, 20);
  SetPadShape(pad, pad_shape::OctagonH);
  RebuildPadOutline(pad);
  RotateElement(pad, {500, -500}, 30);
  pad.Clearance = 10;
  Add(b, pad);
  Add(b, Track(layer::C1, 20, 40, {{100, -560}, {900, -560}}));
  // The copy has to be taken before the first run. The comparisons below are exact, and three runs
  // let even a small change per run add up.
  const ElementList before = b.Elements;
  for (int run = 0; run < 3; ++run) RunDesignRuleCheck(b, DrcRules{}, kEverywhere);
  ASSERT_EQ(b.Elements.size(), before.size());
  for (std::size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(b.Elements[i].Points, before[i].Points);
    EXPECT_EQ(b.Elements[i].SizeA, before[i].SizeA);
    EXPECT_EQ(b.Elements[i].Width, before[i].Width);
  }
}

// A thermal spoke reaching a foreign track is found whichever layer is active.
TEST(Run, ThermalSpokesCountWhateverTheActiveLayer) {
  std::vector<std::size_t> counts;
  for (const int active : {layer::C1, layer::S1, layer::C2}) {
    Board b = SquareBoard();
    b.Record.GroundPlane[layer::C1 - 1] = 1;
    b.Record.ActiveLayer = active;
    Element pad = NewPad({500, -500}, layer::C1, pad_shape::Round, 10, 30);
    SetPadThermal(pad, 1);
    pad.Clearance = 20;
    Add(b, pad);
    // Beside the right spoke (which reaches 30 + 20 from the centre and is
    // 20 wide), clear of the pad itself; the track's clearance of 5 trims
    // the spoke to 5 from its copper.
    Add(b, Track(layer::C1, 10, 5, {{560, -480}, {560, -300}}));
    // The track's own clearance of 5 can also give a GroundPlaneDistance entry, so only Distance
    // entries are counted.
    const auto found = Findings(b, Only(&DrcRules::copper));
    counts.push_back(static_cast<std::size_t>(std::ranges::count(found, DrcFinding::Distance)));
  }
  EXPECT_EQ(counts[0], 1u);
  EXPECT_EQ(counts[1], counts[0]);
  EXPECT_EQ(counts[2], counts[0]);
}

// The width of 10 lacks 40, so each side moves out by 20, giving 80 and 130. The height of 100
// already exceeds 50 and stays as it is.
TEST(Markers, WidenedToMinimumSymmetrically) {
  const IntRect r = WidenedTo({100, 100, 110, 200, false}, 50);
  EXPECT_EQ(r, (IntRect{80, 100, 130, 200, false}));
}

}  // namespace
}  // namespace veltrica
