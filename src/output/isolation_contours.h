// Isolation contours: the outlines of the copper islands of one copper layer,
// grown by half the cutter width, as closed integer polygons for milling.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "geometry/point_math.h"
#include "model/board.h"
#include "model/element.h"

namespace veltrica {

// How a vector text is milled: around its outline, or along its strokes.
enum class TextMilling { Outline, SingleLine };

struct IsolationInput {
  int layer = layer::C1;
  // Cutter width in units; the contours keep half of it from the copper.
  std::int32_t millingWidth = 0;
  TextMilling unselectedTexts = TextMilling::Outline;
  TextMilling selectedTexts = TextMilling::Outline;
};

// The steps of the computation, in the order they run.
enum class ContourStage {
  CreateSegments,
  CalculateVectors,
  CreateVectorList,
  CreateOutlines,
  OptimizeOutlines,
};
inline constexpr int kContourStageCount = 5;

// Told about the progress of a computation; every call may repaint a window.
class ContourProgress {
 public:
  virtual ~ContourProgress() = default;
  virtual void Stage(ContourStage stage) = 0;
  // `done` of `total` steps of the current stage.
  virtual void Advance(std::size_t done, std::size_t total) = 0;
};

// A closed polygon in units; the last vertex joins the first.
using Contour = std::vector<IntPoint>;

// Whether the vector text is milled along its strokes.
bool MilledAsSingleLine(const Element& e, const IsolationInput& in);

// Whether the element's copper is outlined: on the layer, not a cutout, not a
// single-line text and not a pad without a copper ring.
bool IsIsolationElement(const Element& e, const IsolationInput& in);

// Whether anything of the layer is left to mill around: an isolation element
// that is not merged into a switched-on ground plane.
bool HasMillingElements(const Board& board, const IsolationInput& in);

// Island outlines (counter-clockwise, y up) and the outlines of the free
// areas they enclose (clockwise); every vertex lies within one unit of half
// the milling width from the copper. Contours of one island are not split,
// however many vertices they have. With the layer's ground plane on and an
// edge clearance, the last contour is the plane's outline (the board less
// that clearance) half the milling width further out, within the board.
std::vector<Contour> ComputeIsolationContours(const Board& board, const IsolationInput& in,
                                              ContourProgress* progress = nullptr);

}  // namespace veltrica
