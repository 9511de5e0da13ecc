#include "geometry/coverage_sweep.h"

#include <algorithm>
#include <cstdint>

namespace veltrica {

namespace {

struct Edge {
  double xLow = 0;   // x at yLow
  double slope = 0;  // dx / dy
  std::int32_t yLow = 0;
  std::int32_t yHigh = 0;
  int dir = 0;  // +1 running up, -1 running down

  double X(double y) const { return xLow + (y - yLow) * slope; }
};

// An edge crossing the current beam, with its x at the beam's two ends.
struct Active {
  double xa;
  double xb;
  std::uint32_t edge;
  int dir;
};

// Where an edge crosses one horizontal line.
struct Crossing {
  double x;
  std::uint32_t edge;
  int dir;
};

// Covered length of one horizontal line, given the crossings sorted by x.
double CoveredLength(const std::vector<Crossing>& line, double left, double right) {
  double length = 0;
  int winding = 0;
  double start = 0;
  for (const Crossing& c : line) {
    const int before = winding;
    winding += c.dir;
    if (before == 0 && winding != 0) {
      start = c.x;
    } else if (before != 0 && winding == 0) {
      const double a = std::max(start, left);
      const double b = std::min(c.x, right);
      if (b > a) length += b - a;
    }
  }
  return length;
}

template <typename T, typename Less>
void InsertionSort(std::vector<T>& v, Less less) {
  for (std::size_t i = 1; i < v.size(); ++i) {
    if (!less(v[i], v[i - 1])) continue;
    T moving = v[i];
    std::size_t j = i;
    for (; j > 0 && less(moving, v[j - 1]); --j) v[j] = v[j - 1];
    v[j] = moving;
  }
}

}  // namespace

// Between consecutive vertex heights the edges are straight and, once the
// heights where two of them cross (or one crosses the clip's sides) are cut
// out as well, keep their order; the covered length is then linear in y, so
// each slab contributes its length at mid-height times its height.
double CoveredArea(const std::vector<std::span<const IntPoint>>& contours, const IntRect& clip) {
  if (clip.empty || clip.left >= clip.right || clip.lower >= clip.upper) return 0;
  const double left = clip.left;
  const double right = clip.right;

  std::vector<Edge> edges;
  std::vector<std::int32_t> heights{clip.lower, clip.upper};
  for (const std::span<const IntPoint> c : contours) {
    for (std::size_t j = 0; j < c.size(); ++j) {
      const IntPoint a = c[j];
      const IntPoint b = j + 1 < c.size() ? c[j + 1] : c[0];
      if (a.y > clip.lower && a.y < clip.upper) heights.push_back(a.y);
      if (a.y == b.y) continue;
      const IntPoint lo = a.y < b.y ? a : b;
      const IntPoint hi = a.y < b.y ? b : a;
      if (hi.y <= clip.lower || lo.y >= clip.upper) continue;
      edges.push_back({static_cast<double>(lo.x),
                       (static_cast<double>(hi.x) - lo.x) / (static_cast<double>(hi.y) - lo.y),
                       lo.y, hi.y, b.y > a.y ? 1 : -1});
    }
  }
  if (edges.empty()) return 0;
  std::sort(edges.begin(), edges.end(),
            [](const Edge& p, const Edge& q) { return p.yLow < q.yLow; });
  std::sort(heights.begin(), heights.end());
  heights.erase(std::unique(heights.begin(), heights.end()), heights.end());

  auto atBottom = [](const Active& p, const Active& q) {
    return p.xa < q.xa || (p.xa == q.xa && p.xb < q.xb);
  };
  auto byX = [](const Crossing& p, const Crossing& q) { return p.x < q.x; };

  std::vector<Active> active;
  std::vector<Active> byTop;
  std::vector<double> cuts;
  std::vector<Crossing> line;
  std::size_t next = 0;
  double area = 0;
  for (std::size_t k = 0; k + 1 < heights.size(); ++k) {
    const double ya = heights[k];
    const double yb = heights[k + 1];
    std::erase_if(active, [&](const Active& a) { return edges[a.edge].yHigh <= ya; });
    for (Active& a : active) {
      a.xa = a.xb;  // the previous beam's top
      a.xb = edges[a.edge].X(yb);
    }
    // The active edges are in the order of the previous beam's top; new ones
    // are put in their place.
    for (; next < edges.size() && edges[next].yLow <= ya; ++next) {
      const Edge& e = edges[next];
      if (e.yHigh <= ya) continue;
      const Active a{e.X(ya), e.X(yb), static_cast<std::uint32_t>(next), e.dir};
      active.insert(std::upper_bound(active.begin(), active.end(), a, atBottom), a);
    }
    if (active.empty()) continue;
    InsertionSort(active, atBottom);

    // Every pair out of order at the top crosses inside the beam.
    cuts.assign({ya, yb});
    bool ordered = true;
    for (std::size_t i = 1; i < active.size() && ordered; ++i)
      ordered = active[i - 1].xb <= active[i].xb;
    if (!ordered) {
      byTop = active;
      for (std::size_t i = 1; i < byTop.size(); ++i) {
        for (std::size_t j = i; j > 0 && byTop[j].xb < byTop[j - 1].xb; --j) {
          const Active& e = byTop[j - 1];
          const Active& f = byTop[j];
          const double da = f.xa - e.xa;
          const double t = da / (da - (f.xb - e.xb));
          if (t > 0 && t < 1) cuts.push_back(ya + t * (yb - ya));
          std::swap(byTop[j], byTop[j - 1]);
        }
      }
    }
    for (const Active& a : active) {
      if ((a.xa <= left && a.xb <= left) || (a.xa >= right && a.xb >= right) ||
          (a.xa > left && a.xb > left && a.xa < right && a.xb < right))
        continue;
      for (const double side : {left, right})
        if ((a.xa - side) * (a.xb - side) < 0)
          cuts.push_back(ya + (side - a.xa) / (a.xb - a.xa) * (yb - ya));
    }

    line.clear();
    for (const Active& a : active) line.push_back({(a.xa + a.xb) / 2, a.edge, a.dir});
    if (!ordered) active.swap(byTop);
    if (cuts.size() == 2) {
      area += CoveredLength(line, left, right) * (yb - ya);
      continue;
    }
    std::sort(cuts.begin(), cuts.end());
    // Slab by slab the order changes only where edges cross.
    for (std::size_t s = 0; s + 1 < cuts.size(); ++s) {
      const double h = cuts[s + 1] - cuts[s];
      if (!(h > 0)) continue;
      const double mid = (cuts[s] + cuts[s + 1]) / 2;
      for (Crossing& c : line) c.x = edges[c.edge].X(mid);
      InsertionSort(line, byX);
      area += CoveredLength(line, left, right) * h;
    }
  }
  return area;
}

}  // namespace veltrica
