/*
 * Places texts one after another. CreatePending appends the text to the board's own list inside an
 * open undo transaction; moves only compute a displacement and show it as a ghost, and a press
 * applies it, commits and prepares the next text. While a text waits, pending_ is its index in
 * that list, so whatever removes the element must also reset the index. A save takes the element
 * out and puts it back with the transaction still open, whereas discarding drops both.
 */
#include "editor/tools/text_tool.h"

#include <algorithm>

#include "geometry/bounding_rect.h"
#include "geometry/transforms.h"
#include "language/texts.h"
#include "model/element_list.h"
#include "view/repaint_rects.h"

namespace veltrica {

namespace {

bool IsBottomSide(int l) {
  return l == layer::C2 || l == layer::S2;
}

}  // namespace

bool TextTool::Begin() {
  const Board* b = ctx_.CurrentBoard();
  if (b == nullptr) return false;
  values_.mirrorY = false;
  // With autoMirror on, the active layer decides mirrorX at every entry and overrides the value
  // kept from the last dialog.
  if (ctx_.options.autoMirror) values_.mirrorX = IsBottomSide(b->Record.ActiveLayer);
  const std::optional<TextParameters> values = ctx_.host.AskText(values_);
  if (!values) return false;
  values_ = *values;
  runningNumber_ = values->startNumber;
  return CreatePending();
}

bool TextTool::CreatePending() {
  Board* b = ctx_.CurrentBoard();
  if (b == nullptr) return false;
  Element t = MakeText(values_, {10000, -10000}, static_cast<std::uint8_t>(b->Record.ActiveLayer),
                       ctx_.params.clearance, runningNumber_);
  if (t.Strokes.empty()) {
    // Nothing is added: a text without strokes could not be seen or picked.
    ctx_.host.ShowWarning(Tr(TextId::TextCaption), Tr(TextId::TextNotGenerated));
    return false;
  }
  // Opened before the element is appended, so the snapshot lacks the text and undoing the step
  // takes it away.
  step_.emplace(ctx_.undo, ctx_.project, TextId::UndoPlaceText);
  t.Selected = 1;
  b->Elements.push_back(std::move(t));
  pending_ = static_cast<int>(b->Elements.size()) - 1;
  pendingBoard_ = b;
  moveDelta_ = {};
  return true;
}

void TextTool::Move(Modifiers mods, IntPoint pixel) {
  const Board* b = ctx_.CurrentBoard();
  if (pending_ < 0 || b == nullptr) return;
  const Element& t = b->Elements[pending_];
  const IntRect box = BoundingRect(t, b->Record);
  if (box.empty) return;
  FloatPoint p = ctx_.SnappedAt(pixel, mods.ctrl);
  // The text stays left of the board's right edge and below its top edge.
  const float w = static_cast<float>(box.right - box.left);
  const float h = static_cast<float>(box.upper - box.lower);
  // p is the target of the box's lower left corner. With a board 1000 wide and a box of 200 by 50,
  // a pointer at (900, -10) gives (800, -50).
  p.x = std::min(p.x, static_cast<float>(b->Record.BoardWidth) - w);
  p.y = std::min(p.y, -h);
  // The element itself has not moved, so each move measures from its original place and
  // displacements do not add up.
  moveDelta_ = {p.x - static_cast<float>(box.left), p.y - static_cast<float>(box.lower)};
  EditorFeedback f;
  f.ghost = true;
  f.delta = moveDelta_;
  ctx_.SetFeedback(std::move(f));
}

void TextTool::Press(Modifiers mods, IntPoint pixel) {
  Board* b = ctx_.CurrentBoard();
  if (pending_ < 0 || b == nullptr) return;
  // Computes moveDelta_ for this very point, so a press without a move before it also lands
  // correctly.
  Move(mods, pixel);
  ctx_.EraseFeedback();
  Element& t = b->Elements[pending_];
  MoveElement(t, moveDelta_.x, moveDelta_.y);
  t.Selected = 0;
  ctx_.ElementsChanged(ElementRepaintRect(ctx_.View(), t, b->Record));
  // Index and step are settled before the dialog can open: cancelling it, or a later Discard, then
  // leaves the placed text alone.
  pending_ = -1;
  if (step_) step_->Commit();
  step_.reset();
  bool next = false;
  if (values_.addNumber) {
    next = CreatePending();
  } else if (const auto values = ctx_.host.AskText(values_)) {
    values_ = *values;
    runningNumber_ = values->startNumber;
    next = CreatePending();
  }
  ctx_.UpdateCommands();
  if (!next) {
    ctx_.SelectTool(Tool::Edit);
    return;
  }
  // Shows the new text's ghost at once instead of waiting for the pointer to move.
  Move(mods, pixel);
}

bool TextTool::Key(const KeyEvent& k) {
  const bool arrow =
      k.key == Key::Left || k.key == Key::Right || k.key == Key::Up || k.key == Key::Down;
  return arrow && pending_ >= 0;
}

void TextTool::BeforeSave() {
  ctx_.EraseFeedback();
  Board* b = ctx_.LiveBoard(pendingBoard_);
  if (pending_ < 0 || b == nullptr || static_cast<std::size_t>(pending_) >= b->Elements.size())
    return;
  // Copied before the removal. step_ and pendingBoard_ are kept, because AfterSave needs them to
  // resume the placement.
  aside_ = b->Elements[pending_];
  std::vector<bool> remove(b->Elements.size());
  remove[pending_] = true;
  RemoveElements(b->Elements, remove);
  pending_ = -1;
}

void TextTool::AfterSave() {
  if (!aside_) return;
  Board* b = ctx_.LiveBoard(pendingBoard_);
  if (b == nullptr) {
    step_.reset();
  } else {
    b->Elements.push_back(std::move(*aside_));
    // The text returns at the end of the list, so its index is worked out anew.
    pending_ = static_cast<int>(b->Elements.size()) - 1;
  }
  aside_.reset();
}

void TextTool::Discard() {
  if (pending_ < 0) return;
  Board* b = ctx_.LiveBoard(pendingBoard_);
  const int index = pending_;
  pending_ = -1;
  // The text goes with the step it opened.
  step_.reset();
  if (b == nullptr || static_cast<std::size_t>(index) >= b->Elements.size()) return;
  // The repaint area comes from the element, so it has to be taken before the removal.
  if (b == ctx_.CurrentBoard())
    ctx_.ElementsChanged(ElementRepaintRect(ctx_.View(), b->Elements[index], b->Record));
  std::vector<bool> remove(b->Elements.size());
  remove[index] = true;
  RemoveElements(b->Elements, remove);
}

}  // namespace veltrica
