#include "output/isolation_contours.h"

#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <span>
#include <thread>
#include <utility>

#include "base/rounding.h"
#include "geometry/area.h"
#include "geometry/bounding_rect.h"
#include "geometry/copper_shape.h"
#include "geometry/element_area.h"
#include "geometry/layer_predicates.h"

namespace veltrica {

namespace {

// Large boards are united by this many threads at most.
constexpr std::size_t kMaxHelperThreads = 4;

// One element's copper with its bounding box grown by what the cutter adds.
struct Copper {
  Area area;
  IntRect box;
};

// Groups the shapes whose boxes share a point: only shapes of one group can
// merge, so each group is united on its own. A sweep over the left edges
// keeps the boxes still open in x.
std::vector<std::vector<std::size_t>> Groups(const std::vector<Copper>& parts) {
  std::vector<std::size_t> parent(parts.size());
  for (std::size_t i = 0; i < parent.size(); ++i) parent[i] = i;
  auto find = [&](std::size_t i) {
    while (parent[i] != i) i = parent[i] = parent[parent[i]];
    return i;
  };
  std::vector<std::size_t> order(parts.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::ranges::sort(order, {}, [&](std::size_t i) { return parts[i].box.left; });
  std::vector<std::size_t> open;
  for (const std::size_t i : order) {
    const IntRect& b = parts[i].box;
    std::erase_if(open, [&](std::size_t j) { return parts[j].box.right < b.left; });
    for (const std::size_t j : open) {
      const IntRect& o = parts[j].box;
      if (o.lower <= b.upper && b.lower <= o.upper) parent[find(i)] = find(j);
    }
    open.push_back(i);
  }
  std::vector<std::vector<std::size_t>> groups;
  std::vector<std::size_t> slot(parts.size(), SIZE_MAX);
  for (const std::size_t i : order) {
    const std::size_t root = find(i);
    if (slot[root] == SIZE_MAX) {
      slot[root] = groups.size();
      groups.emplace_back();
    }
    groups[slot[root]].push_back(i);
  }
  return groups;
}

ClipperLib::Path ToPath(std::span<const IntPoint> c) {
  ClipperLib::Path path;
  path.reserve(c.size());
  for (const IntPoint& p : c) path.push_back({p.x, p.y});
  return path;
}

// Coordinates out of Clipper stay within the area's limits, whose shapes
// went in.
Contour ToContour(const ClipperLib::Path& path) {
  Contour c;
  c.reserve(path.size());
  for (const ClipperLib::IntPoint& p : path)
    c.push_back({static_cast<std::int32_t>(p.X), static_cast<std::int32_t>(p.Y)});
  return c;
}

// The element's copper grown by `w / 2` on every side: the points within
// w / 2 of the copper. Pads and SMD pads grow as the plane, the masks and
// the clearance check grow them (round corners); round shapes are simply
// built larger, as GrowElement grows them.
Area GrownCopper(const Element& e, std::int32_t w, const BoardRecord& board) {
  if (w > 0 && e.IsPadOrSmd()) return CopperArea(ElementCopper(e, w / 2.0));
  return GrownElementArea(e, w, board, std::nullopt, Spokes::Excluded);
}

// The outlines of the union of the group's shapes.
ClipperLib::Paths GroupOutlines(const std::vector<Copper>& parts,
                                const std::vector<std::size_t>& group) {
  if (group.size() == 1) {
    // A lone simple shape is its own outline.
    const std::vector<std::span<const IntPoint>> c = parts[group.front()].area.Contours();
    if (c.size() == 1) return {ToPath(c.front())};
  }
  ClipperLib::Clipper clipper;
  for (const std::size_t i : group)
    for (const std::span<const IntPoint> c : parts[i].area.Contours())
      if (c.size() >= 3) clipper.AddPath(ToPath(c), ClipperLib::ptSubject, true);
  ClipperLib::Paths united;
  clipper.Execute(ClipperLib::ctUnion, united, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  return united;
}

// Unites every group into outlines[group]. The groups are independent, so
// helper threads take chunks of them; only the calling thread reports
// progress, as the progress window belongs to it.
template <typename Advance>
void UniteGroups(const std::vector<Copper>& parts,
                 const std::vector<std::vector<std::size_t>>& groups,
                 std::vector<ClipperLib::Paths>& outlines, Advance& advance) {
  constexpr std::size_t kChunk = 64;
  std::atomic<std::size_t> next{0};
  std::atomic<std::size_t> done{0};
  auto work = [&] {
    for (;;) {
      const std::size_t first = next.fetch_add(kChunk);
      if (first >= groups.size()) return;
      const std::size_t last = std::min(groups.size(), first + kChunk);
      for (std::size_t g = first; g < last; ++g) outlines[g] = GroupOutlines(parts, groups[g]);
      done.fetch_add(last - first);
    }
  };
  const std::size_t helpers =
      groups.size() < 4 * kChunk
          ? 0
          : std::min<std::size_t>(kMaxHelperThreads, std::thread::hardware_concurrency());
  std::vector<std::jthread> threads;
  for (std::size_t i = 1; i < helpers; ++i) threads.emplace_back(work);
  for (;;) {
    const std::size_t first = next.fetch_add(kChunk);
    if (first >= groups.size()) break;
    const std::size_t last = std::min(groups.size(), first + kChunk);
    for (std::size_t g = first; g < last; ++g) outlines[g] = GroupOutlines(parts, groups[g]);
    done.fetch_add(last - first);
    advance(done.load(), groups.size());
  }
  threads.clear();  // joins
  advance(groups.size(), groups.size());
}

}  // namespace

bool MilledAsSingleLine(const Element& e, const IsolationInput& in) {
  if (!e.Is(ElementKind::Text)) return false;
  return (e.Selected ? in.selectedTexts : in.unselectedTexts) == TextMilling::SingleLine;
}

bool IsIsolationElement(const Element& e, const IsolationInput& in) {
  if (!OnLayer(e, in.layer) || e.Cutout) return false;
  switch (e.Kind) {
    case ElementKind::Pad: {
      // A pad without a copper ring is only drilled.
      const double half = in.millingWidth / 2.0;
      return Round(PadOuterRadius(e) + half) - Round(half) != Round(PadDrillRadius(e));
    }
    case ElementKind::Text:
      return !MilledAsSingleLine(e, in);
    case ElementKind::Smd:
    case ElementKind::Track:
    case ElementKind::Zone:
    case ElementKind::Circle:
      return true;
    default:
      return false;
  }
}

bool HasMillingElements(const Board& board, const IsolationInput& in) {
  const bool plane = board.Record.GroundPlaneOn(in.layer);
  for (const Element& e : board.Elements)
    if (IsIsolationElement(e, in) && (e.Clearance != 0 || !plane)) return true;
  return false;
}

std::vector<Contour> ComputeIsolationContours(const Board& board, const IsolationInput& in,
                                              ContourProgress* progress) {
  auto stage = [&](ContourStage s) {
    if (progress) progress->Stage(s);
  };
  auto advance = [&](std::size_t done, std::size_t total) {
    if (progress) progress->Advance(done, total);
  };
  const std::int32_t w = std::max<std::int32_t>(0, in.millingWidth);

  stage(ContourStage::CreateSegments);
  std::vector<Copper> parts;
  const std::size_t n = board.Elements.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Element& e = board.Elements[i];
    if (IsIsolationElement(e, in)) {
      Area a = GrownCopper(e, w, board.Record);
      if (!a.IsEmpty()) {
        // Shapes that only touch merge too.
        const IntRect box = a.BoundingBox().Grown(1);
        parts.push_back({std::move(a), box});
      }
    }
    advance(i + 1, n);
  }

  stage(ContourStage::CalculateVectors);
  const std::vector<std::vector<std::size_t>> groups = Groups(parts);
  advance(1, 1);

  // Each group is united exactly in integer coordinates: the
  // boundary is every island's outline and every enclosed free area's
  // outline and nothing else, so there is no tracing that could give up on
  // an island, and no contour has to be weeded out afterwards.
  stage(ContourStage::CreateVectorList);
  std::vector<ClipperLib::Paths> outlines(groups.size());
  UniteGroups(parts, groups, outlines, advance);
  parts.clear();

  stage(ContourStage::CreateOutlines);
  std::vector<Contour> contours;
  for (std::size_t g = 0; g < outlines.size(); ++g) {
    for (const ClipperLib::Path& path : outlines[g]) {
      if (path.size() >= 3) contours.push_back(ToContour(path));
    }
    advance(g + 1, outlines.size());
  }

  // The copper left between the contours is the layer's plane when it is
  // on; it keeps its edge clearance off the board's edge, so a milled board
  // does not short to its frame: its outline, half the cutter further out.
  if (board.Record.GroundPlaneOn(in.layer) && board.Record.PlaneEdgeClearance > 0) {
    const IntRect plane = PlaneRect(board.Record);
    const IntRect edge = BoardRect(board.Record);
    if (!plane.empty) {
      const IntRect r = plane.Grown(w / 2);
      const IntRect c{std::max(r.left, edge.left), std::max(r.lower, edge.lower),
                      std::min(r.right, edge.right), std::min(r.upper, edge.upper), false};
      contours.push_back(
          {{c.left, c.lower}, {c.right, c.lower}, {c.right, c.upper}, {c.left, c.upper}});
    }
  }

  stage(ContourStage::OptimizeOutlines);
  advance(1, 1);
  return contours;
}

}  // namespace veltrica
