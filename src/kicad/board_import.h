// A KiCad board as a board of this program: the outline on layer O and the
// board's size from it, copper of F.Cu, B.Cu, In1.Cu and In2.Cu, tracks,
// vias as plated pads, zones, silkscreen drawings and texts, each footprint
// one group, and rubber bands between the pads of a net that no copper
// joins yet; with the notes of everything the board here cannot hold.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "kicad/board.h"
#include "model/board.h"

namespace veltrica::kicad {

// What an import changed or left out, by kind; the reader of a report words
// each kind in the user's language.
enum class ImportNote : std::uint8_t {
  LayerLeftOut,       // items on a layer the board here does not have
  InnerLayerLeftOut,  // copper on In3.Cu and deeper
  OvalDrill,          // an oval hole (slot) drilled round
  NoDrill,            // a through-hole pad without a hole
  UnknownPad,         // a pad type or shape not known here
  UnplatedCopper,     // the copper ring of a non-plated hole
  BlindVia,           // a blind or micro via made a through via
  UnfilledZone,       // a zone never filled: its outline taken as copper
  RuleArea,           // a rule area: copper pours kept out, other rules not
  FootprintZone,      // a zone inside a footprint
  HiddenReference,    // a reference KiCad hides, shown on the silkscreen
  SkippedItem,        // dimensions, targets, images, curves, text boxes
  OutsideOutline,     // items outside the outline: the board holds them too
  NoOutline,          // no Edge.Cuts: the board is the extent of the items
};
inline constexpr int kImportNoteCount = 14;

// One kind of note for one subject (a layer, an item kind), how often it
// occurred, its first line in the file and one example ("R3 pad 2").
struct ImportNoteEntry {
  ImportNote kind;
  std::string subject;
  int count = 0;
  int firstLine = 0;
  std::string example;
};

struct ImportCounts {
  std::size_t footprints = 0;
  std::size_t pads = 0;  // footprint pads
  std::size_t tracks = 0;
  std::size_t vias = 0;
  std::size_t zones = 0;
  std::size_t connections = 0;  // rubber bands made
};

struct ImportedBoard {
  Board board;
  std::vector<ImportNoteEntry> notes;  // in the order first met
  ImportCounts counts;
};

// The element layer of a KiCad board layer: F.Cu C1, B.Cu C2, In1.Cu I1,
// In2.Cu I2, the silkscreens S1 and S2, Edge.Cuts O; nothing otherwise.
std::optional<std::uint8_t> BoardLayerOf(std::string_view kicadLayer);

// Throws SExprError for a board whose items spread wider than one coordinate
// may reach (then its export could not be read back).
ImportedBoard ImportKicadBoard(const KicadBoard& source, std::string_view boardName);

// A board file that is damaged; what() names the file, the line and the
// reason: "x.kicad_pcb: line 3: ...".
class BoardFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads and converts a board file's text; `fileName` names it in messages
// and, without its extension, the board.
ImportedBoard ImportKicadBoardText(std::string_view text, std::string_view fileName);

}  // namespace veltrica::kicad
