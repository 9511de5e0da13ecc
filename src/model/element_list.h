// Operations on a board's ordered element list that keep the references
// between its elements (connections, route pads) consistent: removal,
// normalisation, deep copy with remapping, group numbering, side swap.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "model/element.h"

namespace veltrica {

// Removes every element whose flag is set, closing up the list, and removes
// or renumbers every reference to the removed and moved elements. Returns the
// number of removed elements.
std::size_t RemoveElements(ElementList& list, const std::vector<bool>& remove);

// Repairs or removes inconsistent elements (too few points, no layer or kind,
// text without strokes, plated silkscreen pads, inverted rings; a NaN or
// infinite coordinate or size becomes 0, as the grid and zoom of a board are
// repaired, and a line width or clearance beyond its limit in
// base/work_limits.h is cut to it). Returns
// whether any element was removed.
bool Normalise(ElementList& list);

// Whether Normalise would change anything; lets a writer avoid copying a
// board that is already normal.
bool NeedsNormalise(const ElementList& list);
bool NeedsNormalise(const Element& e);

// Appends deep copies of the source elements whose flag is set to `target`,
// keeping their order. Connections and routes between copied elements are
// remapped to the copies; references to elements that were not copied are
// dropped. `source` and `target` may be the same list.
void DeepCopy(const ElementList& source, const std::vector<bool>& copy, ElementList& target);

// Turns the list in place into what a deep copy of all of it, with every
// copy unselected, would be (an undo snapshot of it).
void MakeUnselectedCopy(ElementList& list);
// The same for one element of a list of `listSize` elements.
void MakeUnselectedCopy(Element& e, std::size_t listSize);

// 1 + the largest outermost group id, or 1 when nothing is grouped.
std::int32_t NextGroupId(const ElementList& list);

// Closes gaps in the group numbering. Returns whether any id changed.
bool CompactGroupIds(ElementList& list);

// Moves every element of layer C1 to C2 and every element of C2 to C1.
void SwapCopperSides(ElementList& list);

// Removes both sides of every connection of element i.
void RemoveConnectionsOf(ElementList& list, std::size_t i);

}  // namespace veltrica
