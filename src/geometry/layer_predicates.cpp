/*
 * Decides from an element's layer, kind and plating where it belongs, and adds the board's layer
 * visibility for what is drawn. The functions only read their arguments.
 */
#include "geometry/layer_predicates.h"

namespace veltrica {

bool OnLayer(const Element& e, int l) {
  if (e.Layer == l) return true;
  return e.Is(ElementKind::Pad) && e.Plated && layer::IsCopper(l);
}

bool ShownOnLayer(const Element& e, const BoardRecord& board, int l) {
  return OnLayer(e, l) && board.Visible(l);
}

bool IsPlatedCopperPad(const Element& e) {
  return e.Is(ElementKind::Pad) && e.Plated && layer::IsCopper(e.Layer);
}

bool IsDrillOnly(const Element& e) {
  return e.Is(ElementKind::Pad) && PadOuterRadius(e) <= PadDrillRadius(e);
}

bool HasMaskOpening(const Element& e) {
  if (!e.MaskOpen || IsDrillOnly(e)) return false;
  return e.Layer == layer::C1 || e.Layer == layer::C2 || IsPlatedCopperPad(e);
}

bool HoleShown(const Element& pad, const BoardRecord& board) {
  if (!pad.Is(ElementKind::Pad)) return false;
  bool shown = board.Visible(pad.Layer);
  if (!shown && IsPlatedCopperPad(pad))
    for (int l : {layer::C1, layer::C2, layer::I1, layer::I2}) shown = shown || board.Visible(l);
  // A pad with Cutout set also needs its own layer to be active with the ground plane on, even if
  // the loop found another copper layer visible.
  if (pad.Cutout) shown = shown && pad.Layer == board.ActiveLayer && board.GroundPlaneOn(pad.Layer);
  return shown;
}

}  // namespace veltrica
