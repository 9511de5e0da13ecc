/*
 * Finds the viewport pixels to repaint after a change. Bounding rectangles are united in world
 * units and then mapped to the screen, where a margin can be added in pixels; the element area is
 * the exception, as it arrives in view pixels already. Empty rectangles stay empty on the way, so
 * no change means nothing to repaint.
 */
#include "view/repaint_rects.h"

#include <algorithm>

#include "base/rounding.h"
#include "geometry/bounding_rect.h"
#include "geometry/element_area.h"

namespace veltrica {

ScreenRect WorldRectOnScreen(const ViewTransform& view, const IntRect& r) {
  if (r.empty) return {};
  const ViewMapping m = view.Mapping();
  // Two opposite corners are enough: ScreenRect::Of sorts them again after the mapping has turned
  // y around.
  const IntPoint a = m.ToScreen(r.left, r.lower);
  const IntPoint b = m.ToScreen(r.right, r.upper);
  return ScreenRect::Of(a.x, a.y, b.x, b.y);
}

namespace {

// Adds in 64 bits and saturates, because signed overflow is undefined: INT32_MAX + 5 stays
// INT32_MAX.
int ClampedSum(int v, int d) {
  const long long s = static_cast<long long>(v) + d;
  return static_cast<int>(std::clamp<long long>(s, INT32_MIN, INT32_MAX));
}

}  // namespace

ScreenRect ScreenRect::Of(int x1, int y1, int x2, int y2) {
  return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2), false};
}

ScreenRect ScreenRect::United(const ScreenRect& o) const {
  // An empty side is neutral; its zero coordinates would otherwise stretch the union to the
  // viewport's origin.
  if (empty) return o;
  if (o.empty) return *this;
  return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right),
          std::max(bottom, o.bottom), false};
}

ScreenRect ScreenRect::Grown(int d) const {
  if (empty) return *this;
  return {ClampedSum(left, -d), ClampedSum(top, -d), ClampedSum(right, d), ClampedSum(bottom, d),
          false};
}

ScreenRect ElementRepaintRect(const ViewTransform& view, const Element& e,
                              const BoardRecord& board) {
  return WorldRectOnScreen(view, BoundingRect(e, board)).Grown(5);
}

ScreenRect ElementAreaRepaintRect(const ViewTransform& view, const Element& e,
                                  const BoardRecord& board) {
  const Area area = GrownElementArea(e, Round(10 / view.Zoom()), board, view.Mapping());
  const IntRect box = area.BoundingBox();
  if (box.empty) return {};
  // The box is in pixels with y downward, so its lower value, the smaller number, is the top edge
  // on the screen.
  return {box.left, box.lower, box.right, box.upper, false};
}

ScreenRect ConnectionsRepaintRect(const ViewTransform& view, const Board& board) {
  const ElementList& list = board.Elements;
  IntRect r = IntRect::Empty();
  for (const Element& e : list) {
    if (e.Selected == 0 || !e.IsPadOrSmd()) continue;
    r = r.United(BoundingRect(e, board.Record));
    // Indices outside the list are skipped instead of being used to read an element.
    for (const std::int32_t i : e.Connections)
      if (i >= 0 && static_cast<std::size_t>(i) < list.size())
        r = r.United(BoundingRect(list[static_cast<std::size_t>(i)], board.Record));
  }
  return WorldRectOnScreen(view, r);
}

}  // namespace veltrica
