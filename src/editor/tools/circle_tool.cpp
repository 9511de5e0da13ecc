/*
 * Draws a circle by dragging from its centre. Press fixes the centre, Move shows a ghost and
 * Release adds the element; ghost and element both come from CircleAt, so they agree.
 */
#include "editor/tools/circle_tool.h"

#include <algorithm>
#include <cmath>

#include "editor/creation.h"
#include "view/repaint_rects.h"

namespace veltrica {

Element CircleTool::CircleAt(const Board& board, FloatPoint centre) const {
  // The larger axis distance counts, not the diagonal: a drag of 300 across and 400 down gives
  // 400.
  const double r = std::max(std::abs(cursor_.x - centre_.x), std::abs(cursor_.y - centre_.y));
  const CircleRadii radii = CircleToolRadii(r, ctx_.params.trackWidth);
  Element c = NewCircle(centre, radii.outer, radii.inner,
                        static_cast<std::uint8_t>(board.Record.ActiveLayer), ctx_.params.padShape);
  c.Clearance = ctx_.params.clearance;
  return c;
}

void CircleTool::Press(Modifiers mods, IntPoint pixel) {
  // Both points start equal, so a click without a drag has radius 0 and is dropped on release.
  centre_ = cursor_ = ctx_.SnappedAt(pixel, mods.ctrl);
  pressed_ = true;
  ctx_.EraseFeedback();
}

void CircleTool::Move(Modifiers mods, IntPoint pixel) {
  const FloatPoint p = ctx_.SnappedAt(pixel, mods.ctrl);
  if (!pressed_) {
    ctx_.ShowPenTip(p, false);
    return;
  }
  cursor_ = p;
  EditorFeedback f;
  f.toolGhost = ToolGhost{{CircleAt(*ctx_.CurrentBoard(), centre_)}};
  ctx_.SetFeedback(std::move(f));
}

void CircleTool::Release(Modifiers, IntPoint pixel) {
  Board* b = ctx_.CurrentBoard();
  if (!pressed_ || b == nullptr) return;
  pressed_ = false;
  ctx_.EraseFeedback();
  // The size comes from the last Move, not from the release pixel. Too small a drag returns before
  // an undo step is opened.
  const double r = std::max(std::abs(cursor_.x - centre_.x), std::abs(cursor_.y - centre_.y));
  if (r <= kMinCircleRadius) return;
  UndoTransaction step(ctx_.undo, ctx_.project, TextId::UndoDrawCircle);
  b->Elements.push_back(CircleAt(*b, centre_));
  step.Commit();
  ctx_.ElementsChanged(ElementRepaintRect(ctx_.View(), b->Elements.back(), b->Record));
  ctx_.ShowPenTip(ctx_.SnappedAt(pixel, ctx_.lastMods.ctrl), false);
}

}  // namespace veltrica
