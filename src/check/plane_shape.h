// PlaneShape: the automatic ground plane of one copper layer, derived from
// the board and its elements, in the form the screen, the plane raster of the
// connection test and the Gerber export work from. It lists what cuts the
// plane (in list order), the thermal spokes that bridge the cuts, and the
// copper drawn on top. (The design rule check measures whole, untrimmed
// spokes from the element areas: stricter, so it never misses a short.)
//
// Drawing order, the same for every consumer: the board rectangle as plane,
// then every cut, then every spoke, then the copper of the layer.
//
// A spoke never reaches another element: each spoke is trimmed by the cuts of
// the other elements of the layer (their clearance areas and cutout areas),
// since a diagonal spoke reaches about 1.41 (r + c) from the pad centre and
// could otherwise join a foreign track to the plane. Elements whose copper
// touches the pad are its own net and do not trim its spokes.
//
// For a Gerber writer the polarity sequence is:
//   dark  board rectangle (region);
//   clear every cut: Cuts()[k].element plotted grown by Cuts()[k].enlargement;
//   dark  every spoke: a stroke end -> centre of `width` when not Trimmed(),
//         else the regions of `copper.Outlines()` (holes in clear polarity);
//   dark  the copper of the layer.
// A writer that strokes every spoke whole instead clears SpokeTrim() as
// regions right after the spokes: what trimming removed and no other spoke
// covers. Re-plotting the crossed cuts whole would also erase the crossed
// pad's own spokes, so the trim is given as exact areas; it is within one
// unit of a true round-ended stroke.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "base/int_rect.h"
#include "geometry/area.h"
#include "model/board.h"
#include "model/element.h"

namespace veltrica {

// One element's hole in the plane: its shape grown by `enlargement` units on
// every side (its PlaneClearance; 0 for a cutout area, which cuts its own
// shape).
struct PlaneCut {
  std::size_t element = 0;
  std::int32_t enlargement = 0;
};

struct PlaneSpoke {
  std::size_t pad = 0;
  int direction = 1;  // 1..8: up, up-right, right, ... up-left
  FloatPoint end;     // the far end, SpokeEnd
  FloatPoint centre;  // the pad centre
  std::int32_t width = 0;
  // Elements whose cuts this spoke crosses and is trimmed by, in list order.
  std::vector<std::size_t> crossed;
  // What trimming left of the round-ended stroke; empty while the spoke is
  // not trimmed (SpokeCopper gives the copper either way).
  Area copper;

  bool Trimmed() const { return !crossed.empty(); }
};

class PlaneShape {
 public:
  // The plane of layer `l` as it is when switched on. `spokesWanted`, when
  // given, limits the spokes to the thermal pads it accepts (a repaint of
  // part of the board needs only those).
  // `boxes`, when given, are the elements' bounding rectangles, one each.
  PlaneShape(const ElementList& elements, const BoardRecord& board, int l,
             const std::function<bool(std::size_t)>& spokesWanted = {},
             const std::vector<IntRect>* boxes = nullptr);

  int Layer() const { return layer_; }
  // The plane exists only inside this rectangle: the board less its edge
  // clearance (empty when nothing is left).
  const IntRect& BoardArea() const { return boardArea_; }
  const std::vector<PlaneCut>& Cuts() const { return cuts_; }
  const std::vector<PlaneSpoke>& Spokes() const { return spokes_; }
  // What trimming removed from the strokes, less every spoke's copper.
  // Computed on each call (only a writer that strokes every spoke needs it).
  Area SpokeTrim() const;
  // Elements of the layer that are copper of their own shape (not cutouts).
  const std::vector<std::size_t>& Copper() const { return copper_; }

 private:
  int layer_;
  IntRect boardArea_;
  std::vector<PlaneCut> cuts_;
  std::vector<PlaneSpoke> spokes_;
  std::vector<std::size_t> copper_;
};

// The hole element `e` cuts into the plane of its layer, in world units, grown
// by its PlaneClearance; nothing for a pad, SMD pad or font text without
// clearance.
std::optional<PlaneCut> PlaneCutOf(const Element& e, std::size_t index, const BoardRecord& board);
Area PlaneCutArea(const Element& e, const BoardRecord& board);

// The spoke's copper: the whole round-ended stroke, or what trimming left.
Area SpokeCopper(const PlaneSpoke& spoke);

// Whether the element is joined to the plane it touches: clearance 0 or a
// thermal pad, and not a cutout area.
bool TouchesPlane(const Element& e);

}  // namespace veltrica
