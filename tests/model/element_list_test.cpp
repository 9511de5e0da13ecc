// Normalisation, deep copy with reference remapping, group numbering.
#include "model/element_list.h"

#include <gtest/gtest.h>

namespace veltrica {
namespace {

// Points lie 100 units apart on the x axis. With one point the track is degenerate, which the
// normalising test uses.
Element Track(int points, std::uint8_t l = layer::C1) {
  Element t = NewTrack(80, l);
  for (int i = 0; i < points; ++i) AppendPoint(t, i * 100, 0);
  return t;
}

Element Pad(float x, std::uint8_t l = layer::C1) {
  return NewPad({x, 0}, l, pad_shape::Round, 30, 90);
}

// Connections are list indices and are stored at both ends, so both elements must be in the list
// already.
void Connect(ElementList& list, int a, int b) {
  list[a].Connections.push_back(b);
  list[b].Connections.push_back(a);
}

TEST(NormaliseTest, RemovesDegenerateElementsAndKeepsReferencesValid) {
  ElementList list;
  list.push_back(Pad(0));    // 0
  list.push_back(Track(1));  // removed
  list.push_back(Track(1));  // adjacent degenerate one goes in the same pass
  list.push_back(Pad(500));  // 3 -> 1
  Element noLayer = Pad(900);
  noLayer.Layer = 0;
  list.push_back(noLayer);  // removed
  Element text = NewText({0, 0}, "A", layer::S1, 100, 1, 1, 0, false, false);
  list.push_back(text);  // no strokes: removed
  Element routed = Track(2);
  routed.Routed = 1;
  routed.RouteFrom = 0;
  routed.RouteTo = 4;      // a removed pad
  list.push_back(routed);  // 6 -> 2
  Connect(list, 0, 3);
  // The pad at 4 has no layer and is removed, so this link must vanish while pad 3 keeps the one
  // to pad 0.
  Connect(list, 3, 4);

  EXPECT_TRUE(Normalise(list));
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].Connections, std::vector<std::int32_t>{1});
  EXPECT_EQ(list[1].Connections, std::vector<std::int32_t>{0});
  EXPECT_EQ(list[2].RouteFrom, 0);
  EXPECT_EQ(list[2].RouteTo, kNoElement);
  // A second pass finds nothing left to remove.
  EXPECT_FALSE(Normalise(list));
}

TEST(NormaliseTest, RepairsPlatedSilkscreenPadsAndInvertedRings) {
  ElementList list;
  Element onSilk = Pad(0, layer::S1);
  onSilk.Plated = 1;
  Element onCopper = Pad(0, layer::C1);
  onCopper.Plated = 1;
  list.push_back(onSilk);
  list.push_back(onCopper);
  list.push_back(NewCircle({0, 0}, 100, 120, layer::C1, 1));

  EXPECT_TRUE(NeedsNormalise(list));
  // The result reports removals, not repairs. A caller that must know about repairs has to ask
  // NeedsNormalise beforehand, as above.
  EXPECT_FALSE(Normalise(list));  // nothing removed
  EXPECT_EQ(list[0].Plated, 0);
  EXPECT_EQ(list[1].Plated, 1);
  // The radii 100 and 120 were given the wrong way round; the repaired ring lies one unit to each
  // side of their mean, 110.
  EXPECT_FLOAT_EQ(CircleOuterRadius(list[2]), 111);
  EXPECT_FLOAT_EQ(CircleInnerRadius(list[2]), 109);
  EXPECT_FALSE(NeedsNormalise(list));
}

TEST(DeepCopyTest, ConnectionsFollowTheCopiesOrAreDropped) {
  ElementList board;
  board.push_back(Pad(0));
  board.push_back(Track(2));
  board.push_back(Pad(300));
  board.push_back(Pad(600));
  Connect(board, 0, 2);
  Connect(board, 2, 3);

  ElementList clip;
  clip.push_back(Track(2));  // copies start at index 1
  // The mask has one flag per source element. Copies are appended behind the track already there,
  // so pad 0 lands at index 1 and pad 2 at index 2.
  DeepCopy(board, {true, false, true, false}, clip);
  ASSERT_EQ(clip.size(), 3u);
  EXPECT_EQ(clip[1].Connections, std::vector<std::int32_t>{2});  // pad 0 -> pad 2's copy
  EXPECT_EQ(clip[2].Connections, std::vector<std::int32_t>{1});  // pad 3 not copied: dropped

  ElementList single;
  // The one link of pad 3 leads to pad 2, which is not copied, so the copy ends up with none.
  DeepCopy(board, {false, false, false, true}, single);
  ASSERT_EQ(single.size(), 1u);
  EXPECT_TRUE(single[0].Connections.empty());
}

TEST(DeepCopyTest, DuplicateIntoTheSameListJoinsCopiesNotOriginals) {
  ElementList board;
  board.push_back(Pad(0));
  board.push_back(Pad(300));
  Connect(board, 0, 1);
  Element routed = Track(2);
  routed.Routed = 1;
  routed.RouteFrom = 0;
  routed.RouteTo = 1;
  board.push_back(routed);

  // Source and target are the same list, which grows while it is being copied. The originals keep
  // indices 0 to 2, the copies take 3 to 5, and each copied reference goes up by 3.
  DeepCopy(board, {true, true, true}, board);
  ASSERT_EQ(board.size(), 6u);
  EXPECT_EQ(board[0].Connections, std::vector<std::int32_t>{1});
  EXPECT_EQ(board[3].Connections, std::vector<std::int32_t>{4});
  EXPECT_EQ(board[4].Connections, std::vector<std::int32_t>{3});
  EXPECT_EQ(board[5].RouteFrom, 3);
  EXPECT_EQ(board[5].RouteTo, 4);
}

TEST(DeepCopyTest, ZoneVerticesLandOnWholeUnitsAndRoutesToMissingPadsBecomeNone) {
  ElementList board;
  Element zone = NewZone(20, layer::C1);
  AppendPoint(zone, {10.4f, 20.6f});
  AppendPoint(zone, {-3.5f, 2.5f});  // halves go to the even neighbour
  board.push_back(zone);
  board.push_back(Pad(0));
  Element routed = Track(2);
  routed.Routed = 1;
  // Both ends name the pad at index 1, which the mask below leaves out, so neither has a copy to
  // point to.
  routed.RouteFrom = 1;
  routed.RouteTo = 1;
  board.push_back(routed);

  ElementList copy;
  DeepCopy(board, {true, false, true}, copy);
  EXPECT_EQ(copy[0].Points[0], (FloatPoint{10, 21}));
  EXPECT_EQ(copy[0].Points[1], (FloatPoint{-4, 2}));
  EXPECT_EQ(copy[1].RouteFrom, kNoElement);
  EXPECT_EQ(copy[1].RouteTo, kNoElement);
}

// The name becomes part of the test name, so it may hold just letters, digits and underscores.
// Each inner vector is the group list of one element, with the outermost group last.
struct GroupCase {
  const char* name;
  std::vector<std::vector<std::int32_t>> before;
  std::vector<std::vector<std::int32_t>> after;
};

// GoogleTest finds this function through the namespace of its argument, so it has to stay beside
// GroupCase. It makes the case print as its name.
void PrintTo(const GroupCase& c, std::ostream* os) {
  *os << c.name;
}

class CompactGroupIdsTest : public ::testing::TestWithParam<GroupCase> {};

TEST_P(CompactGroupIdsTest, Compacts) {
  ElementList list;
  for (const auto& ids : GetParam().before) {
    Element e = Pad(0);
    e.Groups = ids;
    list.push_back(e);
  }
  CompactGroupIds(list);
  std::vector<std::vector<std::int32_t>> after;
  for (const Element& e : list) after.push_back(e.Groups);
  EXPECT_EQ(after, GetParam().after);
}

// In GapOfTwo the ids 1, 2, 5, 6 become 1, 2, 3, 4. In SinglePass, closing the gap at 2 lowers 3
// to 2 and 5 to 4, and the new gap at 3 remains. The huge id demands that the work depends on the
// ids present, not on their size.
INSTANTIATE_TEST_SUITE_P(
    Cases, CompactGroupIdsTest,
    ::testing::Values(GroupCase{"GapOfTwo", {{1}, {2}, {5}, {5, 6}}, {{1}, {2}, {3}, {3, 4}}},
                      GroupCase{"NothingGrouped", {{}, {}}, {{}, {}}},
                      GroupCase{"LeadingGap", {{3}, {3, 4}}, {{1}, {1, 2}}},
                      // Ids moved down during the pass are not visited again, so one pass
                      // can leave a gap behind.
                      GroupCase{"SinglePass", {{1}, {3}, {5}}, {{1}, {2}, {4}}},
                      GroupCase{"HugeIdsCostNothing", {{2000000000}}, {{1}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GroupIdsTest, NextGroupIdUsesTheOutermostIds) {
  ElementList list;
  EXPECT_EQ(NextGroupId(list), 1);
  list.push_back(Pad(0));
  // The outermost ids are 2 here and 3 on the next pad, so the next free one is 4; the inner 7 has
  // no influence.
  list.back().Groups = {7, 2};  // only the last (outermost) id counts
  list.push_back(Pad(0));
  list.back().Groups = {3};
  EXPECT_EQ(NextGroupId(list), 4);
}

TEST(SwapCopperSidesTest, SwapsTopAndBottomCopperOnly) {
  // With both copper sides in one list, replacing C1 by C2 and then C2 by C1 in separate passes
  // would put both pads on the same side and fail.
  ElementList list{Pad(0, layer::C1), Pad(0, layer::C2), Pad(0, layer::I1), Pad(0, layer::S1)};
  SwapCopperSides(list);
  EXPECT_EQ(list[0].Layer, layer::C2);
  EXPECT_EQ(list[1].Layer, layer::C1);
  EXPECT_EQ(list[2].Layer, layer::I1);
  EXPECT_EQ(list[3].Layer, layer::S1);
}

}  // namespace
}  // namespace veltrica
