// TextTool: the Text tool. Entering it asks for the text in its dialog; the
// text then waits, selected, under the pointer until a press puts it down,
// and the next one follows (with "Add number" counted on, else after the
// dialog again). A right click or another tool drops the waiting text.
#pragma once

#include <optional>

#include "editor/creation.h"
#include "editor/tools/tool_state.h"

namespace veltrica {

class TextTool : public ToolState {
 public:
  using ToolState::ToolState;

  bool Begin() override;
  void Cancel() override { Discard(); }
  void FinishElement() override { Discard(); }
  // The waiting text is no part of the layout yet: a save leaves it out.
  void BeforeSave() override;
  void AfterSave() override;
  void Press(Modifiers mods, IntPoint pixel) override;
  void Move(Modifiers mods, IntPoint pixel) override;
  // The waiting text follows the pointer, not the arrow keys.
  bool Key(const KeyEvent& k) override;
  bool FollowsPointer() const override { return pending_ >= 0; }
  bool AllowsSpaceZoom() const override { return false; }

  // The values the text dialog starts from and keeps.
  TextParameters& Values() { return values_; }
  // The number the next text with "Add number" gets.
  int& RunningNumber() { return runningNumber_; }
  // The text waiting to be placed, or -1.
  int Pending() const { return pending_; }

 private:
  bool CreatePending();
  void Discard();

  TextParameters values_;
  int runningNumber_ = 0;
  int pending_ = -1;
  Board* pendingBoard_ = nullptr;
  std::optional<UndoTransaction> step_;  // committed when the text is placed
  std::optional<Element> aside_;         // the waiting text while a save runs
  FloatPoint moveDelta_;                 // from where the text was made to the pointer
};

}  // namespace veltrica
