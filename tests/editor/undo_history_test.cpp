// Undo and redo through transactions: the depth limit, a transaction that
// changes nothing, nested transactions as one step, references restored with
// the elements, the redo list's lifetime, and the labels the steps carry
// onto both lists and into the Edit menu's captions.
#include "editor/undo_history.h"

#include <gtest/gtest.h>

#include <random>

#include "model/byte_io.h"
#include "model/element_list.h"
#include "model/project_file.h"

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

// One committed step before an edit of `b`.
bool Step(UndoRecorder& undo, Board& b, TextId label = TextId::UndoMove) {
  return UndoTransaction(undo, b, label).Commit();
}

class UndoTest : public ::testing::Test {
 protected:
  void SetUp() override { SetLanguageSlot(1); }
  void TearDown() override { SetLanguageSlot(0); }
};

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
    Step(undo, b);
    b.Elements[0].X += 1;
  }
  EXPECT_EQ(b.UndoList.size(), c.undos);
  std::size_t n = 0;
  while (undo.Undo(b)) ++n;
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
  Step(undo, b);
  b.Elements.erase(b.Elements.begin());
  b.Elements[0].Connections.clear();

  ASSERT_TRUE(undo.Undo(b));
  ASSERT_EQ(b.Elements.size(), 2u);
  EXPECT_EQ(b.Elements[0].Connections, std::vector<std::int32_t>{1});
  EXPECT_EQ(b.Elements[1].Connections, std::vector<std::int32_t>{0});
  EXPECT_EQ(b.Elements[1].Selected, 0);
  EXPECT_TRUE(b.UndoList.empty());
  ASSERT_EQ(b.RedoList.size(), 1u);

  ASSERT_TRUE(undo.Redo(b));
  EXPECT_EQ(b.Elements.size(), 1u);
  EXPECT_EQ(b.UndoList.size(), 1u);
  EXPECT_TRUE(b.RedoList.empty());
  EXPECT_FALSE(undo.Redo(b));
}

TEST(UndoHistory, AnEditAfterAnUndoEmptiesTheRedoList) {
  UndoRecorder undo;
  Board b = BoardWithPads();
  Step(undo, b);
  b.Elements[0].X = 7;
  undo.Undo(b);
  ASSERT_EQ(b.RedoList.size(), 1u);
  Step(undo, b);
  EXPECT_TRUE(b.RedoList.empty());
}

TEST(UndoHistory, ATransactionThatChangesNothingLeavesBothListsAlone) {
  UndoRecorder undo(1);
  Board b = BoardWithPads();
  Step(undo, b, TextId::UndoDelete);
  Step(undo, b, TextId::UndoRotate);
  b.Elements[0].X = 7;
  Step(undo, b, TextId::UndoMirror);
  undo.Undo(b);
  ASSERT_EQ(b.UndoList.size(), 1u);
  ASSERT_EQ(b.RedoList.size(), 1u);
  Project project;
  project.Boards.push_back(b);
  project.Current = 0;
  {
    UndoTransaction discarded(undo, project, TextId::UndoMove);
    EXPECT_EQ(discarded.StepBoard(), project.CurrentBoard());
  }
  const Board& kept = project.Boards[0];
  ASSERT_EQ(kept.UndoList.size(), 1u);
  EXPECT_EQ(kept.UndoList[0].label, b.UndoList[0].label);
  ASSERT_EQ(kept.RedoList.size(), 1u);
  EXPECT_EQ(kept.RedoList[0].elements[0].X, 7);
  EXPECT_FALSE(project.Modified);
  // Without a board there is nothing to record.
  Project empty;
  UndoTransaction none(undo, empty, TextId::UndoMove);
  EXPECT_FALSE(none.Commit());
  EXPECT_EQ(none.StepBoard(), nullptr);
}

TEST(UndoHistory, NestedTransactionsAreOneStepAndCommitMarksTheProjectModified) {
  UndoRecorder undo;
  Project project;
  project.Boards.push_back(BoardWithPads());
  project.Current = 0;
  Board& b = project.Boards[0];
  Board other = BoardWithPads();
  {
    UndoTransaction outer(undo, project, TextId::UndoPaste);
    {
      UndoTransaction inner(undo, b, TextId::UndoMove);
      b.Elements[0].X = 1;
      EXPECT_FALSE(inner.Commit());
      { UndoTransaction innermost(undo, project, TextId::UndoRotate); }
    }
    EXPECT_TRUE(b.UndoList.empty());
    // Another board keeps steps of its own meanwhile.
    EXPECT_TRUE(Step(undo, other));
    EXPECT_FALSE(undo.Undo(b));  // an open step would no longer match
    EXPECT_TRUE(outer.Commit());
    EXPECT_FALSE(outer.Commit());
  }
  ASSERT_EQ(b.UndoList.size(), 1u);
  EXPECT_EQ(b.UndoList[0].elements[0].X, 100);
  EXPECT_TRUE(project.Modified);
  EXPECT_EQ(other.UndoList.size(), 1u);
  EXPECT_TRUE(Step(undo, b));
}

// The board's elements as a file holds them, as a step restores them.
std::vector<std::uint8_t> Bytes(const ElementList& list) {
  ByteWriter out;
  WriteElementBlock(Snapshot(list), out);
  return out.Take();
}

// Steps share every element they did not change. Against a plain model of
// the two lists (whole copies), a long random mix of edits in every part of
// a board of many chunks, insertions, removals, undo, redo, edits after
// undo and steps beyond the depth must restore exactly the state the model
// holds: no edit ever reaches an older step through what it shares.
TEST(UndoHistory, SharedStepsRestoreExactlyWhatWholeCopiesWould) {
  constexpr int kDepth = 3;
  UndoRecorder undo(kDepth);
  Board b("B");
  for (int i = 0; i < 400; ++i) {
    Element t = NewTrack(20, layer::C1);
    AppendPoint(t, {static_cast<float>(i), 0});
    AppendPoint(t, {static_cast<float>(i), 50});
    b.Elements.push_back(t);
  }
  std::vector<std::vector<std::uint8_t>> undoModel;
  std::vector<std::vector<std::uint8_t>> redoModel;
  std::mt19937 rng(32);
  auto pick = [&](std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng);
  };
  for (int op = 0; op < 600; ++op) {
    const std::size_t kind = pick(6);
    if (kind == 0 && undoModel.empty()) continue;
    if (kind == 1 && redoModel.empty()) continue;
    if (kind == 0) {
      redoModel.push_back(Bytes(b.Elements));
      ASSERT_TRUE(undo.Undo(b));
      ASSERT_EQ(Bytes(b.Elements), undoModel.back()) << "undo at " << op;
      undoModel.pop_back();
    } else if (kind == 1) {
      undoModel.push_back(Bytes(b.Elements));
      ASSERT_TRUE(undo.Redo(b));
      ASSERT_EQ(Bytes(b.Elements), redoModel.back()) << "redo at " << op;
      redoModel.pop_back();
    } else {
      if (undoModel.size() > kDepth) undoModel.erase(undoModel.begin());
      undoModel.push_back(Bytes(b.Elements));
      redoModel.clear();
      UndoTransaction step(undo, b, TextId::UndoMove);
      ElementList& l = b.Elements;
      if (kind == 2) {
        l[pick(l.size())].Points[0].x += 1;  // one element, anywhere
      } else if (kind == 3) {
        l[pick(l.size())].Width += 5;  // two at once, far apart
        l[pick(l.size())].Selected = 1;
        l[pick(l.size())].Points[1].y -= 2;
      } else if (kind == 4) {
        l.insert(l.begin() + static_cast<std::ptrdiff_t>(pick(l.size())), l[pick(l.size())]);
      } else {
        std::vector<bool> remove(l.size(), false);
        remove[pick(l.size())] = true;
        RemoveElements(l, remove);
      }
      ASSERT_TRUE(step.Commit());
    }
    ASSERT_EQ(b.UndoList.size(), undoModel.size()) << "at " << op;
    ASSERT_EQ(b.RedoList.size(), redoModel.size()) << "at " << op;
  }
  // Every step still held restores its state, newest first, and back.
  while (!undoModel.empty()) {
    ASSERT_TRUE(undo.Undo(b));
    ASSERT_EQ(Bytes(b.Elements), undoModel.back());
    undoModel.pop_back();
  }
}

TEST(UndoHistory, LoweringTheDepthTrimsSlowly) {
  UndoRecorder undo(10);
  Board b = BoardWithPads();
  for (int i = 0; i < 5; ++i) Step(undo, b);
  undo.SetDepth(1);
  Step(undo, b);  // drops one, adds one
  EXPECT_EQ(b.UndoList.size(), 5u);
}

TEST_F(UndoTest, TheLabelTravelsWithItsStepAndNamesTheMenuEntries) {
  UndoRecorder undo;
  Project project;
  project.Boards.push_back(BoardWithPads());
  project.Current = 0;
  Board& b = project.Boards[0];
  EXPECT_EQ(UndoCaption(&b), "&Undo");
  EXPECT_EQ(RedoCaption(&b), "&Redo");
  EXPECT_EQ(UndoCaption(nullptr), "&Undo");
  Step(undo, b, TextId::UndoMove);
  Step(undo, b, TextId::UndoDrawTrack);
  ASSERT_EQ(b.UndoList.size(), 2u);
  EXPECT_EQ(b.UndoList[0].label, "Move");
  EXPECT_EQ(b.UndoList[1].label, "Draw track");
  EXPECT_EQ(UndoCaption(&b), "&Undo Draw track");

  undo.Undo(b);
  ASSERT_EQ(b.RedoList.size(), 1u);
  EXPECT_EQ(b.RedoList[0].label, "Draw track");
  EXPECT_EQ(UndoCaption(&b), "&Undo Move");
  EXPECT_EQ(RedoCaption(&b), "&Redo Draw track");
  undo.Redo(b);
  EXPECT_EQ(b.UndoList.back().label, "Draw track");
  EXPECT_EQ(RedoCaption(&b), "&Redo");

  // Each language names the step in its own words.
  SetLanguageSlot(0);
  Step(undo, b, TextId::UndoDelete);
  EXPECT_EQ(UndoCaption(&b), "&Отменить: Удаление");
  SetLanguageSlot(2);
  Step(undo, b, TextId::UndoRotate);
  EXPECT_EQ(UndoCaption(&b), "&Annuler : Tourner");
  undo.Undo(b);
  EXPECT_EQ(RedoCaption(&b), "&Rétablir : Tourner");
}

}  // namespace
}  // namespace veltrica
