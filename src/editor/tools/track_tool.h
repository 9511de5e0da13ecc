// TrackTool: the Track and Zone tools. The first press starts the element,
// each further press adds a vertex (with the bend the bend mode chooses),
// and a right click, a click on the start point of a zone, Esc or another
// tool ends it; an element with too few vertices goes, and with it its undo
// step. Space cycles the bend mode, Del takes back the last vertex, the
// arrow keys change a track's width while it is drawn.
#pragma once

#include <optional>

#include "editor/tools/tool_state.h"

namespace veltrica {

class TrackTool : public ToolState {
 public:
  using ToolState::ToolState;

  // Draws zones when entered as the Zone tool.
  void Entry() override;
  void Cancel() override { Finish(); }
  void FinishElement() override { Finish(); }
  void Press(Modifiers mods, IntPoint pixel) override;
  void Move(Modifiers mods, IntPoint pixel) override;
  void RightClick(Modifiers mods, IntPoint pixel) override;
  bool Key(const KeyEvent& k) override;

  bool GestureActive() const override { return Drawing(); }
  bool FollowsPointer() const override { return Drawing(); }
  bool AllowsSpaceZoom() const override { return !Drawing(); }

  bool Drawing() const { return drawIndex_ >= 0; }
  // The track or zone being drawn, or -1.
  int DrawnElement() const { return drawIndex_; }
  int BendMode() const { return bendMode_; }
  // Zones drawn while the switch is down are cut-out areas of the ground plane.
  bool Cutout() const { return cutout_; }
  void SetCutout(bool on) { cutout_ = on; }

 private:
  // The pointer snapped, kept straight or diagonal to the last vertex while
  // drawing, and caught.
  FloatPoint PointAt(Modifiers mods, IntPoint pixel, int exclude, bool& caught) const;
  void Start(Modifiers mods, IntPoint pixel);
  void FollowPointer(Modifiers mods, IntPoint pixel);
  void ShowRubber(bool caught);
  // Ends the element being drawn: it stays with enough vertices, else it
  // goes with its step.
  void Finish();
  void RemoveLastVertex();
  void ChangeWidth(int delta);

  bool zone_ = false;
  bool cutout_ = false;
  int bendMode_ = 0;
  int drawIndex_ = -1;                   // the element being drawn
  Board* drawBoard_ = nullptr;           // ... on this board
  std::optional<UndoTransaction> step_;  // committed when the element is finished
  FloatPoint anchor_;                    // the last fixed vertex
  FloatPoint cursor_;                    // the pointer's point
};

}  // namespace veltrica
