#include "editor/undo_history.h"

#include <algorithm>

#include "model/element_list.h"

namespace veltrica {

namespace {

void Unselect(ElementList& list) {
  for (Element& e : list) e.Selected = 0;
}

// Moves the current elements onto `to` and the newest snapshot of `from`
// into the board.
bool Swap(Board& board, std::vector<ElementList>& from, std::vector<ElementList>& to) {
  if (from.empty()) return false;
  to.push_back(Snapshot(board.Elements));
  board.Elements = std::move(from.back());
  from.pop_back();
  Unselect(board.Elements);
  return true;
}

}  // namespace

ElementList Snapshot(const ElementList& elements) {
  ElementList copy;
  copy.reserve(elements.size());
  DeepCopy(elements, std::vector<bool>(elements.size(), true), copy);
  Unselect(copy);
  return copy;
}

void UndoRecorder::SetDepth(int depth) {
  depth_ = std::clamp(depth, kMinDepth, kMaxDepth);
}

bool UndoRecorder::Record(Board& board) const {
  if (Suppressed()) return false;
  return Record(board, Snapshot(board.Elements));
}

bool UndoRecorder::Record(Board& board, ElementList snapshot) const {
  if (Suppressed()) return false;
  if (board.UndoList.size() > static_cast<std::size_t>(depth_))
    board.UndoList.erase(board.UndoList.begin());
  board.UndoList.push_back(std::move(snapshot));
  board.RedoList.clear();
  return true;
}

void UndoRecorder::DropLast(Board& board) {
  if (!board.UndoList.empty()) board.UndoList.pop_back();
}

bool UndoRecorder::Undo(Board& board) {
  return Swap(board, board.UndoList, board.RedoList);
}

bool UndoRecorder::Redo(Board& board) {
  return Swap(board, board.RedoList, board.UndoList);
}

}  // namespace veltrica
