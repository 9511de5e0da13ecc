/*
 * Draws a track or zone vertex by vertex, directly in the board's element list. The first press
 * opens the undo transaction and appends the element, further presses append points to it, and
 * Finish either commits or removes it again. Between presses only a rubber line from anchor_ to
 * cursor_ is shown; the element stays as it is. drawIndex_ doubles as the drawing state, and the
 * transaction stays open throughout, so the whole element is one undo step.
 */
#include "editor/tools/track_tool.h"

#include "base/rounding.h"
#include "editor/catching.h"
#include "editor/creation.h"
#include "model/element_list.h"
#include "view/repaint_rects.h"

namespace veltrica {

void TrackTool::Entry() {
  ctx_.DeselectAll();
  zone_ = ctx_.tool == Tool::Zone;
}

// The order counts: the angle constraint works on the snapped point, and catching comes last so
// that a caught point overrides both. `exclude` is the element being drawn, or -1 when there is
// none.
FloatPoint TrackTool::PointAt(Modifiers mods, IntPoint pixel, int exclude, bool& caught) const {
  FloatPoint p = ctx_.SnappedAt(pixel, mods.ctrl);
  if (Drawing()) p = ConstrainAngle(p, anchor_, std::nullopt, mods.shift);
  caught = ctx_.Catch(p, mods.shift, exclude);
  return p;
}

void TrackTool::Move(Modifiers mods, IntPoint pixel) {
  if (Drawing()) {
    FollowPointer(mods, pixel);
    return;
  }
  bool caught = false;
  const FloatPoint p = PointAt(mods, pixel, -1, caught);
  ctx_.ShowPenTip(p, caught);
}

void TrackTool::Press(Modifiers mods, IntPoint pixel) {
  if (!Drawing()) {
    Start(mods, pixel);
    return;
  }
  Board* b = ctx_.CurrentBoard();
  // The press point is the vertex, even without a move before it.
  FollowPointer(mods, pixel);
  Element& e = b->Elements[drawIndex_];
  ctx_.EraseFeedback();
  // With the anchor at (0, 0) and the cursor at (30, 10), a bend at (20, 0) adds two vertices,
  // while a bend equal to either end adds the cursor alone.
  const FloatPoint bend = BendPoint(anchor_, cursor_, bendMode_);
  // A bend point on either end adds nothing (a zone's last vertex is stored
  // rounded, so the unrounded anchor is compared too).
  if (bend != cursor_ && bend != anchor_ && !e.Points.empty() && bend != e.Points.back())
    AppendPoint(e, bend);
  AppendPoint(e, zone_ ? RoundedToUnits(cursor_) : cursor_);
  ctx_.ElementsChanged(ElementRepaintRect(ctx_.View(), e, b->Record));
  anchor_ = cursor_;
  // A click on the start point closes the zone. Both points are compared in
  // whole units, so that this works on fractional grids too.
  if (zone_ && e.Points.size() > 1 && RoundPoint(e.Points.front()) == RoundPoint(cursor_)) {
    // The closing click repeated the first vertex, so it is dropped: a triangle without bends has
    // four points here and keeps three. Clicking the start point twice leaves one, and Finish then
    // removes the zone.
    e.Points.pop_back();
    Finish();
    Move(mods, pixel);
  }
}

void TrackTool::Start(Modifiers mods, IntPoint pixel) {
  Board* b = ctx_.CurrentBoard();
  bool caught = false;
  const FloatPoint p = PointAt(mods, pixel, -1, caught);
  ctx_.EraseFeedback();
  // Opened before the element is appended, so that undoing removes the whole element.
  step_.emplace(ctx_.undo, ctx_.project, zone_ ? TextId::UndoDrawZone : TextId::UndoDrawTrack);
  const std::uint8_t active = static_cast<std::uint8_t>(b->Record.ActiveLayer);
  Element e;
  if (!zone_) {
    e = NewTrack(ctx_.params.trackWidth, active);
    AppendPoint(e, p);
  } else {
    std::uint8_t l = active;
    if (cutout_) {
      if (l == layer::S1) l = layer::C1;
      if (l == layer::S2) l = layer::C2;
    }
    e = NewZone(ctx_.params.trackWidth, l);
    e.Cutout = cutout_ ? 1 : 0;
    // Stays 0 while drawing; Finish sets it once the zone has enough vertices.
    e.Closed = 0;
    AppendPoint(e, RoundedToUnits(p));
  }
  e.Clearance = ctx_.params.clearance;
  b->Elements.push_back(std::move(e));
  drawIndex_ = static_cast<int>(b->Elements.size()) - 1;
  drawBoard_ = b;
  anchor_ = cursor_ = p;
  ctx_.UpdateCommands();
}

void TrackTool::FollowPointer(Modifiers mods, IntPoint pixel) {
  bool caught = false;
  cursor_ = PointAt(mods, pixel, drawIndex_, caught);
  ShowRubber(caught);
}

void TrackTool::ShowRubber(bool caught) {
  if (!Drawing()) return;
  EditorFeedback f;
  f.rubber = DrawRubber{BendPolyline(anchor_, cursor_, bendMode_), ctx_.params.trackWidth};
  if (caught) f.catchPoint = cursor_;
  ctx_.SetFeedback(std::move(f));
}

// Leaving takes two steps: the first right click ends the element but keeps the tool, and the next
// one goes to the Edit tool.
void TrackTool::RightClick(Modifiers mods, IntPoint pixel) {
  if (!Drawing()) {
    ctx_.SelectTool(Tool::Edit);
    return;
  }
  Finish();
  Move(mods, pixel);
}

bool TrackTool::Key(const KeyEvent& k) {
  if (!Drawing()) return false;
  switch (k.key) {
    case Key::Space:
      bendMode_ = (bendMode_ + 1) % kBendModeCount;
      // The pointer has not moved, so the catch state on display still holds and is carried over.
      ShowRubber(ctx_.Feedback().catchPoint.has_value());
      return true;
    case Key::Delete:
      // While drawing nothing is selected: Del takes back the last vertex.
      RemoveLastVertex();
      return true;
    case Key::Left:
    case Key::Right:
    case Key::Up:
    case Key::Down: {
      if (zone_) return false;
      // From a width of 100, Right gives 101 and Ctrl+Right 110; Left and Down subtract the same
      // amounts.
      const int step = k.mods.ctrl ? 10 : 1;
      ChangeWidth(k.key == Key::Left || k.key == Key::Down ? -step : step);
      return true;
    }
    default:
      return false;
  }
}

void TrackTool::Finish() {
  if (drawIndex_ < 0) return;
  Board* b = ctx_.LiveBoard(drawBoard_);
  const int index = drawIndex_;
  // Cleared before anything else happens, so a repeated call returns at once and no stale index
  // remains.
  drawIndex_ = -1;
  drawBoard_ = nullptr;
  ctx_.SetFeedback({});
  if (b == nullptr || static_cast<std::size_t>(index) >= b->Elements.size() ||
      !(b->Elements[index].Is(ElementKind::Track) || b->Elements[index].Is(ElementKind::Zone))) {
    step_.reset();  // the element or its board has gone
    return;
  }
  Element& e = b->Elements[index];
  const bool zone = e.Is(ElementKind::Zone);
  // Taken while the element still exists, as it may be removed below.
  const ScreenRect r = ElementRepaintRect(ctx_.View(), e, b->Record);
  // A track needs two vertices, a zone three; anything less goes, and with
  // it the step its first press opened.
  if (e.Points.size() >= (zone ? 3u : 2u)) {
    if (zone) e.Closed = 1;
    if (step_) step_->Commit();
  } else {
    std::vector<bool> remove(b->Elements.size());
    remove[index] = true;
    RemoveElements(b->Elements, remove);
  }
  // After a Commit this merely frees the transaction; without one it discards the snapshot and
  // leaves both undo lists unchanged.
  step_.reset();
  if (b == ctx_.CurrentBoard()) ctx_.ElementsChanged(r);
  ctx_.UpdateCommands();
}

void TrackTool::RemoveLastVertex() {
  Board* b = ctx_.CurrentBoard();
  Element& e = b->Elements[drawIndex_];
  // The start vertex cannot be taken back. Points are removed singly, so a press that added a bend
  // and an end point needs two presses of Del.
  if (e.Points.size() < 2) return;
  ctx_.ElementsChanged(ElementRepaintRect(ctx_.View(), e, b->Record));
  e.Points.pop_back();
  anchor_ = e.Points.back();
  ShowRubber(false);
}

void TrackTool::ChangeWidth(int delta) {
  Board* b = ctx_.CurrentBoard();
  const std::int32_t w = ctx_.params.trackWidth + delta;
  // A step beyond the limits is refused, not clamped: Ctrl+Right at 9995 would give 10005, so the
  // width stays 9995.
  if (w < 0 || w > 9998) return;
  Element& e = b->Elements[drawIndex_];
  ctx_.ElementsChanged(ElementRepaintRect(ctx_.View(), e, b->Record));
  SetLineWidth(e, w);
  // Shared with the rubber line and with the next element started, so both take the new width.
  ctx_.params.trackWidth = w;
  ctx_.ElementsChanged(ElementRepaintRect(ctx_.View(), e, b->Record));
  ShowRubber(ctx_.Feedback().catchPoint.has_value());
  ctx_.host.ToolSizesChanged();
  ctx_.host.SelectionChanged();
}

}  // namespace veltrica
