/*
 * Finds a path between two connected pads on one copper layer and turns it into a track. The board
 * is divided into square cells; those met by other copper are blocked, the others receive growing
 * costs in square rings around the start, and the path is read back from the target along falling
 * costs. The searched window starts near the pads and widens on failure. The grid works with
 * simplified copper, so the resulting polyline is measured against exact shapes and shifted where
 * too close. Routing alters the board only after acceptance; a routed track can also be turned
 * back into its connection.
 */
#include "check/autorouter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <queue>
#include <utility>
#include <vector>

#include "base/rounding.h"
#include "check/connections.h"
#include "check/net_tracer.h"
#include "geometry/area.h"
#include "geometry/bounding_rect.h"
#include "geometry/copper_shape.h"
#include "geometry/element_area.h"
#include "geometry/layer_predicates.h"
#include "geometry/pad_geometry.h"
#include "geometry/rect_index.h"
#include "model/element_list.h"

namespace veltrica {

namespace {

constexpr int kCells = 801;
// The order of these cell values matters. Zero and above is the cost of a reached cell, anything
// above kBlocked is settled as free or reached, and anything below kBlocked still has to be tested
// at a finer block size.
constexpr int kUnclassified = -3;
constexpr int kCoarseBlocked = -4;
constexpr int kBlocked = -2;
constexpr int kFree = -1;
constexpr int kMaxSweeps = 80;
constexpr int kWindowStep = 10;
// Coarse to fine. The list must end with 1, because that pass alone turns a coarse block into a
// final verdict for each cell.
constexpr std::array<int, 4> kBlockSizes{10, 5, 2, 1};

struct Cell {
  int x = 0;
  int y = 0;
};

// Neighbour steps in the order the path walk examines them, with their
// direction codes (0 up, 1 up-right, ... 7 up-left; rows count downward).
struct Step {
  int dx;
  int dy;
  int direction;
};
constexpr std::array<Step, 8> kWalkOrder{
    {{-1, 0, 6}, {-1, -1, 7}, {0, -1, 0}, {1, -1, 1}, {1, 0, 2}, {1, 1, 3}, {0, 1, 4}, {-1, 1, 5}}};

// Expects neighbouring cells. Any other pair yields 0, which cannot be told from a real step up.
int DirectionOf(Cell from, Cell to) {
  for (const Step& s : kWalkOrder)
    if (to.x - from.x == s.dx && to.y - from.y == s.dy) return s.direction;
  return 0;
}

// A diagonal code passes two of these four tests: 1 is both rightward and upward, so BuildTrack
// then limits x and y.
bool Rightward(int d) {
  return d >= 1 && d <= 3;
}
bool Leftward(int d) {
  return d >= 5 && d <= 7;
}
bool Upward(int d) {
  return d == 7 || d == 0 || d == 1;
}
bool Downward(int d) {
  return d >= 3 && d <= 5;
}

// Round and oblong pads take part as the octagons of the same size (which
// hold them), whose regions have few vertices: the outline is built anew for
// the octagon, turned as the pad.
Element AsRouted(const Element& e) {
  if (!e.Is(ElementKind::Pad)) return e;
  Element copy = e;
  if (PadShape(e) == pad_shape::Round) RebuildPadOutline(copy, pad_shape::Octagon);
  if (PadShape(e) == pad_shape::RoundedH) RebuildPadOutline(copy, pad_shape::OctagonH);
  if (PadShape(e) == pad_shape::RoundedV) RebuildPadOutline(copy, pad_shape::OctagonV);
  return copy;
}

// The copper a route must keep its clearance from, exactly: every foreign
// element of the layer as the Gerber files draw it, and the holes of pads
// of other layers, which go through the board.
class ForeignCopper {
 public:
  void Add(CopperShape s) {
    if (s.IsEmpty()) return;
    boxes_.push_back(s.Bounds().Enclosing());
    shapes_.push_back(std::move(s));
  }
  // Call once after the last Add; Gap searches this index, and shapes added later would be
  // overlooked.
  void Index() { index_ = RectIndex(boxes_); }
  // The smallest gap between the copper and the foreign copper near it.
  double Gap(const CopperShape& copper, double reach) {
    // Stays infinite when nothing lies within reach. A finite result may exceed reach, so the
    // value is meant for comparison with a clearance no larger than reach.
    double gap = std::numeric_limits<double>::infinity();
    for (const std::size_t k : index_.Query(
             copper.Bounds().Enclosing().Grown(static_cast<std::int64_t>(std::ceil(reach)) + 1)))
      gap = std::min(gap, CopperDistance(copper, shapes_[k]).distance);
    return gap;
  }

 private:
  std::vector<CopperShape> shapes_;
  std::vector<IntRect> boxes_;
  RectIndex index_;
};

bool IsBlocked(int v) {
  return v == kBlocked || v == kCoarseBlocked;
}

// The obstacles of the routing layer, each with its own area so that a test
// looks only at what lies near.
class Obstacles {
 public:
  void Add(Area a) {
    if (a.IsEmpty()) return;
    boxes_.push_back(a.BoundingBox());
    areas_.push_back(std::move(a));
  }
  // Removes the copper of the two nets from every obstacle.
  void Subtract(const std::vector<Area>& own) {
    // This also builds the index MeetsRect uses, so it has to run after the last Add, even when
    // there is no own copper to remove.
    std::vector<IntRect> boxes;
    for (const Area& a : own) boxes.push_back(a.BoundingBox());
    RectIndex index(boxes);
    for (std::size_t k = 0; k < areas_.size(); ++k) {
      bool changed = false;
      for (const std::size_t j : index.Query(boxes_[k].Grown(1))) {
        areas_[k] = areas_[k].Subtracted(own[j]);
        changed = true;
      }
      // Copper cut away may shrink the area or leave none, so its box is renewed before the final
      // index is built from it.
      if (changed) boxes_[k] = areas_[k].IsEmpty() ? IntRect::Empty() : areas_[k].BoundingBox();
    }
    index_ = RectIndex(boxes_);
  }
  // Whether the closed rectangle meets an obstacle.
  bool MeetsRect(const IntRect& r) {
    // Widened by one unit so that obstacles merely touching the rectangle are candidates too; the
    // exact area test then decides.
    for (const std::size_t k : index_.Query(r.Grown(1)))
      if (areas_[k].TouchesRect(r)) return true;
    return false;
  }

 private:
  std::vector<Area> areas_;
  std::vector<IntRect> boxes_;
  RectIndex index_;
};

// Meant for a single Route call: the obstacles and foreign copper pile up and are not cleared in
// between. The board and the observer are held by reference and must outlive the router.
class Router {
 public:
  Router(const Board& board, int l, const AutorouteSettings& settings,
         const RouteWindowObserver& observer)
      : board_(board),
        layer_(l),
        settings_(settings),
        observer_(observer),
        pitch_(RoutingPitch(settings.width, settings.clearance)) {}

  RouteOutcome Route(std::size_t a, std::size_t b, std::vector<FloatPoint>& track) {
    // The last column and row are inclusive. A board 16000 units wide with a pitch of 60 gives
    // 266.67, rounded to 267, so the last column is 266.
    lastColumn_ = Round(static_cast<double>(board_.Record.BoardWidth) / pitch_) - 1;
    lastRow_ = Round(static_cast<double>(board_.Record.BoardHeight) / pitch_) - 1;
    if (lastColumn_ >= kCells || lastRow_ >= kCells) return RouteOutcome::TooLarge;
    pA_ = RoundPoint(ConnectionAnchor(board_.Elements[a]));
    pB_ = RoundPoint(ConnectionAnchor(board_.Elements[b]));
    start_ = CellOf(pA_);
    target_ = CellOf(pB_);
    // Checked before the grid is touched, because At does no range check of its own.
    if (!Inside(start_) || !Inside(target_)) return RouteOutcome::NotFound;
    BuildObstacles(a, b);
    grid_.assign(static_cast<std::size_t>(kCells) * kCells, kUnclassified);
    ringPos_.assign(grid_.size(), -1);
    if (!Search()) return RouteOutcome::NotFound;
    track = BuildTrack(Walk());
    return Nudge(track) ? RouteOutcome::Routed : RouteOutcome::NotFound;
  }

 private:
  int& At(Cell c) { return grid_[static_cast<std::size_t>(c.x) * kCells + c.y]; }
  // Outside the grid reads as unclassified: negative, so no cost is taken from there, and not
  // blocked, so it does not forbid a diagonal step.
  int ValueAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= kCells || y >= kCells) return kUnclassified;
    return grid_[static_cast<std::size_t>(x) * kCells + y];
  }
  bool Inside(Cell c) const {
    return c.x >= 0 && c.y >= 0 && c.x <= lastColumn_ && c.y <= lastRow_;
  }
  // World y runs upward and rows downward, hence the negation. With pitch 40 the point (100, -100)
  // gives (100 - 20) / 40 = column 2 and -((-100 + 20) / 40) = row 2; Centre maps that cell back
  // to (100, -100).
  Cell CellOf(IntPoint p) const {
    const std::int32_t half = pitch_ / 2;
    return {Round(static_cast<double>(p.x - half) / pitch_),
            -Round(static_cast<double>(p.y + half) / pitch_)};
  }
  FloatPoint Centre(Cell c) const {
    return {static_cast<float>(c.x * pitch_ + pitch_ / 2),
            static_cast<float>(-(c.y * pitch_ + pitch_ / 2))};
  }

  // Sorts copper into two views: areas that block grid cells, and exact shapes for the final
  // clearance test. Whatever the tracer reaches from either pad counts as own copper; it is cut
  // out of the obstacles so that the route may run over it.
  void BuildObstacles(std::size_t a, std::size_t b) {
    const ElementList& elements = board_.Elements;
    std::vector<bool> own(elements.size(), false);
    {
      NetTracer tracer(board_);
      for (const std::size_t i : tracer.TraceFrom(a)) own[i] = true;
      for (const std::size_t i : tracer.TraceFrom(b)) own[i] = true;
    }
    std::vector<Area> ownCopper;
    for (std::size_t i = 0; i < elements.size(); ++i) {
      const Element& e = elements[i];
      if (OnLayer(e, layer_)) {
        if (e.Cutout) continue;
        Area copper = ElementArea(AsRouted(e), board_.Record, std::nullopt, Spokes::Excluded);
        if (own[i]) {
          ownCopper.push_back(std::move(copper));
        } else {
          obstacles_.Add(std::move(copper));
          foreign_.Add(ElementCopper(e));
        }
      } else if (e.Is(ElementKind::Pad) && PadDrillRadius(e) > 0 && i != a && i != b) {
        // The drill hole goes through every layer.
        const double r = PadDrillRadius(e);
        // The grid sees the hole as its enclosing square. Holes of own pads block cells too,
        // unless own copper on this layer covers them, but just foreign ones enter the exact
        // clearance test below.
        obstacles_.Add(Area::Rectangle(
            IntRect::Normalised(Round(e.X - r), Round(e.Y - r), Round(e.X + r), Round(e.Y + r))));
        if (!own[i]) {
          CopperShape hole;
          // A stroke of no length with radius r is the round hole itself.
          hole.AddStroke({e.X, e.Y}, {e.X, e.Y}, r);
          foreign_.Add(std::move(hole));
        }
      }
    }
    obstacles_.Subtract(ownCopper);
    foreign_.Index();
  }

  // The largest window worth searching: the box around all elements plus ten cells for a detour on
  // each side, cut to the board. The upper edge becomes the top row because rows count downward.
  CellWindow OuterLimit() const {
    IntRect all = IntRect::Empty();
    for (const Element& e : board_.Elements) all = all.United(BoundingRect(e, board_.Record));
    CellWindow w{Round(static_cast<double>(all.left) / pitch_),
                 Round(-static_cast<double>(all.upper) / pitch_),
                 Round(static_cast<double>(all.right) / pitch_),
                 Round(-static_cast<double>(all.lower) / pitch_)};
    return Clipped(
        {w.left - kWindowStep, w.top - kWindowStep, w.right + kWindowStep, w.bottom + kWindowStep},
        {0, 0, lastColumn_, lastRow_});
  }

  static CellWindow Clipped(const CellWindow& w, const CellWindow& limit) {
    return {std::max(w.left, limit.left), std::max(w.top, limit.top),
            std::min(w.right, limit.right), std::min(w.bottom, limit.bottom)};
  }

  bool Search() {
    const CellWindow limit = OuterLimit();
    // Rounds outward to tens with at least one cell of room: for pads at columns 23 and 41 the
    // window runs from 10 to 50.
    auto down = [](int v) { return v / kWindowStep * kWindowStep - kWindowStep; };
    auto up = [](int v) { return v / kWindowStep * kWindowStep + kWindowStep; };
    CellWindow window{down(std::min(start_.x, target_.x)), down(std::min(start_.y, target_.y)),
                      up(std::max(start_.x, target_.x)), up(std::max(start_.y, target_.y))};
    for (;;) {
      // Each round grows by ten cells a side and is cut to the limit, so the window ends up equal
      // to the limit and the loop stops. The grid is kept between rounds: costs already stored
      // remain valid starting points.
      window = Clipped(window, limit);
      if (observer_) observer_(window, pitch_);
      if (SearchIn(window)) return true;
      if (window == limit) return false;
      window = {window.left - kWindowStep, window.top - kWindowStep, window.right + kWindowStep,
                window.bottom + kWindowStep};
    }
  }

  // Tests large blocks first, so that open regions cost few obstacle queries. A free block settles
  // its cells at once; a blocked one is split at the next size, and only size 1 gives the final
  // kBlocked.
  void Classify(const CellWindow& w) {
    for (const int size : kBlockSizes) {
      for (int bx = w.left / size * size; bx <= w.right; bx += size) {
        for (int by = w.top / size * size; by <= w.bottom; by += size) {
          const int x0 = std::max(bx, w.left);
          const int y0 = std::max(by, w.top);
          const int x1 = std::min(bx + size - 1, w.right);
          const int y1 = std::min(by + size - 1, w.bottom);
          // Looks at the first cell alone. As 2 does not divide 5, a pair such as cells 4 and 5
          // may straddle a free and a blocked block; cell 5 is then skipped here and settled in
          // the size 1 pass.
          if (At({x0, y0}) > kBlocked) continue;
          const IntRect square{bx * pitch_, -(by + size) * pitch_, (bx + size) * pitch_,
                               -by * pitch_, false};
          const bool blocked = obstacles_.MeetsRect(square);
          const int value = !blocked ? kFree : size > 1 ? kCoarseBlocked : kBlocked;
          for (int x = x0; x <= x1; ++x)
            for (int y = y0; y <= y1; ++y)
              if (At({x, y}) < kBlocked) At({x, y}) = value;
        }
      }
    }
  }

  // Whether the step from c by (dx, dy) may be taken: a diagonal step never
  // passes between two blocked cells.
  bool Passable(Cell c, int dx, int dy) const {
    // One blocked side cell is tolerated; only both together close the diagonal. Corners cut too
    // closely this way are caught later by the exact clearance test.
    if (dx == 0 || dy == 0) return true;
    return !(IsBlocked(ValueAt(c.x + dx, c.y)) && IsBlocked(ValueAt(c.x, c.y + dy)));
  }

  // The least cost of entering c from a reached neighbour, or -1.
  int Cost(Cell c) const {
    int best = -1;
    for (const Step& s : kWalkOrder) {
      const int v = ValueAt(c.x + s.dx, c.y + s.dy);
      if (v < 0 || !Passable(c, s.dx, s.dy)) continue;
      // A diagonal costs as much as two straight steps, so a neighbour at 4 reached diagonally and
      // one at 5 reached straight both give 6.
      const int cost = v + (s.dx == 0 || s.dy == 0 ? 1 : 2);
      if (best < 0 || cost < best) best = cost;
    }
    return best;
  }

  // Leaves out the outermost cells of the board. Since costs are stored through rings alone, a
  // target in an edge row or column is not reached unless it is the start cell.
  bool Usable(Cell c) const { return c.x > 0 && c.x < lastColumn_ && c.y > 0 && c.y < lastRow_; }

  // The ring of Chebyshev distance f around the start within the window, in
  // ring order: top row, right column, bottom row, left column.
  void Ring(int f, const CellWindow& w) {
    ring_.clear();
    const int sx = start_.x;
    const int sy = start_.y;
    auto add = [&](int x, int y) {
      const Cell c{x, y};
      if (x >= w.left && x <= w.right && y >= w.top && y <= w.bottom && Usable(c))
        ring_.push_back(c);
    };
    // Each side omits the corner the side before has added, so no cell appears twice: for f = 1
    // the sides contribute 3, 2, 2 and 1 cells.
    for (int x = sx - f; x <= sx + f; ++x) add(x, sy - f);
    for (int y = sy - f + 1; y <= sy + f; ++y) add(sx + f, y);
    for (int x = sx + f - 1; x >= sx - f; --x) add(x, sy + f);
    for (int y = sy + f - 1; y >= sy - f + 1; --y) add(sx - f, y);
  }

  // Fills the free cells of one ring cheapest first, the first in ring order
  // on ties: a queue keyed by (cost, ring position) instead of rescanning the
  // ring after every stored cell.
  bool FillRing() {
    using Entry = std::pair<int, int>;
    // std::greater puts the smallest pair on top: lowest cost first, then lowest ring position,
    // the same choice RescanRing makes.
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
    for (std::size_t i = 0; i < ring_.size(); ++i) {
      const Cell c = ring_[i];
      ringPos_[static_cast<std::size_t>(c.x) * kCells + c.y] = static_cast<int>(i);
      if (At(c) != kFree) continue;
      const int cost = Cost(c);
      if (cost >= 0) queue.emplace(cost, static_cast<int>(i));
    }
    bool stored = false;
    while (!queue.empty()) {
      const auto [cost, i] = queue.top();
      queue.pop();
      const Cell c = ring_[static_cast<std::size_t>(i)];
      // A cell can be queued several times as its neighbours are reached. The cheapest entry comes
      // out first and settles it; the remaining ones are stale.
      if (At(c) != kFree) continue;
      At(c) = cost;
      stored = true;
      for (const Step& s : kWalkOrder) {
        const Cell n{c.x + s.dx, c.y + s.dy};
        if (ValueAt(n.x, n.y) != kFree) continue;
        const int pos = ringPos_[static_cast<std::size_t>(n.x) * kCells + n.y];
        // Neighbours in other rings are left to their own turn or to the next sweep.
        if (pos < 0) continue;
        const int newCost = Cost(n);
        if (newCost >= 0) queue.emplace(newCost, pos);
      }
    }
    // Clears just the entries used, which is far cheaper than resetting the whole grid and keeps
    // the next ring from seeing old positions.
    for (const Cell c : ring_) ringPos_[static_cast<std::size_t>(c.x) * kCells + c.y] = -1;
    return stored;
  }

  // The plain fill: rescan the ring for its cheapest free cell after every
  // stored cell, at most as often as the ring has cells.
  bool RescanRing() {
    bool stored = false;
    for (std::size_t n = 0; n < ring_.size(); ++n) {
      int best = -1;
      std::size_t at = 0;
      for (std::size_t i = 0; i < ring_.size(); ++i) {
        if (At(ring_[i]) != kFree) continue;
        const int cost = Cost(ring_[i]);
        if (cost >= 0 && (best < 0 || cost < best)) {
          best = cost;
          at = i;
        }
      }
      // No free cell of the ring has a reached neighbour, so further rescans would find nothing
      // either.
      if (best < 0) break;
      At(ring_[at]) = best;
      stored = true;
    }
    return stored;
  }

  bool SearchIn(const CellWindow& w) {
    Classify(w);
    // Both ends are opened regardless of their classification, as copper close to a pad may have
    // blocked its cell. If both pads share a cell it keeps cost 0.
    At(start_) = 0;
    if (At(target_) < 0) At(target_) = kFree;
    const int sx = start_.x;
    const int sy = start_.y;
    const int r = std::max({lastColumn_ - sx, sx, lastRow_ - sy, sy});
    // Rings beyond this reach lie wholly outside the window.
    const int reach = std::max({sx - w.left, w.right - sx, sy - w.top, w.bottom - sy});
    // One sweep moves outward only, so a path that has to turn back towards the start needs
    // another sweep for each such return. Stored costs are not lowered later.
    for (int sweep = 0; sweep < kMaxSweeps; ++sweep) {
      bool stored = false;
      for (int f = 1; f <= std::min(r, reach); ++f) {
        Ring(f, w);
        // The fill stands before the || so that it runs for every ring, even when an earlier one
        // has already stored something.
        stored = (settings_.rescanRings ? RescanRing() : FillRing()) || stored;
        if (At(target_) >= 0) return true;
      }
      if (!stored) return false;
    }
    return false;
  }

  // From the target back to the start, always to the cheapest neighbour.
  std::vector<Cell> Walk() {
    // The start is the one cell with cost 0, since each step adds at least 1. Every reached cell
    // got its cost from a cheaper neighbour, so the costs fall at each step; the guard merely
    // bounds the loop. On ties the first step in kWalkOrder wins.
    std::vector<Cell> path{target_};
    Cell c = target_;
    for (std::size_t guard = 0; At(c) != 0 && guard < grid_.size(); ++guard) {
      std::optional<Cell> best;
      int bestValue = 0;
      for (const Step& s : kWalkOrder) {
        const int v = ValueAt(c.x + s.dx, c.y + s.dy);
        if (v < 0 || !Passable(c, s.dx, s.dy)) continue;
        if (!best || v < bestValue) {
          best = Cell{c.x + s.dx, c.y + s.dy};
          bestValue = v;
        }
      }
      if (!best) break;
      c = *best;
      path.push_back(c);
    }
    return path;
  }

  // Runs from pad b to pad a and keeps one vertex per change of direction. Directions 2, 2, 3, 3
  // give pB, the centres of path cells 0, 2 and 4, and pA.
  std::vector<FloatPoint> BuildTrack(const std::vector<Cell>& path) const {
    const FloatPoint pA{static_cast<float>(pA_.x), static_cast<float>(pA_.y)};
    const FloatPoint pB{static_cast<float>(pB_.x), static_cast<float>(pB_.y)};
    std::vector<FloatPoint> points{pB};
    const std::size_t steps = path.size() - 1;
    if (steps > 0) {
      int previous = -1;
      for (std::size_t i = 0; i < steps; ++i) {
        const int d = DirectionOf(path[i], path[i + 1]);
        if (i > 0 && d == previous) continue;
        FloatPoint c = Centre(path[i]);
        // The pad's anchor is rarely the centre of its cell. Moving the first vertex level with
        // the anchor avoids a short step backwards: heading right from x = 110 in a cell centred
        // at 100, it goes to 110. The last vertex is held back from overshooting pA likewise.
        if (i == 0) {
          if (Rightward(d)) c.x = std::max(c.x, pB.x);
          if (Leftward(d)) c.x = std::min(c.x, pB.x);
          if (Upward(d)) c.y = std::max(c.y, pB.y);
          if (Downward(d)) c.y = std::min(c.y, pB.y);
        }
        points.push_back(c);
        previous = d;
      }
      const int last = DirectionOf(path[steps - 1], path[steps]);
      FloatPoint c = Centre(path[steps]);
      if (Rightward(last)) c.x = std::min(c.x, pA.x);
      if (Leftward(last)) c.x = std::max(c.x, pA.x);
      if (Upward(last)) c.y = std::min(c.y, pA.y);
      if (Downward(last)) c.y = std::max(c.y, pA.y);
      points.push_back(c);
    }
    points.push_back(pA);
    return points;
  }

  // Whether the segment's copper keeps the clearance from all foreign
  // copper, measured exactly: a route is accepted only when every segment is.
  bool SegmentClear(const std::vector<FloatPoint>& p, std::size_t i) {
    CopperShape copper;
    // The stroke takes a radius, hence half the width. Needs a vertex i + 1.
    copper.AddStroke({p[i].x, p[i].y}, {p[i + 1].x, p[i + 1].y}, settings_.width / 2.0);
    return foreign_.Gap(copper, settings_.clearance) >= settings_.clearance - kCopperTouch;
  }

  enum class Relation { Vertical, Horizontal, Rising, Falling };

  // Assumes horizontal, vertical or 45 degree segments; any other slope is treated as a diagonal.
  // Coinciding points count as vertical.
  static Relation RelationOf(FloatPoint q, FloatPoint r) {
    if (q.x == r.x) return Relation::Vertical;
    if (q.y == r.y) return Relation::Horizontal;
    if ((q.x < r.x && q.y < r.y) || (q.x > r.x && q.y > r.y)) return Relation::Rising;
    return Relation::Falling;
  }

  // Moves segment i (vertices i and i + 1) sideways by d, keeping its
  // neighbours' directions.
  static void MoveSegment(std::vector<FloatPoint>& p, std::size_t i, float d) {
    FloatPoint& p1 = p[i];
    FloatPoint& p2 = p[i + 1];
    // The directions are taken before any vertex moves, and need a neighbour on both sides: i at
    // least 1 and i + 2 a valid vertex.
    const Relation s = RelationOf(p1, p2);
    const Relation r0 = RelationOf(p[i - 1], p1);
    const Relation r3 = RelationOf(p2, p[i + 2]);
    // Slides an end along its diagonal neighbour. Moving a horizontal segment up by 10 shifts an
    // end on a rising neighbour 10 to the right, from (0, 0) to (10, 10), which keeps it on the
    // same line.
    auto along = [d](Relation r) {
      return r == Relation::Rising ? d : r == Relation::Falling ? -d : 0.0f;
    };
    switch (s) {
      case Relation::Horizontal:
        p1.y += d;
        p2.y += d;
        p1.x += along(r0);
        p2.x += along(r3);
        break;
      case Relation::Vertical:
        p1.x += d;
        p2.x += d;
        p1.y += along(r0);
        p2.y += along(r3);
        break;
      case Relation::Rising:
      case Relation::Falling: {
        // Raising a rising line by d equals moving it left by d, and a falling one right by d. An
        // end with a diagonal neighbour stays in place.
        const float dx = s == Relation::Rising ? -d : d;
        if (r0 == Relation::Horizontal) p1.x += dx;
        if (r0 == Relation::Vertical) p1.y += d;
        if (r3 == Relation::Horizontal) p2.x += dx;
        if (r3 == Relation::Vertical) p2.y += d;
        break;
      }
    }
  }

  // The shift count 1..10 that clears segment i and the one before it, or 0.
  int FirstClearShift(const std::vector<FloatPoint>& points, std::size_t i, float step) {
    // Tries the shifts on a copy, adding one step each time, so the caller's track is untouched
    // until a direction is chosen.
    std::vector<FloatPoint> p = points;
    for (int k = 1; k <= 10; ++k) {
      MoveSegment(p, i, step);
      if (SegmentClear(p, i) && SegmentClear(p, i - 1)) return k;
    }
    return 0;
  }

  // Moves segments that come too close to obstacles. Every segment is
  // tested, the ones at the pads included, and a move counts only when the
  // segment before stays clear; the whole track is tested once more at the end.
  bool Nudge(std::vector<FloatPoint>& p) {
    const std::size_t segments = p.size() - 1;
    const float step = static_cast<float>(settings_.clearance / 2);
    for (std::size_t i = 0; i < segments; ++i) {
      if (SegmentClear(p, i)) continue;
      // The first and last segments end at the pads and cannot be moved, and without a step there
      // is nothing to try.
      if (i == 0 || i + 1 == segments || step <= 0) return false;
      const int up = FirstClearShift(p, i, step);
      const int down = FirstClearShift(p, i, -step);
      if (up == 0 && down == 0) return false;
      // The negative direction wins whenever it works, even if the positive one needs fewer steps.
      // The following segment also changes by this move; it is tested in its own turn and again in
      // the closing pass.
      MoveSegment(p, i,
                  down != 0 ? -step * static_cast<float>(down) : step * static_cast<float>(up));
    }
    for (std::size_t i = 0; i < segments; ++i)
      if (!SegmentClear(p, i)) return false;
    return true;
  }

  const Board& board_;
  int layer_;
  AutorouteSettings settings_;
  const RouteWindowObserver& observer_;
  std::int32_t pitch_;
  int lastColumn_ = 0;
  int lastRow_ = 0;
  IntPoint pA_;
  IntPoint pB_;
  Cell start_;
  Cell target_;
  Obstacles obstacles_;
  ForeignCopper foreign_;
  std::vector<int> grid_;     // [column][row]
  std::vector<int> ringPos_;  // per cell: its position in the current ring, or -1
  std::vector<Cell> ring_;
};

}  // namespace

// One track width plus clearance on both sides, rounded to tens with halves to even, and at least
// 40. Width 60 with clearance 20 gives 100; width 33 with clearance 16 gives 6.5, hence 60.
std::int32_t RoutingPitch(std::int32_t width, std::int32_t clearance) {
  const std::int32_t g = Round((width + 2.0 * clearance) / 10) * 10;
  return std::max(g, 40);
}

RouteResult RouteConnection(Board& board, std::size_t a, std::size_t b, int l,
                            const AutorouteSettings& settings,
                            const RouteWindowObserver& observer) {
  ElementList& elements = board.Elements;
  if (a >= elements.size() || b >= elements.size() || a == b || !Connected(elements, a, b))
    return {RouteOutcome::NoConnection, std::nullopt};
  if (!layer::IsCopper(l)) return {RouteOutcome::NotCopperLayer, std::nullopt};
  std::vector<FloatPoint> points;
  const RouteOutcome outcome = Router(board, l, settings, observer).Route(a, b, points);
  // Every failure returns before the first change, so the board is then as it was.
  if (outcome != RouteOutcome::Routed) return {outcome, std::nullopt};
  Element track = NewTrack(settings.width, static_cast<std::uint8_t>(l));
  track.Clearance = settings.trackClearance;
  track.Points = std::move(points);
  track.Routed = 1;
  // The ends are stored as element indices; the points run the other way, beginning at b.
  track.RouteFrom = static_cast<std::int32_t>(a);
  track.RouteTo = static_cast<std::int32_t>(b);
  // Known to be connected from the check at the top, so toggling removes the connection that the
  // track replaces.
  ToggleConnection(elements, a, b);
  elements.push_back(std::move(track));
  return {RouteOutcome::Routed, elements.size() - 1};
}

RouteTally RouteEveryConnection(Board& board, int l, const AutorouteSettings& settings) {
  // The bands as they are now: routing appends tracks and never moves pads.
  std::vector<std::pair<std::size_t, std::size_t>> bands;
  const ElementList& elements = board.Elements;
  for (std::size_t a = 0; a < elements.size(); ++a) {
    if (!elements[a].IsPadOrSmd()) continue;
    for (const std::int32_t other : elements[a].Connections) {
      const auto b = static_cast<std::size_t>(other);
      // Taking only b > a collects a band once when both pads list it. The list is complete before
      // routing starts, because each success changes the connections and appends to the elements
      // being read here.
      if (other >= 0 && b > a && b < elements.size()) bands.emplace_back(a, b);
    }
  }
  RouteTally tally;
  for (const auto& [a, b] : bands) {
    if (!Connected(board.Elements, a, b)) continue;  // a band listed twice
    // Each call reads the board afresh, so tracks laid for earlier bands are taken into account by
    // the later ones.
    if (RouteConnection(board, a, b, l, settings).outcome == RouteOutcome::Routed)
      ++tally.routed;
    else
      ++tally.failed;
  }
  return tally;
}

bool ResolveAutoroute(Board& board, std::size_t track) {
  ElementList& elements = board.Elements;
  if (track >= elements.size()) return false;
  Element& t = elements[track];
  if (!t.Is(ElementKind::Track) || !t.Routed) return false;
  auto pad = [&](std::int32_t i) {
    return i >= 0 && static_cast<std::size_t>(i) < elements.size() &&
           static_cast<std::size_t>(i) != track &&
           elements[static_cast<std::size_t>(i)].IsPadOrSmd();
  };
  // Without two distinct pads there is no connection to restore: the track stays as an ordinary
  // one, and true still reports a change.
  if (!pad(t.RouteFrom) || !pad(t.RouteTo) || t.RouteFrom == t.RouteTo) {
    t.Routed = 0;
    return true;
  }
  const auto a = static_cast<std::size_t>(t.RouteFrom);
  const auto b = static_cast<std::size_t>(t.RouteTo);
  // Toggling an existing connection would remove it, hence the check. This and the copies of both
  // indices come before the removal, after which t no longer refers to this track.
  if (!Connected(elements, a, b)) ToggleConnection(elements, a, b);
  std::vector<bool> remove(elements.size(), false);
  remove[track] = true;
  RemoveElements(elements, remove);
  return true;
}

// Left/top, then right/bottom, in whole millimetres: cells 10, 20, 30 and 40 at pitch 60 read
// "6/12 18/24".
std::string RouteWindowText(const CellWindow& cells, std::int32_t pitch) {
  auto mm = [pitch](int cell) {
    return std::to_string(Round(cell * static_cast<double>(pitch) / 100));
  };
  return mm(cells.left) + "/" + mm(cells.top) + " " + mm(cells.right) + "/" + mm(cells.bottom);
}

}  // namespace veltrica
