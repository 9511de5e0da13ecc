// Recording an edit of the current board: an undo snapshot of its elements
// first, then the project's modified flag.
#pragma once

#include "model/project.h"

namespace veltrica {

// Snapshots the current board's elements (the redo list is dropped: a new
// edit ends the redo chain) and marks the project modified. Returns the
// current board, or nullptr when there is none.
inline Board* RecordEdit(Project& project) {
  Board* board = project.CurrentBoard();
  if (!board) return nullptr;
  board->UndoList.push_back(board->Elements);
  board->RedoList.clear();
  project.Modified = true;
  return board;
}

}  // namespace veltrica
