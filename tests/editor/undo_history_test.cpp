// Undo and redo of whole-board snapshots: the depth limit, suppression,
// references restored with the elements, and the redo list's lifetime.
#include "editor/undo_history.h"

#include <gtest/gtest.h>

namespace veltrica {
namespace {

Board BoardWithPads() {
  Board b("B");
  b.Elements.push_back(NewPad({100, -100}, layer::C2, 1, 30, 90));
  b.Elements.push_back(NewPad({500, -100}, layer::C2, 1, 30, 90));
  b.Elements[0].Connections = {1};
  b.Elements[1].Connections = {0};
  return b;
}

// Records `edits` edits (each moves the first pad one unit) and returns how
// many undos are then possible.
struct DepthCase {
  int depth;
  int edits;
  std::size_t undos;
};

class UndoDepth : public ::testing::TestWithParam<DepthCase> {};

TEST_P(UndoDepth, HoldsDepthPlusOneSnapshots) {
  const DepthCase c = GetParam();
  UndoRecorder undo(c.depth);
  Board b = BoardWithPads();
  for (int i = 0; i < c.edits; ++i) {
    undo.Record(b);
    b.Elements[0].X += 1;
  }
  EXPECT_EQ(b.UndoList.size(), c.undos);
  std::size_t n = 0;
  while (UndoRecorder::Undo(b)) ++n;
  EXPECT_EQ(n, c.undos);
  // The oldest snapshots were dropped, so the first pad keeps the moves made
  // before the oldest one that is left.
  EXPECT_EQ(b.Elements[0].X, 100 + c.edits - static_cast<int>(c.undos));
}

INSTANTIATE_TEST_SUITE_P(Depths, UndoDepth,
                         ::testing::Values(DepthCase{1, 2, 2}, DepthCase{1, 3, 2},
                                           DepthCase{49, 50, 50}, DepthCase{49, 51, 50},
                                           DepthCase{50, 60, 51}, DepthCase{0, 5, 1},
                                           // Out-of-range depths are clamped.
                                           DepthCase{-3, 5, 1}, DepthCase{1000, 60, 51}));

TEST(UndoHistory, UndoRestoresElementsWithTheirReferencesUnselected) {
  UndoRecorder undo;
  Board b = BoardWithPads();
  b.Elements[1].Selected = 1;
  undo.Record(b);
  b.Elements.erase(b.Elements.begin());
  b.Elements[0].Connections.clear();

  ASSERT_TRUE(UndoRecorder::Undo(b));
  ASSERT_EQ(b.Elements.size(), 2u);
  EXPECT_EQ(b.Elements[0].Connections, std::vector<std::int32_t>{1});
  EXPECT_EQ(b.Elements[1].Connections, std::vector<std::int32_t>{0});
  EXPECT_EQ(b.Elements[1].Selected, 0);
  EXPECT_TRUE(b.UndoList.empty());
  ASSERT_EQ(b.RedoList.size(), 1u);

  ASSERT_TRUE(UndoRecorder::Redo(b));
  EXPECT_EQ(b.Elements.size(), 1u);
  EXPECT_EQ(b.UndoList.size(), 1u);
  EXPECT_TRUE(b.RedoList.empty());
  EXPECT_FALSE(UndoRecorder::Redo(b));
}

TEST(UndoHistory, AnEditAfterAnUndoEmptiesTheRedoList) {
  UndoRecorder undo;
  Board b = BoardWithPads();
  undo.Record(b);
  b.Elements[0].X = 7;
  UndoRecorder::Undo(b);
  ASSERT_EQ(b.RedoList.size(), 1u);
  undo.Record(b);
  EXPECT_TRUE(b.RedoList.empty());
}

TEST(UndoHistory, SuppressionMakesACompoundCommandOneStep) {
  UndoRecorder undo;
  Board b = BoardWithPads();
  undo.Record(b);
  {
    UndoRecorder::Suppression outer(undo);
    {
      UndoRecorder::Suppression inner(undo);
      EXPECT_FALSE(undo.Record(b));
    }
    EXPECT_FALSE(undo.Record(b));
  }
  EXPECT_EQ(b.UndoList.size(), 1u);
  EXPECT_TRUE(undo.Record(b));
}

TEST(UndoHistory, DropLastForgetsOnlyTheNewestAndLoweringTheDepthTrimsSlowly) {
  UndoRecorder undo(10);
  Board b = BoardWithPads();
  for (int i = 0; i < 6; ++i) undo.Record(b);
  UndoRecorder::DropLast(b);
  EXPECT_EQ(b.UndoList.size(), 5u);
  undo.SetDepth(1);
  undo.Record(b);  // drops one, adds one
  EXPECT_EQ(b.UndoList.size(), 5u);
  Board empty("E");
  UndoRecorder::DropLast(empty);
  EXPECT_TRUE(empty.UndoList.empty());
}

}  // namespace
}  // namespace veltrica
