// TestTool: the Test tool. A press on copper marks the whole net it belongs
// to (the marks are Selected flags); a press elsewhere clears the marks.
#pragma once

#include "editor/tools/tool_state.h"

namespace veltrica {

class TestTool : public MarkingTool {
 public:
  using MarkingTool::MarkingTool;

  void Press(Modifiers mods, IntPoint pixel) override;

  EditorCursor Cursor() const override { return EditorCursor::Test; }
  bool SnapsPointer() const override { return false; }
};

}  // namespace veltrica
