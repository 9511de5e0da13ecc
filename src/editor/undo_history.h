// Per-board undo and redo: the one way a command records its step
// (UndoTransaction), the depth limit, Undo and Redo, and the Edit menu's
// captions that name the step each would take back.
#pragma once

#include <string>
#include <vector>

#include "language/texts.h"
#include "model/board.h"
#include "model/element.h"
#include "model/project.h"

namespace veltrica {

// A deep copy of the list with every reference remapped into the copy and
// every copy unselected.
ElementList Snapshot(const ElementList& elements);

// The session's undo depth and the transactions open on each board.
class UndoRecorder {
 public:
  // The undo list holds at most depth + 1 steps.
  static constexpr int kMinDepth = 0;
  static constexpr int kMaxDepth = 50;  // the default when the settings have no value

  explicit UndoRecorder(int depth = kMaxDepth) { SetDepth(depth); }
  UndoRecorder(const UndoRecorder&) = delete;
  UndoRecorder& operator=(const UndoRecorder&) = delete;

  // Clamped into kMinDepth..kMaxDepth. Lowering it does not shorten a list
  // at once: each later step still drops at most one of the oldest.
  void SetDepth(int depth);
  int Depth() const { return depth_; }

  // Swap the board's elements with the newest undo (redo) step, which moves
  // to the other list under its label; false when the list is empty or a
  // transaction of the board is open (its snapshot would no longer match).
  // The restored elements are unselected.
  bool Undo(Board& board) const;
  bool Redo(Board& board) const;

 private:
  friend class UndoTransaction;
  bool OpenOn(const Board* board) const;

  int depth_ = kMaxDepth;
  std::vector<const Board*> open_;  // the board of each open transaction
};

// One command's undo step. Created before the command changes the board, it
// snapshots the elements; Commit puts the step onto the board's undo list
// when the command changed something; destroyed without Commit it discards
// itself and leaves both lists as they were. A transaction opened while
// another is open on the same board is part of that one: it takes no
// snapshot and its Commit adds nothing, so a compound command is one step.
class UndoTransaction {
 public:
  UndoTransaction(UndoRecorder& recorder, Board& board, TextId label);
  // On the project's current board (none: the transaction does nothing);
  // Commit marks the project modified.
  UndoTransaction(UndoRecorder& recorder, Project& project, TextId label);
  ~UndoTransaction();
  UndoTransaction(const UndoTransaction&) = delete;
  UndoTransaction& operator=(const UndoTransaction&) = delete;

  // The step goes onto the undo list (the oldest dropped beyond the depth)
  // and the redo list is emptied. True when this transaction added the step;
  // false inside another, without a board, or when committed already.
  bool Commit();
  // The board the step belongs to, or nullptr.
  Board* StepBoard() const { return board_; }

 private:
  void TakeSnapshot(TextId label);

  UndoRecorder& recorder_;
  Board* board_ = nullptr;
  Project* project_ = nullptr;
  bool outermost_ = false;
  bool open_ = false;
  UndoStep step_;
};

// The Edit menu's entries: "Undo" followed by the label of the step Undo
// would take back, plain "Undo" with an empty list; Redo alike.
std::string UndoCaption(const Board* board);
std::string RedoCaption(const Board* board);

}  // namespace veltrica
