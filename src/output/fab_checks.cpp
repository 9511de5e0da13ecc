/*
 * Checks a board for faults that matter to a board maker and returns them as a list, without
 * changing the board. The outline is traced first: its segments and arcs are joined into closed
 * contours, or one loose end is reported. Only a closed outline is turned into a region against
 * which copper and holes are tested; the checks of plating and of empty layers run whatever its
 * state. Tracing works in board coordinates, and positions are moved to the lower-left origin as
 * problems are recorded.
 */
#include "output/fab_checks.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <utility>

#include "base/rounding.h"
#include "geometry/element_area.h"
#include "geometry/layer_predicates.h"
#include "output/excellon.h"
#include "output/gerber_export.h"

namespace veltrica {

namespace {

// Arcs of the outline are followed in steps of this many degrees.
constexpr double kArcStepDegrees = 5;

using Polyline = std::vector<IntPoint>;

// Rounding to whole units matters here: JoinLines matches ends by exact equality, so an arc and a
// track meet only if both round to the same point.
IntPoint On(const Element& circle, double middle, double degrees) {
  const double a = degrees * std::numbers::pi / 180;
  return RoundPoint(MakePoint(circle.X + middle * std::cos(a), circle.Y + middle * std::sin(a)));
}

// A circle element's centre line, as the Gerber export strokes it: the whole
// ring, or the arc from the start angle counter-clockwise to the stop angle.
Polyline CircleLine(const Element& c, bool& whole) {
  // The centre line lies half the ring width inside the outer radius: radii 100 and 80 give a ring
  // of 20 and a middle of 90.
  const double ring = Round(static_cast<double>(CircleOuterRadius(c)) - CircleInnerRadius(c));
  const double middle = CircleOuterRadius(c) - Round(ring / 2.0);
  // The remainder can be negative, hence the correction below: from 270 to 90 degrees gives -180,
  // then 180. Equal angles, or angles a full turn apart, give 0 and mean the whole ring.
  std::int64_t sweep = (static_cast<std::int64_t>(CircleStopAngle(c)) - CircleStartAngle(c)) % 360;
  if (sweep < 0) sweep += 360;
  whole = sweep == 0;
  if (whole) sweep = 360;
  // Rounded up so that no step exceeds the limit: a sweep of 92 degrees takes 19 steps. The loop
  // includes both ends, so the arc finishes at its stop angle and not at the last multiple of the
  // step.
  const int steps = std::max(1, static_cast<int>(std::ceil(sweep / kArcStepDegrees)));
  Polyline line;
  for (int i = 0; i <= steps; ++i)
    line.push_back(On(c, middle, CircleStartAngle(c) + static_cast<double>(sweep) * i / steps));
  // A full turn ends on its starting point, and contours are stored without repeating it.
  if (whole) line.pop_back();
  return line;
}

// Shoelace sum over the edges, the last of which leads back to the first point. The sign depends
// on the direction of travel, so the sorting in Inside takes the absolute value. Products are
// formed in double, as they could overflow 32 bits.
double SignedArea(const Polyline& c) {
  double a = 0;
  for (std::size_t i = 0; i < c.size(); ++i) {
    const IntPoint& p = c[i];
    const IntPoint& q = c[(i + 1) % c.size()];
    a += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
  }
  return a / 2;
}

using Key = std::pair<std::int32_t, std::int32_t>;
Key KeyOf(IntPoint p) {
  return {p.x, p.y};
}

// Joins the open lines end to end into closed contours. Every end must meet
// an even number of line ends; an end that does not is reported.
void JoinLines(const std::vector<Polyline>& lines, FabOutline& out) {
  // Maps each end point to the indices of the lines that end there.
  std::map<Key, std::vector<std::size_t>> ends;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    ends[KeyOf(lines[i].front())].push_back(i);
    ends[KeyOf(lines[i].back())].push_back(i);
  }
  // Three lines meeting in one point are as open as a single loose end. The first odd point in map
  // order, lowest x and then lowest y, is reported, and contours already collected from zones and
  // full circles are dropped as well.
  for (const auto& [at, touching] : ends)
    if (touching.size() % 2 != 0) {
      out.closed = false;
      out.openEnd = {at.first, at.second};
      out.contours.clear();
      return;
    }
  // Each line is used once. Because every point has an even number of ends, a walk that enters a
  // point other than its start finds an unused line to leave by, so it can only finish back at the
  // start.
  std::vector<bool> used(lines.size(), false);
  for (std::size_t first = 0; first < lines.size(); ++first) {
    if (used[first]) continue;
    used[first] = true;
    Polyline contour = lines[first];
    const IntPoint start = contour.front();
    IntPoint current = contour.back();
    while (!(current == start)) {
      std::size_t next = lines.size();
      for (const std::size_t i : ends[KeyOf(current)])
        if (!used[i]) {
          next = i;
          break;
        }
      if (next == lines.size()) break;  // cannot happen with even ends
      used[next] = true;
      const Polyline& l = lines[next];
      // A line drawn the other way round is appended in reverse. Either way its first point is
      // skipped, as the contour already ends there.
      if (l.front() == current)
        contour.insert(contour.end(), l.begin() + 1, l.end());
      else
        contour.insert(contour.end(), l.rbegin() + 1, l.rend());
      current = contour.back();
    }
    contour.pop_back();  // the start again
    // Two lines lying on top of each other close into a contour of two points, which encloses
    // nothing and is dropped.
    if (contour.size() >= 3) out.contours.push_back(std::move(contour));
  }
}

// Board y is 0 at the top edge and -BoardHeight at the bottom: at a height of 8000, y = -3000
// becomes 5000.
IntPoint InFrame(IntPoint p, const Board& board) {
  return {p.x,
          static_cast<std::int32_t>(static_cast<std::int64_t>(board.Record.BoardHeight) + p.y)};
}

IntPoint Middle(const IntRect& r) {
  return {static_cast<std::int32_t>((static_cast<std::int64_t>(r.left) + r.right) / 2),
          static_cast<std::int32_t>((static_cast<std::int64_t>(r.lower) + r.upper) / 2)};
}

bool Overlap(const IntRect& a, const IntRect& b) {
  // Touching counts as overlap. It has to, because the box of a horizontal or vertical edge has no
  // height or no width.
  return a.left <= b.right && b.left <= a.right && a.lower <= b.upper && b.lower <= a.upper;
}

// The board as the outline encloses it: the contours not inside a larger one.
class Inside {
 public:
  // Sorting by size puts an enclosing contour into the region before those within it, so testing
  // one point against the region is enough to recognise an inner contour. Inner contours add
  // neither area nor edges: what lies over a cutout still counts as inside the board.
  explicit Inside(std::vector<Polyline> contours) {
    std::sort(contours.begin(), contours.end(), [](const Polyline& a, const Polyline& b) {
      return std::abs(SignedArea(a)) > std::abs(SignedArea(b));
    });
    for (const Polyline& c : contours) {
      if (!region_.IsEmpty() && region_.ContainsPoint(c.front())) continue;  // a cutout
      region_.AddPolygon(c);
      for (std::size_t i = 0; i < c.size(); ++i) {
        const IntPoint& p = c[i];
        const IntPoint& q = c[(i + 1) % c.size()];
        edges_.push_back(IntRect::Normalised(p.x, p.y, q.x, q.y));
      }
    }
  }

  // Whether some of the area lies outside. An area far from every edge is
  // wholly in or out, which one point tells; the others are clipped.
  bool Leaves(const Area& area) const {
    const IntRect box = area.BoundingBox();
    if (box.empty) return false;
    const bool nearEdge = std::any_of(edges_.begin(), edges_.end(),
                                      [&](const IntRect& e) { return Overlap(e, box); });
    // The corner need not belong to the area itself: with no edge reaching the box, the whole box
    // lies on one side of the outline.
    if (!nearEdge) return !region_.ContainsPoint({box.left, box.lower});
    // Less than a square unit is the rounding of curves, not copper.
    return area.Subtracted(region_).Value() > 1.0;
  }

 private:
  Area region_;
  // Bounding boxes of the edges of the contours in `region_`, a cheap test that spares most
  // clipping.
  std::vector<IntRect> edges_;
};

// Merges problems of one kind on one layer into a single entry. The first keeps its position and
// later ones only raise the count, so copper outside on two layers gives two entries. The count
// passed in is ignored.
void Count(std::vector<FabProblem>& problems, FabProblem p) {
  for (FabProblem& q : problems)
    if (q.kind == p.kind && q.layer == p.layer) {
      ++q.count;
      return;
    }
  p.count = 1;
  problems.push_back(p);
}

}  // namespace

FabOutline TraceFabOutline(const Board& board) {
  FabOutline out;
  std::vector<Polyline> lines;
  for (const Element& e : board.Elements) {
    if (e.Layer != layer::O || e.Cutout) continue;
    if (e.Is(ElementKind::Track)) {
      for (std::size_t i = 1; i < e.Points.size(); ++i) {
        const IntPoint a = RoundPoint(e.Points[i - 1]);
        const IntPoint b = RoundPoint(e.Points[i]);
        // Segments that shrink to a point by rounding are dropped, as they join nothing.
        if (!(a == b)) lines.push_back({a, b});
      }
      out.present = out.present || e.Points.size() >= 2;
    } else if (e.Is(ElementKind::Zone) && e.Points.size() >= 3) {
      // A zone is closed by nature, so it goes straight to the contours and takes no part in the
      // joining.
      Polyline c;
      for (const FloatPoint& p : e.Points) c.push_back(RoundPoint(p));
      out.contours.push_back(std::move(c));
      out.present = true;
    } else if (e.Is(ElementKind::Circle)) {
      bool whole = false;
      Polyline line = CircleLine(e, whole);
      if (whole)
        out.contours.push_back(std::move(line));
      else if (!(line.front() == line.back()))
        lines.push_back(std::move(line));
      out.present = true;
    }
  }
  // Has to come before JoinLines, which only ever clears the flag.
  out.closed = out.present;
  if (out.present) JoinLines(lines, out);
  return out;
}

std::vector<FabProblem> CheckForFab(const Board& board) {
  std::vector<FabProblem> problems;
  const FabOutline outline = TraceFabOutline(board);
  if (!outline.present) {
    problems.push_back({FabProblemKind::NoOutline, FabSeverity::Error, 0, 1, {}, {}});
  } else if (!outline.closed) {
    problems.push_back({FabProblemKind::OpenOutline,
                        FabSeverity::Error,
                        layer::O,
                        1,
                        InFrame(outline.openEnd, board),
                        {}});
  } else {
    const Inside inside(outline.contours);
    for (const Element& e : board.Elements) {
      // Cutout elements are skipped here just as they are in the outline trace.
      if (!layer::IsCopper(e.Layer) || e.Cutout) continue;
      const Area copper = ElementArea(e, board.Record, std::nullopt, Spokes::Excluded);
      if (inside.Leaves(copper))
        Count(problems, {FabProblemKind::CopperOutside,
                         FabSeverity::Warning,
                         e.Layer,
                         0,
                         InFrame(Middle(copper.BoundingBox()), board),
                         {}});
    }
    for (const Element& e : board.Elements) {
      if (HoleDiameter(e) == 0) continue;
      const IntPoint c = RoundPoint({e.X, e.Y});
      // A hole one unit across has a radius that may round to 0; the minimum of 1 keeps its
      // ellipse from being empty and so passing unnoticed.
      const std::int32_t r = std::max(1, Round(PadDrillRadius(e)));
      const Area hole = Area::Ellipse(IntRect::Normalised(c.x - r, c.y - r, c.x + r, c.y + r));
      if (inside.Leaves(hole))
        Count(problems,
              {FabProblemKind::HoleOutside, FabSeverity::Warning, 0, 0, InFrame(c, board), {}});
    }
  }
  // Runs even without a usable outline, since it looks at the pad alone.
  for (const Element& e : board.Elements)
    if (IsPlatedCopperPad(e) && IsDrillOnly(e) && HoleDiameter(e) > 0)
      Count(problems, {FabProblemKind::BareHole,
                       FabSeverity::Warning,
                       0,
                       0,
                       InFrame(RoundPoint({e.X, e.Y}), board),
                       {}});
  // A pad with copper round its hole but no plating is drilled as a
  // non-plated hole: on a board with copper on both sides its far side then
  // stays unconnected (the Pad tool makes such pads).
  const auto copperOn = [&](int l) {
    // A ground plane counts as copper even where the layer holds no elements.
    return LayerHoldsElements(board, l) || board.Record.GroundPlaneOn(l);
  };
  if ((copperOn(layer::C1) && copperOn(layer::C2)) || board.Record.InnerLayers) {
    // Built by hand instead of through Count, because this problem lists every pad's centre and
    // not just the first.
    FabProblem unplated{FabProblemKind::NonPlatedPads, FabSeverity::Warning, 0, 0, {}, {}};
    for (const Element& e : board.Elements) {
      // Plated pads are connected through the hole, and drill-only pads have no copper to leave
      // unconnected.
      if (HoleDiameter(e) == 0 || e.Plated || IsDrillOnly(e)) continue;
      unplated.places.push_back(InFrame(RoundPoint({e.X, e.Y}), board));
    }
    if (!unplated.places.empty()) {
      unplated.count = unplated.places.size();
      unplated.at = unplated.places.front();
      problems.push_back(std::move(unplated));
    }
  }
  // A multilayer board declares all four copper layers.
  if (board.Record.InnerLayers)
    for (const int l : {layer::C1, layer::I1, layer::I2, layer::C2})
      if (!LayerHoldsElements(board, l) && !board.Record.GroundPlaneOn(l))
        problems.push_back({FabProblemKind::EmptyCopperLayer, FabSeverity::Warning, l, 1, {}, {}});
  // Errors come first without sorting: only the outline test creates them, and it runs before the
  // others.
  return problems;
}

// False for an empty list and for one that holds only warnings.
bool HasFabErrors(const std::vector<FabProblem>& problems) {
  return std::any_of(problems.begin(), problems.end(),
                     [](const FabProblem& p) { return p.severity == FabSeverity::Error; });
}

}  // namespace veltrica
