// ConnectionsTool: the Connections tool. The pad under the pointer lights
// up; a press on a pad chooses it, a press on a second pad connects the two
// or takes their connection away (one undo step), a right click drops the
// first pad chosen.
#pragma once

#include "editor/tools/tool_state.h"

namespace veltrica {

class ConnectionsTool : public HoverMarkingTool {
 public:
  using HoverMarkingTool::HoverMarkingTool;

  void Entry() override;
  void Press(Modifiers mods, IntPoint pixel) override;
  void Move(Modifiers mods, IntPoint pixel) override;
  void RightClick(Modifiers mods, IntPoint pixel) override;

  EditorCursor Cursor() const override { return EditorCursor::Connect; }
  bool SnapsPointer() const override { return false; }
  HelpLineState HelpState() const override { return {.firstChosen = first_ >= 0}; }

  // The first pad chosen, or -1.
  int First() const { return first_; }

 private:
  // Pads on copper; the first pad chosen keeps its mark.
  bool Marks(const Element& e) const override { return e.IsPadOrSmd() && layer::IsCopper(e.Layer); }
  int Kept() const override { return first_; }
  void ShowLine(IntPoint pixel);

  int first_ = -1;
};

}  // namespace veltrica
