#include "kicad/board_connections.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>
#include <numeric>
#include <optional>

#include "base/disjoint_sets.h"
#include "base/parallel_for.h"
#include "check/net_tracer.h"
#include "geometry/bounding_rect.h"
#include "geometry/element_area.h"
#include "geometry/layer_predicates.h"
#include "geometry/pad_geometry.h"
#include "geometry/rect_index.h"
#include "model/element_fields.h"

namespace veltrica::kicad {

namespace {

bool IsCopperItem(const Element& e) {
  return !e.Cutout && (IsPlatedCopperPad(e) || layer::IsCopper(e.Layer));
}

void Connect(ElementList& elements, std::size_t a, std::size_t b) {
  elements[a].Connections.push_back(static_cast<std::int32_t>(b));
  elements[b].Connections.push_back(static_cast<std::int32_t>(a));
}

// Prim's tree over the pads of one net, whose pieces join at no cost.
std::size_t LinkPieces(ElementList& elements, const std::vector<std::size_t>& pads,
                       DisjointSets& pieces) {
  const std::size_t k = pads.size();
  // A net routed already (most of a finished board) needs no search.
  const std::size_t first = pieces.Root(pads[0]);
  if (std::all_of(pads.begin(), pads.end(), [&](std::size_t p) { return pieces.Root(p) == first; }))
    return 0;
  std::vector<FloatPoint> at(k);
  std::vector<std::size_t> piece(k);
  for (std::size_t i = 0; i < k; ++i) {
    at[i] = ConnectionAnchor(elements[pads[i]]);
    piece[i] = pieces.Root(pads[i]);
  }
  // The pads of each piece together, so that taking a piece into the tree
  // visits its own pads only.
  std::vector<std::size_t> order(k);
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::sort(order.begin(), order.end(),
            [&](std::size_t a, std::size_t b) { return piece[a] < piece[b]; });
  std::map<std::size_t, std::pair<std::size_t, std::size_t>> members;  // piece: [from, to) of order
  for (std::size_t r = 0; r < k;) {
    std::size_t end = r;
    while (end < k && piece[order[end]] == piece[order[r]]) ++end;
    members[piece[order[r]]] = {r, end};
    r = end;
  }
  // The pads not in the tree yet, in their order, with where each stands
  // and its nearest pad in the tree so far; the nearest of them is taken
  // next, the first of equals as when all pads were scanned.
  struct Outside {
    std::size_t pad;
    double x, y;
    double best;
    std::size_t from;
  };
  std::vector<Outside> outside(k);
  for (std::size_t i = 0; i < k; ++i)
    outside[i] = {i, at[i].x, at[i].y, std::numeric_limits<double>::infinity(), 0};
  std::vector<char> inTree(k, 0);
  // Takes a piece into the tree; the index in `outside` of the nearest pad
  // left, or its size when none is left.
  auto take = [&](std::size_t root) {
    const auto [begin, end] = members.at(root);
    for (std::size_t r = begin; r < end; ++r) inTree[order[r]] = 1;
    std::erase_if(outside, [&](const Outside& o) { return inTree[o.pad] != 0; });
    std::size_t next = outside.size();
    for (std::size_t r = begin; r < end; ++r) {
      const std::size_t q = order[r];
      const double qx = at[q].x;
      const double qy = at[q].y;
      const bool last = r + 1 == end;
      for (std::size_t o = 0; o < outside.size(); ++o) {
        Outside& p = outside[o];
        const double dx = p.x - qx;
        const double dy = p.y - qy;
        const double d = dx * dx + dy * dy;
        if (d < p.best) {
          p.best = d;
          p.from = q;
        }
        if (last && (next == outside.size() || p.best < outside[next].best)) next = o;
      }
    }
    return next;
  };
  std::size_t made = 0;
  for (std::size_t next = take(piece[0]); next < outside.size();) {
    const Outside& p = outside[next];
    Connect(elements, pads[p.from], pads[p.pad]);
    ++made;
    next = take(piece[p.pad]);
  }
  return made;
}

// A rectangle around points, to pass over segments far apart.
struct Box {
  double minX = 0, minY = 0, maxX = 0, maxY = 0;

  static Box Around(std::span<const FloatPoint> p) {
    Box b{p[0].x, p[0].y, p[0].x, p[0].y};
    for (const FloatPoint q : p.subspan(1)) b.Add(q);
    return b;
  }
  static Box Around(FloatPoint a, FloatPoint b) {
    Box box{a.x, a.y, a.x, a.y};
    box.Add(b);
    return box;
  }
  void Add(FloatPoint q) {
    minX = std::min(minX, static_cast<double>(q.x));
    minY = std::min(minY, static_cast<double>(q.y));
    maxX = std::max(maxX, static_cast<double>(q.x));
    maxY = std::max(maxY, static_cast<double>(q.y));
  }
  // Whether the boxes come nearer than `gap` along either axis: when not,
  // no two of their points do.
  bool Near(const Box& o, double gap) const {
    return minX - o.maxX <= gap && o.minX - maxX <= gap && minY - o.maxY <= gap &&
           o.minY - maxY <= gap;
  }
};

// Copper as a polyline with a pen: a track; a pad as its area has it (a
// disc of one point, a stroke, an outline); an SMD pad or a zone, whose
// closed outline is filled too. Most of a board's
// copper is of this kind, and whether two such touch needs no areas.
struct Stroke {
  std::vector<FloatPoint> own;  // the points of an arc, which has none stored
  std::span<const FloatPoint> points;
  FloatPoint single;
  double half = 0;
  bool filled = false;  // a closed outline, filled by the even-odd rule
  Box box;              // around the points, without the pen
};

// Outlines past this many corners go through their areas, which index
// their edges.
constexpr std::size_t kMaxStrokePoints = 256;

std::optional<Stroke> StrokeOf(const Element& e) {
  if (e.Points.size() > kMaxStrokePoints) return std::nullopt;
  if (e.Is(ElementKind::Track) && !e.Points.empty())
    return Stroke{{}, e.Points, {}, LineWidth(e) / 2.0, false, {}};
  if (e.Is(ElementKind::Pad)) {
    // As the pad's area has it: a disc, a stroke between the first two
    // points, or the outline.
    switch (pad_shape::FormOf(PadShape(e))) {
      case pad_shape::Form::Disc:
        return Stroke{{}, {}, {e.X, e.Y}, PadOuterRadius(e), false, {}};
      case pad_shape::Form::Stroke:
        if (e.Points.size() < 2) return std::nullopt;
        return Stroke{{}, std::span(e.Points).first(2), {}, PadOuterRadius(e), false, {}};
      case pad_shape::Form::Polygon:
        if (e.Points.size() < 3) return std::nullopt;
        return Stroke{{}, e.Points, {}, 0, true, {}};
      case pad_shape::Form::None:
        return std::nullopt;
    }
  }
  if (e.Is(ElementKind::Smd) && e.Points.size() >= 3) return Stroke{{}, e.Points, {}, 0, true, {}};
  if (e.Is(ElementKind::Zone) && e.Points.size() >= 3 && !ZoneHatched(e))
    return Stroke{{}, e.Points, {}, LineWidth(e) / 2.0, true, {}};
  if (e.Is(ElementKind::Circle)) {
    const double outer = CircleOuterRadius(e);
    const double half = (outer - CircleInnerRadius(e)) / 2;
    const std::int64_t g =
        ((std::int64_t{CircleStopAngle(e)} - CircleStartAngle(e)) % 360 + 360) % 360;
    const double sweep = g == 0 ? 360 : static_cast<double>(g);
    if (CircleFilled(e) && sweep == 360) return Stroke{{}, {}, {e.X, e.Y}, outer, false, {}};
    if (CircleFilled(e) || half < 0) return std::nullopt;
    // The ring's middle line in chords of at most 5.6 degrees: within a
    // thousandth of the radius of the arc.
    Stroke s;
    s.half = half;
    const double middle = outer - half;
    const int steps = std::max(1, static_cast<int>(std::ceil(sweep / 5.625)));
    s.own.reserve(static_cast<std::size_t>(steps) + 1);
    for (int k = 0; k <= steps; ++k) {
      const double a = (CircleStartAngle(e) + sweep * k / steps) * std::numbers::pi / 180;
      s.own.push_back({static_cast<float>(e.X + middle * std::cos(a)),
                       static_cast<float>(e.Y + middle * std::sin(a))});
    }
    s.points = s.own;
    return s;
  }
  return std::nullopt;
}

std::span<const FloatPoint> PointsOf(const Stroke& s) {
  return s.points.empty() ? std::span(&s.single, 1) : s.points;
}

std::optional<Stroke> AsStroke(const Element& e) {
  std::optional<Stroke> s = StrokeOf(e);
  if (s) s->box = Box::Around(PointsOf(*s));
  return s;
}

double PointSegmentSquared(FloatPoint p, FloatPoint a, FloatPoint b) {
  const double dx = static_cast<double>(b.x) - a.x;
  const double dy = static_cast<double>(b.y) - a.y;
  const double px = static_cast<double>(p.x) - a.x;
  const double py = static_cast<double>(p.y) - a.y;
  const double len = dx * dx + dy * dy;
  const double t = len > 0 ? std::clamp((px * dx + py * dy) / len, 0.0, 1.0) : 0.0;
  const double ex = px - t * dx;
  const double ey = py - t * dy;
  return ex * ex + ey * ey;
}

double Cross(FloatPoint o, FloatPoint a, FloatPoint b) {
  return (static_cast<double>(a.x) - o.x) * (static_cast<double>(b.y) - o.y) -
         (static_cast<double>(a.y) - o.y) * (static_cast<double>(b.x) - o.x);
}

double SegmentsSquared(FloatPoint a, FloatPoint b, FloatPoint c, FloatPoint d) {
  const double d1 = Cross(a, b, c);
  const double d2 = Cross(a, b, d);
  const double d3 = Cross(c, d, a);
  const double d4 = Cross(c, d, b);
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
    return 0;
  return std::min({PointSegmentSquared(a, c, d), PointSegmentSquared(b, c, d),
                   PointSegmentSquared(c, a, b), PointSegmentSquared(d, a, b)});
}

// The segments of the stroke: a closed outline's last one back to the start.
template <typename F>
void ForEachSegment(const Stroke& s, F&& f) {
  const std::span<const FloatPoint> p = PointsOf(s);
  if (p.size() == 1) {
    f(p[0], p[0]);
    return;
  }
  for (std::size_t i = 0; i + 1 < p.size(); ++i) f(p[i], p[i + 1]);
  if (s.filled) f(p.back(), p.front());
}

bool Inside(const Stroke& s, FloatPoint q) {
  bool in = false;
  ForEachSegment(s, [&](FloatPoint a, FloatPoint b) {
    if ((a.y > q.y) != (b.y > q.y) && q.x < (static_cast<double>(b.x) - a.x) *
                                                    (static_cast<double>(q.y) - a.y) /
                                                    (static_cast<double>(b.y) - a.y) +
                                                a.x)
      in = !in;
  });
  return in;
}

bool StrokesTouch(const Stroke& a, const Stroke& b) {
  const double reach = a.half + b.half;
  const double limit = reach * reach;
  // Segments whose boxes lie further apart than the pens reach cannot
  // touch; the margin keeps the rounding of the distances out of the way.
  const double gap = reach + 1;
  bool touch = false;
  ForEachSegment(a, [&](FloatPoint a0, FloatPoint a1) {
    if (touch) return;
    const Box near = Box::Around(a0, a1);
    if (!near.Near(b.box, gap)) return;
    ForEachSegment(b, [&](FloatPoint b0, FloatPoint b1) {
      if (!touch && near.Near(Box::Around(b0, b1), gap) && SegmentsSquared(a0, a1, b0, b1) <= limit)
        touch = true;
    });
  });
  if (touch) return true;
  // Without touching edges, one lies wholly inside the other or apart.
  return (a.filled && Inside(a, PointsOf(b)[0])) || (b.filled && Inside(b, PointsOf(a)[0]));
}

}  // namespace

std::size_t ConnectUnjoinedPads(ElementList& elements, const BoardRecord& record,
                                std::span<const int> nets) {
  const std::size_t n = elements.size();
  std::vector<IntRect> rects(n, IntRect::Empty());
  for (std::size_t i = 0; i < n && i < nets.size(); ++i)
    if (nets[i] > 0 && IsCopperItem(elements[i])) rects[i] = BoundingRect(elements[i], record);
  RectIndex index(rects);
  // Each element's stroke once: an arc's points are worked out here.
  std::vector<std::optional<Stroke>> strokes(n);
  for (std::size_t i = 0; i < n; ++i)
    if (!rects[i].empty) strokes[i] = AsStroke(elements[i]);
  std::vector<std::optional<Area>> areas(n);
  auto area = [&](std::size_t i) -> const Area& {
    if (!areas[i]) areas[i] = ElementArea(elements[i], record, std::nullopt, Spokes::Excluded);
    return *areas[i];
  };
  // The copper each element may join: the later elements of its net that
  // its rectangle meets, on a layer it touches; whether two strokes touch is
  // worked out here already, on a few threads, since it needs no shared
  // cache. Pairs of other copper are left to their areas.
  enum class Touch : std::uint8_t { No, Yes, ByArea };
  struct Pair {
    std::uint32_t other;
    Touch touch;
  };
  std::vector<std::vector<Pair>> pairs(n);
  ParallelForWith(
      n, [&] { return index; },  // a query's scratch is the index's own
      [&](std::size_t i, RectIndex& own) {
        if (rects[i].empty) return;
        // Grown by one: copper that meets only on the rectangles' edges touches too.
        for (const std::size_t j : own.Query(rects[i].Grown(1))) {
          if (j <= i || nets[j] != nets[i] || !LayersTouch(elements[i], elements[j])) continue;
          const std::optional<Stroke>& si = strokes[i];
          const std::optional<Stroke>& sj = strokes[j];
          const Touch touch =
              si && sj ? (StrokesTouch(*si, *sj) ? Touch::Yes : Touch::No) : Touch::ByArea;
          if (touch != Touch::No) pairs[i].push_back({static_cast<std::uint32_t>(j), touch});
        }
      });
  // Joined in the order of the elements, as the rubber bands' search below
  // depends on which piece stands for a joined set.
  DisjointSets pieces(n);
  for (std::size_t i = 0; i < n; ++i) {
    for (const auto [j, touch] : pairs[i]) {
      if (pieces.Root(i) == pieces.Root(j)) continue;
      if (touch == Touch::Yes || area(i).Touches(area(j))) pieces.Join(i, j);
    }
    // Pads are many and each met few times: their areas are not kept.
    if (elements[i].Is(ElementKind::Pad)) areas[i].reset();
  }

  std::map<int, std::vector<std::size_t>> padsByNet;
  for (std::size_t i = 0; i < n && i < nets.size(); ++i)
    if (nets[i] > 0 && elements[i].IsPadOrSmd()) padsByNet[nets[i]].push_back(i);
  std::size_t made = 0;
  for (const auto& [net, pads] : padsByNet)
    if (pads.size() > 1) made += LinkPieces(elements, pads, pieces);
  return made;
}

}  // namespace veltrica::kicad
