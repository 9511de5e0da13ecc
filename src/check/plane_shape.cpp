#include "check/plane_shape.h"

#include <algorithm>

#include "base/rounding.h"
#include "geometry/area_frame.h"
#include "geometry/bounding_rect.h"
#include "geometry/copper_shape.h"
#include "geometry/element_area.h"
#include "geometry/layer_predicates.h"
#include "geometry/pad_geometry.h"
#include "geometry/point_math.h"
#include "geometry/rect_index.h"
#include "model/pad_outline.h"

namespace veltrica {

namespace {

bool CutsWithoutClearance(const Element& e) {
  return e.Is(ElementKind::Pad) || e.Is(ElementKind::Smd) || e.Is(ElementKind::FontText);
}

// Whether a cut trims the spokes of other pads: a clearance area or a cutout.
// An element without clearance cuts only its own copper, which joins the
// plane anyway.
bool TrimsSpokes(const Element& e, const PlaneCut& cut) {
  return e.Cutout != 0 || cut.enlargement > 0;
}

Area Stroke(const PlaneSpoke& spoke) {
  return Area::ThickSegment(spoke.end, spoke.centre, std::max(spoke.width, 1) / 2.0,
                            AreaFrame::World());
}

// A rectangle holding the stroke, without making its area.
IntRect StrokeBox(const PlaneSpoke& spoke) {
  const double h = std::max(spoke.width, 1) / 2.0 + 2;
  return IntRect::Normalised(Round(std::min(spoke.end.x, spoke.centre.x) - h),
                             Round(std::min(spoke.end.y, spoke.centre.y) - h),
                             Round(std::max(spoke.end.x, spoke.centre.x) + h),
                             Round(std::max(spoke.end.y, spoke.centre.y) + h));
}

}  // namespace

Area SpokeCopper(const PlaneSpoke& spoke) {
  return spoke.Trimmed() ? spoke.copper : Stroke(spoke);
}

bool TouchesPlane(const Element& e) {
  if (e.Cutout) return false;
  return e.Clearance == 0 || (e.Is(ElementKind::Pad) && PadThermal(e));
}

std::optional<PlaneCut> PlaneCutOf(const Element& e, std::size_t index, const BoardRecord& board) {
  if (CutsWithoutClearance(e)) {
    if (e.Clearance == 0) return std::nullopt;
    return PlaneCut{index, PlaneClearance(e, board)};
  }
  return PlaneCut{index, e.Cutout ? 0 : PlaneClearance(e, board)};
}

Area PlaneCutArea(const Element& e, const BoardRecord& board) {
  const std::int32_t clearance = PlaneClearance(e, board);
  switch (e.Kind) {
    case ElementKind::Pad:
    case ElementKind::Smd:
      // The pad grown by its clearance on every side, corners rounded.
      return clearance == 0 ? Area{} : CopperArea(ElementCopper(e, clearance));
    case ElementKind::FontText: {
      if (clearance == 0) return {};
      const IntRect box = IntRect::Normalised(Round(e.X), Round(e.Y), Round(FontTextCorner(e).x),
                                              Round(FontTextCorner(e).y));
      return Area::Rectangle(box.Grown(clearance));
    }
    case ElementKind::Track:
    case ElementKind::Text:
      // The strokes grown by c with round ends, as the screen's and the
      // Gerber file's round pens draw them.
      return CopperArea(ElementCopper(e, e.Cutout ? 0 : clearance));
    case ElementKind::Zone: {
      // A hatched zone clears its whole outline.
      Element solid = e;
      SetZoneHatched(solid, 0);
      return CopperArea(ElementCopper(solid, e.Cutout ? 0 : clearance));
    }
    case ElementKind::Circle: {
      // Growing by 2c moves every edge out by c: radii +- c; a filled
      // segment clears its whole pie.
      const std::int32_t c = e.Cutout ? 0 : clearance;
      const auto grow = static_cast<std::int32_t>(
          std::clamp<std::int64_t>(2 * std::int64_t{c}, INT32_MIN, INT32_MAX));
      return GrownElementArea(e, grow, board, std::nullopt, Spokes::Excluded);
    }
    default:
      return {};
  }
}

PlaneShape::PlaneShape(const ElementList& elements, const BoardRecord& board, int l,
                       const std::function<bool(std::size_t)>& spokesWanted,
                       const std::vector<IntRect>* boxes)
    : layer_(l), boardArea_(PlaneRect(board)) {
  std::vector<std::size_t> thermals;
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const Element& e = elements[i];
    if (!OnLayer(e, l)) continue;
    if (const auto cut = PlaneCutOf(e, i, board)) cuts_.push_back(*cut);
    if (e.Is(ElementKind::Pad) && PadThermal(e) && (!spokesWanted || spokesWanted(i)))
      thermals.push_back(i);
    if (!e.Cutout) copper_.push_back(i);
  }
  if (thermals.empty()) return;

  // The spokes of every pad, and the rectangle each pad's spokes reach.
  struct PadSpokes {
    std::size_t pad;
    std::size_t first;
    std::size_t end;
    IntRect reach;
  };
  std::vector<PadSpokes> pads;
  IntRect total = IntRect::Empty();
  for (const std::size_t p : thermals) {
    const Element& pad = elements[p];
    const double phi = PadAngle(pad);
    PadSpokes entry{p, spokes_.size(), 0, IntRect::Empty()};
    for (int i = 1; i <= 8; ++i) {
      if (!(PadSpokeMask(pad) & (1 << (i - 1)))) continue;
      PlaneSpoke spoke;
      spoke.pad = p;
      spoke.direction = i;
      spoke.end = SpokeEnd(pad, i, phi, board);
      spoke.centre = {pad.X, pad.Y};
      spoke.width = SpokeWidth(pad, board);
      entry.reach = entry.reach.United(StrokeBox(spoke));
      spokes_.push_back(std::move(spoke));
    }
    entry.end = spokes_.size();
    total = total.United(entry.reach);
    pads.push_back(entry);
  }

  // Cuts that can trim those spokes, found through their bounding rectangles
  // (which hold the cut); their areas are made only when a spoke comes near.
  std::vector<IntRect> rects;
  std::vector<std::size_t> trimming;  // element indices
  for (const PlaneCut& cut : cuts_) {
    const Element& e = elements[cut.element];
    if (!TrimsSpokes(e, cut)) continue;
    const IntRect rect = boxes != nullptr && boxes->size() == elements.size()
                             ? (*boxes)[cut.element]
                             : BoundingRect(e, board);
    if (!rect.Intersects(total.Grown(1))) continue;
    trimming.push_back(cut.element);
    rects.push_back(rect);
  }
  RectIndex index(rects);
  std::vector<std::optional<Area>> cutAreas(trimming.size());
  std::vector<std::optional<CopperShape>> copperShapes(trimming.size());
  for (const PadSpokes& entry : pads) {
    const std::size_t p = entry.pad;
    const Element& pad = elements[p];
    // A cut trims a spoke it overlaps, unless its element's copper touches
    // the pad: that is the pad's own net, like the spoke itself. Areas are
    // made only for what the rectangles cannot rule out.
    const std::vector<std::size_t> near = index.Query(entry.reach.Grown(1));
    std::optional<CopperShape> padCopper;
    std::vector<signed char> ownNet(near.size(), -1);
    for (std::size_t s = entry.first; s < entry.end; ++s) {
      PlaneSpoke& spoke = spokes_[s];
      // The stroke's area is made when a cut comes near, and kept only when
      // the cut trims it.
      const IntRect box = StrokeBox(spoke);
      std::optional<Area> copper;
      for (std::size_t n = 0; n < near.size(); ++n) {
        const std::size_t k = near[n];
        const std::size_t element = trimming[k];
        if (element == p || !rects[k].Intersects(box.Grown(1)) || ownNet[n] == 1) continue;
        if (!cutAreas[k]) cutAreas[k] = PlaneCutArea(elements[element], board);
        if (!box.Intersects(cutAreas[k]->BoundingBox())) continue;
        if (ownNet[n] < 0) {
          ownNet[n] = 0;
          if (!elements[element].Cutout) {
            if (!padCopper) padCopper = ElementCopper(pad);
            if (!copperShapes[k]) copperShapes[k] = ElementCopper(elements[element]);
            ownNet[n] = CopperDistance(*padCopper, *copperShapes[k]).distance <= kCopperTouch;
          }
          if (ownNet[n] == 1) continue;
        }
        if (!copper) copper = Stroke(spoke);
        Area trimmed = copper->Subtracted(*cutAreas[k]);
        if (trimmed.Value() == copper->Value()) continue;
        copper = std::move(trimmed);
        spoke.crossed.push_back(element);
      }
      if (spoke.Trimmed()) spoke.copper = std::move(*copper);
    }
  }
}

Area PlaneShape::SpokeTrim() const {
  // The trim is cleared after every spoke, so it must spare the copper of
  // all of them, including spokes of other pads crossing the same cut.
  std::vector<IntRect> boxes;
  for (const PlaneSpoke& spoke : spokes_) boxes.push_back(StrokeBox(spoke));
  RectIndex index(boxes);
  Area trim;
  for (const PlaneSpoke& spoke : spokes_) {
    if (!spoke.Trimmed()) continue;
    Area piece = Stroke(spoke).Subtracted(spoke.copper);
    for (const std::size_t k : index.Query(piece.BoundingBox().Grown(1)))
      piece = piece.Subtracted(SpokeCopper(spokes_[k]));
    trim.Unite(std::move(piece));
  }
  return trim.Normalised();
}

}  // namespace veltrica
