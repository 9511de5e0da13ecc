// PlaneRaster: the ground plane of one layer rendered into a 1-bit raster of
// 2000 x 2000 pixels (the longer board side spans the raster), with its white
// areas labelled once as 4-connected components, so that whether two points
// lie on one plane island is a lookup.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "check/plane_shape.h"
#include "geometry/area.h"
#include "model/board.h"

namespace veltrica {

class PlaneRaster {
 public:
  static constexpr int kSize = 2000;

  // The copper of element i (its area in world units, without spokes); the
  // caller may hand out cached areas.
  using CopperArea = std::function<const Area&(std::size_t)>;

  // Renders `shape` (board white, cuts black, spokes white, copper white)
  // and labels the white areas. `cutAreas`, when given, holds by element the
  // cut areas worked out already (PlaneCutArea); empty ones are worked out.
  PlaneRaster(const ElementList& elements, const BoardRecord& board, const PlaneShape& shape,
              const CopperArea& copper, std::span<const Area> cutAreas = {});

  // The pixel holding a world point; false outside the raster.
  bool PixelOf(FloatPoint world, int& x, int& y) const;
  bool White(int x, int y) const;
  // The island holding the pixel of a world point, or -1 on black or outside.
  int IslandAt(FloatPoint world) const;
  int IslandCount() const { return islands_; }

 private:
  static constexpr int kWords = (kSize + 63) / 64;
  struct Crossing {
    int row;
    double x;  // pixels
    int winding;
  };
  struct Run {
    int x0;
    int x1;  // exclusive
    int label;
  };

  void Fill(const Area& area, bool white);
  void Span(int row, int x0, int x1, bool white);
  void Label();

  double scale_ = 1;                 // pixels per unit
  std::vector<std::uint64_t> bits_;  // kWords per row, 1 = white
  std::vector<Crossing> crossings_;  // reused by Fill
  std::vector<Run> runs_;
  std::vector<std::uint32_t> rowStart_;  // kSize + 1 offsets into runs_
  int islands_ = 0;
};

}  // namespace veltrica
