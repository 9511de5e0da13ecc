#include "model/element_list.h"

#include <algorithm>
#include <cmath>

#include "base/rounding.h"
#include "base/work_limits.h"

namespace veltrica {

namespace {

// Maps an old index through `newIndex`, kNoElement for removed or invalid ones.
std::int32_t MapIndex(const std::vector<std::int32_t>& newIndex, std::int32_t old) {
  if (old < 0 || static_cast<std::size_t>(old) >= newIndex.size()) return kNoElement;
  return newIndex[static_cast<std::size_t>(old)];
}

// `map` gives the new index of an old one, kNoElement for none.
template <class Map>
void RemapReferences(Element& e, const Map& map) {
  if (!e.Connections.empty()) {
    std::erase_if(e.Connections, [&](std::int32_t& r) {
      r = map(r);
      return r == kNoElement;
    });
  }
  if (e.RouteFrom != kNoElement) e.RouteFrom = map(e.RouteFrom);
  if (e.RouteTo != kNoElement) e.RouteTo = map(e.RouteTo);
}

void RemapReferences(Element& e, const std::vector<std::int32_t>& newIndex) {
  RemapReferences(e, [&](std::int32_t r) { return MapIndex(newIndex, r); });
}

bool TooFewPoints(const Element& e) {
  return (e.Is(ElementKind::Zone) || e.Is(ElementKind::Track)) && e.Points.size() < 2;
}

bool Degenerate(const Element& e) {
  return TooFewPoints(e) || e.Layer == 0 || e.Kind == ElementKind::None ||
         (e.Is(ElementKind::Text) && e.Strokes.empty());
}

bool PlatedOnSilkscreen(const Element& e) {
  return e.Is(ElementKind::Pad) && e.Plated && (e.Layer == layer::S1 || e.Layer == layer::S2);
}

bool InvertedRing(const Element& e) {
  return e.Is(ElementKind::Circle) && CircleInnerRadius(e) > CircleOuterRadius(e);
}

// A NaN or infinite coordinate or size, here or in a stroke, which no
// computation can place; or a line width or clearance beyond the limits.
bool HasNonFinite(const Element& e) {
  if (std::abs(std::int64_t{e.Width}) > limits::kMaxElementLength ||
      std::abs(std::int64_t{e.Clearance}) > limits::kMaxElementLength)
    return true;
  for (float v : {e.X, e.Y, e.SizeA, e.SizeB})
    if (!std::isfinite(v)) return true;
  for (const FloatPoint& p : e.Points)
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return true;
  return std::any_of(e.Strokes.begin(), e.Strokes.end(), HasNonFinite);
}

void RepairNonFinite(Element& e) {
  e.Width = static_cast<std::int32_t>(
      std::clamp<std::int64_t>(e.Width, -limits::kMaxElementLength, limits::kMaxElementLength));
  e.Clearance = static_cast<std::int32_t>(
      std::clamp<std::int64_t>(e.Clearance, -limits::kMaxElementLength, limits::kMaxElementLength));
  for (float* v : {&e.X, &e.Y, &e.SizeA, &e.SizeB})
    if (!std::isfinite(*v)) *v = 0;
  for (FloatPoint& p : e.Points) {
    if (!std::isfinite(p.x)) p.x = 0;
    if (!std::isfinite(p.y)) p.y = 0;
  }
  for (Element& s : e.Strokes) RepairNonFinite(s);
}

}  // namespace

std::size_t RemoveElements(ElementList& list, const std::vector<bool>& remove) {
  std::vector<std::int32_t> newIndex(list.size(), kNoElement);
  std::int32_t next = 0;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (i >= remove.size() || !remove[i]) newIndex[i] = next++;
  const std::size_t removed = list.size() - static_cast<std::size_t>(next);
  if (removed == 0) return 0;

  std::size_t out = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (newIndex[i] == kNoElement) continue;
    if (out != i) list[out] = std::move(list[i]);
    ++out;
  }
  list.resize(out);
  for (Element& e : list) RemapReferences(e, newIndex);
  return removed;
}

bool NeedsNormalise(const Element& e) {
  return Degenerate(e) || PlatedOnSilkscreen(e) || InvertedRing(e) || HasNonFinite(e);
}

bool NeedsNormalise(const ElementList& list) {
  return std::any_of(list.begin(), list.end(), [](const Element& e) { return NeedsNormalise(e); });
}

bool Normalise(ElementList& list) {
  std::vector<bool> remove(list.size(), false);
  bool any = false;
  for (std::size_t i = 0; i < list.size(); ++i) {
    Element& e = list[i];
    if (HasNonFinite(e)) RepairNonFinite(e);
    if (Degenerate(e)) {
      remove[i] = any = true;
      continue;
    }
    if (PlatedOnSilkscreen(e)) e.Plated = 0;
    if (InvertedRing(e)) {
      // A line width of 2 about the midpoint of the two radii.
      const double m = CircleOuterRadius(e) -
                       (static_cast<double>(CircleOuterRadius(e)) - CircleInnerRadius(e)) / 2;
      SetCircleOuterRadius(e, static_cast<float>(m + 1));
      SetCircleInnerRadius(e, static_cast<float>(m - 1));
    }
  }
  if (any) RemoveElements(list, remove);
  return any;
}

namespace {

// What copying does to an element besides its references.
void MakeCopy(Element& c) {
  c.Highlight = 0;
  c.Closed = 1;
  if (c.Is(ElementKind::Zone)) {
    // Zone copies always lie on whole units.
    for (FloatPoint& p : c.Points)
      p = {static_cast<float>(RoundEvenToDouble(p.x)), static_cast<float>(RoundEvenToDouble(p.y))};
  }
  if (!c.IsPadOrSmd()) c.Connections.clear();
  for (Element& s : c.Strokes) MakeCopy(s);
}

Element CopyElement(const Element& src) {
  Element c = src;  // head, strings, points, strokes, groups, connections, routes
  MakeCopy(c);
  return c;
}

// Only autorouted tracks carry meaningful route references.
void DropRoutesUnlessRouted(Element& c) {
  if (!c.Routed) c.RouteFrom = c.RouteTo = kNoElement;
}

}  // namespace

void MakeUnselectedCopy(Element& e, std::size_t listSize) {
  const auto n = static_cast<std::int64_t>(listSize);
  MakeCopy(e);
  RemapReferences(e, [n](std::int32_t r) { return r >= 0 && r < n ? r : kNoElement; });
  DropRoutesUnlessRouted(e);
  e.Selected = 0;
}

void MakeUnselectedCopy(ElementList& list) {
  for (Element& e : list) MakeUnselectedCopy(e, list.size());
}

void DeepCopy(const ElementList& source, const std::vector<bool>& copy, ElementList& target) {
  // newIndex[i]: position of the copy of source element i among the copies.
  std::vector<std::int32_t> newIndex(source.size(), kNoElement);
  const std::int32_t start = static_cast<std::int32_t>(target.size());
  std::int32_t count = 0;
  for (std::size_t i = 0; i < source.size(); ++i)
    if (i < copy.size() && copy[i]) newIndex[i] = start + count++;

  ElementList copies;
  copies.reserve(static_cast<std::size_t>(count));
  for (std::size_t i = 0; i < source.size(); ++i)
    if (newIndex[i] != kNoElement) copies.push_back(CopyElement(source[i]));
  for (Element& c : copies) {
    RemapReferences(c, newIndex);
    DropRoutesUnlessRouted(c);
  }
  target.insert(target.end(), std::make_move_iterator(copies.begin()),
                std::make_move_iterator(copies.end()));
}

std::int32_t NextGroupId(const ElementList& list) {
  std::int32_t largest = 0;
  for (const Element& e : list)
    if (!e.Groups.empty()) largest = std::max(largest, e.Groups.back());
  return largest == std::numeric_limits<std::int32_t>::max() ? largest : largest + 1;
}

bool CompactGroupIds(ElementList& list) {
  // One pass j = 1 .. n over the numbering: a run of unused ids followed by a
  // used one moves every id above the run's start down by the run's length.
  // Ids moved down are not visited again. The pass is simulated over the
  // distinct ids in use (D) with one running shift for the ids not yet passed,
  // so its cost does not depend on how large the ids are. One pass over the
  // list gathers the ids and NextGroupId's largest outermost id.
  std::vector<std::int32_t> ids;
  std::int32_t largest = 0;
  for (const Element& e : list) {
    if (e.Groups.empty()) continue;
    ids.insert(ids.end(), e.Groups.begin(), e.Groups.end());
    largest = std::max(largest, e.Groups.back());
  }
  if (ids.empty()) return false;
  const std::int64_t n =
      largest == std::numeric_limits<std::int32_t>::max() ? largest : std::int64_t{largest} + 1;
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());

  std::vector<std::int64_t> shiftOf(ids.size(), 0);
  std::int64_t shift = 0;
  std::int64_t gapLength = 0;
  std::size_t idx = 0;
  for (std::int64_t j = 1; j <= n;) {
    while (idx < ids.size() && ids[idx] - shift < j) shiftOf[idx++] = shift;
    if (idx == ids.size()) break;
    const std::int64_t p = ids[idx] - shift;
    if (p > n) break;
    gapLength += p - j;  // the unused ids j .. p-1
    j = p;
    shift += gapLength;
    gapLength = 0;
    shiftOf[idx++] = shift;
    ++j;
  }
  for (; idx < ids.size(); ++idx) shiftOf[idx] = shift;
  // The shift only grows: none at the end, none anywhere (the usual case).
  if (shift == 0) return false;

  bool changed = false;
  for (Element& e : list) {
    for (std::int32_t& id : e.Groups) {
      const auto at = std::lower_bound(ids.begin(), ids.end(), id) - ids.begin();
      const std::int64_t s = shiftOf[static_cast<std::size_t>(at)];
      if (s != 0) {
        id = static_cast<std::int32_t>(id - s);
        changed = true;
      }
    }
  }
  return changed;
}

void SwapCopperSides(ElementList& list) {
  for (Element& e : list) {
    if (e.Layer == layer::C1)
      e.Layer = layer::C2;
    else if (e.Layer == layer::C2)
      e.Layer = layer::C1;
  }
}

void RemoveConnectionsOf(ElementList& list, std::size_t i) {
  if (i >= list.size()) return;
  const auto self = static_cast<std::int32_t>(i);
  for (std::int32_t other : list[i].Connections)
    if (other >= 0 && static_cast<std::size_t>(other) < list.size() && other != self)
      std::erase(list[static_cast<std::size_t>(other)].Connections, self);
  list[i].Connections.clear();
}

}  // namespace veltrica
