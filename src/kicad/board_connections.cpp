#include "kicad/board_connections.h"

#include <limits>
#include <map>
#include <numeric>
#include <optional>

#include "check/net_tracer.h"
#include "geometry/bounding_rect.h"
#include "geometry/element_area.h"
#include "geometry/layer_predicates.h"
#include "geometry/pad_geometry.h"
#include "geometry/rect_index.h"

namespace veltrica::kicad {

namespace {

class Pieces {
 public:
  explicit Pieces(std::size_t n) : parent_(n) { std::iota(parent_.begin(), parent_.end(), 0); }
  std::size_t Root(std::size_t i) {
    while (parent_[i] != i) i = parent_[i] = parent_[parent_[i]];
    return i;
  }
  void Join(std::size_t a, std::size_t b) { parent_[Root(a)] = Root(b); }

 private:
  std::vector<std::size_t> parent_;
};

bool IsCopperItem(const Element& e) {
  return !e.Cutout && (IsPlatedCopperPad(e) || layer::IsCopper(e.Layer));
}

void Connect(ElementList& elements, std::size_t a, std::size_t b) {
  elements[a].Connections.push_back(static_cast<std::int32_t>(b));
  elements[b].Connections.push_back(static_cast<std::int32_t>(a));
}

// Prim's tree over the pads of one net, whose pieces join at no cost.
std::size_t LinkPieces(ElementList& elements, const std::vector<std::size_t>& pads,
                       Pieces& pieces) {
  const std::size_t k = pads.size();
  std::vector<FloatPoint> at(k);
  std::vector<std::size_t> piece(k);
  for (std::size_t i = 0; i < k; ++i) {
    at[i] = ConnectionAnchor(elements[pads[i]]);
    piece[i] = pieces.Root(pads[i]);
  }
  std::vector<bool> inTree(k, false);
  std::vector<double> best(k, std::numeric_limits<double>::infinity());
  std::vector<std::size_t> from(k, 0);
  auto take = [&](std::size_t root) {
    for (std::size_t q = 0; q < k; ++q) {
      if (inTree[q] || piece[q] != root) continue;
      inTree[q] = true;
      for (std::size_t p = 0; p < k; ++p) {
        if (inTree[p]) continue;
        const double dx = static_cast<double>(at[p].x) - at[q].x;
        const double dy = static_cast<double>(at[p].y) - at[q].y;
        const double d = dx * dx + dy * dy;
        if (d < best[p]) {
          best[p] = d;
          from[p] = q;
        }
      }
    }
  };
  take(piece[0]);
  std::size_t made = 0;
  for (;;) {
    std::size_t next = k;
    for (std::size_t p = 0; p < k; ++p)
      if (!inTree[p] && (next == k || best[p] < best[next])) next = p;
    if (next == k) break;
    Connect(elements, pads[from[next]], pads[next]);
    ++made;
    take(piece[next]);
  }
  return made;
}

}  // namespace

std::size_t ConnectUnjoinedPads(ElementList& elements, const BoardRecord& record,
                                std::span<const int> nets) {
  const std::size_t n = elements.size();
  std::vector<IntRect> rects(n, IntRect::Empty());
  for (std::size_t i = 0; i < n && i < nets.size(); ++i)
    if (nets[i] > 0 && IsCopperItem(elements[i])) rects[i] = BoundingRect(elements[i], record);
  RectIndex index(rects);
  std::vector<std::optional<Area>> areas(n);
  auto area = [&](std::size_t i) -> const Area& {
    if (!areas[i]) areas[i] = ElementArea(elements[i], record, std::nullopt, Spokes::Excluded);
    return *areas[i];
  };
  Pieces pieces(n);
  std::vector<std::size_t> candidates;
  for (std::size_t i = 0; i < n; ++i) {
    if (rects[i].empty) continue;
    // Grown by one: copper that meets only on the rectangles' edges touches too.
    candidates = index.Query(rects[i].Grown(1));
    for (const std::size_t j : candidates) {
      if (j <= i || nets[j] != nets[i] || pieces.Root(i) == pieces.Root(j)) continue;
      if (!LayersTouch(elements[i], elements[j])) continue;
      if (area(i).Touches(area(j))) pieces.Join(i, j);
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
