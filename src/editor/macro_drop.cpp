#include "editor/macro_drop.h"

#include <algorithm>

#include "geometry/grid.h"
#include "geometry/transforms.h"
#include "model/element_list.h"

namespace veltrica {

namespace {

std::int32_t Outermost(const Element& e) {
  return e.Groups.empty() ? 0 : e.Groups.back();
}

}  // namespace

FloatPoint MacroDropPoint(FloatPoint world, const BoardRecord& board) {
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

std::size_t DropMacro(Board& board, const ElementList& macro, FloatPoint at, UndoRecorder& undo) {
  ElementList& list = board.Elements;
  const std::size_t first = list.size();
  if (macro.empty()) return first;
  UndoTransaction step(undo, board, TextId::UndoInsertMacro);
  const std::int32_t shift = NextGroupId(list);
  for (Element& e : list) e.Selected = 0;
  DeepCopy(macro, std::vector<bool>(macro.size(), true), list);
  for (std::size_t i = first; i < list.size(); ++i) {
    Element& e = list[i];
    MoveElement(e, at.x, at.y);
    e.Selected = 1;
    for (std::int32_t& g : e.Groups) g += shift;
  }
  const std::int32_t group = Outermost(list[first]);
  const bool oneGroup =
      group != 0 && std::all_of(list.begin() + static_cast<std::ptrdiff_t>(first), list.end(),
                                [&](const Element& e) { return Outermost(e) == group; });
  if (!oneGroup) {
    const std::int32_t id = NextGroupId(list);
    for (std::size_t i = first; i < list.size(); ++i) AddGroup(list[i], id);
  }
  step.Commit();
  return first;
}

}  // namespace veltrica
