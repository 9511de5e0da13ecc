// The drill holes of a board: the tool table, the holes of each tool in list
// or nearest-neighbour order, the Excellon drill file and the drill list text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/board.h"

namespace veltrica {

// The choices of the Excellon dialog DrillExportDialog, with its defaults.
struct ExcellonOptions {
  bool simple = true;               // CB_Bohrungen: pads without the plated flag
  bool through = true;              // CB_Vias: plated through-holes
  bool side2 = false;               // RB_Kupfer: drilled from side 2, x mirrored
  bool sort = true;                 // CB_Sortieren
  bool millimetres = false;         // RB_MM (else RB_Zoll)
  bool deleteLeadingZeros = false;  // CB_LeadingZero
};

// A pad on a copper layer with a hole of at least one unit: its diameter in
// units, or 0 when the pad is not a hole.
std::int32_t HoleDiameter(const Element& e);

// Distinct hole diameters of the selected kinds, ascending.
std::vector<std::int32_t> CollectToolSizes(const ElementList& elements, bool withSimple,
                                           bool withThrough);
// The selected holes of one diameter (every diameter for 0), in list order, or
// sorted greedily from the one nearest the lower-left corner (0, -H).
std::vector<const Element*> CollectHoles(const ElementList& elements, std::int32_t boardHeight,
                                         std::int32_t diameter, bool sorted, bool withThrough,
                                         bool withSimple);
// Reorders holes greedily from the one nearest the lower-left corner (0, -H);
// the first of equally near holes wins.
void SortNearestNeighbour(std::vector<const Element*>& holes, std::int32_t boardHeight);

// A coordinate in units as the file writes it, with its decimal point: inch
// with four decimals (2.4), millimetres with three (3.3), the whole part
// zero-filled to two or three digits unless leading zeros are deleted, a
// negative value with its sign in front.
std::string FormatDrillCoordinate(std::int32_t v, const ExcellonOptions& o);

// The whole drill file of the board.
std::string ExcellonFile(const Board& board, const ExcellonOptions& o);

// The words of the drill list in the current language.
struct DrillListWords {
  std::string_view mm;     // after a size in millimetres: "mm"
  std::string_view mil;    // after a size in mil: "mil"
  std::string_view total;  // after the total count: " drilings"
};

// The drill list: one line per diameter, the rule and the total.
std::vector<std::string> DrillListLines(const ElementList& elements, bool withSimple,
                                        bool withThrough, bool inMil, const DrillListWords& words);

}  // namespace veltrica
