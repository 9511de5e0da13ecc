/*
 * Leads from the pointer to placed elements. Ghost and press both take their point from PointAt,
 * so a press lands where the ghost stood, and the derived tool supplies the elements through
 * GhostAt and MadeAt.
 */
#include "editor/tools/placing_tool.h"

#include "view/repaint_rects.h"

namespace veltrica {

FloatPoint PlacingTool::PointAt(Modifiers mods, IntPoint pixel, bool& caught) const {
  FloatPoint p = ctx_.SnappedAt(pixel, mods.ctrl);
  caught = catches_ && ctx_.Catch(p, mods.shift);
  return p;
}

void PlacingTool::ShowGhost(Modifiers mods, IntPoint pixel) {
  const Board* b = ctx_.CurrentBoard();
  if (b == nullptr) return;
  bool caught = false;
  const FloatPoint p = PointAt(mods, pixel, caught);
  EditorFeedback f;
  f.toolGhost = ToolGhost{GhostAt(*b, p)};
  if (caught) f.catchPoint = p;
  ctx_.SetFeedback(std::move(f));
}

void PlacingTool::Press(Modifiers mods, IntPoint pixel) {
  Board* b = ctx_.CurrentBoard();
  bool caught = false;
  const FloatPoint p = PointAt(mods, pixel, caught);
  ElementList made = MadeAt(*b, p);
  // Leaving before the transaction keeps a press that makes nothing out of the undo history.
  if (made.empty()) return;
  ctx_.EraseFeedback();
  UndoTransaction step(ctx_.undo, ctx_.project, stepLabel_);
  ScreenRect r;
  for (Element& e : made) {
    // The rectangle must be taken first, as the next line moves the element's contents away.
    r = r.United(ElementRepaintRect(ctx_.View(), e, b->Record));
    b->Elements.push_back(std::move(e));
  }
  step.Commit();
  ctx_.ElementsChanged(r);
  ShowGhost(mods, pixel);
  ctx_.UpdateCommands();
}

}  // namespace veltrica
