// The net tracer: which elements of a board are joined by copper that
// touches (exactly, as the Gerber files draw it) on one layer or through
// plated-through pads, and through the automatic ground plane of a layer. Serves the test tool, the
// removal of realised connections, the autorouter and the design rule check.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "base/int_rect.h"
#include "geometry/area.h"
#include "geometry/copper_shape.h"
#include "geometry/rect_index.h"
#include "model/board.h"

namespace veltrica {

class PlaneRaster;
class PlaneShape;

// Whether copper of a and b can touch: both plated-through pads; one of them
// a plated-through pad and the other on a copper layer; or neither plated
// and both on the same layer.
bool LayersTouch(const Element& a, const Element& b);

// Traces the nets of one board, which must not change while the tracer
// lives. Element areas, and the plane raster of each layer whose ground plane
// is on, are built on first use and kept for the tracer's lifetime, so one
// tracer serves one command. The search uses an explicit stack: nets of any
// length trace without deep recursion.
class NetTracer {
 public:
  explicit NetTracer(const Board& board);
  ~NetTracer();
  NetTracer(const NetTracer&) = delete;
  NetTracer& operator=(const NetTracer&) = delete;

  // The elements joined to `start`, itself included, in list order; empty
  // when start is out of range or a cutout area.
  std::vector<std::size_t> TraceFrom(std::size_t start);

  // The net of every element, each net traced once: elements with the same
  // number are joined. Cutout areas get -1.
  std::vector<int> AllNets();

  // Whether the cutout areas of layer l together cover the element's copper.
  bool LiesInKeepOut(std::size_t element, int l);

  // The plane of copper layer l as it is when switched on, made once.
  const PlaneShape& PlaneShapeOf(int l);

 private:
  struct Plane;

  const Area& Copper(std::size_t i);
  const CopperShape& Shape(std::size_t i);
  void Trace(std::size_t start, int net);
  void Expand(std::size_t e, int net, std::vector<std::size_t>& stack);
  Plane& PlaneOf(int l);

  const Board& board_;
  std::vector<IntRect> rects_;
  RectIndex index_;
  std::vector<std::optional<Area>> copper_;
  std::vector<std::optional<CopperShape>> shapes_;
  std::vector<int> net_;                        // -1 while not reached
  std::vector<std::unique_ptr<Plane>> planes_;  // by layer number
  std::vector<std::size_t> candidates_;
};

}  // namespace veltrica
