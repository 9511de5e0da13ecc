/*
 * Changes the ground-plane switches and the clearance of the current board. The tool button and
 * the menu item write the same per-layer flag array but pick the layer differently. ClearanceEntry
 * keeps its default and its snapshot flag between calls, so Focused has to run before a new round
 * of edits for Changed to open a fresh undo step.
 */
#include "editor/ground_plane_commands.h"

#include <algorithm>
#include <optional>

#include "base/rounding.h"
#include "editor/undo_history.h"

namespace veltrica {

bool GroundPlaneButtonEnabled(const BoardRecord& board) {
  return layer::IsCopper(board.ActiveLayer);
}

bool GroundPlaneButtonDown(const BoardRecord& board) {
  return board.GroundPlaneOn(board.ActiveLayer);
}

bool ClearanceActsOnSelection(const Board& board) {
  if (!GroundPlaneButtonDown(board.Record)) return false;
  for (const Element& e : board.Elements)
    if (e.Selected && !e.Cutout && ElementVisible(e, board.Record)) return true;
  return false;
}

bool SetGroundPlaneOfActiveLayer(Project& project, bool on) {
  Board* board = project.CurrentBoard();
  if (!board || !GroundPlaneButtonEnabled(board->Record)) return false;
  std::uint8_t& flag = board->Record.GroundPlane[board->Record.ActiveLayer - 1];
  // An unchanged switch returns here, before Modified is set, so a repeated request leaves nothing
  // new to save.
  if ((flag != 0) == on) return false;
  flag = on ? 1 : 0;
  project.Modified = true;
  return true;
}

bool ToggleGroundPlaneFromMenu(Project& project) {
  Board* board = project.CurrentBoard();
  if (!board) return false;
  const int active = board->Record.ActiveLayer;
  // No copper check is needed, since whichever layer is active is mapped to C1 or C2.
  const int l = active == layer::C1 || active == layer::S1 ? layer::C1 : layer::C2;
  std::uint8_t& flag = board->Record.GroundPlane[l - 1];
  flag = flag ? 0 : 1;
  // The switch is saved with the board: a change is one to save.
  project.Modified = true;
  return flag != 0;
}

void SetThermalPad(Element& pad, bool on) {
  SetPadThermal(pad, on ? 1 : 0);
  if (on && pad.Clearance < ClearanceEntry::kThermalMinimum)
    pad.Clearance = ClearanceEntry::kStartClearance;
}

int ClearanceEntry::Changed(Project& project, UndoRecorder& undo, double mm) {
  // Clearances count hundredths of a millimetre: 0.4 mm gives 40, and a negative entry gives 0.
  // Storing comes before the checks below, so the default changes even when nothing is selected.
  clearance_ = std::max(0, Round(mm * 100));
  Board* board = project.CurrentBoard();
  if (!board) return 0;
  const bool anySelected =
      std::ranges::any_of(board->Elements, [](const Element& e) { return e.Selected != 0; });
  if (!anySelected) return 0;
  // One step per focus: the first change records it, the later ones join it.
  std::optional<UndoTransaction> step;
  if (!snapshotTaken_) {
    step.emplace(undo, project, TextId::UndoClearance);
    snapshotTaken_ = true;
  }
  project.Modified = true;
  int changed = 0;
  for (Element& e : board->Elements) {
    if (!e.Selected) continue;
    e.Clearance = clearance_;
    ++changed;
  }
  if (step) step->Commit();
  return changed;
}

}  // namespace veltrica
