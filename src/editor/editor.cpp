/*
 * Turns view events, given as plain values in pixels, into calls on one ToolState object, which
 * Current() looks up in states_ by the current tool value. Around that dispatch it handles what
 * does not depend on the tool: panning, wheel, shortcuts, undo and redo. SelectTool is the usual
 * way between tools and runs Cancel, Exit, Entry and Begin in that order; KeyUp sets the tool
 * directly when it returns to a waiting block. Handlers that may change elements or the selection
 * finish with UpdateCommands, so that the host's enabling follows.
 */
#include "editor/editor.h"

#include <algorithm>
#include <utility>

#include "language/texts.h"

namespace veltrica {

namespace {

// Indexed by the position of the pressed letter in the hotkey string, so the order here must match
// that string. Zoom stands at 0 and again at 12, where it opens the photo view.
constexpr std::array<Tool, 14> kHotkeyTools = {
    Tool::Zoom, Tool::Track,       Tool::Pad,  Tool::Smd,         Tool::Circle,
    Tool::Zone, Tool::SpecialForm, Tool::Text, Tool::Connections, Tool::Autoroute,
    Tool::Test, Tool::Measure,     Tool::Zoom, Tool::SolderMask};

// The hotkey letter of the photo view.
constexpr std::size_t kPhotoViewHotkey = 12;

}  // namespace

// Current() dereferences the table entry without a null test, so every tool value that can become
// current needs a route here. The entries point at this editor's own members; a copied table would
// still drive the original's tools.
Editor::Editor(Project& project, UndoRecorder& undo, EditorHost& host, EditorOptions options)
    : ctx_(*this, project, undo, host, std::move(options)) {
  const auto route = [this](Tool tool, ToolState& state) {
    states_[static_cast<std::size_t>(tool)] = &state;
  };
  route(Tool::Edit, edit_);
  route(Tool::Unused, edit_);  // no control selects it
  route(Tool::Track, track_);
  // Track and Zone share one state object, so switching between them runs Exit and then Entry on
  // the same object.
  route(Tool::Zone, track_);
  route(Tool::Pad, pad_);
  route(Tool::Smd, smd_);
  route(Tool::Circle, circle_);
  route(Tool::Text, text_);
  route(Tool::SpecialForm, specialForm_);
  route(Tool::Zoom, zoom_);
  route(Tool::Measure, measure_);
  route(Tool::Connections, connections_);
  route(Tool::Test, test_);
  route(Tool::Autoroute, autoroute_);
  route(Tool::SolderMask, solderMask_);
  route(Tool::PlaceBlock, place_);
}

// Indices outside the table, negative ones included, fall back to Edit.
Tool Editor::HotkeyTool(int index) {
  return index >= 0 && index < static_cast<int>(kHotkeyTools.size()) ? kHotkeyTools[index]
                                                                     : Tool::Edit;
}

// ---------------------------------------------------------------- tools

void Editor::SelectTool(Tool tool, bool photoView) {
  // Tested before anything is cancelled, so a gesture in progress survives this value.
  if (tool == Tool::Unused) return;
  // A track or zone being drawn is finished as by a right click.
  CancelGesture();
  // Exit must run while ctx_.tool still names the old tool, since Current() goes by it. Choosing
  // the same tool again skips Exit but still runs Entry and Begin.
  if (tool != ctx_.tool) Current().Exit();
  ctx_.tool = tool;
  photoView_ = photoView && tool == Tool::Zoom;
  // Only the Zone tool draws cut-outs; any other tool releases the switch.
  if (tool != Tool::Zone) track_.SetCutout(false);
  // A block waiting to be placed goes with any other tool.
  if (tool != Tool::PlaceBlock) place_.TakeBlock();
  Current().Entry();
  ctx_.host.SetCursor(Current().Cursor());
  ctx_.host.ToolChanged(tool, photoView_);
  UpdateCommands();
  // Begin comes last, when the host already knows the tool. A refusal leads to Edit through a
  // second full switch, so Edit's own Begin must not refuse, or this would recurse without end.
  if (!Current().Begin()) SelectTool(Tool::Edit);
}

void Editor::CancelGesture() {
  Current().Cancel();
  ctx_.EraseFeedback();
}

void Editor::BoardChanged() {
  CancelGesture();
  Current().BoardChanged();
  UpdateCommands();
}

void Editor::BeforeSave() {
  Current().BeforeSave();
}

void Editor::AfterSave() {
  Current().AfterSave();
  UpdateCommands();
}

// The block is loaded after the switch, so that Cancel, Exit and Entry are over when it arrives.
void Editor::PlaceBlock(ElementList block, TextId label) {
  SelectTool(Tool::PlaceBlock);
  place_.Load(std::move(block), label);
}

// During a gesture the figures stay, because the drag may go on outside the view.
void Editor::PointerLeft() {
  if (!GestureActive()) ctx_.EraseFeedback();
}

// ---------------------------------------------------------------- mouse

void Editor::MouseDown(MouseButton button, Modifiers mods, IntPoint pixel) {
  if (ctx_.CurrentBoard() == nullptr) return;
  if (button == MouseButton::Middle) {
    panning_ = true;
    panFrom_ = pixel;
    ctx_.host.SetCursor(EditorCursor::Pan);
    return;
  }
  if (button == MouseButton::Right) {
    // A right press in the middle of a left drag is ignored, so it cannot break the gesture off.
    if (mods.leftHeld) return;
    Current().RightClick(mods, pixel);
    UpdateCommands();
    return;
  }
  if (button != MouseButton::Left) return;
  // Set by a double click the tool handled. Exactly one left press is dropped, and later ones
  // reach the tool again.
  if (swallowNextPress_) {
    swallowNextPress_ = false;
    return;
  }
  Current().Press(mods, pixel);
}

void Editor::MouseMove(Modifiers mods, IntPoint pixel) {
  if (ctx_.CurrentBoard() == nullptr) return;
  // Kept before the tool sees the move: keyboard and wheel scrolling replay a move from these
  // values.
  ctx_.lastPixel = pixel;
  ctx_.lastMods = mods;
  if (panning_) {
    // The board follows the hand: dragging right shows what lies to the left.
    ctx_.host.ScrollBy(panFrom_.x - pixel.x, panFrom_.y - pixel.y);
    // The reference point advances with the hand, so each call scrolls only by the newest step:
    // from x 100 to 110 gives -10, not the whole distance since the press.
    panFrom_ = pixel;
  }
  Current().Move(mods, pixel);
  // Auto-scrolling rests while panning, as two scrolls would otherwise compete for the view.
  if (!panning_ && (mods.leftHeld || Current().FollowsPointer())) ctx_.AutoScroll(pixel);
  UpdateHelpLine();
}

void Editor::MouseUp(MouseButton button, Modifiers mods, IntPoint pixel) {
  // Handled before the board test, so panning ends even when no board is left.
  if (button == MouseButton::Middle) {
    if (!panning_) return;
    panning_ = false;
    ctx_.host.SetCursor(Current().Cursor());
    return;
  }
  if (button != MouseButton::Left || ctx_.CurrentBoard() == nullptr) return;
  Current().Release(mods, pixel);
  UpdateCommands();
}

void Editor::DoubleClick(IntPoint pixel) {
  if (ctx_.CurrentBoard() == nullptr) return;
  if (Current().DoubleClick(pixel)) swallowNextPress_ = true;
}

void Editor::Wheel(const WheelEvent& w) {
  if (ctx_.CurrentBoard() == nullptr || w.delta == 0) return;
  const ViewTransform& view = ctx_.host.View();
  // Three arrow steps of the scroll bars per notch, as text views scroll.
  const auto scroll = [&](int step) { return -w.delta * 3 * std::max(1, step) / 120; };
  // Shift wins over Ctrl. With a line step of 16, a notch of 120 scrolls by -120 * 3 * 16 / 120 =
  // -48; a line step of 0 counts as 1.
  if (w.sideways || w.mods.shift) {
    if (ctx_.host.ScrollBy(scroll(view.LineStepX()), 0)) ViewMovedUnder(w.pixel);
    return;
  }
  if (w.mods.ctrl) {
    if (ctx_.host.ScrollBy(0, scroll(view.LineStepY()))) ViewMovedUnder(w.pixel);
    return;
  }
  // Away from the user zooms in, one step per whole notch.
  wheelZoom_ += w.delta;
  bool zoomed = false;
  // Fine wheels send parts of a notch, and the rest is kept: three turns of 50 make 150, which is
  // one zoom step with 30 left over. ZoomAt stands left of the || so that it runs for every notch,
  // even after an earlier one succeeded.
  for (; wheelZoom_ >= 120; wheelZoom_ -= 120) zoomed = ctx_.host.ZoomAt(w.pixel, true) || zoomed;
  for (; wheelZoom_ <= -120; wheelZoom_ += 120) zoomed = ctx_.host.ZoomAt(w.pixel, false) || zoomed;
  if (zoomed) ViewMovedUnder(w.pixel);
}

// Scrolling by wheel or key brings no mouse move of its own, so one is replayed with the last
// known modifiers.
void Editor::ViewMovedUnder(IntPoint pixel) {
  // The pointer rests over another world point now.
  Current().Move(ctx_.lastMods, pixel);
  ctx_.lastPixel = pixel;
}

// ---------------------------------------------------------------- keyboard

void Editor::ArrowPan(Key key) {
  const ViewTransform& view = ctx_.host.View();
  const int x = std::max(1, view.LineStepX());
  const int y = std::max(1, view.LineStepY());
  const int dx = key == Key::Left ? -x : key == Key::Right ? x : 0;
  const int dy = key == Key::Up ? -y : key == Key::Down ? y : 0;
  if (ctx_.host.ScrollBy(dx, dy)) ViewMovedUnder(ctx_.lastPixel);
}

// Needs a current board, which ShortCut has checked. World y grows upwards, so Up adds the step
// here, while ArrowPan subtracts it in scroll pixels.
void Editor::ArrowMove(Key key, bool ctrl) {
  const Board* b = ctx_.CurrentBoard();
  const double step = ctrl ? 1.0 : b->Record.GridStep;
  double dx = 0;
  double dy = 0;
  if (key == Key::Left) dx = -step;
  if (key == Key::Right) dx = step;
  if (key == Key::Down) dy = -step;
  if (key == Key::Up) dy = step;
  ctx_.MoveSelection(dx, dy);
}

bool Editor::ShortCut(const KeyEvent& k) {
  if (k.mods.alt || !k.viewFocused) return false;
  if (ctx_.CurrentBoard() == nullptr) return false;
  switch (k.key) {
    case Key::Space:
      return Current().Key(k);
    case Key::Left:
    case Key::Right:
    case Key::Up:
    case Key::Down:
      // The tool has the first claim on the arrows, then the selection, and the view moves only
      // when neither takes them.
      if (Current().Key(k)) return true;
      if (std::any_of(ctx_.CurrentBoard()->Elements.begin(), ctx_.CurrentBoard()->Elements.end(),
                      [](const Element& e) { return e.Selected != 0; }))
        ArrowMove(k.key, k.mods.ctrl);
      else
        ArrowPan(k.key);
      return true;
    case Key::Delete:
      if (!Current().Key(k)) DeleteSelection();
      return true;
    case Key::F1:
    case Key::F2:
    case Key::F3:
    case Key::F4:
      // Relies on F1 to F4 being consecutive enumerators: F3 - F1 + 1 gives layer 3.
      SetActiveLayer(static_cast<int>(k.key) - static_cast<int>(Key::F1) + 1);
      return true;
    case Key::F5:
    case Key::F6:
    case Key::F7:
    case Key::F8:
      ToggleLayerVisible(static_cast<int>(k.key) - static_cast<int>(Key::F5) + 1);
      return true;
    // The key counts as handled even when the switch may not be changed.
    case Key::F12:
      if (ThroughPadAllowed()) ToggleThroughPad();
      return true;
    default:
      break;
  }
  // Stands after the switch because Ctrl has a meaning for the arrows there; other Ctrl
  // combinations are left to the caller.
  if (k.mods.ctrl) return false;
  if (k.key == Key::Escape) {
    SelectTool(Tool::Edit);
    return true;
  }
  if (k.key == Key::Letter && k.letter != 0) {
    const std::size_t i = ctx_.options.hotkeys.find(k.letter);
    if (i != std::string::npos && i < kHotkeyTools.size()) {
      SelectTool(HotkeyTool(static_cast<int>(i)), i == kPhotoViewHotkey);
      return true;
    }
  }
  return false;
}

void Editor::KeyDown(const KeyEvent& k) {
  if (k.key != Key::Space || k.autoRepeat || !k.viewFocused || k.mods.leftHeld) return;
  if (spaceZoomActive_ || !Current().AllowsSpaceZoom()) return;
  // Must be saved before SelectTool overwrites the current tool.
  savedTool_ = ctx_.tool;
  // A block being placed waits for the Zoom tool to give the view back.
  ElementList block = place_.TakeBlock();
  // SelectTool drops the waiting block for any tool but PlaceBlock, which is why it is taken out
  // before and put back after.
  SelectTool(Tool::Zoom);
  place_.PutBack(std::move(block));
  spaceZoomActive_ = true;
}

// Unlike KeyDown this asks for no focus, so the tool comes back even if the focus moved while the
// bar was held.
void Editor::KeyUp(const KeyEvent& k) {
  if (k.key != Key::Space || !spaceZoomActive_) return;
  spaceZoomActive_ = false;
  if (savedTool_ != Tool::PlaceBlock) {
    SelectTool(savedTool_);
    return;
  }
  // Back to the block as it was, without entering the tool afresh.
  ElementList block = place_.TakeBlock();
  // Passing through Edit gives the Zoom tool its regular Exit. PlaceBlock is then set by hand,
  // since SelectTool would run its Entry and Begin, and so the host has to be told separately.
  SelectTool(Tool::Edit);
  ctx_.tool = Tool::PlaceBlock;
  place_.PutBack(std::move(block));
  ctx_.host.ToolChanged(ctx_.tool, false);
}

// ---------------------------------------------------------------- undo

void Editor::Undo() {
  Board* b = ctx_.CurrentBoard();
  if (b == nullptr || DrawingElement()) return;
  // The text waiting to be placed is the newest step: it goes alone.
  if (PendingText() >= 0) {
    // Returns without asking the undo list for a further step.
    SelectTool(Tool::Edit);
    return;
  }
  // A gesture holds indices into the list that undo replaces.
  CancelGesture();
  // With nothing to undo the project is not marked as modified.
  if (!ctx_.undo.Undo(*b)) return;
  ctx_.project.Modified = true;
  ctx_.host.RepaintChangedElements();
  UpdateCommands();
}

void Editor::Redo() {
  Board* b = ctx_.CurrentBoard();
  if (b == nullptr || DrawingElement()) return;
  CancelGesture();
  if (!ctx_.undo.Redo(*b)) return;
  ctx_.project.Modified = true;
  ctx_.host.RepaintChangedElements();
  UpdateCommands();
}

// ---------------------------------------------------------------- read-outs

void Editor::UpdateHelpLine() {
  // A state without a line of its own leaves the previous one standing.
  if (const std::optional<std::string> line = HelpLineFor(ctx_.tool, Current().HelpState()))
    ctx_.host.SetHelpLine(*line);
}

// The first that applies wins: the displacement of a move, the caught point, then the pointer,
// snapped unless Ctrl is held or the tool does not snap.
ReadoutPoint Editor::Readout(Modifiers mods, IntPoint pixel) const {
  if (const std::optional<FloatPoint> d = Current().MoveDisplacement()) return {*d, true};
  if (const EditorFeedback& f = ctx_.Feedback(); f.catchPoint) return {*f.catchPoint, false};
  const bool unsnapped = mods.ctrl || !Current().SnapsPointer();
  return {unsnapped ? ctx_.WorldAt(pixel) : ctx_.SnappedAt(pixel, false), false};
}

CommandState Editor::UpdateCommands() {
  CommandState s;
  const Board* b = ctx_.CurrentBoard();
  if (b != nullptr) {
    const BoardRecord& r = b->Record;
    int selected = 0;
    // Stays true only while all selected elements share one outermost group; -1 means none seen
    // yet and 0 means ungrouped. Groups 3 and 3 leave nothing to build, while 3 and 5, or 0 and 0,
    // enable the command.
    bool sameGroup = true;
    std::int32_t group = -1;
    for (const Element& e : b->Elements) {
      // Stands before the selection test, as one connected pad anywhere on the board is enough.
      if (e.IsPadOrSmd() && !e.Connections.empty()) s.removeConnections = true;
      if (!e.Selected) continue;
      ++selected;
      const std::int32_t g = OutermostGroup(e);
      if (g == 0 || (group >= 0 && g != group)) sameGroup = false;
      group = g;
      if (!e.Groups.empty()) s.splitGroup = true;
      const bool visible = LayerVisible(r, e.Layer);
      if (visible &&
          (e.Is(ElementKind::Track) || e.Is(ElementKind::Circle) || e.Is(ElementKind::Zone)))
        s.trackWidthOnSelection = true;
      if (visible && e.Is(ElementKind::Pad)) s.padOnSelection = true;
      if (visible && e.Is(ElementKind::Smd)) s.smdOnSelection = true;
      // Asks about the ground plane of the active layer, not of the element's own layer.
      if (visible && !e.Cutout && r.GroundPlaneOn(r.ActiveLayer)) s.clearanceOnSelection = true;
    }
    s.selection = selected > 0;
    s.buildGroup = selected >= 2 && !sameGroup;
    s.undo = !b->UndoList.empty();
    s.redo = !b->RedoList.empty();
    s.zoomPrevious = !b->ZoomHistory.empty();
    s.hasElements = !b->Elements.empty();
  }
  s.undoCaption = UndoCaption(b);
  s.redoCaption = RedoCaption(b);
  s.paste = clipboardFilled_;
  s.severalBoards = ctx_.project.Boards.size() > 1;
  commands_ = s;
  ctx_.host.CommandsChanged(s);
  // Held back during a gesture; the first update after it reports the selection.
  if (!GestureActive()) ctx_.host.SelectionChanged();
  return s;
}

}  // namespace veltrica
