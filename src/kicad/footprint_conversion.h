// A KiCad footprint as this program's elements, relative to the footprint's
// origin: pads (each KiCad pad one pad or SMD pad named by its number),
// silkscreen and copper drawings as tracks, circles and zones, texts as
// vector texts; with a warning for everything that changes on the way.
// The pieces (one pad, one drawing, one text) serve the board reader too.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kicad/footprint.h"
#include "model/element.h"

namespace veltrica::kicad {

enum class WarningKind : std::uint8_t {
  OvalDrill,        // an oval hole drilled round
  NoDrill,          // a through-hole pad without a hole
  UnknownPad,       // a pad type or shape this reader does not know
  UnplatedCopper,   // the copper ring of a non-plated hole
  MaskDrawing,      // a drawing on the solder mask
  EdgeCutsDrawing,  // a drawing on the board outline
  KeepOutZone,      // a keep-out or copper zone of the footprint
};
inline constexpr int kWarningKindCount = 7;

// A short name per kind, for summaries: "oval drill", "no drill", ...
std::string_view WarningKindName(WarningKind kind);

struct Warning {
  WarningKind kind;
  int line = 0;      // in the footprint file
  std::string text;  // "pad 3: oval hole 0.6 x 1.2 mm drilled round, 0.6 mm"
};

struct ConvertedFootprint {
  ElementList elements;  // pads first, in file order, then drawings, then texts
  std::vector<Warning> warnings;
};

// The element layer of a KiCad layer: F.Cu C1, B.Cu C2, F.SilkS and
// F.Silkscreen S1, B.SilkS and B.Silkscreen S2; nothing for every other
// layer (fabrication, courtyard, paste, mask, user layers, ...).
std::optional<std::uint8_t> ElementLayerOf(std::string_view kicadLayer);

// One pad; nothing (with a warning when it had copper or a hole) for a pad
// without copper and hole, such as a paste-only aperture.
std::optional<Element> ConvertPad(const Pad& pad, std::vector<Warning>& warnings);

// Whether a pad becomes an element: it has copper or a hole.
bool PadHasCopperOrHole(const Pad& pad);

// One drawing on an element layer, appended to `out`.
void ConvertGraphic(const Graphic& g, std::uint8_t layer, ElementList& out);

// One text as a vector text on `layer`, centred and turned as KiCad shows
// it; "${REFERENCE}" and "${VALUE}" stand for those texts.
std::optional<Element> ConvertText(const Text& text, std::uint8_t layer, std::string_view reference,
                                   std::string_view value);

ConvertedFootprint ConvertFootprint(const Footprint& footprint);

}  // namespace veltrica::kicad
