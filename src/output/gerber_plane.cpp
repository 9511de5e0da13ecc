/*
 * Copies the cuts, spokes, trim and area of a PlaneShape into the lists that the Gerber plane step
 * writes.
 */
#include "output/gerber_plane.h"

#include "check/plane_shape.h"
#include "geometry/layer_predicates.h"

namespace veltrica {

std::optional<GerberPlane> GerberPlaneOf(const Board& board, int l) {
  // The layer test comes first, so GroundPlaneOn is asked only about copper layers.
  if (!layer::IsCopper(l) || !board.Record.GroundPlaneOn(l)) return std::nullopt;
  const PlaneShape shape(board.Elements, board.Record, l);
  GerberPlane plane;
  // Entries keep addresses inside board.Elements, so adding or removing board elements before the
  // plane is written can leave them dangling.
  for (const PlaneCut& cut : shape.Cuts())
    plane.clears.push_back({&board.Elements[cut.element], cut.enlargement});
  // PlotThermalSpokes writes every spoke of a pad: one entry per pad.
  for (const PlaneSpoke& spoke : shape.Spokes())
    if (plane.spokePads.empty() || plane.spokePads.back() != &board.Elements[spoke.pad])
      plane.spokePads.push_back(&board.Elements[spoke.pad]);
  plane.spokeTrim = shape.SpokeTrim();
  plane.area = shape.BoardArea();
  return plane;
}

}  // namespace veltrica
