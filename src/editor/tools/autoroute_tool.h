// AutorouteTool: the Autoroute tool. The connection or autorouted track
// under the pointer lights up; a click on a connection routes it, a click on
// an autorouted track turns it back into its connection (each one undo step).
#pragma once

#include "editor/autoroute_commands.h"
#include "editor/tools/tool_state.h"

namespace veltrica {

class AutorouteTool : public MarkingTool {
 public:
  using MarkingTool::MarkingTool;

  void Entry() override;
  void Press(Modifiers, IntPoint pixel) override { pick_ = Pick(pixel); }
  void Move(Modifiers mods, IntPoint pixel) override;
  void Release(Modifiers mods, IntPoint pixel) override;

  EditorCursor Cursor() const override { return EditorCursor::Autoroute; }
  bool SnapsPointer() const override { return false; }

  // Track width and clearance of the routes.
  AutorouteSettings& Settings() { return settings_; }

 private:
  // Lights up what is under the pointer.
  RubberBandPick Pick(IntPoint pixel);

  AutorouteSettings settings_;
  RubberBandPick pick_ = RubberBandPick::Nothing;
};

}  // namespace veltrica
