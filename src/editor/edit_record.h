// Recording an edit of the current board: an undo snapshot of its elements
// through the recorder first, then the project's modified flag.
#pragma once

#include "editor/undo_history.h"
#include "model/project.h"

namespace veltrica {

// Snapshots the current board's elements as UndoRecorder::Record does (the
// depth limit holds, nothing is taken while suppressed, the redo chain
// ends) and marks the project modified. Returns the current board, or
// nullptr when there is none; `recorded` says whether a snapshot was taken.
inline Board* RecordEdit(Project& project, const UndoRecorder& undo, bool* recorded = nullptr) {
  Board* board = project.CurrentBoard();
  if (!board) return nullptr;
  const bool took = undo.Record(*board);
  if (recorded) *recorded = took;
  project.Modified = true;
  return board;
}

}  // namespace veltrica
