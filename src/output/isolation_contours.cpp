#include "output/isolation_contours.h"

#include <cmath>
#include <utility>

#include "geometry/area.h"
#include "geometry/area_frame.h"
#include "geometry/element_area.h"
#include "geometry/layer_predicates.h"
#include "geometry/rounding.h"

namespace veltrica {

namespace {

// Pads whose stored outline is a polygon, and SMD pads: growing them by the
// pad size would keep their corners sharp, further than half the cutter from
// the copper; they are grown by rounding every edge instead.
bool HasPolygonOutline(const TObjekt& e) {
  if (e.Is(ElementKind::Smd)) return true;
  if (!e.Is(ElementKind::Pad)) return false;
  switch (e.Shape) {
    case pad_shape::Octagon:
    case pad_shape::Square:
    case pad_shape::OctagonH:
    case pad_shape::RectangleH:
    case pad_shape::OctagonV:
    case pad_shape::RectangleV:
      return true;
    default:
      return false;
  }
}

// The element's copper grown by `w / 2` on every side: the points within
// w / 2 of the copper.
Area GrownCopper(const TObjekt& e, std::int32_t w, const TBoardRecord& board) {
  if (w <= 0 || !HasPolygonOutline(e)) {
    return GrownElementArea(e, w, board, std::nullopt, Spokes::Excluded);
  }
  Area a = ElementArea(e, board, std::nullopt, Spokes::Excluded);
  const double half = w / 2.0;
  const AreaFrame world = AreaFrame::World();
  Area edges;
  for (const std::span<const IntPoint> c : a.Contours()) {
    for (std::size_t i = 0; i < c.size(); ++i) {
      const IntPoint p = c[i];
      const IntPoint q = c[(i + 1) % c.size()];
      edges.Unite(Area::ThickSegment(ToFloatPoint(p), ToFloatPoint(q), half, world));
    }
  }
  return a.Unite(std::move(edges));
}

}  // namespace

bool MilledAsSingleLine(const TObjekt& e, const IsolationInput& in) {
  if (!e.Is(ElementKind::Text)) return false;
  return (e.Selected ? in.selectedTexts : in.unselectedTexts) == TextMilling::SingleLine;
}

bool IsIsolationElement(const TObjekt& e, const IsolationInput& in) {
  if (!OnLayer(e, in.layer) || e.Cutout) return false;
  switch (e.Kind) {
    case ElementKind::Pad: {
      // A pad without a copper ring is only drilled.
      const double half = in.millingWidth / 2.0;
      return Round(e.SizeA + half) - Round(half) != Round(e.SizeB);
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
  for (const TObjekt& e : board.Elements)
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
  std::vector<Area> parts;
  const std::size_t n = board.Elements.size();
  for (std::size_t i = 0; i < n; ++i) {
    const TObjekt& e = board.Elements[i];
    if (IsIsolationElement(e, in)) {
      Area a = GrownCopper(e, w, board.Record);
      if (!a.IsEmpty()) parts.push_back(std::move(a));
    }
    advance(i + 1, n);
  }

  // One exact union in integer coordinates replaces cutting the outlines at
  // their crossings and following them: its boundary is every island's
  // outline and every enclosed free area's outline, and nothing else, so no
  // contour has to be weeded out afterwards.
  stage(ContourStage::CalculateVectors);
  const Area copper = Area::UnionOf(parts);
  parts.clear();
  advance(1, 1);

  stage(ContourStage::CreateVectorList);
  std::vector<std::vector<IntPoint>> outlines = copper.Outlines();
  advance(1, 1);

  stage(ContourStage::CreateOutlines);
  std::vector<Contour> contours;
  contours.reserve(outlines.size());
  for (std::size_t i = 0; i < outlines.size(); ++i) {
    contours.push_back(std::move(outlines[i]));
    advance(i + 1, outlines.size());
  }

  stage(ContourStage::OptimizeOutlines);
  std::erase_if(contours, [](const Contour& c) { return c.size() < 3; });
  advance(1, 1);
  return contours;
}

}  // namespace veltrica
