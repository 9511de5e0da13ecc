/*
 * Finds the node handle under the pointer and drags it: Start notes the node, Drag follows the
 * pointer and Finish writes the result. An existing vertex keeps its old place in the element
 * during the drag, as Drag updates only cursor_ and the rubber band and Finish stores cursor_. A
 * circle instead changes during the drag itself. pending_ holds until the first Drag that counts,
 * which makes the undo step, so a click without movement records none.
 */
#include "editor/tools/node_drag.h"

#include <cmath>

#include "base/rounding.h"
#include "editor/catching.h"
#include "editor/tools/move_gesture.h"
#include "geometry/element_area.h"
#include "geometry/pad_geometry.h"
#include "view/repaint_rects.h"

namespace veltrica {

namespace {

// The angle of p seen from c: whole degrees counter-clockwise from +x, 0..359.
int DirectionDegrees(FloatPoint c, FloatPoint p) {
  double a = std::atan2(static_cast<double>(p.y) - c.y, static_cast<double>(p.x) - c.x) * 180 /
             3.14159265358979323846;
  int d = static_cast<int>(std::lround(a));
  // atan2 also gives negative angles, and % keeps their sign: -90 stays -90, plus 360 is 270. The
  // outer % brings 360 back to 0.
  d = ((d % 360) + 360) % 360;
  return d;
}

}  // namespace

std::optional<std::pair<int, int>> NodeUnderPointer(const EditorContext& ctx, IntPoint pixel,
                                                    bool realOnly) {
  const Board* b = ctx.CurrentBoard();
  if (b == nullptr) return std::nullopt;
  const IntPoint p = RoundPoint(ctx.WorldAt(pixel));
  const double zoom = ctx.View().Zoom();
  std::optional<std::pair<int, int>> found;
  // The loop does not stop at a hit, so where handles overlap the element latest in the list wins.
  for (std::size_t i = 0; i < b->Elements.size(); ++i) {
    const Element& e = b->Elements[i];
    if (!e.Selected || !e.Groups.empty() || !HasNodeHandles(e) || !ctx.Selectable(e)) continue;
    if (realOnly && e.Is(ElementKind::Circle)) continue;
    const int node = VertexHit(e, p, zoom, ctx.options.virtualNodes && !realOnly);
    if (node >= 0 && !(realOnly && node >= kVirtualNodeBase))
      found = std::pair{static_cast<int>(i), node};
  }
  return found;
}

void NodeDrag::Start(int element, int node) {
  const Element& e = ctx_.CurrentBoard()->Elements[element];
  active_ = pending_ = true;
  element_ = element;
  node_ = node;
  virtualInserted_ = false;
  // A circle needs no start point, since DragArcHandle takes the angle from the centre to the
  // pointer.
  if (e.Is(ElementKind::Circle)) return;
  start_ = node >= kVirtualNodeBase
               ? SegmentMidpoint(e, static_cast<std::size_t>(node - kVirtualNodeBase))
               : e.Points[static_cast<std::size_t>(node)];
  cursor_ = start_;
}

void NodeDrag::Reset() {
  active_ = pending_ = virtualInserted_ = false;
  element_ = node_ = -1;
  cursor_ = {};
}

void NodeDrag::DragArcHandle(Element& e, Modifiers mods, FloatPoint p) {
  Board& b = *ctx_.CurrentBoard();
  if (pending_) {
    // The handles change the circle on every move: the step starts here.
    UndoTransaction(ctx_.undo, ctx_.project, TextId::UndoChangeArc).Commit();
    pending_ = false;
  }
  int angle = DirectionDegrees({e.X, e.Y}, p);
  // Without Ctrl the angle goes in steps of 15 degrees: 100 / 15 rounds to 7, giving 105. Just
  // below a full turn the result is 360, not 0: 352 gives 345, 353 gives 360.
  if (!mods.ctrl) angle = angle >= 353 ? 360 : static_cast<int>(std::lround(angle / 15.0)) * 15;
  // Node 0 is the handle of the start angle, node 1 that of the stop angle.
  const bool startHandle = node_ == 0;
  if (angle != (startHandle ? CircleStartAngle(e) : CircleStopAngle(e))) {
    // Reported before and after the change, because the old arc has to be cleared as well as the
    // new one drawn.
    ctx_.ElementsChanged(ElementRepaintRect(ctx_.View(), e, b.Record));
    if (startHandle)
      SetCircleStartAngle(e, angle);
    else
      SetCircleStopAngle(e, angle);
    ctx_.ElementsChanged(ElementRepaintRect(ctx_.View(), e, b.Record));
  }
  EditorFeedback f;
  f.arcCircle = element_;
  ctx_.SetFeedback(std::move(f));
  ctx_.host.ShowArcAngles(CircleStartAngle(e), CircleStopAngle(e));
}

void NodeDrag::Drag(Modifiers mods, IntPoint pixel) {
  Board* b = ctx_.CurrentBoard();
  if (element_ < 0 || static_cast<std::size_t>(element_) >= b->Elements.size()) return;
  Element& e = b->Elements[element_];
  const FloatPoint p = ctx_.WorldAt(pixel);
  if (e.Is(ElementKind::Circle)) {
    DragArcHandle(e, mods, p);
    return;
  }

  FloatPoint delta{p.x - start_.x, p.y - start_.y};
  // The displacement is snapped, not the position, so a node off the grid keeps its offset. With
  // step 10, a node at x = 3 and the pointer at 17 give 14, snapped to 10, and the node goes to
  // 13.
  if (!mods.ctrl) delta = SnapDelta(delta, b->Record.GridStep);
  FloatPoint candidate{start_.x + delta.x, start_.y + delta.y};

  const bool isVirtual = node_ >= kVirtualNodeBase;
  const std::size_t n = e.Points.size();
  // The neighbours of the node, the vertex being inserted for a virtual one.
  auto neighbours = [&]() -> std::pair<std::optional<FloatPoint>, std::optional<FloatPoint>> {
    if (n == 0) return {};
    const bool zone = e.Is(ElementKind::Zone);
    if (isVirtual) {
      const std::size_t s = static_cast<std::size_t>(node_ - kVirtualNodeBase);
      // The remainder serves the closing segment of a zone: with 4 points, segment 3 runs from
      // point 3 to point 0.
      return {e.Points[s % n], e.Points[(s + 1) % n]};
    }
    // The end of a track has a neighbour on one side only, while a zone wraps round: with 4
    // points, node 0 lies between points 3 and 1.
    const std::size_t i = static_cast<std::size_t>(node_);
    std::optional<FloatPoint> prev, next;
    if (i > 0)
      prev = e.Points[i - 1];
    else if (zone)
      prev = e.Points[n - 1];
    if (i + 1 < n)
      next = e.Points[i + 1];
    else if (zone)
      next = e.Points[0];
    return {prev, next};
  };
  // These are copies taken before the insertion below, which shifts the numbering and may move the
  // points in memory.
  const auto [prev, next] = neighbours();
  // Left out while pending, so that the angle constraint alone cannot carry the candidate off the
  // start and count as a move.
  if (!pending_) candidate = ConstrainAngle(candidate, prev, next, mods.shift);
  const bool caught = ctx_.Catch(candidate, mods.shift, element_);

  if (pending_) {
    // A movement that snaps back to the start, such as 4 units on a grid of 10, does not count
    // yet.
    if (candidate == cursor_) return;
    // The first move that counts starts the step: a virtual node becomes a
    // vertex of the element right here.
    UndoTransaction(ctx_.undo, ctx_.project, TextId::UndoMoveCorner).Commit();
    pending_ = false;
    if (isVirtual) {
      const std::size_t s = static_cast<std::size_t>(node_ - kVirtualNodeBase);
      // Segment s ends at point s + 1, so the new vertex goes in there: on segment 2 it becomes
      // point 3. node_ takes that number, and later calls treat it as an ordinary vertex.
      e.Points.insert(e.Points.begin() + static_cast<std::ptrdiff_t>(s + 1), start_);
      node_ = static_cast<int>(s + 1);
      virtualInserted_ = true;
      ctx_.ElementsChanged(ElementRepaintRect(ctx_.View(), e, b->Record));
    }
  }
  cursor_ = candidate;
  EditorFeedback f;
  f.node = NodeRubber{prev, next, candidate, LineWidth(e)};
  if (caught) f.catchPoint = candidate;
  ctx_.SetFeedback(std::move(f));
}

void NodeDrag::Finish() {
  Board* b = ctx_.CurrentBoard();
  if (element_ < 0 || static_cast<std::size_t>(element_) >= b->Elements.size() || pending_) return;
  Element& e = b->Elements[element_];
  ctx_.ElementsChanged(ElementRepaintRect(ctx_.View(), e, b->Record));
  if (!e.Is(ElementKind::Circle) && node_ >= 0 &&
      static_cast<std::size_t>(node_) < e.Points.size()) {
    // An inserted vertex brought back to the midpoint would only split the segment without
    // changing its shape, so it is taken out again.
    if (virtualInserted_ && cursor_ == start_)
      e.Points.erase(e.Points.begin() + node_);
    else
      e.Points[static_cast<std::size_t>(node_)] = cursor_;
  }
  ctx_.ElementsChanged(ElementRepaintRect(ctx_.View(), e, b->Record));
  ctx_.ElementsChanged(ConnectionsRepaintRect(ctx_.View(), *b));
}

}  // namespace veltrica
