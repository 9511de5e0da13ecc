// CircleTool: the Circle tool. A press takes the centre, the drag the
// radius (the larger of the two axis distances), and the release makes the
// ring in the current pen width; drags of a few units make nothing.
#pragma once

#include "editor/tools/tool_state.h"

namespace veltrica {

class CircleTool : public ToolState {
 public:
  using ToolState::ToolState;

  void Cancel() override { pressed_ = false; }
  void Press(Modifiers mods, IntPoint pixel) override;
  void Move(Modifiers mods, IntPoint pixel) override;
  void Release(Modifiers mods, IntPoint pixel) override;

  EditorCursor Cursor() const override { return EditorCursor::Ring; }
  bool GestureActive() const override { return pressed_; }

 private:
  // The circle about `centre` with the radius dragged so far.
  Element CircleAt(const Board& board, FloatPoint centre) const;

  bool pressed_ = false;
  FloatPoint centre_;
  FloatPoint cursor_;
};

}  // namespace veltrica
