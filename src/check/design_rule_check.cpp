/*
 * Runs the enabled checks over one board and gathers their findings as entries. RunDesignRuleCheck
 * builds a Checker for a single run: its constructor caches one bounding rectangle per element,
 * then Run calls the checks in a fixed order. Each check walks the element list, calls Step once
 * per element for progress and abort, narrows its candidates by rectangles, and hands a marker to
 * Record, which drops those outside the check area. An abort ends the check under way and skips
 * the later ones, but keeps the entries already recorded.
 */
#include "check/design_rule_check.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "base/rounding.h"
#include "check/copper_clearance.h"
#include "check/net_tracer.h"
#include "geometry/area.h"
#include "geometry/bounding_rect.h"
#include "geometry/copper_shape.h"
#include "geometry/element_area.h"
#include "geometry/layer_predicates.h"
#include "geometry/rect_index.h"
#include "geometry/transforms.h"

namespace veltrica {

namespace {

// In units of 0.01 mm, so a marker made with it is at least 0.5 mm wide and high, however small
// the fault.
constexpr std::int32_t kMarkerMinimum = 50;
constexpr std::int32_t kSegmentWidening = 50;
// The order matters to RecordFor, which stops at the first layer that fits.
constexpr std::array<int, 4> kCopperLayers{layer::C1, layer::C2, layer::I1, layer::I2};

bool OnCopperLayer(const Element& e) {
  return layer::IsCopper(e.Layer);
}

// The radius is rounded first, so a drill whose radius rounds to 0 counts as no hole.
bool IsHolePad(const Element& e) {
  return e.Is(ElementKind::Pad) && OnCopperLayer(e) && Round(PadDrillRadius(e)) > 0;
}

// The square around the drill circle, not around the pad: centre 100 and radius 15 give 85 to 115.
IntRect HoleSquare(const Element& pad) {
  const double r = PadDrillRadius(pad);
  return IntRect::Normalised(Round(pad.X - r), Round(pad.Y - r), Round(pad.X + r),
                             Round(pad.Y + r));
}

std::vector<SegmentOutline> SegmentOutlines(const Element& track) {
  std::vector<SegmentOutline> out;
  // Written as i + 1 < size because size is unsigned: size - 1 would wrap round for a track
  // without points. Tracks of no or one point give no outline.
  for (std::size_t i = 0; i + 1 < track.Points.size(); ++i)
    out.push_back(
        Capsule(track.Points[i], track.Points[i + 1], LineWidth(track) + kSegmentWidening, 0));
  return out;
}

// One run of the check over one board.
class Checker {
 public:
  // Board, rules and progress are kept by reference and must outlive the checker. The records have
  // to be filled before the rectangles, since RecordFor hands out references into them.
  Checker(const Board& board, const DrcRules& rules, const IntRect& area,
          const DrcProgress& progress)
      : board_(board), elements_(board.Elements), rules_(rules), area_(area), progress_(progress) {
    // Spokes of a thermal pad count on every plane layer the pad lies on, not
    // only while that layer is active: one record per active layer.
    for (int l = 0; l <= layer::kCount; ++l) {
      records_[static_cast<std::size_t>(l)] = board.Record;
      records_[static_cast<std::size_t>(l)].ActiveLayer = l;
    }
    rects_.reserve(elements_.size());
    for (const Element& e : elements_) rects_.push_back(BoundingRect(e, RecordFor(e)));
  }

  DrcResult Run() {
    // The total must mirror the calls below: a check counts once here if it runs, and takes n
    // steps. Drill minimum, drill maximum and annular ring share one pass and so count once, as do
    // the two mask rules. Three passes over 200 elements make 600 steps.
    const std::size_t n = elements_.size();
    const bool drillSize = rules_.drillMin || rules_.drillMax || rules_.ringMin;
    const std::size_t checks =
        std::size_t{rules_.drillSpacing} + std::size_t{drillSize} + std::size_t{rules_.trackMin} +
        std::size_t{rules_.silkMin} + std::size_t{rules_.copper} + std::size_t{rules_.silkOnPad} +
        std::size_t{rules_.holeOnSmd} + std::size_t{rules_.padWithoutMask || rules_.maskOffPads};
    total_ = checks * n;
    if (rules_.drillSpacing && !Aborted()) DrillSpacing();
    if (drillSize && !Aborted()) DrillSize();
    if (rules_.trackMin && !Aborted())
      Widths(DrcFinding::TrackTooThin, rules_.trackMinimum, OnCopperLayer);
    if (rules_.silkMin && !Aborted())
      Widths(DrcFinding::SilkTooThin, rules_.silkMinimum,
             [](const Element& e) { return e.Layer == layer::S1 || e.Layer == layer::S2; });
    if (rules_.copper && !Aborted()) CopperDistance();
    if (rules_.silkOnPad && !Aborted()) SilkOnPads();
    if (rules_.holeOnSmd && !Aborted()) DrillsOnSmd();
    if ((rules_.padWithoutMask || rules_.maskOffPads) && !Aborted()) SolderMask();
    // The result is moved out, so Run can be called only once per checker.
    return std::move(result_);
  }

 private:
  bool Aborted() const { return result_.aborted; }

  // Counts one element of a check; false once the run is aborted.
  bool Step() {
    ++done_;
    // Without a callback nothing sets the flag, and the run goes to its end.
    if (progress_ && !progress_(done_, total_)) result_.aborted = true;
    return !result_.aborted;
  }

  // A cheap test on the element's rectangle; Record still tests the marker itself.
  bool MeetsArea(std::size_t i) const { return rects_[i].Intersects(area_); }

  // For a thermal pad, the record whose active layer is the first plane layer the pad lies on; for
  // anything else, the board's own record.
  const BoardRecord& RecordFor(const Element& e) const {
    if (e.Is(ElementKind::Pad) && PadThermal(e))
      for (const int l : kCopperLayers)
        if (OnLayer(e, l) && board_.Record.GroundPlaneOn(l)) return records_[l];
    return board_.Record;
  }

  // Worked out anew on each call, so loops that need the same area repeatedly keep it in an
  // optional.
  Area AreaOf(std::size_t i) const {
    return ElementArea(elements_[i], board_.Record, std::nullopt, Spokes::Excluded);
  }

  // The entry, or null when its marker lies outside the check area.
  DrcEntry* Record(DrcFinding f, const IntRect& marker, int l,
                   std::vector<SegmentOutline> polygons = {}) {
    if (!marker.Intersects(area_)) return nullptr;
    result_.entries.push_back({f, marker, std::move(polygons), l, false});
    // The pointer holds only until the next Record call, as a growing vector may move its entries.
    return &result_.entries.back();
  }

  void DrillSpacing() {
    const std::int32_t s = rules_.drillDistance;
    std::vector<IntRect> squares(elements_.size(), IntRect::Empty());
    // Each square grows by half the distance, so two drills closer than s have overlapping
    // squares. The extra 2 makes up for the half lost in s / 2 and for rounding: s = 15 gives 9
    // each, 18 together.
    for (std::size_t i = 0; i < elements_.size(); ++i)
      if (IsHolePad(elements_[i])) squares[i] = HoleSquare(elements_[i]).Grown(s / 2 + 2);
    RectIndex index(squares);
    for (std::size_t i = 0; i < elements_.size(); ++i) {
      if (!Step()) return;
      if (squares[i].empty || !MeetsArea(i)) continue;
      const Element& a = elements_[i];
      for (const std::size_t j : index.Query(squares[i])) {
        // Takes each pair once, at its earlier element, and skips the element itself.
        if (j <= i) continue;
        const Element& b = elements_[j];
        const double distance = std::hypot(double{a.X} - b.X, double{a.Y} - b.Y);
        // Edge to edge: centres 100 apart with radii 30 and 25 leave 45, which breaks a rule of
        // 50. Overlapping drills give a negative gap and are recorded too.
        const std::int32_t gap =
            Round(Round(distance) - double{PadDrillRadius(a)} - PadDrillRadius(b));
        if (gap < s)
          Record(DrcFinding::DrillsTooClose, HoleSquare(a).United(HoleSquare(b)), a.Layer);
      }
    }
  }

  void DrillSize() {
    for (std::size_t i = 0; i < elements_.size(); ++i) {
      if (!Step()) return;
      const Element& e = elements_[i];
      if (!e.Is(ElementKind::Pad) || !OnCopperLayer(e) || !MeetsArea(i)) continue;
      const std::int32_t d = Round(2.0 * PadDrillRadius(e));
      // Pads without a drill leave here, so the ring test below never sees them.
      if (d < 1) continue;
      if (rules_.drillMin && d < rules_.drillMinimum) {
        IntRect marker = HoleSquare(e);
        // The smaller the drill, the more its marker grows, to stay visible: radius 10 grows it by
        // 20, radius 48 by 1.
        if (PadDrillRadius(e) < 50) marker = marker.Grown(Round(50.0 - PadDrillRadius(e)) / 2);
        Record(DrcFinding::DrillTooSmall, marker, e.Layer);
      }
      if (rules_.drillMax && d > rules_.drillMaximum)
        Record(DrcFinding::DrillTooBig, HoleSquare(e), e.Layer);
      // Outer radius 40 and drill 50 leave a ring of 15. A ring below 1, where the drill takes up
      // the whole pad, is not reported as too thin.
      const std::int32_t ring = Round((2.0 * PadOuterRadius(e) - d) / 2);
      if (rules_.ringMin && ring >= 1 && ring < rules_.ringMinimum) {
        const double r = PadOuterRadius(e);
        Record(DrcFinding::AnnularRing,
               IntRect::Normalised(Round(e.X - r), Round(e.Y - r), Round(e.X + r), Round(e.Y + r)),
               e.Layer);
      }
    }
  }

  // Shared by the copper and silkscreen width checks; onLayers picks the elements. Kinds that set
  // no width below are passed over, and a width equal to the minimum is accepted.
  template <typename OnLayers>
  void Widths(DrcFinding f, std::int32_t minimum, OnLayers onLayers) {
    for (std::size_t i = 0; i < elements_.size(); ++i) {
      if (!Step()) return;
      const Element& e = elements_[i];
      if (!onLayers(e) || !MeetsArea(i)) continue;
      std::optional<std::int32_t> width;
      if (e.Is(ElementKind::Circle))
        width = Round(double{CircleOuterRadius(e)} - CircleInnerRadius(e));
      if (e.Is(ElementKind::Track)) width = LineWidth(e);
      // Only the first stroke is measured; a text without strokes has no width to check.
      if (e.Is(ElementKind::Text) && !e.Strokes.empty()) width = LineWidth(e.Strokes.front());
      if (!width || *width >= minimum) continue;
      Record(f, WidenedTo(rects_[i], kMarkerMinimum), e.Layer,
             e.Is(ElementKind::Track) ? SegmentOutlines(e) : std::vector<SegmentOutline>{});
    }
  }

  // Leaves out what has no copper to measure: pads whose drill, once rounded, reaches the outer
  // radius, and zones that are cutouts.
  static bool DistanceEligible(const Element& e) {
    if (!OnCopperLayer(e)) return false;
    if (e.Is(ElementKind::Pad)) return Round(PadDrillRadius(e)) < Round(PadOuterRadius(e));
    if (e.Is(ElementKind::Zone)) return !e.Cutout;
    return true;
  }

  bool OnPlaneLayer(const Element& e) const {
    return std::ranges::any_of(
        kCopperLayers, [&](int l) { return OnLayer(e, l) && board_.Record.GroundPlaneOn(l); });
  }

  // Whether the cutout areas of the element's layer cover the area.
  bool InsideCutouts(Area rest, const IntRect& box, int l, RectIndex& cutouts,
                     const std::vector<std::size_t>& cutoutElements) {
    // `rest` is a copy from which the cutouts are taken one by one, so several together may cover
    // the area. An empty area counts as not covered.
    if (rest.IsEmpty()) return false;
    for (const std::size_t k : cutouts.Query(box)) {
      // The index numbers the cutouts alone; this leads back to the place in the element list.
      const std::size_t c = cutoutElements[k];
      if (elements_[c].Layer != l) continue;
      rest = rest.Subtracted(AreaOf(c));
      if (rest.IsEmpty()) return true;
    }
    return false;
  }

  void CopperDistance() {
    const std::int32_t cu = rules_.copperDistance;
    const std::size_t n = elements_.size();
    std::vector<bool> eligible(n);
    for (std::size_t i = 0; i < n; ++i) eligible[i] = DistanceEligible(elements_[i]);
    // The copper as the Gerber files draw it, measured exactly: a gap under
    // the rule is a pair of copper shapes closer than cu.
    CopperClearance clearance(board_, cu, eligible);
    std::vector<IntRect> cutoutRects;
    std::vector<std::size_t> cutoutElements;
    for (std::size_t i = 0; i < n; ++i)
      if (elements_[i].Cutout) {
        cutoutRects.push_back(rects_[i]);
        cutoutElements.push_back(i);
      }
    RectIndex cutouts(cutoutRects);
    // The pairs are measured on a few threads a window of elements at a
    // time, and recorded in list order.
    constexpr std::size_t kWindow = 8192;
    std::vector<std::size_t> measured;
    for (std::size_t first = 0; first < n; first += kWindow) {
      const std::size_t last = std::min(n, first + kWindow);
      measured.clear();
      for (std::size_t i = first; i < last; ++i) {
        const IntRect& reach = clearance.Reach(i);
        // The reach is widened once more by the rule because a marker can extend beyond the copper
        // that causes it. Elements further off are not measured.
        if (!reach.empty && reach.Grown(cu).Intersects(area_)) measured.push_back(i);
      }
      const std::vector<std::vector<ClearanceViolation>> found = clearance.ViolationsOf(measured);
      // `measured` ascends, so one cursor keeps it in step with i. With measured = {1, 3},
      // found[0] is read at i = 1 and found[1] at i = 3; the others only count a step.
      std::size_t next = 0;
      for (std::size_t i = first; i < last; ++i) {
        if (!Step()) return;
        if (next == measured.size() || measured[next] != i) continue;
        // The range expression is evaluated once, so the cursor moves on by one even when the list
        // is empty.
        for (const ClearanceViolation& v : found[next++]) {
          if (DrcEntry* entry =
                  Record(DrcFinding::Distance, WidenedTo(v.marker, 2 * cu), v.layer)) {
            entry->first = i;
            entry->second = v.second;
            entry->gap = v.gap;
          }
        }
        const Element& e = elements_[i];
        // The plane keeps the element's own clearance, so one below the rule is suspect: 10 fails
        // a rule of 15, while 15 passes. A clearance of 0 is not examined.
        if (OnPlaneLayer(e) && e.Clearance > 0 && e.Clearance < cu) {
          // cu on every side: no plane within cu of the copper when the grown
          // copy lies inside cutout areas.
          const Area area = CopperArea(ElementCopper(e, cu));
          const IntRect box = area.IsEmpty() ? rects_[i] : area.BoundingBox();
          if (!InsideCutouts(area, box, e.Layer, cutouts, cutoutElements))
            Record(DrcFinding::GroundPlaneDistance, box, e.Layer);
        }
      }
    }
  }

  void SilkOnPads() {
    // One slot per element, empty for those not on silkscreen, so that a query result is itself an
    // element number.
    std::vector<IntRect> silk(elements_.size(), IntRect::Empty());
    for (std::size_t i = 0; i < elements_.size(); ++i)
      if (elements_[i].Layer == layer::S1 || elements_[i].Layer == layer::S2) silk[i] = rects_[i];
    RectIndex index(silk);
    std::vector<std::size_t> candidates;
    for (std::size_t i = 0; i < elements_.size(); ++i) {
      if (!Step()) return;
      const Element& p = elements_[i];
      if (!p.IsPadOrSmd() || !MeetsArea(i)) continue;
      // A plated pad has copper on both outer sides and is tested against both silkscreens; other
      // pads only against their own side. Those on inner layers drop out.
      const bool top = p.Layer == layer::C1 || IsPlatedCopperPad(p);
      const bool bottom = p.Layer == layer::C2 || IsPlatedCopperPad(p);
      if (!top && !bottom) continue;
      std::optional<Area> pad;
      candidates = index.Query(rects_[i]);
      for (const int side : {layer::S1, layer::S2}) {
        if (side == layer::S1 ? !top : !bottom) continue;
        for (const std::size_t s : candidates) {
          if (elements_[s].Layer != side) continue;
          // Built at the first silkscreen element on a tested side, so pads with none nearby cost
          // no area.
          if (!pad) pad = AreaOf(i);
          const Area overlap = pad->Intersected(AreaOf(s));
          if (!overlap.IsEmpty())
            Record(DrcFinding::SilkOnPad, WidenedTo(overlap.BoundingBox(), kMarkerMinimum), side);
        }
      }
    }
  }

  void DrillsOnSmd() {
    std::vector<IntRect> holes(elements_.size(), IntRect::Empty());
    // The pad's rectangle only preselects; the drill circle decides below. Layers are not
    // compared, as a drill goes through the board.
    for (std::size_t i = 0; i < elements_.size(); ++i)
      if (IsHolePad(elements_[i]) && PadDrillRadius(elements_[i]) > 0) holes[i] = rects_[i];
    RectIndex index(holes);
    for (std::size_t i = 0; i < elements_.size(); ++i) {
      if (!Step()) return;
      const Element& smd = elements_[i];
      if (!smd.Is(ElementKind::Smd) || !OnCopperLayer(smd) || !MeetsArea(i)) continue;
      std::optional<Area> copper;
      for (const std::size_t h : index.Query(rects_[i])) {
        if (!copper) copper = AreaOf(i);
        const Area overlap = copper->Intersected(Area::Ellipse(HoleSquare(elements_[h])));
        if (!overlap.IsEmpty())
          Record(DrcFinding::DrillOnSmd, WidenedTo(overlap.BoundingBox(), kMarkerMinimum),
                 smd.Layer);
      }
    }
  }

  void SolderMask() {
    for (std::size_t i = 0; i < elements_.size(); ++i) {
      if (!Step()) return;
      const Element& e = elements_[i];
      if (!OnCopperLayer(e) || !MeetsArea(i)) continue;
      const IntRect marker = WidenedTo(rects_[i], kMarkerMinimum);
      // The two rules are opposites: pads need an open mask unless they are drill only, while
      // other copper should have none, which is tested on the outer layers alone.
      if (e.IsPadOrSmd()) {
        if (rules_.padWithoutMask && !e.MaskOpen && !IsDrillOnly(e))
          Record(DrcFinding::PadWithoutMask, marker, e.Layer);
      } else if (rules_.maskOffPads && e.MaskOpen &&
                 (e.Layer == layer::C1 || e.Layer == layer::C2)) {
        Record(DrcFinding::MaskOffPads, marker, e.Layer,
               e.Is(ElementKind::Track) ? SegmentOutlines(e) : std::vector<SegmentOutline>{});
      }
    }
  }

  const Board& board_;
  const ElementList& elements_;
  const DrcRules& rules_;
  IntRect area_;
  const DrcProgress& progress_;
  // Indexed by layer number, hence one more than kCount.
  std::array<BoardRecord, layer::kCount + 1> records_;
  std::vector<IntRect> rects_;
  std::size_t done_ = 0;
  std::size_t total_ = 0;
  DrcResult result_;
};

}  // namespace

int DrcCode(DrcFinding f) {
  // Codes do not follow the enum's order, and both mask findings share 8. With no default,
  // compilers can warn when a new finding has no case.
  switch (f) {
    case DrcFinding::DrillsTooClose:
      return 1;
    case DrcFinding::DrillTooSmall:
      return 2;
    case DrcFinding::DrillTooBig:
      return 3;
    case DrcFinding::TrackTooThin:
      return 4;
    case DrcFinding::AnnularRing:
      return 5;
    case DrcFinding::SilkOnPad:
      return 6;
    case DrcFinding::DrillOnSmd:
      return 7;
    case DrcFinding::PadWithoutMask:
    case DrcFinding::MaskOffPads:
      return 8;
    case DrcFinding::SilkTooThin:
      return 10;
    case DrcFinding::Distance:
    case DrcFinding::GroundPlaneDistance:
      break;
  }
  return 0;
}

IntRect WidenedTo(const IntRect& r, std::int32_t minimum) {
  IntRect out = r;
  // Taken in 64 bits, as the difference of two 32-bit coordinates can overflow.
  const std::int64_t w = std::int64_t{r.right} - r.left;
  const std::int64_t h = std::int64_t{r.upper} - r.lower;
  if (w < minimum) {
    const std::int64_t grow = minimum - w;
    // From 10 to 20 with a minimum of 50, grow is 40 and the result runs from -10 to 40. The right
    // edge is set from the new left, so an odd growth still gives exactly the minimum, with the
    // spare unit on the right.
    out.left = static_cast<std::int32_t>(r.left - grow / 2);
    out.right = static_cast<std::int32_t>(out.left + minimum);
  }
  if (h < minimum) {
    const std::int64_t grow = minimum - h;
    out.lower = static_cast<std::int32_t>(r.lower - grow / 2);
    out.upper = static_cast<std::int32_t>(out.lower + minimum);
  }
  return out;
}

DrcResult RunDesignRuleCheck(const Board& board, const DrcRules& rules, const IntRect& area,
                             const DrcProgress& progress) {
  return Checker(board, rules, area, progress).Run();
}

}  // namespace veltrica
