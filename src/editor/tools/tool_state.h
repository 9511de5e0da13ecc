// ToolState: one tool of the editor. The editor routes every event of the
// view to the current tool: a tool has an entry and an exit, handles the
// presses, moves, releases, clicks and keys it uses, keeps the fields of its
// gestures, and reaches what the tools share through the EditorContext.
#pragma once

#include <optional>

#include "editor/editor_context.h"
#include "editor/editor_events.h"
#include "editor/help_line.h"

namespace veltrica {

class ToolState {
 public:
  explicit ToolState(EditorContext& context) : ctx_(context) {}
  virtual ~ToolState() = default;
  ToolState(const ToolState&) = delete;
  ToolState& operator=(const ToolState&) = delete;

  // Becoming the current tool: its state starts afresh and the selection is
  // made ready for it (most tools start with nothing selected).
  virtual void Entry() { ctx_.DeselectAll(); }
  // Once the window shows the tool: asks for what the tool needs first (the
  // text and special-form dialogs); false sends the editor to the Edit tool.
  virtual bool Begin() { return true; }
  // Another tool becomes the current one.
  virtual void Exit() {}
  // Ends a gesture in progress without applying it; an element left
  // unfinished is finished or dropped.
  virtual void Cancel() {}
  // Before a command changes the element list: the element the tool holds
  // unfinished (a track being drawn, a waiting text) is finished or dropped,
  // so that no index of it stays behind.
  virtual void FinishElement() {}
  // Another board became the current one.
  virtual void BoardChanged() {}
  // Around a save, which writes the layout as it stands: a gesture ends (a
  // track being drawn is finished, a step of its own); an element still
  // waiting to be placed stays out of the file and keeps waiting after.
  virtual void BeforeSave() { EndGesture(); }
  virtual void AfterSave() {}

  virtual void Press(Modifiers, IntPoint) {}
  virtual void Move(Modifiers, IntPoint) {}
  virtual void Release(Modifiers, IntPoint) {}
  // Most tools hand over to the Edit tool.
  virtual void RightClick(Modifiers, IntPoint) { ctx_.SelectTool(Tool::Edit); }
  // True when a dialog opened, so that the press that follows is no click.
  virtual bool DoubleClick(IntPoint) { return false; }
  // Space, the arrow keys and Del when the tool uses them itself (bend mode,
  // sizes, the last vertex); false leaves them to the editor.
  virtual bool Key(const KeyEvent&) { return false; }

  virtual EditorCursor Cursor() const { return EditorCursor::Arrow; }
  // A press started a gesture that has not ended.
  virtual bool GestureActive() const { return false; }
  // The view follows the pointer even without a button held (an element is
  // being placed or drawn).
  virtual bool FollowsPointer() const { return false; }
  // The space bar may lend the view to the Zoom tool for a while.
  virtual bool AllowsSpaceZoom() const { return true; }
  // The status bar shows the grid point under the pointer, not the exact one.
  virtual bool SnapsPointer() const { return true; }
  // The displacement of a move in progress, shown instead of the position.
  virtual std::optional<FloatPoint> MoveDisplacement() const { return std::nullopt; }
  virtual HelpLineState HelpState() const { return {.gesture = GestureActive()}; }

 protected:
  // Ends the tool's gesture and clears the figures, as the editor's
  // CancelGesture does.
  void EndGesture() {
    Cancel();
    ctx_.EraseFeedback();
  }

  EditorContext& ctx_;
};

// The tools that create nothing (Measure, Connections, Test, Autoroute,
// Solder mask). They mark elements with their Selected flags (the element
// under the pointer, a traced net), so the marks go when the tool is left.
class MarkingTool : public ToolState {
 public:
  using ToolState::ToolState;
  void Exit() override { ctx_.DeselectAll(); }
};

// A marking tool whose mark follows the pointer over the copper elements it
// acts on (Connections: pads, Solder mask: what the mask can leave open).
class HoverMarkingTool : public MarkingTool {
 public:
  using MarkingTool::MarkingTool;

  void Entry() override {
    hovered_ = -1;
    ctx_.DeselectAll();
  }
  void Move(Modifiers, IntPoint pixel) override {
    const Board* b = ctx_.CurrentBoard();
    const int hit = ctx_.HitTest(pixel, true);
    ctx_.MoveHighlight(hovered_, hit >= 0 && Marks(b->Elements[hit]) ? hit : -1, Kept());
  }
  // The element under the pointer, or -1.
  int Hovered() const { return hovered_; }

 protected:
  virtual bool Marks(const Element& e) const = 0;
  // An element whose mark stays when the pointer leaves it.
  virtual int Kept() const { return -1; }

  int hovered_ = -1;
};

}  // namespace veltrica
