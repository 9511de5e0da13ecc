// Making and removing rubber-band connections, and removing those that the
// copper realises.
#include "check/connections.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "check/test_boards.h"

namespace veltrica {
namespace {

using namespace test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A connection is stored as the other pad's index at each end. The order of the arguments does not
// matter: toggling 1, 0 removes what 0, 1 added.
TEST(Connections, ToggleRecordsBothEndsAndRemovesThemAgain) {
  Board b = SquareBoard();
  Add(b, RoundPad(layer::C1, {100, -100}, 40, 40));
  Add(b, test::Smd(layer::C1, {500, -100}, 40));
  Add(b, Track(layer::C1, 20, 40, {{100, -500}, {500, -500}}));
  EXPECT_EQ(ToggleConnection(b.Elements, 0, 1), ConnectionChange::Added);
  EXPECT_THAT(b.Elements[0].Connections, ElementsAre(1));
  EXPECT_THAT(b.Elements[1].Connections, ElementsAre(0));
  EXPECT_EQ(ToggleConnection(b.Elements, 1, 0), ConnectionChange::Removed);
  EXPECT_THAT(b.Elements[0].Connections, IsEmpty());
  EXPECT_THAT(b.Elements[1].Connections, IsEmpty());
  // Refused in turn: a pad with itself, a pad with a track, and an index past the three elements.
  // None of them may leave an entry behind.
  EXPECT_EQ(ToggleConnection(b.Elements, 0, 0), ConnectionChange::NotPads);
  EXPECT_EQ(ToggleConnection(b.Elements, 0, 2), ConnectionChange::NotPads);
  EXPECT_EQ(ToggleConnection(b.Elements, 0, 9), ConnectionChange::NotPads);
  EXPECT_THAT(b.Elements[0].Connections, IsEmpty());
}

// The counts are of stored ends, not of bands. Two bands make four ends: the track realises a to
// c, so 2 are removed, and d to e has no copper between, so 2 remain.
TEST(Connections, RemovesRealisedOnesAtBothEndsAndCountsEnds) {
  Board b = SquareBoard();
  const auto a = Add(b, RoundPad(layer::C1, {100, -100}, 40, 40));
  const auto c = Add(b, RoundPad(layer::C1, {900, -100}, 40, 40));
  Add(b, Track(layer::C1, 20, 40, {{100, -100}, {900, -100}}));
  const auto d = Add(b, RoundPad(layer::C1, {100, -900}, 40, 40));
  const auto e = Add(b, RoundPad(layer::C1, {900, -900}, 40, 40));
  ToggleConnection(b.Elements, a, c);
  ToggleConnection(b.Elements, d, e);
  const ConnectionCount n = RemoveRealisedConnections(b);
  EXPECT_EQ(n.removed, 2);
  EXPECT_EQ(n.remaining, 2);
  EXPECT_THAT(b.Elements[a].Connections, IsEmpty());
  EXPECT_THAT(b.Elements[c].Connections, IsEmpty());
  EXPECT_THAT(b.Elements[d].Connections, ElementsAre(e));
  EXPECT_THAT(b.Elements[e].Connections, ElementsAre(d));
}

TEST(Connections, ThePlaneRealisesConnectionsToo) {
  Board b = SquareBoard();
  // GroundPlane is indexed from 0 while layers count from 1, hence the minus one. No track is
  // added, so only this plane can join the pads.
  b.Record.GroundPlane[layer::C2 - 1] = 1;
  const auto a = Add(b, RoundPad(layer::C2, {100, -100}, 40, 0));
  const auto c = Add(b, RoundPad(layer::C2, {1900, -1900}, 40, 40, false, true));
  ToggleConnection(b.Elements, a, c);
  EXPECT_EQ(RemoveRealisedConnections(b).removed, 2);
}

}  // namespace
}  // namespace veltrica
