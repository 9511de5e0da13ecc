/*
 * Connects or disconnects two pads picked one after the other. The first press stores a pad in
 * first_, Move draws a line from it to the pointer, and a press on another pad toggles the
 * connection and clears first_ for the next pair.
 */
#include "editor/tools/connections_tool.h"

#include "check/connections.h"
#include "geometry/pad_geometry.h"
#include "view/repaint_rects.h"

namespace veltrica {

// Only pads lose their selection: they light up under the pointer.
void ConnectionsTool::Entry() {
  first_ = hovered_ = -1;
  Board* b = ctx_.CurrentBoard();
  if (b == nullptr) return;
  for (std::size_t i = 0; i < b->Elements.size(); ++i)
    if (b->Elements[i].IsPadOrSmd()) ctx_.SetSelected(static_cast<int>(i), false, true);
}

void ConnectionsTool::Press(Modifiers, IntPoint pixel) {
  Board* b = ctx_.CurrentBoard();
  if (hovered_ < 0) return;
  if (first_ < 0) {
    first_ = hovered_;
    ShowLine(pixel);
    return;
  }
  // A second press on the same pad leaves it chosen and the line in place.
  if (hovered_ == first_) return;
  ctx_.EraseFeedback();
  UndoTransaction step(ctx_.undo, ctx_.project, TextId::UndoChangeConnection);
  // Measured before the toggle and joined with the area afterwards, so that a connection taken
  // away is also wiped from the screen.
  const ScreenRect before = ConnectionsRepaintRect(ctx_.View(), *b);
  ToggleConnection(b->Elements, static_cast<std::size_t>(first_),
                   static_cast<std::size_t>(hovered_));
  step.Commit();
  ctx_.ElementsChanged(before.United(ConnectionsRepaintRect(ctx_.View(), *b)));
  const int first = first_;
  first_ = -1;
  if (first != hovered_) ctx_.SetSelected(first, false, true);
  ctx_.UpdateCommands();
}

void ConnectionsTool::Move(Modifiers mods, IntPoint pixel) {
  HoverMarkingTool::Move(mods, pixel);
  if (first_ >= 0) ShowLine(pixel);
}

void ConnectionsTool::RightClick(Modifiers, IntPoint) {
  // With no pad chosen, a right click leaves for the Edit tool; otherwise it only drops the
  // choice.
  if (first_ < 0) {
    ctx_.SelectTool(Tool::Edit);
    return;
  }
  ctx_.EraseFeedback();
  // The pad still under the pointer stays lit as the hovered one.
  if (first_ != hovered_) ctx_.SetSelected(first_, false, true);
  first_ = -1;
}

void ConnectionsTool::ShowLine(IntPoint pixel) {
  const Board* b = ctx_.CurrentBoard();
  if (b == nullptr || first_ < 0 || static_cast<std::size_t>(first_) >= b->Elements.size()) return;
  EditorFeedback f;
  f.connectLine =
      std::array<FloatPoint, 2>{ConnectionAnchor(b->Elements[first_]), ctx_.WorldAt(pixel)};
  ctx_.SetFeedback(std::move(f));
}

}  // namespace veltrica
