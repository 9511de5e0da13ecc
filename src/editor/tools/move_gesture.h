// MoveGesture: moving a set of elements with the pointer, as the Edit tool
// moves the selection and the block-placing tool a pasted block. The
// displacement goes in whole grid steps (Ctrl: freely), Shift catches a
// point of the set on a point of the board, and the set stays on the board.
#pragma once

#include <vector>

#include "base/int_rect.h"
#include "editor/editor_context.h"

namespace veltrica {

// Each component rounded to a whole multiple of the grid step.
FloatPoint SnapDelta(FloatPoint d, double step);

class MoveGesture {
 public:
  // The displacement counts from `anchor`; `box` bounds the moved set.
  void Start(FloatPoint anchor, IntRect box);
  void Reset() { *this = {}; }

  struct Step {
    FloatPoint delta;                 // from the anchor to the pointer, snapped and caught
    FloatPoint clamped;               // the same keeping the set on the board
    std::vector<FloatPoint> markers;  // the set's points that landed on caught ones
  };
  // The displacement for the pointer at `pixel`. The set's catch points are
  // taken from `set` (with `selectedOnly`, its selected elements) the first
  // time Shift is held.
  Step Follow(const EditorContext& ctx, Modifiers mods, IntPoint pixel, const ElementList& set,
              bool selectedOnly);

 private:
  FloatPoint anchor_;
  IntRect box_ = IntRect::Empty();
  std::vector<FloatPoint> catchPoints_;
};

}  // namespace veltrica
