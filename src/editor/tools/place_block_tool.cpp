/*
 * Carries a loaded block along with the pointer as a ghost and copies it into the board on a
 * press. The first Move fixes the anchor, each Move then updates moveDelta_, and Press applies
 * that value instead of reading the pointer again. The elements in block_ keep their own
 * coordinates throughout; the displacement is handed on separately.
 */
#include "editor/tools/place_block_tool.h"

#include "editor/macro_drop.h"
#include "editor/tile_copies.h"
#include "geometry/element_area.h"
#include "geometry/grid.h"
#include "model/element_list.h"
#include "view/repaint_rects.h"

namespace veltrica {

void PlaceBlockTool::Load(ElementList block, TextId label) {
  block_ = std::move(block);
  for (Element& e : block_) e.Selected = 0;
  label_ = label;
}

void PlaceBlockTool::Cancel() {
  anchored_ = false;
  moveDelta_ = {};
  move_.Reset();
}

void PlaceBlockTool::Move(Modifiers mods, IntPoint pixel) {
  const Board* b = ctx_.CurrentBoard();
  if (block_.empty()) return;
  if (!anchored_) {
    IntRect box = IntRect::Empty();
    for (const Element& e : block_)
      box = box.United(ElementArea(e, b->Record, std::nullopt, Spokes::Excluded).BoundingBox());
    if (box.empty) return;
    const FloatPoint centre{static_cast<float>((box.left + box.right) / 2),
                            static_cast<float>((box.lower + box.upper) / 2)};
    // The anchor is the grid point nearest the centre, and the box stays in the block's own
    // coordinates, so both hold for the whole gesture.
    move_.Start(SnapToGrid(centre, b->Record.GridStep, b->Record.OriginX, b->Record.OriginY), box);
    anchored_ = true;
  }
  MoveGesture::Step s = move_.Follow(ctx_, mods, pixel, block_, false);
  moveDelta_ = s.clamped;
  EditorFeedback f;
  f.ghost = f.block = true;
  f.delta = moveDelta_;
  f.catchMarkers = std::move(s.markers);
  ctx_.SetFeedback(std::move(f), &block_);
}

void PlaceBlockTool::Press(Modifiers, IntPoint) {
  Board* b = ctx_.CurrentBoard();
  // Before the first Move there is no anchor and no displacement to apply, so the press does
  // nothing.
  if (block_.empty() || !anchored_) return;
  const FloatPoint d = moveDelta_;
  ctx_.EraseFeedback();
  UndoTransaction step(ctx_.undo, ctx_.project, label_);
  ctx_.DeselectAll();
  ElementList& list = b->Elements;
  // The copies form the tail of the list from this index on; the grouping and the repaint below
  // rely on that.
  const std::size_t first = AppendBlockCopy(list, block_, d);
  CompactGroupIds(list);
  // Two or more copies that are not one group yet become one.
  if (list.size() - first >= 2) MakeOneGroup(list, first);
  step.Commit();
  ScreenRect r;
  for (std::size_t i = first; i < list.size(); ++i)
    r = r.United(ElementRepaintRect(ctx_.View(), list[i], b->Record));
  ctx_.ElementsChanged(r);
  anchored_ = false;
  ctx_.SelectTool(Tool::Edit);
  ctx_.host.SelectionChanged();
}

}  // namespace veltrica
