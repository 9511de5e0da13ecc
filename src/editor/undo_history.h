// Per-board undo and redo of whole element-list snapshots: recording before
// an edit, the depth limit, the suppression that makes a compound command one
// step, Drop last, Undo and Redo.
#pragma once

#include "model/board.h"
#include "model/element.h"

namespace veltrica {

// A deep copy of the list with every reference remapped into the copy and
// every copy unselected.
ElementList Snapshot(const ElementList& elements);

class UndoRecorder {
 public:
  // The undo list holds at most depth + 1 snapshots.
  static constexpr int kMinDepth = 0;
  static constexpr int kMaxDepth = 50;  // the default when the settings have no value

  explicit UndoRecorder(int depth = kMaxDepth) { SetDepth(depth); }

  // Clamped into kMinDepth..kMaxDepth. Lowering it does not shorten a list
  // at once: each later Record still drops at most one snapshot.
  void SetDepth(int depth);
  int Depth() const { return depth_; }

  bool Suppressed() const { return suppressed_ > 0; }

  // Records nothing while alive, so that a command made of recording steps
  // yields one snapshot. Nests.
  class Suppression {
   public:
    explicit Suppression(UndoRecorder& r) : r_(r) { ++r_.suppressed_; }
    ~Suppression() { --r_.suppressed_; }
    Suppression(const Suppression&) = delete;
    Suppression& operator=(const Suppression&) = delete;

   private:
    UndoRecorder& r_;
  };

  // Before an edit of the board: a snapshot onto the undo list (dropping the
  // oldest when full), the redo list emptied. False while suppressed.
  bool Record(Board& board) const;
  // The same with a snapshot taken earlier (by Snapshot) of the elements as
  // they were before the edit: a command can first find out whether it
  // changes anything, and leave both lists alone when it does not.
  bool Record(Board& board, ElementList snapshot) const;
  // Forgets the newest snapshot without touching the board.
  static void DropLast(Board& board);
  // Swap the board's elements with the newest undo (redo) snapshot; false
  // when the list is empty. The restored elements are unselected.
  static bool Undo(Board& board);
  static bool Redo(Board& board);

 private:
  int depth_ = kMaxDepth;
  int suppressed_ = 0;
};

}  // namespace veltrica
