// Editor: the state machine behind the board view. It takes mouse and key
// events as plain values in view pixels, keeps the current tool and the
// gesture in progress, edits the current board's elements (recording undo
// snapshots before every change) and asks its host to repaint.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "check/autorouter.h"
#include "editor/autoroute_commands.h"
#include "editor/editor_events.h"
#include "editor/editor_host.h"
#include "editor/feedback.h"
#include "editor/undo_history.h"
#include "model/project.h"

namespace veltrica {

struct EditorOptions {
  bool ctrlCatches = true;   // StrgZumFangen
  bool virtualNodes = true;  // VirtuelleKnoten
  std::string hotkeys = "ZLPSRFNTCAXMVO";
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
};

// Pixels from the visible edge at which dragging scrolls the view.
inline constexpr int kAutoScrollMargin = 8;

class Editor {
 public:
  Editor(Project& project, UndoRecorder& undo, EditorHost& host, EditorOptions options = {});

  void SetOptions(EditorOptions options) { options_ = std::move(options); }
  const EditorOptions& Options() const { return options_; }
  ToolParameters& Parameters() { return params_; }
  // Track width and clearance of the Autoroute tool.
  AutorouteSettings& RouterSettings() { return router_; }

  Tool CurrentTool() const { return tool_; }
  bool GestureActive() const { return gestureActive_; }
  const EditorFeedback& Feedback() const { return feedback_; }
  // The block being placed (PlaceBlock tool).
  const ElementList& Block() const { return block_; }

  // --- entering tools ---
  // `photoView`: the Zoom tool entered through the photo view button.
  void SelectTool(Tool tool, bool photoView = false);
  bool PhotoView() const { return photoView_; }
  // The tool of hotkey letter `index` of the hotkey string.
  static Tool HotkeyTool(int index);

  // --- events, in view pixels ---
  void MouseDown(MouseButton button, Modifiers mods, IntPoint pixel);
  void MouseMove(Modifiers mods, IntPoint pixel);
  void MouseUp(MouseButton button, Modifiers mods, IntPoint pixel);
  void DoubleClick(IntPoint pixel);
  // True when the key was handled (it then goes no further).
  bool ShortCut(const KeyEvent& key);
  void KeyDown(const KeyEvent& key);
  void KeyUp(const KeyEvent& key);
  // The pointer left the view: every figure disappears.
  void PointerLeft();

  // --- operations other commands use ---
  // The element under a view pixel, or -1.
  int HitTest(IntPoint pixel, bool copperOnly, bool noDeviceTest = false) const;
  // Sets or clears one element's flag and, unless `alone`, its outermost group's.
  void SetSelected(int index, bool on, bool alone = false);
  void SelectAll();
  void DeselectAll();
  // Exactly the elements of that name, without their groups.
  void SelectByName(const std::string& name);
  void DeleteSelection();
  // Takes the block and enters the PlaceBlock tool.
  void PlaceBlock(ElementList block);
  // The node menu's commands on a vertex of a track or zone.
  bool RemoveCorner(int element, int node);
  bool SplitTrack(int element, int node);
  // Records one snapshot and moves every selected element.
  void MoveSelection(double dx, double dy);

  void Undo();
  void Redo();
  // Ends a gesture in progress without applying it.
  void CancelGesture();
  // Another board became current (or the project was replaced).
  void BoardChanged();

  // Paste is enabled while the clipboard holds a block.
  void SetClipboardFilled(bool filled) { clipboardFilled_ = filled; }

  CommandState UpdateCommands();
  const CommandState& Commands() const { return commands_; }

  // Whether a track or zone is being drawn (undo waits for it).
  bool DrawingElement() const { return false; }

 private:
  Board* CurrentBoard() { return project_.CurrentBoard(); }
  FloatPoint WorldAt(IntPoint pixel) const;
  FloatPoint SnappedAt(IntPoint pixel, bool ctrl) const;
  bool Selectable(const TObjekt& e) const;
  void SetFeedback(EditorFeedback f);
  void EraseFeedback();
  void ElementsChanged(const ScreenRect& r);
  void Record();
  IntRect SelectionBox() const;
  FloatPoint ClampDelta(FloatPoint delta) const;
  ScreenRect SelectionRepaintRect() const;
  void AutoScroll(IntPoint pixel);

  void EditPress(Modifiers mods, IntPoint pixel);
  void EditMove(Modifiers mods, IntPoint pixel);
  void EditRelease(Modifiers mods, IntPoint pixel);
  void EditRightClick(IntPoint pixel);
  void HoverNodes(IntPoint pixel);
  void MoveTo(Modifiers mods, IntPoint pixel);
  void DragNode(Modifiers mods, IntPoint pixel);
  void FinishNodeDrag();
  void PlaceBlockMove(Modifiers mods, IntPoint pixel);
  void PlaceBlockPress();
  // Autoroute tool: the pick under the pointer, and routing or resolving
  // what the press picked.
  RubberBandPick AutoroutePick(IntPoint pixel);
  void AutorouteRelease();
  void ArrowKey(Key key, bool ctrl);
  void SizeKey(Key key, bool ctrl);
  // The node handle of a selected, ungrouped element under the pointer.
  std::optional<std::pair<int, int>> NodeUnderPointer(IntPoint pixel, bool realOnly) const;

  Project& project_;
  UndoRecorder& undo_;
  EditorHost& host_;
  EditorOptions options_;
  ToolParameters params_;
  AutorouteSettings router_;
  RubberBandPick routePick_ = RubberBandPick::Nothing;
  CommandState commands_;

  Tool tool_ = Tool::Edit;
  bool photoView_ = false;
  bool gestureActive_ = false;
  FloatPoint anchor_;
  FloatPoint cursor_;  // while moving: the delta
  FloatPoint moveDelta_;
  bool movingSelection_ = false;
  bool skipFirstMove_ = false;
  IntRect selectionBox_ = IntRect::Empty();
  bool frameActive_ = false;
  bool frameKeepsSelection_ = false;
  bool nodeDragActive_ = false;
  bool nodeDragPending_ = false;
  int nodeElement_ = -1;
  int nodeIndex_ = -1;
  bool virtualNodeInserted_ = false;
  FloatPoint nodeStart_;  // the node's position (a virtual node: the midpoint)
  std::vector<FloatPoint> blockCatchPoints_;
  bool swallowNextPress_ = false;
  bool spaceZoomActive_ = false;
  Tool savedTool_ = Tool::Edit;
  bool zoomFrame_ = false;
  IntPoint zoomStartPixel_;
  ElementList block_;
  bool clipboardFilled_ = false;
  EditorFeedback feedback_;
  ScreenRect feedbackRect_;
};

}  // namespace veltrica
