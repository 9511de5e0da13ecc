// EditorContext: what the editor's tools share. The project and its current
// board, the undo recorder, the host, the options and the values new
// elements are made with; the figures shown over the view; hit testing,
// catching and the selection; and the way back to the editor that routes the
// events, to change tools and refresh the commands.
#pragma once

#include <cstdint>
#include <string>

#include "base/int_rect.h"
#include "editor/editor_events.h"
#include "editor/editor_host.h"
#include "editor/feedback.h"
#include "editor/undo_history.h"
#include "model/project.h"

namespace veltrica {

class Editor;

// The user settings the editor follows.
struct EditorOptions {
  bool captureNeedsCtrl = true;  // selecting an element copies its sizes only with CTRL
  bool virtualNodes = true;
  std::string hotkeys = "ZLPSRFNTCAXMVO";
  bool autoMirror = true;  // texts on the bottom side start mirrored
};

// The values new elements are made with.
struct ToolParameters {
  std::int32_t trackWidth = 80;
  double padOuterRadius = 90;
  double padDrillRadius = 30;
  std::uint8_t padShape = 1;
  std::int32_t smdWidth = 90;
  std::int32_t smdHeight = 180;
  std::int32_t clearance = kDefaultClearance;
  double rotationAngle = 45.0;      // degrees, clockwise
  double userRotationAngle = 22.5;  // the free angle of the angle menu
};

// Pixels from the visible edge at which dragging scrolls the view.
inline constexpr int kAutoScrollMargin = 8;

// Tracks, zones and circles have node handles (vertices, arc angles).
inline bool HasNodeHandles(const Element& e) {
  return e.Is(ElementKind::Track) || e.Is(ElementKind::Zone) || e.Is(ElementKind::Circle);
}

class EditorContext {
 public:
  EditorContext(Editor& editor, Project& project, UndoRecorder& undo, EditorHost& host,
                EditorOptions options);
  EditorContext(const EditorContext&) = delete;
  EditorContext& operator=(const EditorContext&) = delete;

  Project& project;
  UndoRecorder& undo;
  EditorHost& host;
  EditorOptions options;
  ToolParameters params;
  Tool tool = Tool::Edit;  // the current tool
  // The pointer at the last move, for redrawing a ghost after a key.
  IntPoint lastPixel;
  Modifiers lastMods;

  Board* CurrentBoard() { return project.CurrentBoard(); }
  const Board* CurrentBoard() const { return project.CurrentBoard(); }
  // The board among the project's boards, or nullptr when it has gone.
  Board* LiveBoard(const Board* board);
  const ViewTransform& View() const { return host.View(); }

  // --- points ---
  FloatPoint WorldAt(IntPoint pixel) const;
  // On the grid unless Ctrl is held.
  FloatPoint SnappedAt(IntPoint pixel, bool ctrl) const;
  // With Shift: the point caught by a nearby catch point of the board,
  // skipping the element `exclude`; true when caught.
  bool Catch(FloatPoint& point, bool shift, int exclude = -1) const;
  // The displacement of a block with bounding box `box` kept on the board.
  FloatPoint ClampToBoard(FloatPoint delta, const IntRect& box) const;

  // --- elements and the selection ---
  bool Selectable(const Element& e) const;
  // The element under a view pixel, or -1.
  // `noDeviceTest`: the area test in world units, so that an element thinner
  // than a pixel is found at any zoom.
  int HitTest(IntPoint pixel, bool copperOnly, bool noDeviceTest = false) const;
  // Sets or clears one element's flag and, unless `alone`, its outermost group's.
  void SetSelected(int index, bool on, bool alone = false);
  void DeselectAll();
  // Moves a hover highlight (a Selected flag) from `hovered` to `index`;
  // the element `kept` keeps its flag.
  void MoveHighlight(int& hovered, int index, int kept = -1);
  IntRect SelectionBox() const;
  ScreenRect SelectionRepaintRect() const;
  // One undo step: every selected element moved (a step even with none).
  void MoveSelection(double dx, double dy);
  void ElementsChanged(const ScreenRect& r) { host.InvalidateBoard(r); }

  // --- figures over the view ---
  const EditorFeedback& Feedback() const { return feedback_; }
  // `block`: the elements a block ghost shows.
  void SetFeedback(EditorFeedback f, const ElementList* block = nullptr);
  void EraseFeedback() { SetFeedback({}); }
  // A drawing tool's pen-tip dot at `p`, with the catch marker when caught.
  void ShowPenTip(FloatPoint p, bool caught);
  // Near the edge of the view while dragging: the view scrolls one step.
  void AutoScroll(IntPoint pixel);

  // --- back to the editor ---
  void SelectTool(Tool tool);
  void UpdateCommands();

 private:
  Editor& editor_;
  EditorFeedback feedback_;
  ScreenRect feedbackRect_;
  const ElementList* feedbackBlock_ = nullptr;
};

}  // namespace veltrica
