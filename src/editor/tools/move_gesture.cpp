/*
 * Turns the pointer position into a displacement from a fixed anchor, in the order grid, catch,
 * board limits, so that the limits have the last word.
 */
#include "editor/tools/move_gesture.h"

#include <cmath>

#include "editor/catching.h"

namespace veltrica {

FloatPoint SnapDelta(FloatPoint d, double step) {
  // A step of 0 or less would make the division meaningless, so d comes back unrounded. With step
  // 10, a component of 26 becomes 30.
  if (!(step > 0)) return d;
  return {static_cast<float>(std::nearbyint(d.x / step) * step),
          static_cast<float>(std::nearbyint(d.y / step) * step)};
}

void MoveGesture::Start(FloatPoint anchor, IntRect box) {
  anchor_ = anchor;
  box_ = box;
  catchPoints_.clear();
}

MoveGesture::Step MoveGesture::Follow(const EditorContext& ctx, Modifiers mods, IntPoint pixel,
                                      const ElementList& set, bool selectedOnly) {
  const Board& b = *ctx.CurrentBoard();
  const FloatPoint p = ctx.WorldAt(pixel);
  Step s;
  s.delta = {p.x - anchor_.x, p.y - anchor_.y};
  if (!mods.ctrl) s.delta = SnapDelta(s.delta, b.Record.GridStep);
  if (mods.shift) {
    // Kept until Start or Reset, so the set must not change during the gesture.
    if (catchPoints_.empty()) catchPoints_ = BlockCatchPoints(set, selectedOnly);
    CatchBlock(catchPoints_, b.Elements, b.Record, s.delta, s.markers, true);
  }
  s.clamped = ctx.ClampToBoard(s.delta, box_);
  return s;
}

}  // namespace veltrica
