/*
 * Flips the mask flag of the element hovered_ points to, as one undo step; a negative index or one
 * past the list does nothing.
 */
#include "editor/tools/solder_mask_tool.h"

#include "view/repaint_rects.h"

namespace veltrica {

void SolderMaskTool::Press(Modifiers, IntPoint) {
  Board* b = ctx_.CurrentBoard();
  if (hovered_ < 0 || static_cast<std::size_t>(hovered_) >= b->Elements.size()) return;
  UndoTransaction step(ctx_.undo, ctx_.project, TextId::UndoSolderMask);
  Element& e = b->Elements[hovered_];
  e.MaskOpen = e.MaskOpen ? 0 : 1;
  step.Commit();
  ctx_.ElementsChanged(ElementAreaRepaintRect(ctx_.View(), e, b->Record));
  ctx_.UpdateCommands();
}

}  // namespace veltrica
