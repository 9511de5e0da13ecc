/*
 * Reads and writes the board record field by field, mends a grid step or zoom that cannot be used,
 * and decides which elements show. The record has no field tags, so ReadBoardRecord, with
 * ReadTemplateFields in its middle, and WriteBoardRecord must keep the same order and widths; a
 * field changed in one must change in the other.
 */
#include "model/board.h"

#include <algorithm>
#include <cmath>

#include "model/byte_io.h"

namespace veltrica {

void ReadBoardRecord(ByteReader& in, BoardRecord& r) {
  in.Need(kBoardRecordSize, "a board record");
  const char* what = "a board record";
  in.Bytes(std::span<std::uint8_t>(r.ElementsHandle), what);
  r.BoardWidth = in.I32(what);
  r.BoardHeight = in.I32(what);
  // Layers 1..6; the outline layer's byte holds the plane's edge clearance.
  in.Bytes(std::span<std::uint8_t>(r.GroundPlane).first(6), what);
  // Its byte in the record is taken by the clearance, so the flag is cleared rather than left at
  // whatever `r` held before.
  r.GroundPlane[layer::O - 1] = 0;
  r.PlaneEdgeClearance = in.U8(what);
  r.GridStep = in.F64(what);
  r.Zoom = in.F64(what);
  r.ScrollX = in.I32(what);
  r.ScrollY = in.I32(what);
  r.ActiveLayer = in.I32(what);
  in.Bytes(std::span<std::uint8_t>(r.LayerVisible), what);
  ReadTemplateFields(in, r);
  r.OriginX = in.I32(what);
  r.OriginY = in.I32(what);
  r.InnerLayers = in.U8(what);
}

// Reads from wherever `in` stands, so in a full record it must follow the layer visibility bytes.
// Apart from the order of 1 before 2, the values come in pairs, not template by template.
void ReadTemplateFields(ByteReader& in, BoardRecord& r) {
  const char* what = "a board record";
  r.Template1On = in.U8(what);
  r.Template2On = in.U8(what);
  r.Template1File.Read(in, what, false);
  r.Template2File.Read(in, what, false);
  r.Template1Dpi = in.I32(what);
  r.Template2Dpi = in.I32(what);
  r.Template1OffsetX = in.I32(what);
  r.Template2OffsetX = in.I32(what);
  r.Template1OffsetY = in.I32(what);
  r.Template2OffsetY = in.I32(what);
  r.Template1Colour = in.I32(what);
  r.Template2Colour = in.I32(what);
}

void WriteBoardRecord(const BoardRecord& r, ByteWriter& out) {
  out.Bytes(r.ElementsHandle);
  out.I32(r.BoardWidth);
  out.I32(r.BoardHeight);
  out.Bytes(std::span<const std::uint8_t>(r.GroundPlane).first(6));
  out.U8(r.PlaneEdgeClearance);
  out.F64(r.GridStep);
  out.F64(r.Zoom);
  out.I32(r.ScrollX);
  out.I32(r.ScrollY);
  out.I32(r.ActiveLayer);
  out.Bytes(r.LayerVisible);
  out.U8(r.Template1On);
  out.U8(r.Template2On);
  r.Template1File.Write(out);
  r.Template2File.Write(out);
  out.I32(r.Template1Dpi);
  out.I32(r.Template2Dpi);
  out.I32(r.Template1OffsetX);
  out.I32(r.Template2OffsetX);
  out.I32(r.Template1OffsetY);
  out.I32(r.Template2OffsetY);
  out.I32(r.Template1Colour);
  out.I32(r.Template2Colour);
  out.I32(r.OriginX);
  out.I32(r.OriginY);
  out.U8(r.InnerLayers);
}

bool RepairBoardRecord(BoardRecord& r) {
  bool changed = false;
  // Written as a negation so that NaN, which fails every comparison, is caught along with zero and
  // negatives; isfinite then catches infinity.
  if (!(r.GridStep > 0) || !std::isfinite(r.GridStep)) {
    r.GridStep = BoardRecord{}.GridStep;
    changed = true;
  }
  // NaN needs its own test first: both range comparisons below are false for it, so it would pass
  // as good. An infinite zoom is clamped to the nearer limit.
  if (std::isnan(r.Zoom)) {
    r.Zoom = BoardRecord{}.Zoom;
    changed = true;
  } else if (r.Zoom < kMinZoom || r.Zoom > kMaxZoom) {
    r.Zoom = std::clamp(r.Zoom, kMinZoom, kMaxZoom);
    changed = true;
  }
  return changed;
}

bool LayerVisible(const BoardRecord& r, int l) {
  return l == 0 || r.Visible(l);
}

bool ElementOnLayer(const Element& e, const BoardRecord& r, int l) {
  if (!LayerVisible(r, l)) return false;
  if (e.Layer == l) return true;
  // A plated pad counts as being on every copper layer, whichever layer it is stored on.
  return e.Is(ElementKind::Pad) && e.Plated && layer::IsCopper(l);
}

bool ElementVisible(const Element& e, const BoardRecord& r) {
  // Tested first, so a cutout is hidden, even on a visible layer, unless its layer has the ground
  // plane on and is the active one.
  if (e.Cutout && !(r.GroundPlaneOn(e.Layer) && r.ActiveLayer == e.Layer)) return false;
  if (LayerVisible(r, e.Layer) && layer::IsValid(e.Layer)) return true;
  // With its own layer hidden, a plated pad still shows while at least one of the four copper
  // layers does.
  if (e.Is(ElementKind::Pad) && e.Plated)
    for (int l : {layer::C1, layer::C2, layer::I1, layer::I2})
      if (r.Visible(l)) return true;
  return false;
}

}  // namespace veltrica
