/*
 * Finds pairs of elements on a common layer whose copper lies closer than the rule without sharing
 * a net, and boxes the place. The constructor prepares each element's copper, its ground-plane
 * spokes by layer and a rectangle of reach for the spatial index. A query takes candidates from
 * that index, sifts them by layer and net, and only then measures exact distances. Nets are traced
 * once, by the first query that needs them. The batch query shares all this between threads,
 * except for the index.
 */
#include "check/copper_clearance.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "base/parallel_for.h"
#include "check/net_tracer.h"
#include "check/plane_shape.h"
#include "geometry/layer_predicates.h"

namespace veltrica {

namespace {

constexpr std::array<int, 4> kCopperLayers{layer::C1, layer::C2, layer::I1, layer::I2};
// Points looked at along each part of the copper when a marker is made.
constexpr int kMarkerSamples = 256;

DoublePoint From(FloatPoint p) {
  return {p.x, p.y};
}

// A spoke's copper: the whole round-ended stroke, or what trimming left.
void AddSpoke(CopperShape& s, const PlaneSpoke& spoke) {
  if (!spoke.Trimmed()) {
    s.AddStroke(From(spoke.end), From(spoke.centre), std::max(spoke.width, 1) / 2.0);
    return;
  }
  std::vector<DoublePoint> points;
  std::vector<std::uint32_t> ends;
  for (const std::vector<IntPoint>& outline : spoke.copper.Outlines()) {
    for (const IntPoint& p : outline)
      points.push_back({static_cast<double>(p.x), static_cast<double>(p.y)});
    // Each entry is one past the outline's last point: outlines of 4 and 3 points give 4 and 7.
    ends.push_back(static_cast<std::uint32_t>(points.size()));
  }
  s.AddContours(std::move(points), std::move(ends), 0);
}

IntRect ReachOf(const CopperShape& s, std::int32_t rule) {
  if (s.IsEmpty()) return IntRect::Empty();
  // Each side grows by half the rule, so two elements closer than the rule have overlapping
  // rectangles. The extra 1 makes up for the integer division: a rule of 25 grows each by 13,
  // together 26.
  return s.Bounds().Enclosing().Grown(rule / 2 + 1);
}

// Points along the centre lines of the shape's parts, each with the radius
// the part is grown by.
template <typename Visit>
void SampleCore(const CopperShape& s, double step, Visit visit) {
  // A length of 100 at step 10 gives 10 intervals and 11 points. A part of no length still gets
  // one interval, so its point is visited; past the cap the points lie further apart than the
  // step.
  auto along = [&](DoublePoint a, DoublePoint b, double r) {
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    // Clamped before the conversion: a damaged file's lengths overflow an int.
    const int n = static_cast<int>(
        std::clamp(std::ceil(length / step), 1.0, static_cast<double>(kMarkerSamples)));
    for (int k = 0; k <= n; ++k)
      visit(DoublePoint{a.x + (b.x - a.x) * k / n, a.y + (b.y - a.y) * k / n}, r);
  };
  for (const CopperStroke& stroke : s.Strokes()) along(stroke.a, stroke.b, stroke.radius);
  for (const CopperPolygon& p : s.Polygons()) {
    std::uint32_t begin = 0;
    for (const std::uint32_t end : p.ends) {
      // The last point joins back to the first of its own contour: with begin 4 and end 7, point 6
      // pairs with point 4.
      for (std::uint32_t i = begin; i < end; ++i)
        along(p.points[i], p.points[i + 1 < end ? i + 1 : begin], p.radius);
      begin = end;
    }
  }
  for (const CopperArcBand& band : s.Arcs()) {
    const DoubleArc& arc = band.arc;
    const double sweep = std::min(arc.sweep, 2 * std::numbers::pi);
    const int n =
        std::clamp(static_cast<int>(std::ceil(arc.radius * sweep / step)), 1, kMarkerSamples);
    for (int k = 0; k <= n; ++k) {
      const double t = arc.start + sweep * k / n;
      visit(DoublePoint{arc.centre.x + arc.radius * std::cos(t),
                        arc.centre.y + arc.radius * std::sin(t)},
            band.halfWidth);
    }
  }
}

}  // namespace

// Needs an entry in eligible for every element. Those not eligible keep empty shapes and an empty
// reach, for which the queries return nothing.
CopperClearance::CopperClearance(const Board& board, std::int32_t rule,
                                 const std::vector<bool>& eligible)
    : board_(board),
      rule_(rule),
      tracer_(board),
      copper_(board.Elements.size()),
      spokes_(board.Elements.size()),
      reach_(board.Elements.size(), IntRect::Empty()) {
  const ElementList& elements = board.Elements;
  for (std::size_t i = 0; i < elements.size(); ++i)
    if (eligible[i]) copper_[i] = ElementCopper(elements[i]);
  // Spokes exist on the layers whose plane is on, as far as the plane leaves them.
  for (const int l : kCopperLayers) {
    if (!board.Record.GroundPlaneOn(l)) continue;
    // The tracer's plane: it serves the nets as well.
    for (const PlaneSpoke& spoke : tracer_.PlaneShapeOf(l).Spokes()) {
      if (!eligible[spoke.pad]) continue;
      std::vector<LayerSpokes>& of = spokes_[spoke.pad];
      // Layers form the outer loop, so a pad's spokes on one layer arrive before those of the
      // next, and looking at the last group is enough.
      if (of.empty() || of.back().layer != l) of.push_back({l, {}});
      AddSpoke(of.back().copper, spoke);
    }
  }
  for (std::size_t i = 0; i < elements.size(); ++i) {
    IntRect r = ReachOf(copper_[i], rule);
    for (const LayerSpokes& s : spokes_[i]) r = r.United(ReachOf(s.copper, rule));
    reach_[i] = r;
  }
  // Query results are used as element numbers, so the rectangles must stay in element order.
  index_ = RectIndex(reach_);
}

// Leaves a and b pointing at the two shapes that gave the shortest distance, so that the marker is
// drawn around those. Spokes count only on their own layer. The pointers lead into copper_ and
// spokes_ and last only while these stay unchanged.
Nearest CopperClearance::Measure(std::size_t i, std::size_t j, const CopperShape*& a,
                                 const CopperShape*& b) const {
  const Element& e = board_.Elements[i];
  const Element& f = board_.Elements[j];
  a = &copper_[i];
  b = &copper_[j];
  Nearest best = CopperDistance(copper_[i], copper_[j]);
  auto keep = [&](const CopperShape& x, const CopperShape& y) {
    const Nearest n = CopperDistance(x, y);
    if (n.distance < best.distance) {
      best = n;
      a = &x;
      b = &y;
    }
  };
  for (const LayerSpokes& s : spokes_[i]) {
    if (!OnLayer(f, s.layer)) continue;
    keep(s.copper, copper_[j]);
    for (const LayerSpokes& t : spokes_[j])
      if (t.layer == s.layer) keep(s.copper, t.copper);
  }
  for (const LayerSpokes& t : spokes_[j])
    if (OnLayer(e, t.layer)) keep(copper_[i], t.copper);
  return best;
}

// Starts from the box of the two nearest points, so there is a marker even when no sample
// qualifies.
IntRect CopperClearance::Marker(const CopperShape& a, const CopperShape& b,
                                const Nearest& n) const {
  // Where the grown copper of the two overlaps: the points of each centre
  // line whose copper comes closer than the rule to the other's.
  double left = std::min(n.onFirst.x, n.onSecond.x);
  double right = std::max(n.onFirst.x, n.onSecond.x);
  double lower = std::min(n.onFirst.y, n.onSecond.y);
  double upper = std::max(n.onFirst.y, n.onSecond.y);
  const double step = std::max(1.0, rule_ / 2.0);
  auto include = [&](DoublePoint p) {
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    lower = std::min(lower, p.y);
    upper = std::max(upper, p.y);
  };
  SampleCore(a, step, [&](DoublePoint p, double radius) {
    // The sample lies on the centre line, so the radius comes off to give the gap from the
    // copper's edge: 35 away with radius 20 leaves 15, which breaks a rule of 20.
    if (CopperDistance(p, b) - radius < rule_) include(p);
  });
  SampleCore(b, step, [&](DoublePoint p, double radius) {
    if (CopperDistance(p, a) - radius < rule_) include(p);
  });
  return DoubleBox{left, lower, right, upper}.Enclosing();
}

// Must run before Violations, which reads nets_. The batch query calls it before its threads
// start, so none of them writes the labels.
void CopperClearance::TraceNets() {
  if (traced_) return;
  nets_ = tracer_.AllNets();
  traced_ = true;
}

// Queries index_ itself, whose result is reused, so two such calls must not overlap.
std::vector<ClearanceViolation> CopperClearance::ViolationsOf(std::size_t i) {
  if (reach_[i].empty) return {};
  TraceNets();
  return Violations(i, index_);
}

std::vector<std::vector<ClearanceViolation>> CopperClearance::ViolationsOf(
    std::span<const std::size_t> elements) {
  std::vector<std::vector<ClearanceViolation>> out(elements.size());
  if (std::ranges::all_of(elements, [&](std::size_t i) { return reach_[i].empty; })) return out;
  TraceNets();
  // Each thread queries an index of its own; the copies are kept for the
  // next call, so a large board is not copied once per call.
  struct Lease {
    explicit Lease(CopperClearance& owner) : owner(owner) {
      const std::lock_guard lock(owner.spareLock_);
      if (owner.spareIndexes_.empty()) {
        index = std::make_unique<RectIndex>(owner.index_);
      } else {
        index = std::move(owner.spareIndexes_.back());
        owner.spareIndexes_.pop_back();
      }
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    // Leases can end on different threads, hence the lock around the shared list.
    ~Lease() {
      const std::lock_guard lock(owner.spareLock_);
      owner.spareIndexes_.push_back(std::move(index));
    }
    CopperClearance& owner;
    std::unique_ptr<RectIndex> index;
  };
  // Each task writes only its own out[k], sized beforehand, so results need no lock and keep the
  // order of the request.
  ParallelForWith(
      elements.size(), [&] { return Lease(*this); },
      [&](std::size_t k, Lease& lease) { out[k] = Violations(elements[k], *lease.index); }, 64);
  return out;
}

std::vector<ClearanceViolation> CopperClearance::Violations(std::size_t i, RectIndex& index) const {
  std::vector<ClearanceViolation> out;
  if (reach_[i].empty) return out;
  const Element& e = board_.Elements[i];
  // The query's result is reused by the next one: copied first.
  const std::vector<std::size_t> candidates = index.Query(reach_[i]);
  for (const std::size_t j : candidates) {
    // A pair is reported once, under its lower index: elements 3 and 7 appear in the result for 3,
    // not in that for 7.
    if (j <= i) continue;
    const Element& f = board_.Elements[j];
    if (!LayersTouch(e, f)) continue;
    // Two unlabelled elements are not taken as one net and are still measured.
    if (nets_[i] >= 0 && nets_[i] == nets_[j]) continue;
    const CopperShape* a = nullptr;
    const CopperShape* b = nullptr;
    const Nearest n = Measure(i, j, a, b);
    // A shortfall within kCopperTouch is let pass. The negated form also skips a distance that is
    // not a number.
    if (!(n.distance < rule_ - kCopperTouch)) continue;
    // Against a plated pad j the violation takes the layer of i, so a track i is reported on its
    // own layer.
    out.push_back({j, n.distance, Marker(*a, *b, n), IsPlatedCopperPad(f) ? e.Layer : f.Layer});
  }
  return out;
}

}  // namespace veltrica
