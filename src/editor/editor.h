// Editor: the state machine behind the board view. It takes mouse and key
// events as plain values in view pixels, keeps the current tool and the
// gesture in progress, edits the current board's elements (recording undo
// snapshots before every change) and asks its host to repaint.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "check/autorouter.h"
#include "editor/autoroute_commands.h"
#include "editor/creation.h"
#include "editor/editor_events.h"
#include "editor/editor_host.h"
#include "editor/feedback.h"
#include "editor/selection_commands.h"
#include "editor/tile_copies.h"
#include "editor/undo_history.h"
#include "model/project.h"

namespace veltrica {

struct EditorOptions {
  bool ctrlCatches = true;   // StrgZumFangen
  bool virtualNodes = true;  // VirtuelleKnoten
  std::string hotkeys = "ZLPSRFNTCAXMVO";
  bool autoMirror = true;  // AutoSpiegeln: texts on the bottom side start mirrored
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

// The point of the status bar's read-out: a position, or while moving the
// selection or placing a block the displacement.
struct ReadoutPoint {
  FloatPoint point;
  bool delta = false;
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
  // Takes the block and enters the PlaceBlock tool; placing it is the undo
  // step `label`.
  void PlaceBlock(ElementList block, TextId label = TextId::UndoPaste);
  // The node menu's commands on a vertex of a track or zone.
  bool RemoveCorner(int element, int node);
  bool SplitTrack(int element, int node);
  // Records one snapshot and moves every selected element.
  void MoveSelection(double dx, double dy);

  // --- layers ---
  // Makes l the layer new elements go on, showing it first when hidden;
  // false when it already is, or is an inner layer of a board without them.
  bool SetActiveLayer(int l);
  // Shows or hides l; hiding deselects its elements. The active layer stays shown.
  bool ToggleLayerVisible(int l);

  // --- the drawing tools' switches ---
  bool ThroughPad() const { return throughPad_; }
  // "Through pad" may be switched: nothing selected, or a selected pad on copper.
  bool ThroughPadAllowed() const;
  // Toggles the switch and applies it to the selected pads (one undo step).
  void ToggleThroughPad();
  // The switch follows the selected pads when the size fields load them.
  void SetThroughPad(bool on) {
    throughPad_ = on;
    host_.PadToolChanged(throughPad_, params_.padShape);
  }
  // The shape of new pads, applied to the selected pads too.
  void SetPadShape(std::uint8_t shape);
  // Zones drawn while it is down are cut-out areas of the ground plane.
  void SetCutout(bool on) { cutout_ = on; }
  bool Cutout() const { return cutout_; }
  int BendMode() const { return bendMode_; }
  // The values the text and special-form dialogs start from and keep.
  TextParameters& TextValues() { return textValues_; }
  SpecialFormParameters& SpecialFormValues() { return specialValues_; }

  // --- clipboard: an element list of its own, shared by every board ---
  void Copy();
  void Cut();
  void Paste();
  void Duplicate();
  const ElementList& Clipboard() const { return clipboard_; }

  // --- commands on the selection, each one undo step ---
  // "Tile...": copies of the selection in a grid or a row, one undo step.
  void Tile(const TileOptions& options);
  void Rotate();
  void Mirror(bool horizontal);
  void BuildGroup();
  void SplitGroup();
  void Align(Alignment how);
  void AdjustToGrid();
  void ChangeBoardSide();
  void SetLayer(std::uint8_t layer);
  void DeleteOutsideBoard();
  void NameSelection(const std::string& name);
  std::string FirstSelectedName() const {
    const Board* b = project_.CurrentBoard();
    return b == nullptr ? std::string{} : veltrica::FirstSelectedName(b->Elements);
  }
  void ResetSolderMask();
  bool AddCorner(int element, int node);
  bool AdjustCornerToGrid(int element, int node);
  bool AdjustAllCornersToGrid(int element);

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
  bool DrawingElement() const { return drawIndex_ >= 0; }
  // The index of the track or zone being drawn, or -1.
  int DrawnElement() const { return drawIndex_; }
  // The text waiting to be placed by the Text tool, or -1.
  int PendingText() const { return pendingText_; }

  // Lengths of the measure read-out in mil rather than mm.
  void SetDisplayMil(bool mil) { displayMil_ = mil; }
  // The point the status bar shows after a mouse move.
  ReadoutPoint Readout(Modifiers mods, IntPoint pixel) const;
  // Connections tool: the first pad chosen, or -1.
  int ConnectFirst() const { return connectFirst_; }
  int ConnectHover() const { return connectHover_; }
  int MaskHover() const { return maskHover_; }

 private:
  Board* CurrentBoard() { return project_.CurrentBoard(); }
  FloatPoint WorldAt(IntPoint pixel) const;
  FloatPoint SnappedAt(IntPoint pixel, bool ctrl) const;
  bool Selectable(const Element& e) const;
  void SetFeedback(EditorFeedback f);
  void EraseFeedback();
  void ElementsChanged(const ScreenRect& r);
  // The selection, deep-copied, becomes the clipboard; false when nothing
  // is selected.
  bool FillClipboard();
  void PlaceClipboard(TextId label);
  void DeleteSelected(TextId label);
  // Runs the change as one undo step and repaints; the step is discarded
  // when the change did nothing.
  bool RunCommand(TextId label, const std::function<bool(Board&)>& change);
  // RunCommand for a change of the selection: nothing without one.
  bool RunOnSelection(TextId label, const std::function<void(Board&)>& change);

  // Drawing tools (editor_drawing.cpp).
  FloatPoint ToolPoint(Modifiers mods, IntPoint pixel, bool catching, int exclude,
                       bool& caught) const;
  void DrawingPress(Modifiers mods, IntPoint pixel);
  void DrawingMove(Modifiers mods, IntPoint pixel);
  void DrawingRelease(IntPoint pixel);
  void TrackOrZonePress(Modifiers mods, IntPoint pixel);
  void TrackOrZoneMove(Modifiers mods, IntPoint pixel);
  void ShowRubber(bool caught);
  // Ends the track or zone being drawn: it stays with enough vertices, else
  // it goes with its snapshot.
  void FinishDrawing();
  void RemoveLastVertex();
  void ChangeDrawnWidth(int delta);
  void ShowToolGhost(Modifiers mods, IntPoint pixel);
  ElementList ToolGhostAt(FloatPoint p) const;
  bool StartText();
  bool CreatePendingText();
  void MovePendingText(Modifiers mods, IntPoint pixel);
  void PlacePendingText(Modifiers mods, IntPoint pixel);
  void DiscardPendingText();
  bool StartSpecialForm();
  void PlaceSpecialForm(Modifiers mods, IntPoint pixel);
  // The board among the project's boards, or nullptr when it has gone.
  Board* LiveBoard(Board* b);
  // The unfinished track or zone is finished and the waiting text dropped, so
  // that a command that changes the list leaves no stale index behind.
  void EndToolElements();
  IntRect SelectionBox() const;
  FloatPoint ClampDelta(FloatPoint delta) const;
  ScreenRect SelectionRepaintRect() const;
  void AutoScroll(IntPoint pixel);

  // Measure, Connections, Test and Solder mask (editor_aux_tools.cpp).
  bool AuxTool() const;
  void ResetAuxState();
  FloatPoint ClampedToBoard(FloatPoint p) const;
  // Moves the hover highlight (the Selected flag) from `hovered` to `index`.
  void MoveHighlight(int& hovered, int index);
  void AuxPress(Modifiers mods, IntPoint pixel);
  void AuxMove(Modifiers mods, IntPoint pixel);
  void AuxRelease();
  void AuxRightClick();
  void ShowMeasure(IntPoint pixel);
  void ShowConnectLine(IntPoint pixel);
  void UpdateNameTip(IntPoint pixel);
  void UpdateHelpLine();
  // Double click on a text or a font text: its dialog, then the element.
  void EditTextElement(int index);
  void EditFontTextElement(int index);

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
  TextId blockLabel_ = TextId::UndoPaste;
  bool clipboardFilled_ = false;
  EditorFeedback feedback_;
  ScreenRect feedbackRect_;

  // Drawing tools.
  int bendMode_ = 0;
  int drawIndex_ = -1;                       // the track or zone being drawn
  Board* drawBoard_ = nullptr;               // ... on this board
  std::optional<UndoTransaction> drawStep_;  // committed when the element is finished
  bool throughPad_ = false;
  bool cutout_ = false;
  TextParameters textValues_;
  int runningNumber_ = 0;
  int pendingText_ = -1;
  Board* pendingBoard_ = nullptr;
  std::optional<UndoTransaction> textStep_;  // committed when the text is placed
  SpecialFormParameters specialValues_;
  ElementList clipboard_;
  int clipboardLayer_ = 0;  // the active layer at the last copy
  IntPoint lastPixel_;      // of the last mouse move, for redrawing ghosts
  Modifiers lastMods_;

  // Tools that create nothing.
  bool displayMil_ = false;
  bool overNode_ = false;  // the last HoverNodes found a node handle
  int connectFirst_ = -1;
  int connectHover_ = -1;
  int maskHover_ = -1;
  bool measuring_ = false;
  FloatPoint measureAnchor_;
  FloatPoint measureCursor_;
  IntPoint measureAnchorPixel_;
  MeasureBoxPlacer measureBox_;
};

}  // namespace veltrica
