#include "check/plane_shape.h"

#include <algorithm>

#include "geometry/area_frame.h"
#include "geometry/bounding_rect.h"
#include "geometry/element_area.h"
#include "geometry/layer_predicates.h"
#include "geometry/pad_geometry.h"
#include "geometry/pad_outline.h"
#include "geometry/point_math.h"
#include "geometry/rect_index.h"
#include "geometry/rounding.h"

namespace veltrica {

namespace {

bool CutsWithoutClearance(const TObjekt& e) {
  return e.Is(ElementKind::Pad) || e.Is(ElementKind::Smd) || e.Is(ElementKind::FontText);
}

Area PadCutArea(const TObjekt& pad) {
  const double r = pad.SizeA;
  const double c = pad.Clearance;
  switch (pad.Shape) {
    case pad_shape::Round:
      return Area::Ellipse(IntRect::Normalised(Round(pad.X - (r + c)), Round(pad.Y + r + c),
                                               Round(pad.X + r + c), Round(pad.Y - (r + c))));
    case pad_shape::RoundedH:
    case pad_shape::RoundedV: {
      if (pad.Points.size() < 2) return {};
      const auto outline = Capsule(pad.Points[0], pad.Points[1], Round(2 * (r + c)), 1);
      return Area::Polygon(outline);
    }
    default: {
      const FloatPoint mid{pad.X, pad.Y};
      const double phi = PadAngle(pad);
      std::vector<IntPoint> points;
      for (const FloatPoint& p : PadOutline(mid, pad.Shape, r, c))
        points.push_back(RoundPoint(RotatePoint(p, mid, -phi)));
      return points.empty() ? Area{} : Area::Polygon(points);
    }
  }
}

// Whether a cut trims the spokes of other pads: a clearance area or a cutout.
// An element without clearance cuts only its own copper, which joins the
// plane anyway.
bool TrimsSpokes(const TObjekt& e, const PlaneCut& cut) {
  return e.Cutout != 0 || cut.enlargement > 0;
}

}  // namespace

bool TouchesPlane(const TObjekt& e) {
  if (e.Cutout) return false;
  return e.Clearance == 0 || (e.Is(ElementKind::Pad) && e.FlagA);
}

std::optional<PlaneCut> PlaneCutOf(const TObjekt& e, std::size_t index) {
  if (CutsWithoutClearance(e)) {
    if (e.Clearance == 0) return std::nullopt;
    return PlaneCut{index, e.Clearance};
  }
  return PlaneCut{index, e.Cutout ? 0 : e.Clearance};
}

Area PlaneCutArea(const TObjekt& e, const TBoardRecord& board) {
  switch (e.Kind) {
    case ElementKind::Pad:
      return e.Clearance == 0 ? Area{} : PadCutArea(e);
    case ElementKind::Smd: {
      if (e.Clearance == 0 || e.Points.size() < 4) return {};
      const std::array<FloatPoint, 4> q{e.Points[0], e.Points[1], e.Points[2], e.Points[3]};
      const double g = 2.0 * e.Clearance;
      std::vector<IntPoint> points;
      for (const FloatPoint& p : OrientedRect(q, SmdWidth(e) + g, SmdHeight(e) + g))
        points.push_back(RoundPoint(p));
      return Area::Polygon(points);
    }
    case ElementKind::FontText: {
      if (e.Clearance == 0) return {};
      const IntRect box =
          IntRect::Normalised(Round(e.X), Round(e.Y), Round(e.SizeA), Round(e.SizeB));
      return Area::Rectangle(box.Grown(e.Clearance));
    }
    case ElementKind::Track:
    case ElementKind::Zone:
    case ElementKind::Circle:
    case ElementKind::Text: {
      // Growing by 2c moves every edge out by c: line widths + 2c, radii +- c.
      const std::int32_t c = e.Cutout ? 0 : e.Clearance;
      return GrownElementArea(e, 2 * c, board, std::nullopt, Spokes::Excluded);
    }
    default:
      return {};
  }
}

PlaneShape::PlaneShape(const ElementList& elements, const TBoardRecord& board, int l,
                       const std::function<bool(std::size_t)>& spokesWanted)
    : layer_(l), boardArea_(BoardRect(board)) {
  std::vector<std::size_t> thermals;
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const TObjekt& e = elements[i];
    if (!OnLayer(e, l)) continue;
    if (const auto cut = PlaneCutOf(e, i)) cuts_.push_back(*cut);
    if (e.Is(ElementKind::Pad) && e.FlagA && (!spokesWanted || spokesWanted(i)))
      thermals.push_back(i);
    if (!e.Cutout) copper_.push_back(i);
  }
  if (thermals.empty()) return;

  // Cuts that can trim spokes, found through their bounding rectangles
  // (which hold the cut); their areas are made only when a spoke comes near.
  std::vector<IntRect> rects;
  std::vector<std::size_t> trimming;  // element indices
  for (const PlaneCut& cut : cuts_) {
    if (!TrimsSpokes(elements[cut.element], cut)) continue;
    trimming.push_back(cut.element);
    rects.push_back(BoundingRect(elements[cut.element], board));
  }
  RectIndex index(rects);
  std::vector<std::optional<Area>> cutAreas(trimming.size());
  const AreaFrame world = AreaFrame::World();
  std::vector<std::size_t> near;
  std::vector<Area> removed;  // what trimming took from each trimmed stroke
  for (const std::size_t p : thermals) {
    const TObjekt& pad = elements[p];
    const double phi = PadAngle(pad);
    const FloatPoint centre{pad.X, pad.Y};
    const std::int32_t width = SpokeWidth(pad);
    const std::size_t first = spokes_.size();
    std::vector<Area> strokes;
    IntRect reach = IntRect::Empty();
    for (int i = 1; i <= 8; ++i) {
      if (!(pad.Angle & (1 << (i - 1)))) continue;
      PlaneSpoke spoke;
      spoke.pad = p;
      spoke.direction = i;
      spoke.end = SpokeEnd(pad, i, phi);
      spoke.centre = centre;
      spoke.width = width;
      spoke.copper = Area::ThickSegment(spoke.end, centre, std::max(width, 1) / 2.0, world);
      reach = reach.United(spoke.copper.BoundingBox());
      strokes.push_back(spoke.copper);
      spokes_.push_back(std::move(spoke));
    }
    // The cuts near the spokes, less those of elements whose copper touches
    // the pad: they belong to the pad's own net, like the spoke itself.
    near.clear();
    std::optional<Area> padCopper;
    for (const std::size_t k : index.Query(reach.Grown(1))) {
      const std::size_t element = trimming[k];
      if (element == p) continue;
      if (!cutAreas[k]) cutAreas[k] = PlaneCutArea(elements[element], board);
      if (!cutAreas[k]->BoundingBox().Intersects(reach)) continue;
      if (!elements[element].Cutout) {
        if (!padCopper) padCopper = ElementArea(pad, board, std::nullopt, Spokes::Excluded);
        const Area copper = ElementArea(elements[element], board, std::nullopt, Spokes::Excluded);
        if (padCopper->Touches(copper)) continue;
      }
      near.push_back(k);
    }
    for (std::size_t s = first; s < spokes_.size(); ++s) {
      PlaneSpoke& spoke = spokes_[s];
      for (const std::size_t k : near) {
        if (!spoke.copper.BoundingBox().Intersects(cutAreas[k]->BoundingBox())) continue;
        const Area trimmed = spoke.copper.Subtracted(*cutAreas[k]);
        if (trimmed.Value() == spoke.copper.Value()) continue;
        spoke.copper = trimmed;
        spoke.crossed.push_back(trimming[k]);
      }
      if (spoke.Trimmed()) removed.push_back(strokes[s - first].Subtracted(spoke.copper));
    }
  }
  if (removed.empty()) return;
  // The trim is cleared after every spoke, so it must spare the copper of
  // all of them, including spokes of other pads crossing the same cut.
  std::vector<IntRect> boxes;
  for (const PlaneSpoke& spoke : spokes_) boxes.push_back(spoke.copper.BoundingBox());
  RectIndex spokeIndex(boxes);
  for (Area& piece : removed) {
    for (const std::size_t k : spokeIndex.Query(piece.BoundingBox().Grown(1)))
      piece = piece.Subtracted(spokes_[k].copper);
    spokeTrim_.Unite(std::move(piece));
  }
  spokeTrim_ = spokeTrim_.Normalised();
}

}  // namespace veltrica
