// The commands on the selected elements of a board (rotate, mirror, group,
// align, adjust to grid, board side, layer, delete, name, solder mask) and
// on one vertex of a track or zone (the node menu). Each changes only the
// elements; recording the undo step and repainting are the caller's.
#pragma once

#include <cstdint>
#include <string>

#include "base/int_rect.h"
#include "model/board.h"

namespace veltrica {

bool AnySelected(const ElementList& list);

// The group an element belongs to as a whole (0: none).
inline std::int32_t OutermostGroup(const Element& e) {
  return e.Groups.empty() ? 0 : e.Groups.back();
}

// The centre of the union of the selected elements' areas, in whole units.
FloatPoint SelectionCentre(const Board& board);

// Clockwise by `degrees` about the selection centre.
void RotateSelection(Board& board, double degrees);
// About the vertical (horizontal = true) or horizontal line through the centre.
void MirrorSelection(Board& board, bool horizontal);

// Whether Build group would do anything: two or more selected elements that
// are not all of one outermost group.
bool CanBuildGroup(const ElementList& list);
bool BuildGroup(ElementList& list);
bool SplitGroup(ElementList& list);

enum class Alignment { Top = 1, Bottom, Left, Right, HorizontalCentre, VerticalCentre };
void AlignSelection(Board& board, Alignment how);
void AdjustSelectionToGrid(Board& board);

void ChangeBoardSide(ElementList& list);
void SetSelectionLayer(ElementList& list, std::uint8_t layer);

// Removes the selected elements (every connection to them goes with them).
std::size_t DeleteSelected(ElementList& list);
// Removes every element whose bounding box misses the board rectangle.
std::size_t DeleteOutsideBoard(Board& board);

// The name offered by the Name dialog: the first selected element's that has one.
std::string FirstSelectedName(const ElementList& list);
// Trimmed of blanks, onto every selected element. False when nothing changed.
bool NameSelection(ElementList& list, const std::string& name);

// Pads and SMD pads on copper open, everything else covered. False when
// nothing changed.
bool ResetSolderMask(ElementList& list);

// --- node commands on vertex `node` of the track or zone `element` ---
bool CanRemoveCorner(const ElementList& list, int element, int node);
bool RemoveCorner(ElementList& list, int element, int node);
// Before the vertex: the midpoint from the previous one, or 254 left of and
// above the first; snapped to the grid.
bool AddCorner(Board& board, int element, int node);
bool AdjustCornerToGrid(Board& board, int element, int node);
bool AdjustAllCornersToGrid(Board& board, int element);
bool CanSplitTrack(const ElementList& list, int element, int node);
// The vertices after `node` move, last first, into a new track appended to
// the list, which ends at the vertex too.
bool SplitTrack(ElementList& list, int element, int node, std::int32_t clearance);

}  // namespace veltrica
