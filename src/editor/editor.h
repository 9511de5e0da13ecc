// Editor: the state machine behind the board view. It takes mouse and key
// events as plain values in view pixels and routes them to the current
// tool, one state object per tool (src/editor/tools); it keeps what the
// tools share (the selection, the host, through the EditorContext), the
// clipboard, the commands on the selection, undo and redo, and the enabling
// of the commands.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "check/autorouter.h"
#include "editor/autoroute_commands.h"
#include "editor/creation.h"
#include "editor/editor_context.h"
#include "editor/editor_events.h"
#include "editor/editor_host.h"
#include "editor/feedback.h"
#include "editor/selection_commands.h"
#include "editor/tile_copies.h"
#include "editor/tools/autoroute_tool.h"
#include "editor/tools/circle_tool.h"
#include "editor/tools/connections_tool.h"
#include "editor/tools/edit_tool.h"
#include "editor/tools/measure_tool.h"
#include "editor/tools/pad_tool.h"
#include "editor/tools/place_block_tool.h"
#include "editor/tools/smd_tool.h"
#include "editor/tools/solder_mask_tool.h"
#include "editor/tools/special_form_tool.h"
#include "editor/tools/test_tool.h"
#include "editor/tools/text_tool.h"
#include "editor/tools/track_tool.h"
#include "editor/tools/zoom_tool.h"
#include "editor/undo_history.h"
#include "model/project.h"

namespace veltrica {

// The point of the status bar's read-out: a position, or while moving the
// selection or placing a block the displacement.
struct ReadoutPoint {
  FloatPoint point;
  bool delta = false;
};

class Editor {
 public:
  Editor(Project& project, UndoRecorder& undo, EditorHost& host, EditorOptions options = {});
  Editor(const Editor&) = delete;
  Editor& operator=(const Editor&) = delete;

  void SetOptions(EditorOptions options) { ctx_.options = std::move(options); }
  const EditorOptions& Options() const { return ctx_.options; }
  ToolParameters& Parameters() { return ctx_.params; }
  // Track width and clearance of the Autoroute tool.
  AutorouteSettings& RouterSettings() { return autoroute_.Settings(); }

  Tool CurrentTool() const { return ctx_.tool; }
  bool GestureActive() const { return Current().GestureActive(); }
  const EditorFeedback& Feedback() const { return ctx_.Feedback(); }
  // The block being placed (PlaceBlock tool).
  const ElementList& Block() const { return place_.Block(); }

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
  // Plain: zoom at the pointer; Shift (or a sideways turn): scroll left and
  // right; Ctrl: scroll up and down.
  void Wheel(const WheelEvent& wheel);
  // The middle button drags the view in every tool.
  bool Panning() const { return panning_; }
  // True when the key was handled (it then goes no further).
  bool ShortCut(const KeyEvent& key);
  void KeyDown(const KeyEvent& key);
  void KeyUp(const KeyEvent& key);
  // The pointer left the view: every figure disappears.
  void PointerLeft();

  // --- operations other commands use ---
  // The element under a view pixel, or -1.
  int HitTest(IntPoint pixel, bool copperOnly, bool noDeviceTest = false) const {
    return ctx_.HitTest(pixel, copperOnly, noDeviceTest);
  }
  // Sets or clears one element's flag and, unless `alone`, its outermost group's.
  void SetSelected(int index, bool on, bool alone = false) { ctx_.SetSelected(index, on, alone); }
  void SelectAll();
  void DeselectAll() { ctx_.DeselectAll(); }
  // Exactly the elements of that name, without their groups.
  void SelectByName(const std::string& name);
  void DeleteSelection();
  // Takes the block and enters the PlaceBlock tool; placing it is the undo
  // step `label`.
  void PlaceBlock(ElementList block, TextId label = TextId::UndoPaste);
  // The node menu's commands on a vertex of a track or zone.
  bool RemoveCorner(int element, int node);
  bool SplitTrack(int element, int node);
  // One undo step: every selected element moved.
  void MoveSelection(double dx, double dy) { ctx_.MoveSelection(dx, dy); }

  // --- layers ---
  // Makes l the layer new elements go on, showing it first when hidden;
  // false when it already is, or is an inner layer of a board without them.
  bool SetActiveLayer(int l);
  // Shows or hides l; hiding deselects its elements. The active layer stays shown.
  bool ToggleLayerVisible(int l);

  // --- the drawing tools' switches ---
  bool ThroughPad() const { return pad_.ThroughPad(); }
  // "Through pad" may be switched: nothing selected, or a selected pad on copper.
  bool ThroughPadAllowed() const;
  // Toggles the switch and applies it to the selected pads (one undo step).
  void ToggleThroughPad();
  // The switch follows the selected pads when the size fields load them.
  void SetThroughPad(bool on);
  // The shape of new pads, applied to the selected pads too.
  void SetPadShape(std::uint8_t shape);
  // Zones drawn while it is down are cut-out areas of the ground plane.
  void SetCutout(bool on) { track_.SetCutout(on); }
  bool Cutout() const { return track_.Cutout(); }
  int BendMode() const { return track_.BendMode(); }
  // The values the text and special-form dialogs start from and keep.
  TextParameters& TextValues() { return text_.Values(); }
  SpecialFormParameters& SpecialFormValues() { return specialForm_.Values(); }

  // --- clipboard: an element list of its own, shared by every board ---
  void Copy();
  void Cut();
  void Paste();
  void Duplicate();
  const ElementList& Clipboard() const { return clipboard_; }
  // The footprint wizard works through the clipboard: it holds what the
  // wizard showed last, and OK places it as the step `label`.
  void SetClipboard(ElementList block);
  void PlaceClipboard(TextId label);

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
    const Board* b = ctx_.CurrentBoard();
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
  // Around a save: what the current tool holds unfinished is finished, or
  // (a text waiting to be placed) kept out of the file and waiting again after.
  void BeforeSave();
  void AfterSave();

  // Paste is enabled while the clipboard holds a block.
  void SetClipboardFilled(bool filled) { clipboardFilled_ = filled; }

  CommandState UpdateCommands();
  const CommandState& Commands() const { return commands_; }

  // Whether a track or zone is being drawn (undo waits for it).
  bool DrawingElement() const { return track_.Drawing(); }
  // The index of the track or zone being drawn, or -1.
  int DrawnElement() const { return track_.DrawnElement(); }
  // The text waiting to be placed by the Text tool, or -1.
  int PendingText() const { return text_.Pending(); }

  // Lengths of the measure read-out in mil rather than mm.
  void SetDisplayMil(bool mil) { measure_.SetDisplayMil(mil); }
  // The point the status bar shows after a mouse move.
  ReadoutPoint Readout(Modifiers mods, IntPoint pixel) const;
  // Connections tool: the first pad chosen, or -1.
  int ConnectFirst() const { return connections_.First(); }
  int ConnectHover() const { return connections_.Hovered(); }
  int MaskHover() const { return solderMask_.Hovered(); }

 private:
  ToolState& Current() { return *states_[static_cast<std::size_t>(ctx_.tool)]; }
  const ToolState& Current() const { return *states_[static_cast<std::size_t>(ctx_.tool)]; }
  // Runs the change as one undo step and repaints; the step is discarded
  // when the change did nothing.
  bool RunCommand(TextId label, const std::function<bool(Board&)>& change);
  // RunCommand for a change of the selection: nothing without one.
  bool RunOnSelection(TextId label, const std::function<void(Board&)>& change);
  // The selection, deep-copied, becomes the clipboard; false when nothing
  // is selected.
  bool FillClipboard();
  // Delete and Cut: one step even with nothing selected.
  void DeleteSelectionAs(TextId label);
  // The arrow keys without a tool of their own: the selection moves one
  // grid step (Ctrl: one unit).
  void ArrowMove(Key key, bool ctrl);
  // The arrow keys when no tool and no selection uses them: the view moves.
  void ArrowPan(Key key);
  // After the view moved under a still pointer, the figures follow it.
  void ViewMovedUnder(IntPoint pixel);
  void UpdateHelpLine();

  EditorContext ctx_;
  TextTool text_{ctx_};
  EditTool edit_{ctx_, text_};
  TrackTool track_{ctx_};
  PadTool pad_{ctx_};
  SmdTool smd_{ctx_};
  CircleTool circle_{ctx_};
  SpecialFormTool specialForm_{ctx_};
  ZoomTool zoom_{ctx_};
  MeasureTool measure_{ctx_};
  ConnectionsTool connections_{ctx_};
  TestTool test_{ctx_};
  AutorouteTool autoroute_{ctx_};
  SolderMaskTool solderMask_{ctx_};
  PlaceBlockTool place_{ctx_};
  // The state of each tool value.
  std::array<ToolState*, 16> states_{};

  bool photoView_ = false;
  bool swallowNextPress_ = false;  // a double click opened a dialog
  bool panning_ = false;           // the middle button is dragging the view
  IntPoint panFrom_;               // ... last seen there
  int wheelZoom_ = 0;              // wheel turn not yet a whole zoom step
  bool spaceZoomActive_ = false;   // the space bar lent the view to the Zoom tool
  Tool savedTool_ = Tool::Edit;    // ... and the tool it returns to
  CommandState commands_;
  ElementList clipboard_;
  bool clipboardFilled_ = false;
};

}  // namespace veltrica
