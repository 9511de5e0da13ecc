/*
 * Turns view pixels into board points, finds the element under the pointer and keeps the selection
 * and the figures drawn over the view. The selection lives in the elements' own Selected flags:
 * SetSelected and DeselectAll write them, and HitTest, SelectionBox and MoveSelection read them
 * back. Methods that need a board ask for the current one on each call and fall back to a neutral
 * result without it, such as -1, an empty box or the unchanged displacement. Repaints go to the
 * host as rectangles, and the last feedback rectangle is kept so that old figures can be erased.
 */
#include "editor/editor_context.h"

#include <algorithm>
#include <array>

#include "base/rounding.h"
#include "editor/catching.h"
#include "editor/editor.h"
#include "editor/selection_commands.h"
#include "geometry/bounding_rect.h"
#include "geometry/element_area.h"
#include "geometry/transforms.h"
#include "view/board_painter.h"

namespace veltrica {

namespace {

bool PlatedCopperPad(const Element& e) {
  return e.Is(ElementKind::Pad) && e.Plated && layer::IsCopper(e.Layer);
}

bool Contains(const IntRect& r, IntPoint p) {
  return !r.empty && p.x >= r.left && p.x <= r.right && p.y >= r.lower && p.y <= r.upper;
}

// The layers a click tests, first tested first, for the active layer.
std::array<std::uint8_t, 7> HitLayerOrder(int active) {
  using namespace layer;
  // Each list holds the same seven layers once, so the active layer changes only the priority. O
  // comes first in all of them.
  if (active == C1 || active == S1) return {O, S1, S2, C1, C2, I2, I1};
  if (active == I1) return {O, S2, S1, I1, I2, C2, C1};
  if (active == I2) return {O, S2, S1, I2, I1, C2, C1};
  return {O, S2, S1, C2, C1, I2, I1};
}

}  // namespace

// The project, recorder, host and editor are held by reference and must outlive the context; the
// options are its own copy.
EditorContext::EditorContext(Editor& editor, Project& project, UndoRecorder& undo, EditorHost& host,
                             EditorOptions options)
    : project(project), undo(undo), host(host), options(std::move(options)), editor_(editor) {}

// Compares addresses without reading through `board`, so a pointer to a board that has been
// removed may be passed in.
Board* EditorContext::LiveBoard(const Board* board) {
  for (Board& b : project.Boards)
    if (&b == board) return &b;
  return nullptr;
}

// ---------------------------------------------------------------- points

FloatPoint EditorContext::WorldAt(IntPoint pixel) const {
  return host.View().ScreenToWorld(pixel);
}

FloatPoint EditorContext::SnappedAt(IntPoint pixel, bool ctrl) const {
  const Board* b = CurrentBoard();
  if (b == nullptr) return WorldAt(pixel);
  // Snapping needs the board's record, which is why the point stays unsnapped when there is no
  // board.
  return host.View().ScreenToWorld(pixel, !ctrl, b->Record);
}

void EditorContext::ShowPenTip(FloatPoint p, bool caught) {
  EditorFeedback f;
  f.penTip = p;
  f.penWidth = params.trackWidth;
  if (caught) f.catchPoint = p;
  SetFeedback(std::move(f));
}

bool EditorContext::Catch(FloatPoint& point, bool shift, int exclude) const {
  const Board* b = CurrentBoard();
  return b != nullptr && CatchPoint(b->Elements, b->Record, point, false, exclude, shift);
}

FloatPoint EditorContext::ClampToBoard(FloatPoint d, const IntRect& box) const {
  const Board* b = CurrentBoard();
  // An empty box, as SelectionBox gives without a selection, sets no limit. The board spans x from
  // 0 to w and y from -h to 0. With a box from x 100 to 300 and dx -150, the left edge would land
  // at -50, so dx becomes -100.
  if (b == nullptr || box.empty) return d;
  const double w = b->Record.BoardWidth;
  const double h = b->Record.BoardHeight;
  double dx = d.x;
  double dy = d.y;
  // The right and bottom limits come last, so they win for a block wider
  // than the board.
  if (box.left + dx < 0) dx = -box.left;
  if (box.right + dx > w) dx = w - box.right;
  if (box.upper + dy > 0) dy = -box.upper;
  if (box.lower + dy < -h) dy = -h - box.lower;
  return {static_cast<float>(dx), static_cast<float>(dy)};
}

// ---------------------------------------------------------------- hit test

bool EditorContext::Selectable(const Element& e) const {
  const Board* b = CurrentBoard();
  return b != nullptr && ElementVisible(e, b->Record);
}

int EditorContext::HitTest(IntPoint pixel, bool copperOnly, bool noDeviceTest) const {
  const Board* b = CurrentBoard();
  if (b == nullptr) return -1;
  const ViewMapping mapping = host.View().Mapping();
  const IntPoint p = RoundPoint(WorldAt(pixel));
  const double zoom = mapping.Zoom();
  // Pick square and node handles reach a few pixels past the element.
  const std::int32_t reach = Round(4 / zoom) + 1;
  const ElementList& list = b->Elements;
  // A cheap test ahead of the exact one. The margin is in world units: at zoom 0.5, four pixels
  // are 8 units, plus 1 gives 9.
  auto inBox = [&](const Element& e) {
    return Contains(BoundingRect(e, b->Record).Grown(reach), p);
  };
  auto hit = [&](const Element& e) {
    return inBox(e) && ElementHit(e, p, b->Record, mapping, noDeviceTest);
  };

  // Selected elements win over unselected ones on whatever layer, the last in the list first, so
  // that a selection can be grabbed under other elements. Node handles count only here, and only
  // for elements outside a group.
  if (!copperOnly) {
    for (std::size_t k = list.size(); k-- > 0;) {
      const Element& e = list[k];
      if (!e.Selected || !Selectable(e)) continue;
      if (hit(e)) return static_cast<int>(k);
      if (HasNodeHandles(e) && e.Groups.empty() && inBox(e) &&
          VertexHit(e, p, zoom, options.virtualNodes) >= 0)
        return static_cast<int>(k);
    }
  }
  // Layer priority comes before list order: the first layer with a hit ends the search, even if a
  // later layer holds an element further up the list.
  for (const std::uint8_t l : HitLayerOrder(b->Record.ActiveLayer)) {
    if (copperOnly && !layer::IsCopper(l)) continue;
    int candidate = -1;
    for (std::size_t k = list.size(); k-- > 0;) {
      const Element& e = list[k];
      if (copperOnly && e.Cutout) continue;
      // A plated pad belongs to each copper layer, not just to its own.
      const bool onLayer =
          e.Layer == l || (e.Is(ElementKind::Pad) && e.Plated && layer::IsCopper(l));
      if (!onLayer || !Selectable(e) || !hit(e)) continue;
      if (candidate < 0) {
        candidate = static_cast<int>(k);
        continue;
      }
      const Element& d = list[candidate];
      // The topmost hit gives way to one below it in three cases: a pad or SMD pad under something
      // that is neither, anything under a cutout, and a plated copper pad under an element that is
      // not one. A track drawn over a pad thus yields the pad.
      if ((e.IsPadOrSmd() && !d.IsPadOrSmd() && !PlatedCopperPad(e)) || d.Cutout ||
          (PlatedCopperPad(e) && !PlatedCopperPad(d)))
        candidate = static_cast<int>(k);
    }
    if (candidate >= 0) return candidate;
  }
  return -1;
}

// ---------------------------------------------------------------- selection

void EditorContext::SetSelected(int index, bool on, bool alone) {
  Board* b = CurrentBoard();
  if (b == nullptr || index < 0 || static_cast<std::size_t>(index) >= b->Elements.size()) return;
  ElementList& list = b->Elements;
  const std::uint8_t flag = on ? 1 : 0;
  // An element that already has the wanted flag ends the call, and its group is not visited
  // either.
  if (list[index].Selected == flag) return;
  auto set = [&](Element& e) {
    if (e.Selected == flag) return;
    e.Selected = flag;
    ElementsChanged(ElementRepaintRect(host.View(), e, b->Record));
  };
  set(list[index]);
  // Group 0 means no group. Members are set without a visibility test, and those that already have
  // the flag cause no repaint.
  const std::int32_t group = OutermostGroup(list[index]);
  if (alone || group == 0) return;
  for (Element& e : list)
    if (OutermostGroup(e) == group) set(e);
}

void EditorContext::DeselectAll() {
  Board* b = CurrentBoard();
  if (b == nullptr) return;
  for (Element& e : b->Elements)
    if (e.Selected) {
      e.Selected = 0;
      ElementsChanged(ElementRepaintRect(host.View(), e, b->Record));
    }
}

void EditorContext::MoveHighlight(int& hovered, int index, int kept) {
  if (hovered == index) return;
  // The old highlight is cleared before the new one is set, each for the single element and not
  // its group. An index of -1 only clears.
  if (hovered >= 0 && hovered != kept) SetSelected(hovered, false, true);
  hovered = index;
  if (index >= 0) SetSelected(index, true, true);
}

IntRect EditorContext::SelectionBox() const {
  const Board* b = CurrentBoard();
  IntRect box = IntRect::Empty();
  if (b == nullptr) return box;
  for (const Element& e : b->Elements)
    if (e.Selected)
      box = box.United(ElementArea(e, b->Record, std::nullopt, Spokes::Excluded).BoundingBox());
  return box;
}

ScreenRect EditorContext::SelectionRepaintRect() const {
  const Board* b = CurrentBoard();
  ScreenRect r;
  if (b == nullptr) return r;
  for (const Element& e : b->Elements)
    if (e.Selected) r = r.United(ElementRepaintRect(host.View(), e, b->Record));
  return r.United(ConnectionsRepaintRect(host.View(), *b));
}

void EditorContext::MoveSelection(double dx, double dy) {
  Board* b = CurrentBoard();
  if (b == nullptr) return;
  UndoTransaction step(undo, project, TextId::UndoMove);
  // Invalidated once before and once after the move, as the elements must vanish from the old
  // place and appear at the new one.
  ElementsChanged(SelectionRepaintRect());
  for (Element& e : b->Elements)
    if (e.Selected) MoveElement(e, dx, dy);
  step.Commit();
  ElementsChanged(SelectionRepaintRect());
  host.SelectionChanged();
}

// ---------------------------------------------------------------- figures

void EditorContext::SetFeedback(EditorFeedback f, const ElementList* block) {
  // The block is compared by address; only the pointer is kept, not a copy of the elements.
  if (f == feedback_ && block == feedbackBlock_) return;
  static const ElementList kNoBlock;
  const Board* b = CurrentBoard();
  const ScreenRect after =
      b == nullptr || f.Empty()
          ? ScreenRect{}
          : FeedbackBounds(f, *b, block != nullptr ? *block : kNoBlock, host.View());
  // The host gets both rectangles: the old one to erase the previous figures, the new one to draw.
  // Without figures the new one is empty.
  const ScreenRect before = feedbackRect_;
  feedback_ = std::move(f);
  feedbackBlock_ = block;
  feedbackRect_ = after;
  host.FeedbackChanged(before, after);
}

void EditorContext::AutoScroll(IntPoint pixel) {
  const Board* b = CurrentBoard();
  if (b == nullptr) return;
  const ViewTransform& view = host.View();
  const PixelSize client = view.Client();
  const double zoom = view.Zoom();
  int dx = 0;
  int dy = 0;
  // Scrolls only while there is more to see. In a view 800 pixels wide, x above 792 scrolls right
  // as long as the visible right edge, (800 + scroll) / zoom, is short of the board's width; x
  // below 8 scrolls left until the scroll position is 0.
  if (pixel.x > client.width - kAutoScrollMargin &&
      (client.width + view.ScrollX()) / zoom < b->Record.BoardWidth)
    dx = view.LineStepX();
  else if (pixel.x < kAutoScrollMargin && view.ScrollX() > 0)
    dx = -view.LineStepX();
  if (pixel.y > client.height - kAutoScrollMargin &&
      (client.height + view.ScrollY()) / zoom < b->Record.BoardHeight)
    dy = view.LineStepY();
  else if (pixel.y < kAutoScrollMargin && view.ScrollY() > 0)
    dy = -view.LineStepY();
  if (dx == 0 && dy == 0) return;
  if (host.ScrollBy(dx, dy)) SetFeedback(feedback_, feedbackBlock_);  // figures at their new place
}

// ---------------------------------------------------------------- editor

void EditorContext::SelectTool(Tool t) {
  editor_.SelectTool(t);
}

void EditorContext::UpdateCommands() {
  editor_.UpdateCommands();
}

}  // namespace veltrica
