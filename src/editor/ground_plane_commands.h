// The ground-plane commands: the per-layer switch (tool button and menu
// item), the clearance entry for selected and new elements, and whether the
// plane's status-bar controls are shown.
#pragma once

#include <cstdint>

#include "editor/undo_history.h"
#include "model/project.h"

namespace veltrica {

// The tool button works only while the active layer is a copper layer.
bool GroundPlaneButtonEnabled(const BoardRecord& board);
// The state the tool button shows: the switch of the active layer.
bool GroundPlaneButtonDown(const BoardRecord& board);

// The clearance entry acts on the selection (and is drawn red): a selected
// element on a visible layer is no cutout while the plane of the active
// layer is on.
bool ClearanceActsOnSelection(const Board& board);

// The tool button: sets the switch of the active layer to `on` when that is
// a copper layer and marks the project modified. Returns whether it changed.
bool SetGroundPlaneOfActiveLayer(Project& project, bool on);

// The menu item: toggles the plane of C1 while the active layer is C1 or
// S1, otherwise that of C2. Returns the new state of that switch.
bool ToggleGroundPlaneFromMenu(Project& project);

// Switches a pad's thermal flag; switching it on gives a pad whose clearance
// is below ClearanceEntry::kThermalMinimum the start clearance, so its
// spokes have a ring to cross.
void SetThermalPad(Element& pad, bool on);

// The clearance entry of the status bar (shown while the plane button is
// down): the default clearance of new elements and, on a change, of every
// selected element. The first change after the entry gains focus records an
// undo snapshot when anything is selected.
class ClearanceEntry {
 public:
  static constexpr std::int32_t kStartClearance = 40;
  // A thermal pad whose clearance is below this gets kStartClearance when
  // its thermal flag is switched on.
  static constexpr std::int32_t kThermalMinimum = 20;

  std::int32_t DefaultClearance() const { return clearance_; }
  // The common clearance of a new selection becomes the default.
  void SetDefault(std::int32_t units) { clearance_ = units; }

  void Focused() { snapshotTaken_ = false; }
  // `mm` is the entry's value in millimetres. Returns the number of selected
  // elements that took the clearance (to repaint them).
  int Changed(Project& project, UndoRecorder& undo, double mm);

 private:
  std::int32_t clearance_ = kStartClearance;
  bool snapshotTaken_ = false;
};

}  // namespace veltrica
