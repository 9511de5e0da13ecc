// Where a macro's elements are measured from: the reference point of a set
// of elements, and the macro file of a board's elements relative to it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/board.h"
#include "model/element.h"

namespace veltrica {

// The point the elements of a macro are stored relative to: the centre of the
// first pad or SMD pad, else the top-left corner of their bounding rectangle
// snapped to the board's grid; rounded to whole units.
FloatPoint MacroReferencePoint(const ElementList& list, bool selectedOnly,
                               const BoardRecord& board);

// The macro file of the elements (the selected ones with `selectedOnly`), moved by
// minus their reference point, without selection, routes or connections.
std::vector<std::uint8_t> WriteMacroFile(const ElementList& list, bool selectedOnly,
                                         const BoardRecord& board, const std::string& text1,
                                         const std::string& text2);

}  // namespace veltrica
