/*
 * Converts a parsed footprint into elements, with pads first, then drawings, then texts. Drawings
 * and texts on layers without an element counterpart drop out, and of these only mask and
 * Edge.Cuts drawings leave a warning.
 */
#include "kicad/footprint_conversion.h"

#include <array>

namespace veltrica::kicad {

// The enumerator is the index, so the names must stand in the order of WarningKind, and a new kind
// needs its name here.
std::string_view WarningKindName(WarningKind kind) {
  static constexpr std::array<std::string_view, kWarningKindCount> kNames = {
      "oval drill",   "no drill",          "unknown pad", "unplated copper",
      "mask drawing", "edge cuts drawing", "zone"};
  return kNames[static_cast<std::size_t>(kind)];
}

ConvertedFootprint ConvertFootprint(const Footprint& fp) {
  ConvertedFootprint out;
  for (const Pad& pad : fp.pads)
    if (std::optional<Element> e = ConvertPad(pad, out.warnings))
      out.elements.push_back(std::move(*e));
  for (const Graphic& g : fp.graphics) {
    if (const std::optional<std::uint8_t> l = ElementLayerOf(g.layer)) {
      ConvertGraphic(g, *l, out.elements);
    } else if (g.layer == "F.Mask" || g.layer == "B.Mask") {
      out.warnings.push_back(
          {WarningKind::MaskDrawing, g.line,
           "drawing on " + g.layer + " left out (no solder mask drawings here)"});
    } else if (g.layer == "Edge.Cuts") {
      out.warnings.push_back(
          {WarningKind::EdgeCutsDrawing, g.line, "drawing on Edge.Cuts left out"});
    }
  }
  // Found in a pass of their own, since a text may use "${REFERENCE}" ahead of the reference
  // itself. The first non-empty text of each kind counts; the views point into fp.texts.
  std::string_view reference;
  std::string_view value;
  for (const Text& t : fp.texts) {
    if (t.kind == Text::Kind::Reference && reference.empty()) reference = t.text;
    if (t.kind == Text::Kind::Value && value.empty()) value = t.text;
  }
  for (const Text& t : fp.texts) {
    const std::optional<std::uint8_t> l = ElementLayerOf(t.layer);
    // Dropped without a warning, though such a text may still have supplied the reference or value
    // above.
    if (!l) continue;
    if (std::optional<Element> e = ConvertText(t, *l, reference, value))
      out.elements.push_back(std::move(*e));
  }
  for (int line : fp.zoneLines)
    out.warnings.push_back({WarningKind::KeepOutZone, line, "zone left out"});
  return out;
}

}  // namespace veltrica::kicad
