#include "check/net_tracer.h"

#include <array>

#include "base/parallel_for.h"
#include "check/plane_raster.h"
#include "check/plane_shape.h"
#include "geometry/bounding_rect.h"
#include "geometry/copper_shape.h"
#include "geometry/element_area.h"
#include "geometry/layer_predicates.h"
#include "geometry/pad_geometry.h"

namespace veltrica {

namespace {

constexpr std::array<int, 4> kCopperLayers{layer::C1, layer::C2, layer::I1, layer::I2};

}  // namespace

// A layer's plane: its raster and, per island, the elements joined to it.
struct NetTracer::Plane {
  std::unique_ptr<PlaneShape> shape;
  std::unique_ptr<PlaneRaster> raster;
  std::vector<int> islandOf;  // per element; -1 when not joined to the plane
  std::vector<std::vector<std::size_t>> members;
  std::vector<int> expandedFor;  // per island: the net that took its members
};

bool LayersTouch(const Element& a, const Element& b) {
  const bool pa = IsPlatedCopperPad(a);
  const bool pb = IsPlatedCopperPad(b);
  if (pa && pb) return true;
  if (pa) return layer::IsCopper(b.Layer);
  if (pb) return layer::IsCopper(a.Layer);
  return a.Layer == b.Layer;
}

NetTracer::NetTracer(const Board& board)
    : board_(board),
      copper_(board.Elements.size()),
      shapes_(board.Elements.size()),
      net_(board.Elements.size(), -1),
      planes_(layer::kCount + 1) {
  rects_.reserve(board.Elements.size());
  for (const Element& e : board.Elements) rects_.push_back(BoundingRect(e, board.Record));
  index_ = RectIndex(rects_);
}

NetTracer::~NetTracer() = default;

const Area& NetTracer::Copper(std::size_t i) {
  if (!copper_[i])
    copper_[i] = ElementArea(board_.Elements[i], board_.Record, std::nullopt, Spokes::Excluded);
  return *copper_[i];
}

bool NetTracer::LiesInKeepOut(std::size_t element, int l) {
  if (element >= board_.Elements.size()) return false;
  Area rest = Copper(element);
  if (rest.IsEmpty()) return false;
  candidates_ = index_.Query(rects_[element]);
  for (const std::size_t k : candidates_) {
    const Element& cut = board_.Elements[k];
    if (k == element || !cut.Cutout || cut.Layer != l) continue;
    rest = rest.Subtracted(Copper(k));
    if (rest.IsEmpty()) return true;
  }
  return false;
}

const CopperShape& NetTracer::Shape(std::size_t i) {
  if (!shapes_[i]) shapes_[i] = ElementCopper(board_.Elements[i]);
  return *shapes_[i];
}

NetTracer::Plane& NetTracer::PlaneOf(int l) {
  std::unique_ptr<Plane>& slot = planes_[static_cast<std::size_t>(l)];
  if (slot) return *slot;
  slot = std::make_unique<Plane>();
  const ElementList& elements = board_.Elements;
  // The plane's shape (its spokes trimmed) is worked out on this thread
  // while helpers work out what the raster fills: the copper of the layer
  // and the areas of its cuts, each into a slot of its own element; this
  // thread joins them once the shape is done. The raster works out anything
  // not found here itself.
  std::vector<std::size_t> copper;
  std::vector<std::size_t> cuts;
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const Element& e = elements[i];
    if (!OnLayer(e, l)) continue;
    if (!e.Cutout && !copper_[i]) copper.push_back(i);
    if (PlaneCutOf(e, i, board_.Record)) cuts.push_back(i);
  }
  std::vector<Area> cutAreas(elements.size());
  ParallelForBeside(
      copper.size() + cuts.size(),
      [&](std::size_t k) {
        if (k < copper.size()) {
          const std::size_t i = copper[k];
          copper_[i] = ElementArea(elements[i], board_.Record, std::nullopt, Spokes::Excluded);
        } else {
          const std::size_t i = cuts[k - copper.size()];
          cutAreas[i] = PlaneCutArea(elements[i], board_.Record);
        }
      },
      [&] { slot->shape = std::make_unique<PlaneShape>(elements, board_.Record, l); });
  slot->raster = std::make_unique<PlaneRaster>(
      elements, board_.Record, *slot->shape,
      [this](std::size_t i) -> const Area& { return Copper(i); }, cutAreas);
  slot->islandOf.assign(elements.size(), -1);
  slot->members.resize(static_cast<std::size_t>(slot->raster->IslandCount()));
  slot->expandedFor.assign(slot->members.size(), -1);
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const Element& e = elements[i];
    if (!OnLayer(e, l) || !TouchesPlane(e) || LiesInKeepOut(i, l)) continue;
    const int island = slot->raster->IslandAt(ReferencePoint(e));
    if (island < 0) continue;
    slot->islandOf[i] = island;
    slot->members[static_cast<std::size_t>(island)].push_back(i);
  }
  return *slot;
}

void NetTracer::Expand(std::size_t e, int net, std::vector<std::size_t>& stack) {
  const ElementList& elements = board_.Elements;
  const Element& a = elements[e];
  // Grown by one: copper that meets only on the rectangles' edges touches too.
  candidates_ = index_.Query(rects_[e].Grown(1));
  for (const std::size_t f : candidates_) {
    const Element& b = elements[f];
    if (net_[f] >= 0 || b.Cutout || !LayersTouch(a, b)) continue;
    // Copper that touches as the Gerber files draw it; a gap of any width
    // keeps two nets apart.
    if (CopperDistance(Shape(e), Shape(f)).distance > kCopperTouch) continue;
    net_[f] = net;
    stack.push_back(f);
  }
  if (!TouchesPlane(a)) return;
  for (const int l : kCopperLayers) {
    if (!OnLayer(a, l) || !board_.Record.GroundPlaneOn(l)) continue;
    Plane& plane = PlaneOf(l);
    const int island = plane.islandOf[e];
    if (island < 0 || plane.expandedFor[static_cast<std::size_t>(island)] == net) continue;
    plane.expandedFor[static_cast<std::size_t>(island)] = net;
    for (const std::size_t f : plane.members[static_cast<std::size_t>(island)]) {
      if (net_[f] >= 0) continue;
      net_[f] = net;
      stack.push_back(f);
    }
  }
}

void NetTracer::Trace(std::size_t start, int net) {
  std::vector<std::size_t> stack{start};
  // Elements are numbered when pushed, not when popped, so none enters the stack twice.
  net_[start] = net;
  while (!stack.empty()) {
    const std::size_t e = stack.back();
    stack.pop_back();
    Expand(e, net, stack);
  }
}

const PlaneShape& NetTracer::PlaneShapeOf(int l) {
  return *PlaneOf(l).shape;
}

std::vector<std::size_t> NetTracer::TraceFrom(std::size_t start) {
  std::vector<std::size_t> out;
  if (start >= board_.Elements.size() || board_.Elements[start].Cutout) return out;
  std::ranges::fill(net_, -1);
  // Each call reuses net 0, so a mark left by an earlier trace would make Expand skip that island
  // and lose its members.
  for (auto& plane : planes_)
    if (plane) std::ranges::fill(plane->expandedFor, -1);
  Trace(start, 0);
  for (std::size_t i = 0; i < net_.size(); ++i)
    if (net_[i] == 0) out.push_back(i);
  return out;
}

std::vector<int> NetTracer::AllNets() {
  std::ranges::fill(net_, -1);
  for (auto& plane : planes_)
    if (plane) std::ranges::fill(plane->expandedFor, -1);
  int next = 0;
  // Numbers run from 0 without gaps, in order of each net's first element: if 0 and 2 are joined
  // and 1 stands alone, the result is 0, 1, 0.
  for (std::size_t i = 0; i < net_.size(); ++i)
    if (net_[i] < 0 && !board_.Elements[i].Cutout) Trace(i, next++);
  return net_;
}

}  // namespace veltrica
