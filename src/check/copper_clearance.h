// The copper clearance of a board measured exactly: every element's copper
// as the Gerber files draw it, the thermal spokes as the ground plane of
// each layer makes them, and the pairs of different nets closer than the
// rule, with the nets traced on the same copper.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "base/int_rect.h"
#include "check/net_tracer.h"
#include "geometry/copper_shape.h"
#include "geometry/rect_index.h"
#include "model/board.h"

namespace veltrica {

struct ClearanceViolation {
  std::size_t second = 0;  // the later element of the pair
  double gap = 0;          // edge to edge, units
  IntRect marker;          // where the copper comes too close, widened to twice the rule
  int layer = 0;           // the layer the entry is shown on
};

class CopperClearance {
 public:
  // `rule` in units; elements are measured when `eligible` says so.
  CopperClearance(const Board& board, std::int32_t rule, const std::vector<bool>& eligible);

  // The rectangle that holds an eligible element's copper grown by half the
  // rule (empty for others): two elements can break the rule only where
  // theirs overlap.
  const IntRect& Reach(std::size_t i) const { return reach_[i]; }
  // The later elements of other nets that come closer than the rule to
  // element i, in list order. Nets are traced on first use.
  std::vector<ClearanceViolation> ViolationsOf(std::size_t i);
  // The same for several elements at once, measured on a few threads: one
  // list per element given, in the order given.
  std::vector<std::vector<ClearanceViolation>> ViolationsOf(std::span<const std::size_t> elements);

  const CopperShape& Copper(std::size_t i) const { return copper_[i]; }

 private:
  struct LayerSpokes {
    int layer = 0;
    CopperShape copper;
  };
  void TraceNets();
  // ViolationsOf with the nets traced, querying `index` (a thread's own copy).
  std::vector<ClearanceViolation> Violations(std::size_t i, RectIndex& index) const;
  Nearest Measure(std::size_t i, std::size_t j, const CopperShape*& a, const CopperShape*& b) const;
  IntRect Marker(const CopperShape& a, const CopperShape& b, const Nearest& n) const;

  const Board& board_;
  std::int32_t rule_;
  NetTracer tracer_;  // the nets, and the planes the spokes come from
  std::vector<CopperShape> copper_;
  std::vector<std::vector<LayerSpokes>> spokes_;  // per element: its spokes per plane layer
  std::vector<IntRect> reach_;
  RectIndex index_;
  std::vector<int> nets_;
  bool traced_ = false;
  std::mutex spareLock_;
  std::vector<std::unique_ptr<RectIndex>> spareIndexes_;  // copies of index_ for threads
};

}  // namespace veltrica
