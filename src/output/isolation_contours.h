// Isolation contours: the outlines of the copper islands of one copper layer
// as the Gerber files draw it, grown by half the cutter width, in one or more
// passes, as closed integer polygons for milling; and the places where the
// cutter does not fit between copper.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "geometry/exact_distance.h"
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
  // Passes round every island, each further out by the milling width less
  // the overlap (percent of the width) with the one before.
  int passes = 1;
  int overlapPercent = 50;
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

// A place the cutter cannot isolate: a free area inside copper, or a gap
// between two islands, narrower than the milling width. `at` in units.
struct NotIsolated {
  DoublePoint at;
  bool betweenIslands = false;
};

// One line per place: "x, y" in mm from the board's top left corner, y
// down, as the status bar shows positions.
std::vector<std::string> NotIsolatedLines(const std::vector<NotIsolated>& places);

struct IsolationResult {
  std::vector<Contour> contours;
  std::vector<NotIsolated> notIsolated;  // in the order of the board's groups
};

// Island outlines (counter-clockwise, y up) and the outlines of the free
// areas they enclose (clockwise), the first pass first. No point of the
// first pass comes closer to the copper than half the milling width, nor
// further than that and 0.02 mm (round copper is followed within 0.002 mm,
// vertices are whole units); each further pass lies its step further out.
// Copper that touches is one island; a free area or gap narrower than the
// milling width is not entered and is listed instead. Contours of one
// island are not split, however many vertices they have. With the layer's
// ground plane on and an edge clearance, the last contour is the plane's
// outline (the board less that clearance) half the milling width further
// out, within the board.
IsolationResult ComputeIsolation(const Board& board, const IsolationInput& in,
                                 ContourProgress* progress = nullptr);
std::vector<Contour> ComputeIsolationContours(const Board& board, const IsolationInput& in,
                                              ContourProgress* progress = nullptr);

}  // namespace veltrica
