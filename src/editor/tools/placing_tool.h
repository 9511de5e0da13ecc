// PlacingTool: the gesture the Pad, SMD-pad and Special-form tools share. A
// ghost of what a press would place follows the pointer, and every press
// places it as one undo step.
#pragma once

#include "editor/tools/tool_state.h"
#include "language/texts.h"

namespace veltrica {

class PlacingTool : public ToolState {
 public:
  // `catches`: the pointer catches on the board's points with Shift.
  PlacingTool(EditorContext& context, TextId stepLabel, bool catches)
      : ToolState(context), stepLabel_(stepLabel), catches_(catches) {}

  void Press(Modifiers mods, IntPoint pixel) override;
  void Move(Modifiers mods, IntPoint pixel) override { ShowGhost(mods, pixel); }

 protected:
  // What the ghost shows with its reference point at `p`.
  virtual ElementList GhostAt(const Board& board, FloatPoint p) const = 0;
  // What a press at `p` adds to the board: the ghost's elements unless the
  // tool makes them otherwise.
  virtual ElementList MadeAt(const Board& board, FloatPoint p) const { return GhostAt(board, p); }
  // The ghost at the pointer of the last move (after a size changed).
  void ShowGhostAgain() { ShowGhost(ctx_.lastMods, ctx_.lastPixel); }

 private:
  FloatPoint PointAt(Modifiers mods, IntPoint pixel, bool& caught) const;
  void ShowGhost(Modifiers mods, IntPoint pixel);

  TextId stepLabel_;
  bool catches_;
};

}  // namespace veltrica
