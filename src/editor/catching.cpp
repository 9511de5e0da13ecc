/*
 * Adjusts a point or a block offset while Shift is held. Catching collects the points an element
 * offers and compares them with the moving point; a moved block runs the same search for its own
 * points and turns the first hit into a correction of the whole offset. The angle constraint works
 * apart from this, from the neighbouring vertices alone.
 */
#include "editor/catching.h"

#include <cmath>

#include "geometry/pad_geometry.h"

namespace veltrica {

namespace {

// Compares each axis separately and strictly, so the reach is a square, and a point exactly `d`
// away is not near.
bool Near(FloatPoint a, FloatPoint b, float d) {
  return std::fabs(a.x - b.x) < d && std::fabs(a.y - b.y) < d;
}

enum class Alignment { None, Vertical, Horizontal, Diagonal };

// The alignment one neighbour asks for, and the point it gives alone.
Alignment AlignTo(FloatPoint n, FloatPoint& p) {
  const double dx = p.x - n.x;
  const double dy = p.y - n.y;
  // Too close to the neighbour, every direction would qualify, so the point stays free. Beyond
  // this distance dx and dy cannot both be under the straight limit, so vertical and horizontal
  // never compete.
  if (std::hypot(dx, dy) < kConstrainActivation) return Alignment::None;
  Alignment a = Alignment::None;
  FloatPoint q = p;
  if (std::fabs(dx) < kConstrainStraight) {
    q.x = n.x;
    a = Alignment::Vertical;
  }
  if (std::fabs(q.y - n.y) < kConstrainStraight) {
    q = {p.x, n.y};
    a = Alignment::Horizontal;
  }
  // Tested last, so the diagonal wins over a straight line: at dx = 40, dy = 120 both fit and the
  // diagonal is taken. The distance to the neighbour is kept: dx = 200, dy = 150 is 250 long and
  // becomes about 176.75 on both axes.
  if (std::fabs(std::fabs(dx) - std::fabs(dy)) < kConstrainDiagonal) {
    const double d = std::hypot(dx, dy) * 0.707;
    q = {static_cast<float>(n.x + (dx < 0 ? -d : d)), static_cast<float>(n.y + (dy < 0 ? -d : d))};
    a = Alignment::Diagonal;
  }
  p = q;
  return a;
}

// Where the diagonal through d (towards p) meets the line of the other alignment.
FloatPoint DiagonalMeets(FloatPoint d, FloatPoint p, Alignment other, FloatPoint o) {
  // The signs pick the diagonal running towards p. From d = (0, 0) with p = (200, 150), a
  // horizontal line at y = 180 is met at (180, 180).
  const double sx = p.x < d.x ? -1 : 1;
  const double sy = p.y < d.y ? -1 : 1;
  if (other == Alignment::Vertical) {
    const double t = (o.x - d.x) * sx;
    return {o.x, static_cast<float>(d.y + sy * t)};
  }
  const double t = (o.y - d.y) * sy;
  return {static_cast<float>(d.x + sx * t), o.y};
}

}  // namespace

void AppendCatchPoints(const Element& e, std::vector<FloatPoint>& out) {
  switch (e.Kind) {
    case ElementKind::Track:
    case ElementKind::Zone:
      out.insert(out.end(), e.Points.begin(), e.Points.end());
      break;
    case ElementKind::Circle:
      out.push_back({e.X, e.Y});
      // Equal angles mean a full circle, which has no ends and offers its centre alone.
      if (CircleStartAngle(e) != CircleStopAngle(e)) {
        out.push_back(ArcMidPoint(e, CircleStartAngle(e)));
        out.push_back(ArcMidPoint(e, CircleStopAngle(e)));
      }
      break;
    case ElementKind::Pad:
    case ElementKind::Smd:
      out.push_back({e.X, e.Y});
      break;
    default:
      break;
  }
}

bool CatchPoint(const ElementList& elements, const BoardRecord& board, FloatPoint& point,
                bool skipSelected, int exclude, bool shift) {
  if (!shift) return false;
  bool caught = false;
  std::vector<FloatPoint> points;
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const Element& e = elements[i];
    if (static_cast<int>(i) == exclude || !LayerVisible(board, e.Layer)) continue;
    if (skipSelected && e.Selected) continue;
    points.clear();
    AppendCatchPoints(e, points);
    for (const FloatPoint c : points) {
      if (!Near(c, point, kCatchDistance)) continue;
      // Later elements are compared with the moved point, not the original one. A track vertex 40
      // away is caught first, and a pad 80 away then lies within reach of it and takes over. A
      // circle or pad ends the search at once; a track or zone gives one vertex and lets the
      // search go on.
      point = c;
      caught = true;
      if (!(e.Is(ElementKind::Track) || e.Is(ElementKind::Zone))) return true;
      break;
    }
  }
  return caught;
}

FloatPoint ConstrainAngle(FloatPoint point, std::optional<FloatPoint> previous,
                          std::optional<FloatPoint> next, bool shift) {
  if (!shift) return point;
  // A single neighbour is moved into `previous`, so the code below has one case for it.
  if (!previous) std::swap(previous, next);
  if (!previous) return point;
  FloatPoint a = point;
  const Alignment ka = AlignTo(*previous, a);
  if (!next) return a;
  FloatPoint b = point;
  const Alignment kb = AlignTo(*next, b);
  if (ka == Alignment::None) return b;
  if (kb == Alignment::None || ka == kb) {
    // Two diagonals give no single answer here, so the point is left as it is. Two equal straight
    // alignments follow the previous neighbour.
    if (ka == kb && ka == Alignment::Diagonal) return point;
    return a;
  }
  if (ka == Alignment::Diagonal) return DiagonalMeets(*previous, point, kb, b);
  if (kb == Alignment::Diagonal) return DiagonalMeets(*next, point, ka, a);
  // One vertical, one horizontal: x from the vertical one, y from the other.
  return ka == Alignment::Vertical ? FloatPoint{a.x, b.y} : FloatPoint{b.x, a.y};
}

std::vector<FloatPoint> BlockCatchPoints(const ElementList& elements, bool selectedOnly) {
  std::vector<FloatPoint> all;
  std::vector<FloatPoint> points;
  for (const Element& e : elements) {
    if (selectedOnly && !e.Selected) continue;
    points.clear();
    AppendCatchPoints(e, points);
    for (const FloatPoint p : points) {
      bool seen = false;
      // Compared with the points kept so far: of points at 0, 4 and 8 on a line, 4 is dropped and
      // 8 stays.
      for (const FloatPoint q : all)
        if (Near(p, q, 5)) {
          seen = true;
          break;
        }
      if (!seen) all.push_back(p);
    }
  }
  return all;
}

bool CatchBlock(const std::vector<FloatPoint>& blockPoints, const ElementList& elements,
                const BoardRecord& board, FloatPoint& delta, std::vector<FloatPoint>& markers,
                bool shift) {
  markers.clear();
  if (!shift) return false;
  bool changed = false;
  for (const FloatPoint c : blockPoints) {
    FloatPoint moved{c.x + delta.x, c.y + delta.y};
    const FloatPoint before = moved;
    // Selected elements are skipped so that the block does not catch on itself.
    if (!CatchPoint(elements, board, moved, true, kNoElement, true)) continue;
    // The first catch fixes the offset; later points are tested with it but cannot change it. If
    // it moves the block by 30, a later point 2 from its target gets a marker, and one 20 away
    // gets none.
    if (!changed) {
      delta = {delta.x + (moved.x - before.x), delta.y + (moved.y - before.y)};
      markers.push_back(c);
      changed = true;
    } else if (Near(before, moved, 4.0001f)) {
      markers.push_back(c);
    }
  }
  return changed;
}

}  // namespace veltrica
