/*
 * Places a dragged macro on the board. The same kind of point serves both the drag outline and the
 * drop, where it is the distance each copy is moved. The copies always sit at the end of the list,
 * so one start index is enough to address them.
 */
#include "editor/macro_drop.h"

#include <algorithm>

#include "editor/selection_commands.h"
#include "geometry/grid.h"
#include "geometry/transforms.h"
#include "model/element_list.h"

namespace veltrica {

FloatPoint MacroDropPoint(FloatPoint world, const BoardRecord& board) {
  // Board y runs from -BoardHeight up to 0: at height 1000, a y of 50 becomes 0. Clamping follows
  // snapping, so at an edge the point may lie off the grid.
  const FloatPoint p = SnapToGrid(world, board.GridStep, board.OriginX, board.OriginY);
  return {std::clamp(p.x, 0.0f, static_cast<float>(board.BoardWidth)),
          std::clamp(p.y, -static_cast<float>(board.BoardHeight), 0.0f)};
}

EditorFeedback MacroDragFeedback(FloatPoint at) {
  EditorFeedback f;
  f.ghost = f.block = true;
  f.delta = at;
  return f;
}

void MakeOneGroup(ElementList& list, std::size_t first) {
  if (first >= list.size()) return;
  // 0 stands for no group, so ungrouped elements never count as one group.
  const std::int32_t group = OutermostGroup(list[first]);
  const bool oneGroup =
      group != 0 && std::all_of(list.begin() + static_cast<std::ptrdiff_t>(first), list.end(),
                                [&](const Element& e) { return OutermostGroup(e) == group; });
  if (oneGroup) return;
  const std::int32_t id = NextGroupId(list);
  for (std::size_t i = first; i < list.size(); ++i) AddGroup(list[i], id);
}

std::size_t DropMacro(Board& board, const ElementList& macro, FloatPoint at, UndoRecorder& undo) {
  ElementList& list = board.Elements;
  const std::size_t first = list.size();
  if (macro.empty()) return first;
  UndoTransaction step(undo, board, TextId::UndoInsertMacro);
  // Taken before the copies are appended, so it reflects the board's groups alone. With a shift of
  // 5, the macro's groups 1 and 2 become 6 and 7.
  const std::int32_t shift = NextGroupId(list);
  for (Element& e : list) e.Selected = 0;
  DeepCopy(macro, std::vector<bool>(macro.size(), true), list);
  for (std::size_t i = first; i < list.size(); ++i) {
    Element& e = list[i];
    MoveElement(e, at.x, at.y);
    e.Selected = 1;
    for (std::int32_t& g : e.Groups) g += shift;
  }
  MakeOneGroup(list, first);
  step.Commit();
  return first;
}

}  // namespace veltrica
