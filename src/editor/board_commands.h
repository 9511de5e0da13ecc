// The board commands of a project: add, copy, delete, move and select boards,
// rename and resize the current one, its multilayer flag and its origin.
#pragma once

#include <functional>
#include <string>

#include "editor/undo_history.h"
#include "model/project.h"
#include "platform/ui.h"

namespace veltrica {

// Board sizes the board page accepts, in units (1 to 300 mm).
inline constexpr std::int32_t kMinBoardSize = 100;
inline constexpr std::int32_t kMaxBoardSize = 30000;

// Inner layers shown or hidden with the flag; off moves an active inner
// layer to C2. Returns whether the active layer changed.
bool ApplyMultilayer(BoardRecord& r, bool on);

// The origin (in 1/1000 units) for a click at the unsnapped world point:
// rounded to whole units, then to the grid counted from 0 unless Ctrl is held.
struct OriginValue {
  std::int32_t x = 0;
  std::int32_t y = 0;
  friend bool operator==(const OriginValue&, const OriginValue&) = default;
};
OriginValue OriginAtClick(FloatPoint world, double gridStep, bool ctrl);

class BoardCommands {
 public:
  BoardCommands(Project& project, UndoRecorder& undo, MessageBoxes& messages);

  // Called after the current board changed (or its record was replaced), so
  // that the window loads the view and the controls from the record.
  std::function<void()> boardSelected;
  // Called after the board list changed (names, order, count).
  std::function<void()> boardsChanged;

  // "Board " + (count + 1), selected; with the message.
  int AddBoard();
  // "Copy of " + the current name, with deep copies of its elements.
  int CopyBoard();
  // After the confirmation; the last board is never deleted.
  bool DeleteBoard();
  // Removes the board and selects `next`, or nothing when next < 0.
  void RemoveBoard(int index, int next);
  // Moves a board with its histories; the current board follows.
  bool MoveBoard(int from, int to);
  bool MoveCurrentToEnd() { return MoveBoard(project_.Current, BoardCount() - 1); }
  bool MoveCurrentToFront() { return MoveBoard(project_.Current, 0); }
  bool MoveCurrentRight() { return MoveBoard(project_.Current, project_.Current + 1); }
  bool MoveCurrentLeft() { return MoveBoard(project_.Current, project_.Current - 1); }

  // Makes the board current; records one snapshot of it (which marks the
  // project modified, as any board selection does).
  void SelectBoard(int index);

  void RenameCurrent(std::string_view name);
  // Sizes outside kMinBoardSize..kMaxBoardSize are clamped; false when unchanged.
  bool ResizeCurrent(std::int32_t width, std::int32_t height);
  void SetMultilayer(bool on);
  // How far the ground plane keeps off the board's edge, units (0 to 255).
  void SetPlaneEdgeClearance(std::int32_t units);

  // Does not mark the project modified. False when the origin is unchanged.
  bool SetOriginAtClick(FloatPoint world, bool ctrl);
  bool ResetOrigin();

 private:
  int BoardCount() const { return static_cast<int>(project_.Boards.size()); }
  int Append(std::string_view name);
  void Notify(const std::function<void()>& f) const {
    if (f) f();
  }

  Project& project_;
  UndoRecorder& undo_;
  MessageBoxes& messages_;
};

}  // namespace veltrica
