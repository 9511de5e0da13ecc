/*
 * Derives integer boxes for elements, the board and the ground plane, and distances measured from
 * those boxes. BoundingRect picks a rule by element kind: points or radii give a bare box, which
 * is then grown by line width, clearance or thermal spokes as the kind needs. BoardReach measures
 * from such a box to the far side of the board, and PlaneClearance uses that reach to cap large
 * clearances. Nothing is kept between calls.
 */
#include "geometry/bounding_rect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/rounding.h"

namespace veltrica {

namespace {

// Box of the rounded points; empty for no points. Rounding keeps the order of
// values, so only the extremes need rounding.
IntRect PointBox(const std::vector<FloatPoint>& points) {
  if (points.empty()) return IntRect::Empty();
  float left = points[0].x, right = points[0].x, lower = points[0].y, upper = points[0].y;
  for (const FloatPoint& p : points) {
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    lower = std::min(lower, p.y);
    upper = std::max(upper, p.y);
  }
  return IntRect::Normalised(Round(left), Round(lower), Round(right), Round(upper));
}

// A degenerate box at the element's reference point stands in for a missing list.
IntRect PointBoxOr(const std::vector<FloatPoint>& points, const Element& e) {
  if (!points.empty()) return PointBox(points);
  return IntRect::Normalised(Round(e.X), Round(e.Y), Round(e.X), Round(e.Y));
}

// Beyond the farthest board point in BoardReach: the polygons standing for
// grown curves lie a few units inside them.
constexpr double kReachMargin = 100;

// The remainder takes the sign of the dividend, so adding 360 and reducing again lands in 0 to
// 359: -90 becomes 270.
std::int64_t Wrap360(std::int64_t a) {
  return ((a % 360) + 360) % 360;
}

// Starts from the box of the full circle, then pulls in the sides an arc does not reach. For an
// arc from 0 to 90 degrees the sweep of 90 is not below 90 (up) or 0 (right), so those sides stay;
// it is below 180 and 270, so left and lower move in to the arc's ends.
IntRect CircleRect(const Element& e) {
  const double r = CircleOuterRadius(e);
  IntRect box = IntRect::Normalised(Round(e.X - r), Round(e.Y - r), Round(e.X + r), Round(e.Y + r));
  const std::int64_t start = CircleStartAngle(e);
  const std::int64_t stop = CircleStopAngle(e);
  if (start != stop) {
    auto arcPoint = [&](std::int64_t deg) {
      const double a = static_cast<double>(deg) * std::numbers::pi / 180.0;
      return std::pair{e.X + std::cos(a) * r, e.Y + std::sin(a) * r};
    };
    const auto [x1, y1] = arcPoint(start);
    const auto [x2, y2] = arcPoint(stop);
    // An arc that crosses 0 degrees has its stop below its start: 270 to 90 gives -180, hence a
    // sweep of 180.
    std::int64_t sweep = stop - start;
    if (sweep < 0) sweep += 360;
    // The end points lie on the outer radius, so stepping back by the band's whole width takes in
    // its inner edge as well.
    const double h = Round(static_cast<double>(CircleOuterRadius(e)) - CircleInnerRadius(e));
    // A side shrinks to the arc's ends when the arc does not pass that direction.
    if (sweep < Wrap360(90 - start)) box.upper = Round(std::max(y1, y2) + h);
    if (sweep < Wrap360(180 - start)) box.left = Round(std::min(x1, x2) - h);
    if (sweep < Wrap360(270 - start)) box.lower = Round(std::min(y1, y2) - h);
    if (sweep < Wrap360(360 - start)) box.right = Round(std::max(x1, x2) + h);
    box = IntRect::Normalised(box.left, box.lower, box.right, box.upper);
  }
  // Grown before the centre mark is joined, so the mark itself gets no clearance.
  box = box.Grown(e.Clearance);
  // The centre mark.
  const double m = static_cast<double>(CircleInnerRadius(e)) / 5;
  return box.United(
      IntRect::Normalised(Round(e.X - m), Round(e.Y - m), Round(e.X + m), Round(e.Y + m)));
}

IntRect PadRect(const Element& e, const BoardRecord& board) {
  const double r = PadOuterRadius(e);
  const double c = e.Clearance;
  IntRect box;
  const pad_shape::Form form = pad_shape::FormOf(PadShape(e));
  if (form == pad_shape::Form::Disc) {
    box = IntRect::Normalised(Round(e.X - (r + c)), Round(e.Y - (r + c)), Round(e.X + (r + c)),
                              Round(e.Y + (r + c)));
  } else {
    // A stroke pad's points are only the ends of its centre line, so the radius has to be added:
    // clearance 10 and radius 25 grow the box by 40.
    std::int32_t b = form == pad_shape::Form::Stroke ? Round(1.5 * c + r) : Round(1.5 * c);
    if (b == 0) b = 20;
    box = PointBoxOr(e.Points, e).Grown(b);
  }
  if (ThermalsActive(e, board)) box = box.Grown(Round(r / 1.5));
  return box;
}

}  // namespace

bool ThermalsActive(const Element& pad, const BoardRecord& board) {
  if (!pad.Is(ElementKind::Pad) || !PadThermal(pad)) return false;
  if (!board.GroundPlaneOn(board.ActiveLayer)) return false;
  return (pad.Plated && layer::IsCopper(pad.Layer)) || pad.Layer == board.ActiveLayer;
}

IntRect BoundingRect(const Element& e, const BoardRecord& board) {
  switch (e.Kind) {
    case ElementKind::Circle:
      return CircleRect(e);
    case ElementKind::Pad:
      return PadRect(e, board);
    case ElementKind::FontText:
      return IntRect::Normalised(Round(e.X), Round(e.Y), Round(FontTextCorner(e).x),
                                 Round(FontTextCorner(e).y))
          .Grown(e.Clearance);
    case ElementKind::Smd: {
      std::int32_t b = Round(1.5 * e.Clearance);
      if (b == 0) b = 20;
      return PointBoxOr(e.Points, e).Grown(b);
    }
    case ElementKind::Zone:
    case ElementKind::Track: {
      // A width of 0 or 1 halves to 0 and is replaced by 20, which keeps very thin lines from
      // getting a flat box.
      std::int64_t half = LineWidth(e) / 2;
      if (half == 0) half = 20;
      return PointBoxOr(e.Points, e).Grown(half + e.Clearance);
    }
    // Each stroke's box already includes that stroke's own clearance; the clearance of the text
    // element is not used. Without strokes the box is empty.
    case ElementKind::Text: {
      IntRect box = IntRect::Empty();
      for (const Element& s : e.Strokes) box = box.United(BoundingRect(s, board));
      return box;
    }
    default:
      return IntRect::Normalised(Round(e.X), Round(e.Y), Round(e.X), Round(e.Y));
  }
}

std::vector<IntRect> BoundingRects(const ElementList& elements, const BoardRecord& board) {
  std::vector<IntRect> boxes;
  boxes.reserve(elements.size());
  for (const Element& e : elements) boxes.push_back(BoundingRect(e, board));
  return boxes;
}

IntRect BoardRect(const BoardRecord& board) {
  // A damaged record may hold INT32_MIN, whose negation does not fit.
  const auto lower = static_cast<std::int32_t>(std::clamp<std::int64_t>(
      -static_cast<std::int64_t>(board.BoardHeight), INT32_MIN, INT32_MAX));
  return IntRect::Normalised(0, 0, board.BoardWidth, lower);
}

IntRect PlaneRect(const BoardRecord& board) {
  const IntRect r = BoardRect(board);
  const std::int32_t e = board.PlaneEdgeClearance;
  // A remainder of exactly zero counts as nothing left: a width of 100 with an edge clearance of
  // 50 gives the empty box.
  if (std::int64_t{r.right} - r.left <= 2 * e || std::int64_t{r.upper} - r.lower <= 2 * e)
    return IntRect::Empty();
  return {r.left + e, r.lower + e, r.right - e, r.upper - e, false};
}

double BoardReach(const IntRect& from, const BoardRecord& board) {
  const IntRect b = BoardRect(board);
  // On each axis the larger of the two possible spreads is taken. For a board from 0 to 100 and a
  // box from 20 to 30 these are 80 and 30, so dx is 80. Subtracting in double avoids 32-bit
  // overflow.
  const double dx =
      std::max(static_cast<double>(b.right) - from.left, static_cast<double>(from.right) - b.left);
  const double dy = std::max(static_cast<double>(b.upper) - from.lower,
                             static_cast<double>(from.upper) - b.lower);
  return std::ceil(std::hypot(dx, dy) + kReachMargin);
}

std::int32_t PlaneClearance(const Element& e, const BoardRecord& board) {
  const std::int32_t c = e.Clearance;
  // The farthest corner is at least half the diagonal from every point: a
  // clearance up to that is never cut, and the element's box is not needed.
  const IntRect b = BoardRect(board);
  // On a board of 3000 by 4000 this is 2500, so clearances up to 2600 return at once.
  const double halfDiagonal = 0.5 * std::hypot(static_cast<double>(b.right) - b.left,
                                               static_cast<double>(b.upper) - b.lower);
  if (c <= halfDiagonal + kReachMargin) return c;
  // The reach must start from the bare element, and a text takes its box from its strokes, so
  // their clearances are cleared too.
  Element bare = e;
  bare.Clearance = 0;
  for (Element& stroke : bare.Strokes) stroke.Clearance = 0;
  const double reach = BoardReach(BoundingRect(bare, BoardRecord{}), board);
  // The cast fits because reach is below c here, and c is a 32-bit value.
  return reach < c ? static_cast<std::int32_t>(reach) : c;
}

}  // namespace veltrica
