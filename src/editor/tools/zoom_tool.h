// ZoomTool: the Zoom tool (also the photo view's, and the space bar's for a
// while). A click zooms in at the point, a frame zooms to it, the right
// button zooms out; the selection stays as it is.
#pragma once

#include "editor/tools/tool_state.h"

namespace veltrica {

class ZoomTool : public ToolState {
 public:
  using ToolState::ToolState;

  void Entry() override {}  // the selection stays
  void Cancel() override { framing_ = false; }
  void Press(Modifiers mods, IntPoint pixel) override;
  void Move(Modifiers mods, IntPoint pixel) override;
  void Release(Modifiers mods, IntPoint pixel) override;
  void RightClick(Modifiers, IntPoint pixel) override { ctx_.host.ZoomOut(pixel); }

  EditorCursor Cursor() const override { return EditorCursor::Lupe; }
  bool GestureActive() const override { return framing_; }
  bool AllowsSpaceZoom() const override { return false; }
  bool SnapsPointer() const override { return false; }

 private:
  bool framing_ = false;
  IntPoint startPixel_;
  FloatPoint start_;
};

}  // namespace veltrica
