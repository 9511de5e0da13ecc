// Dropping a macro from the library panel onto the board: where its
// reference point lands while it is dragged, the outline shown meanwhile,
// and the drop itself, which adds the macro as one new group.
#pragma once

#include <cstddef>

#include "editor/feedback.h"
#include "editor/undo_history.h"
#include "model/board.h"

namespace veltrica {

// The reference point for a pointer at `world`: snapped to the board's grid
// and kept inside the board rectangle.
FloatPoint MacroDropPoint(FloatPoint world, const BoardRecord& board);

// The outline of the macro (drawn as the block) with its reference point at `at`.
EditorFeedback MacroDragFeedback(FloatPoint at);

// The elements from `first` on become one new group, unless they are one
// group already.
void MakeOneGroup(ElementList& list, std::size_t first);

// One undo step: deselects every element and appends copies of
// the macro moved by `at`, selected, their group ids above every group of
// the board and all of them one group. Returns the index of the first copy;
// an empty macro changes nothing and returns the list's size.
std::size_t DropMacro(Board& board, const ElementList& macro, FloatPoint at, UndoRecorder& undo);

}  // namespace veltrica
