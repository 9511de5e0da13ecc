// PlaceBlockTool: placing a block, as Paste, Duplicate and the footprint
// wizard start it. The block's centre follows the pointer in whole grid
// steps (Shift catches, Ctrl moves freely), kept on the board; the press
// puts a copy down as one new group, selected, and returns to the Edit tool.
#pragma once

#include <utility>

#include "editor/tools/move_gesture.h"
#include "editor/tools/tool_state.h"
#include "language/texts.h"

namespace veltrica {

class PlaceBlockTool : public ToolState {
 public:
  using ToolState::ToolState;

  void Cancel() override;
  // On another board there is nothing to place the block beside.
  void BoardChanged() override { ctx_.SelectTool(Tool::Edit); }
  void Press(Modifiers mods, IntPoint pixel) override;
  void Move(Modifiers mods, IntPoint pixel) override;

  bool GestureActive() const override { return anchored_; }
  bool FollowsPointer() const override { return true; }
  std::optional<FloatPoint> MoveDisplacement() const override { return moveDelta_; }

  // The block to place, unselected; placing it is the undo step `label`.
  void Load(ElementList block, TextId label);
  const ElementList& Block() const { return block_; }
  // The block taken out (and put back around the space bar's zoom).
  ElementList TakeBlock() { return std::exchange(block_, {}); }
  void PutBack(ElementList block) { block_ = std::move(block); }

 private:
  ElementList block_;
  TextId label_ = TextId::UndoPaste;
  MoveGesture move_;
  bool anchored_ = false;  // the first move fixed the block's anchor
  FloatPoint moveDelta_;   // what the press applies
};

}  // namespace veltrica
