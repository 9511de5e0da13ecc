#include "editor/undo_history.h"

#include <algorithm>

#include "model/element_list.h"

namespace veltrica {

namespace {

void Unselect(ElementList& list) {
  for (Element& e : list) e.Selected = 0;
}

// Moves the current elements onto `to` and the newest step of `from` into
// the board; the label goes with them. The two snapshots share whatever the
// step did not change, and only that is unpacked into the board.
bool Swap(Board& board, std::vector<UndoStep>& from, std::vector<UndoStep>& to) {
  if (from.empty()) return false;
  UndoStep restored = std::move(from.back());
  from.pop_back();
  ElementSnapshot current = ElementSnapshot::Take(board.Elements, &restored.elements);
  restored.elements.RestoreInto(board.Elements, &current);
  to.push_back({std::move(current), std::move(restored.label)});
  return true;
}

// The newest snapshot of the board, which its elements most likely still
// share most chunks with.
const ElementSnapshot* NewestStep(const Board& board) {
  if (!board.UndoList.empty()) return &board.UndoList.back().elements;
  if (!board.RedoList.empty()) return &board.RedoList.back().elements;
  return nullptr;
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

bool UndoRecorder::OpenOn(const Board* board) const {
  return std::ranges::find(open_, board) != open_.end();
}

bool UndoRecorder::Undo(Board& board) const {
  return !OpenOn(&board) && Swap(board, board.UndoList, board.RedoList);
}

bool UndoRecorder::Redo(Board& board) const {
  return !OpenOn(&board) && Swap(board, board.RedoList, board.UndoList);
}

UndoTransaction::UndoTransaction(UndoRecorder& recorder, Board& board, TextId label)
    : recorder_(recorder), board_(&board), open_(true) {
  outermost_ = !recorder_.OpenOn(board_);
  recorder_.open_.push_back(board_);
  if (outermost_) TakeSnapshot(label);
}

UndoTransaction::UndoTransaction(UndoRecorder& recorder, Project& project, TextId label)
    : recorder_(recorder), project_(&project) {
  Board* board = project.CurrentBoard();
  if (board == nullptr) return;
  board_ = board;
  open_ = true;
  outermost_ = !recorder_.OpenOn(board_);
  recorder_.open_.push_back(board_);
  if (outermost_) TakeSnapshot(label);
}

void UndoTransaction::TakeSnapshot(TextId label) {
  // The label first: a small block allocated after the snapshot's large ones
  // lets the allocator give the freed snapshots back to the system and take
  // them again, which makes recording several times slower.
  step_.label = Tr(label);
  step_.elements = ElementSnapshot::Take(board_->Elements, NewestStep(*board_));
}

UndoTransaction::~UndoTransaction() {
  if (!open_) return;
  // Only the pointer is compared: the board may be gone by now.
  const auto it = std::ranges::find(recorder_.open_, static_cast<const Board*>(board_));
  if (it != recorder_.open_.end()) recorder_.open_.erase(it);
}

bool UndoTransaction::Commit() {
  if (!open_) return false;
  open_ = false;
  recorder_.open_.erase(std::ranges::find(recorder_.open_, static_cast<const Board*>(board_)));
  if (!outermost_) return false;
  std::vector<UndoStep>& list = board_->UndoList;
  if (list.size() > static_cast<std::size_t>(recorder_.Depth())) list.erase(list.begin());
  list.push_back(std::move(step_));
  board_->RedoList.clear();
  if (project_ != nullptr) project_->Modified = true;
  return true;
}

std::string UndoCaption(const Board* board) {
  if (board == nullptr || board->UndoList.empty()) return Tr(TextId::MenuEditUndo);
  return TrFormat(TextId::MenuEditUndoStep, {board->UndoList.back().label});
}

std::string RedoCaption(const Board* board) {
  if (board == nullptr || board->RedoList.empty()) return Tr(TextId::MenuEditRedo);
  return TrFormat(TextId::MenuEditRedoStep, {board->RedoList.back().label});
}

}  // namespace veltrica
