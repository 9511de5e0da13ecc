#include "geometry/nearest_neighbour_order.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace veltrica {

namespace {

constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();

// A k-d tree laid out in one array: the node of the range [lo, hi) is its
// middle slot, its children the halves on either side. Each node keeps the
// box of its range and the lowest index still unvisited in it, so a search
// skips what is visited and what cannot hold a nearer (or equally near and
// lower) point. Unlike a fixed grid it adapts to clustered or linear sets.
// A node holds its point too, so a search touches one place per node.
class VisitTree {
 public:
  explicit VisitTree(std::span<const FloatPoint> points)
      : nodes_(points.size()), slotOf_(points.size()) {
    std::vector<std::uint32_t> slots(points.size());
    for (std::size_t i = 0; i < slots.size(); ++i) slots[i] = static_cast<std::uint32_t>(i);
    Build(points, slots, 0, slots.size());
    for (std::size_t s = 0; s < slots.size(); ++s) slotOf_[slots[s]] = s;
  }

  // The nearest unvisited point to (px, py); the lowest index of equals.
  std::size_t Nearest(double px, double py, std::size_t& examined) const {
    Search search{px, py, std::numeric_limits<double>::infinity(), kNone, examined};
    if (!nodes_.empty()) Visit(0, nodes_.size(), Distance(Root(), px, py), search);
    // A point at no finite place is never nearer than another: when only such
    // points are left, the lowest index comes next.
    if (search.best == kNone && !nodes_.empty()) return Root().lowest;
    return search.best;
  }

  void MarkVisited(std::size_t i) { Remove(0, nodes_.size(), slotOf_[i]); }

 private:
  struct Node {
    float x0, y0, x1, y1;  // box of the range
    float x, y;            // the node's point
    std::uint32_t index;
    std::uint32_t lowest;  // lowest unvisited index under the node
    bool visited = false;
  };

  struct Search {
    double px, py;
    double bestDistance;
    std::uint32_t best;
    std::size_t& examined;
  };

  static std::size_t Mid(std::size_t lo, std::size_t hi) { return lo + (hi - lo) / 2; }
  const Node& Root() const { return nodes_[Mid(0, nodes_.size())]; }

  void Build(std::span<const FloatPoint> points, std::vector<std::uint32_t>& slots, std::size_t lo,
             std::size_t hi) {
    if (lo >= hi) return;
    const std::size_t mid = Mid(lo, hi);
    Node n{};
    n.x0 = n.x1 = points[slots[lo]].x;
    n.y0 = n.y1 = points[slots[lo]].y;
    for (std::size_t s = lo; s < hi; ++s) {
      const FloatPoint& p = points[slots[s]];
      n.x0 = std::min(n.x0, p.x);
      n.y0 = std::min(n.y0, p.y);
      n.x1 = std::max(n.x1, p.x);
      n.y1 = std::max(n.y1, p.y);
    }
    // Split across the wider side of the box.
    const bool alongX = n.x1 - n.x0 >= n.y1 - n.y0;
    const auto begin = slots.begin();
    std::nth_element(
        begin + static_cast<std::ptrdiff_t>(lo), begin + static_cast<std::ptrdiff_t>(mid),
        begin + static_cast<std::ptrdiff_t>(hi), [&](std::uint32_t a, std::uint32_t c) {
          return alongX ? points[a].x < points[c].x : points[a].y < points[c].y;
        });
    Build(points, slots, lo, mid);
    Build(points, slots, mid + 1, hi);
    n.index = slots[mid];
    n.x = points[n.index].x;
    n.y = points[n.index].y;
    n.lowest = std::min({n.index, Lowest(lo, mid), Lowest(mid + 1, hi)});
    nodes_[mid] = n;
  }

  std::uint32_t Lowest(std::size_t lo, std::size_t hi) const {
    return lo >= hi ? kNone : nodes_[Mid(lo, hi)].lowest;
  }

  static double Distance(const Node& n, double px, double py) {
    const double dx = std::max({0.0, n.x0 - px, px - n.x1});
    const double dy = std::max({0.0, n.y0 - py, py - n.y1});
    return dx * dx + dy * dy;
  }

  // `bound`: the squared distance from the point to the node's box.
  void Visit(std::size_t lo, std::size_t hi, double bound, Search& s) const {
    const Node& n = nodes_[Mid(lo, hi)];
    if (n.lowest == kNone) return;
    ++s.examined;
    if (bound > s.bestDistance || (bound == s.bestDistance && n.lowest > s.best)) return;
    if (!n.visited) {
      const double dx = n.x - s.px;
      const double dy = n.y - s.py;
      const double d = dx * dx + dy * dy;
      if (d < s.bestDistance || (d == s.bestDistance && n.index < s.best)) {
        s.bestDistance = d;
        s.best = n.index;
      }
    }
    // The nearer half first, so the other is usually skipped.
    const std::size_t mid = Mid(lo, hi);
    const bool hasLeft = mid > lo, hasRight = hi > mid + 1;
    const double left = hasLeft ? Distance(nodes_[Mid(lo, mid)], s.px, s.py) : 0;
    const double right = hasRight ? Distance(nodes_[Mid(mid + 1, hi)], s.px, s.py) : 0;
    if (left <= right) {
      if (hasLeft) Visit(lo, mid, left, s);
      if (hasRight) Visit(mid + 1, hi, right, s);
    } else {
      if (hasRight) Visit(mid + 1, hi, right, s);
      if (hasLeft) Visit(lo, mid, left, s);
    }
  }

  void Remove(std::size_t lo, std::size_t hi, std::size_t slot) {
    const std::size_t mid = Mid(lo, hi);
    Node& n = nodes_[mid];
    if (slot < mid)
      Remove(lo, mid, slot);
    else if (slot > mid)
      Remove(mid + 1, hi, slot);
    else
      n.visited = true;
    n.lowest = std::min({n.visited ? kNone : n.index, Lowest(lo, mid), Lowest(mid + 1, hi)});
  }

  std::vector<Node> nodes_;          // in slot order
  std::vector<std::size_t> slotOf_;  // the slot of each point
};

}  // namespace

std::vector<std::size_t> NearestNeighbourOrder(std::span<const FloatPoint> points, FloatPoint start,
                                               std::size_t* examined) {
  std::vector<std::size_t> order;
  std::size_t count = 0;
  VisitTree tree(points);
  order.reserve(points.size());
  double px = start.x, py = start.y;
  while (order.size() < points.size()) {
    const std::size_t best = tree.Nearest(px, py, count);
    tree.MarkVisited(best);
    order.push_back(best);
    px = points[best].x;
    py = points[best].y;
  }
  if (examined) *examined = count;
  return order;
}

}  // namespace veltrica
