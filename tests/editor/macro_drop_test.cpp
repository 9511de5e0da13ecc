// Dropping a macro: where it lands, and each drop becoming one new group of
// selected copies with an undo snapshot.
#include "editor/macro_drop.h"

#include <gtest/gtest.h>

#include "model/element_list.h"

namespace veltrica {
namespace {

TEST(MacroDropTest, DropPointSnapsToTheGridAndStaysOnTheBoard) {
  BoardRecord r;
  r.GridStep = 50;
  r.OriginX = r.OriginY = 0;
  r.BoardWidth = 1000;
  r.BoardHeight = 800;
  struct Case {
    FloatPoint pointer, expected;
  };
  const Case cases[] = {{{120, -130}, {100, -150}},
                        {{-300, 40}, {0, 0}},
                        {{5000, -5000}, {1000, -800}},
                        {{990, -10}, {1000, 0}}};
  for (const Case& k : cases) {
    const FloatPoint p = MacroDropPoint(k.pointer, r);
    EXPECT_EQ(p.x, k.expected.x) << k.pointer.x;
    EXPECT_EQ(p.y, k.expected.y) << k.pointer.y;
  }
}

TEST(MacroDropTest, EachDropIsOneNewSelectedGroup) {
  Board board;
  Element old = NewPad({0, 0}, layer::C1, pad_shape::Round, 30, 80);
  old.Selected = 1;
  AddGroup(old, 1);
  board.Elements.push_back(old);

  // A macro holding a group of its own plus a loose element.
  ElementList macro = {NewPad({0, 0}, layer::C2, pad_shape::Round, 30, 80),
                       NewPad({254, 0}, layer::C2, pad_shape::Round, 30, 80)};
  AddGroup(macro[0], 1);
  UndoRecorder undo;
  EXPECT_EQ(DropMacro(board, macro, {1000, -500}, undo), 1u);
  EXPECT_EQ(DropMacro(board, macro, {2000, -500}, undo), 3u);
  ASSERT_EQ(board.Elements.size(), 5u);
  EXPECT_EQ(board.UndoList.size(), 2u);
  EXPECT_EQ(board.Elements[0].Selected, 0);
  EXPECT_EQ(board.Elements[3].X, 2000);
  EXPECT_EQ(board.Elements[4].X, 2254);
  EXPECT_EQ(board.Elements[4].Y, -500);
  for (std::size_t i = 3; i < 5; ++i) EXPECT_EQ(board.Elements[i].Selected, 1);
  EXPECT_EQ(board.Elements[1].Selected, 0);  // only the last drop is selected
  const std::int32_t first = board.Elements[1].Groups.back();
  const std::int32_t second = board.Elements[3].Groups.back();
  EXPECT_EQ(board.Elements[2].Groups.back(), first);
  EXPECT_EQ(board.Elements[4].Groups.back(), second);
  EXPECT_NE(first, second);
  EXPECT_NE(first, 1);
  // The macro's own inner group is shifted above the board's groups.
  EXPECT_EQ(board.Elements[1].Groups.size(), 2u);
  EXPECT_NE(board.Elements[1].Groups[0], 1);
  EXPECT_NE(board.Elements[1].Groups[0], board.Elements[3].Groups[0]);
  // The preview list itself is untouched; an empty macro changes nothing.
  EXPECT_EQ(macro[1].X, 254);
  EXPECT_EQ(DropMacro(board, {}, {0, 0}, undo), 5u);
  EXPECT_EQ(board.UndoList.size(), 2u);
}

TEST(MacroDropTest, AMacroAlreadyOneGroupGetsNoExtraLevel) {
  Board board;
  ElementList macro = {NewPad({0, 0}, layer::C2, pad_shape::Round, 30, 80),
                       NewPad({254, 0}, layer::C2, pad_shape::Round, 30, 80)};
  AddGroup(macro[0], 1);
  AddGroup(macro[1], 1);
  UndoRecorder undo;
  DropMacro(board, macro, {0, 0}, undo);
  EXPECT_EQ(board.Elements[0].Groups.size(), 1u);
  EXPECT_EQ(board.Elements[0].Groups, board.Elements[1].Groups);
}

}  // namespace
}  // namespace veltrica
