// EditTool: the Edit tool. A press on an element selects it and starts
// moving the selection, a press on a node handle drags the node, a press on
// nothing draws a selection frame; the right button opens the context or
// node menu, a double click the dialog of a text. Hovering shows the node
// cursor and the name tip.
#pragma once

#include "editor/tools/move_gesture.h"
#include "editor/tools/node_drag.h"
#include "editor/tools/text_tool.h"
#include "editor/tools/tool_state.h"

namespace veltrica {

class EditTool : public ToolState {
 public:
  // The text dialog of a double click starts from the Text tool's values.
  EditTool(EditorContext& context, TextTool& text)
      : ToolState(context), text_(text), node_(context) {}

  void Entry() override {}  // the selection stays
  void Cancel() override;
  void Press(Modifiers mods, IntPoint pixel) override;
  void Move(Modifiers mods, IntPoint pixel) override;
  void Release(Modifiers mods, IntPoint pixel) override;
  void RightClick(Modifiers mods, IntPoint pixel) override;
  bool DoubleClick(IntPoint pixel) override;

  bool GestureActive() const override { return gesture_; }
  bool SnapsPointer() const override { return false; }
  std::optional<FloatPoint> MoveDisplacement() const override;
  HelpLineState HelpState() const override;

 private:
  void MoveSelectionTo(Modifiers mods, IntPoint pixel);
  void SelectInFrame(FloatPoint a, FloatPoint c, bool alone);
  void HoverNodes(IntPoint pixel);
  void UpdateNameTip(IntPoint pixel);

  TextTool& text_;
  NodeDrag node_;
  MoveGesture move_;
  bool gesture_ = false;
  bool moving_ = false;         // the press hit an element: the selection moves
  bool skipFirstMove_ = false;  // the first move after that press does nothing
  FloatPoint lastDelta_;        // of the last move, before clamping
  FloatPoint moveDelta_;        // clamped: what the release applies
  bool framing_ = false;
  FloatPoint frameStart_;
  bool overNode_ = false;  // the last hover found a node handle
};

}  // namespace veltrica
