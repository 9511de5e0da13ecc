#include "editor/editor.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/rounding.h"
#include "editor/board_commands.h"
#include "editor/catching.h"
#include "geometry/bounding_rect.h"
#include "geometry/element_area.h"
#include "geometry/grid.h"
#include "geometry/pad_geometry.h"
#include "geometry/transforms.h"
#include "geometry/vector_font.h"
#include "language/texts.h"
#include "model/element_list.h"
#include "view/board_painter.h"

namespace veltrica {

namespace {

constexpr std::array<Tool, 14> kHotkeyTools = {
    Tool::Zoom, Tool::Track,       Tool::Pad,  Tool::Smd,         Tool::Circle,
    Tool::Zone, Tool::SpecialForm, Tool::Text, Tool::Connections, Tool::Autoroute,
    Tool::Test, Tool::Measure,     Tool::Zoom, Tool::SolderMask};

EditorCursor CursorOf(Tool t) {
  switch (t) {
    case Tool::Zoom:
      return EditorCursor::Lupe;
    case Tool::Circle:
      return EditorCursor::Ring;
    case Tool::Test:
      return EditorCursor::Test;
    case Tool::Connections:
    case Tool::SolderMask:
      return EditorCursor::Connect;
    case Tool::Autoroute:
      return EditorCursor::Autoroute;
    default:
      return EditorCursor::Arrow;
  }
}

std::int32_t OutermostGroup(const Element& e) {
  return e.Groups.empty() ? 0 : e.Groups.back();
}

bool HasNodes(const Element& e) {
  return e.Is(ElementKind::Track) || e.Is(ElementKind::Zone) || e.Is(ElementKind::Circle);
}

bool PlatedCopperPad(const Element& e) {
  return e.Is(ElementKind::Pad) && e.Plated && layer::IsCopper(e.Layer);
}

bool Contains(const IntRect& r, IntPoint p) {
  return !r.empty && p.x >= r.left && p.x <= r.right && p.y >= r.lower && p.y <= r.upper;
}

// The layers a click tests, first tested first, for the active layer.
std::array<std::uint8_t, 7> HitLayerOrder(int active) {
  using namespace layer;
  if (active == C1 || active == S1) return {O, S1, S2, C1, C2, I2, I1};
  if (active == I1) return {O, S2, S1, I1, I2, C2, C1};
  if (active == I2) return {O, S2, S1, I2, I1, C2, C1};
  return {O, S2, S1, C2, C1, I2, I1};
}

// Rounds each component to a whole multiple of the grid step.
FloatPoint SnapDelta(FloatPoint d, double step) {
  if (!(step > 0)) return d;
  return {static_cast<float>(std::nearbyint(d.x / step) * step),
          static_cast<float>(std::nearbyint(d.y / step) * step)};
}

// The angle of p seen from c: whole degrees counter-clockwise from +x, 0..359.
int DirectionDegrees(FloatPoint c, FloatPoint p) {
  double a = std::atan2(static_cast<double>(p.y) - c.y, static_cast<double>(p.x) - c.x) * 180 /
             3.14159265358979323846;
  int d = static_cast<int>(std::lround(a));
  d = ((d % 360) + 360) % 360;
  return d;
}

}  // namespace

Editor::Editor(Project& project, UndoRecorder& undo, EditorHost& host, EditorOptions options)
    : project_(project), undo_(undo), host_(host), options_(std::move(options)) {}

Tool Editor::HotkeyTool(int index) {
  return index >= 0 && index < static_cast<int>(kHotkeyTools.size()) ? kHotkeyTools[index]
                                                                     : Tool::Edit;
}

FloatPoint Editor::WorldAt(IntPoint pixel) const {
  return host_.View().ScreenToWorld(pixel);
}

FloatPoint Editor::SnappedAt(IntPoint pixel, bool ctrl) const {
  const Board* b = project_.CurrentBoard();
  if (b == nullptr) return WorldAt(pixel);
  return host_.View().ScreenToWorld(pixel, !ctrl, b->Record);
}

bool Editor::Selectable(const Element& e) const {
  const Board* b = project_.CurrentBoard();
  return b != nullptr && ElementVisible(e, b->Record);
}

// ---------------------------------------------------------------- feedback

void Editor::SetFeedback(EditorFeedback f) {
  if (f == feedback_) return;
  const Board* b = project_.CurrentBoard();
  const ScreenRect after =
      b == nullptr || f.Empty() ? ScreenRect{} : FeedbackBounds(f, *b, block_, host_.View());
  const ScreenRect before = feedbackRect_;
  feedback_ = std::move(f);
  feedbackRect_ = after;
  host_.FeedbackChanged(before, after);
}

void Editor::EraseFeedback() {
  SetFeedback({});
}

void Editor::PointerLeft() {
  if (!gestureActive_) EraseFeedback();
}

void Editor::ElementsChanged(const ScreenRect& r) {
  host_.InvalidateBoard(r);
}

bool Editor::RunCommand(TextId label, const std::function<bool(Board&)>& change) {
  Board* b = CurrentBoard();
  if (b == nullptr) return false;
  EndToolElements();
  // A command that changes nothing keeps the redo list and the oldest step.
  UndoTransaction step(undo_, project_, label);
  if (!change(*b)) return false;
  step.Commit();
  host_.RepaintBoard();
  UpdateCommands();
  return true;
}

// ---------------------------------------------------------------- tools

void Editor::SelectTool(Tool tool, bool photoView) {
  if (tool == Tool::Unused) return;
  // A track or zone being drawn is finished as by a right click.
  CancelGesture();
  // The hover highlights of the tools that create nothing are Selected flags.
  if ((AuxTool() || tool_ == Tool::Autoroute) && tool != tool_) DeselectAll();
  tool_ = tool;
  ResetAuxState();
  photoView_ = photoView && tool == Tool::Zoom;
  // Only the Zone tool draws cut-outs; any other tool releases the switch.
  if (tool != Tool::Zone) cutout_ = false;
  if (Board* b = CurrentBoard()) {
    if (tool == Tool::Connections) {
      for (std::size_t i = 0; i < b->Elements.size(); ++i)
        if (b->Elements[i].IsPadOrSmd()) SetSelected(static_cast<int>(i), false, true);
    } else if (tool != Tool::Edit && tool != Tool::Zoom) {
      DeselectAll();
    }
  }
  if (tool != Tool::PlaceBlock) block_.clear();
  if (tool == Tool::Autoroute) host_.SetHelpLine(Tr(TextId::AutorouteHint));
  host_.SetCursor(CursorOf(tool));
  host_.ToolChanged(tool, photoView_);
  UpdateCommands();
  if ((tool == Tool::Text && !StartText()) || (tool == Tool::SpecialForm && !StartSpecialForm()))
    SelectTool(Tool::Edit);
}

void Editor::CancelGesture() {
  FinishDrawing();
  DiscardPendingText();
  EraseFeedback();
  gestureActive_ = false;
  movingSelection_ = skipFirstMove_ = false;
  frameActive_ = false;
  zoomFrame_ = false;
  nodeDragActive_ = nodeDragPending_ = false;
  virtualNodeInserted_ = false;
  nodeElement_ = nodeIndex_ = -1;
  moveDelta_ = cursor_ = {};
  blockCatchPoints_.clear();
  measuring_ = false;
}

void Editor::BoardChanged() {
  CancelGesture();
  if (tool_ == Tool::PlaceBlock) SelectTool(Tool::Edit);
  UpdateCommands();
}

// ---------------------------------------------------------------- hit test

int Editor::HitTest(IntPoint pixel, bool copperOnly, bool /*noDeviceTest*/) const {
  const Board* b = project_.CurrentBoard();
  if (b == nullptr) return -1;
  const ViewTransform& view = host_.View();
  const ViewMapping mapping = view.Mapping();
  const IntPoint p = RoundPoint(WorldAt(pixel));
  const double zoom = mapping.Zoom();
  // Pick square and node handles reach a few pixels past the element.
  const std::int32_t reach = Round(4 / zoom) + 1;
  const ElementList& list = b->Elements;
  auto inBox = [&](const Element& e) {
    return Contains(BoundingRect(e, b->Record).Grown(reach), p);
  };
  auto hit = [&](const Element& e) { return inBox(e) && ElementHit(e, p, b->Record, mapping); };

  if (!copperOnly) {
    for (std::size_t k = list.size(); k-- > 0;) {
      const Element& e = list[k];
      if (!e.Selected || !Selectable(e)) continue;
      if (hit(e)) return static_cast<int>(k);
      if (HasNodes(e) && e.Groups.empty() && inBox(e) &&
          VertexHit(e, p, zoom, options_.virtualNodes) >= 0)
        return static_cast<int>(k);
    }
  }
  for (const std::uint8_t l : HitLayerOrder(b->Record.ActiveLayer)) {
    if (copperOnly && !layer::IsCopper(l)) continue;
    int candidate = -1;
    for (std::size_t k = list.size(); k-- > 0;) {
      const Element& e = list[k];
      if (copperOnly && e.Cutout) continue;
      const bool onLayer =
          e.Layer == l || (e.Is(ElementKind::Pad) && e.Plated && layer::IsCopper(l));
      if (!onLayer || !Selectable(e) || !hit(e)) continue;
      if (candidate < 0) {
        candidate = static_cast<int>(k);
        continue;
      }
      const Element& d = list[candidate];
      if ((e.IsPadOrSmd() && !d.IsPadOrSmd() && !PlatedCopperPad(e)) || d.Cutout ||
          (PlatedCopperPad(e) && !PlatedCopperPad(d)))
        candidate = static_cast<int>(k);
    }
    if (candidate >= 0) return candidate;
  }
  return -1;
}

// ---------------------------------------------------------------- selection

void Editor::SetSelected(int index, bool on, bool alone) {
  Board* b = CurrentBoard();
  if (b == nullptr || index < 0 || static_cast<std::size_t>(index) >= b->Elements.size()) return;
  ElementList& list = b->Elements;
  const std::uint8_t flag = on ? 1 : 0;
  if (list[index].Selected == flag) return;
  auto set = [&](Element& e) {
    if (e.Selected == flag) return;
    e.Selected = flag;
    ElementsChanged(ElementRepaintRect(host_.View(), e, b->Record));
  };
  set(list[index]);
  const std::int32_t group = OutermostGroup(list[index]);
  if (alone || group == 0) return;
  for (Element& e : list)
    if (OutermostGroup(e) == group) set(e);
}

void Editor::SelectAll() {
  Board* b = CurrentBoard();
  if (b == nullptr) return;
  for (std::size_t i = 0; i < b->Elements.size(); ++i)
    if (Selectable(b->Elements[i])) SetSelected(static_cast<int>(i), true);
  UpdateCommands();
}

void Editor::DeselectAll() {
  Board* b = CurrentBoard();
  if (b == nullptr) return;
  for (Element& e : b->Elements)
    if (e.Selected) {
      e.Selected = 0;
      ElementsChanged(ElementRepaintRect(host_.View(), e, b->Record));
    }
}

void Editor::SelectByName(const std::string& name) {
  Board* b = CurrentBoard();
  if (b == nullptr || name.empty()) return;
  for (std::size_t i = 0; i < b->Elements.size(); ++i)
    SetSelected(static_cast<int>(i), b->Elements[i].Name == name, true);
  UpdateCommands();
}

IntRect Editor::SelectionBox() const {
  const Board* b = project_.CurrentBoard();
  IntRect box = IntRect::Empty();
  if (b == nullptr) return box;
  for (const Element& e : b->Elements)
    if (e.Selected)
      box = box.United(ElementArea(e, b->Record, std::nullopt, Spokes::Excluded).BoundingBox());
  return box;
}

ScreenRect Editor::SelectionRepaintRect() const {
  const Board* b = project_.CurrentBoard();
  ScreenRect r;
  if (b == nullptr) return r;
  for (const Element& e : b->Elements)
    if (e.Selected) r = r.United(ElementRepaintRect(host_.View(), e, b->Record));
  return r.United(ConnectionsRepaintRect(host_.View(), *b));
}

// A step even with nothing selected, as the arrow keys always made one.
void Editor::MoveSelection(double dx, double dy) {
  Board* b = CurrentBoard();
  if (b == nullptr) return;
  UndoTransaction step(undo_, project_, TextId::UndoMove);
  ElementsChanged(SelectionRepaintRect());
  for (Element& e : b->Elements)
    if (e.Selected) MoveElement(e, dx, dy);
  step.Commit();
  ElementsChanged(SelectionRepaintRect());
  host_.SelectionChanged();
}

void Editor::DeleteSelection() {
  DeleteSelected(TextId::UndoDelete);
}

// A step even with nothing selected, as Del always made one.
void Editor::DeleteSelected(TextId label) {
  Board* b = CurrentBoard();
  if (b == nullptr) return;
  EndToolElements();
  UndoTransaction step(undo_, project_, label);
  std::vector<bool> remove(b->Elements.size());
  for (std::size_t i = 0; i < remove.size(); ++i) remove[i] = b->Elements[i].Selected != 0;
  ElementsChanged(SelectionRepaintRect());
  RemoveElements(b->Elements, remove);
  step.Commit();
  UpdateCommands();
}

bool Editor::RemoveCorner(int element, int node) {
  return RunCommand(TextId::UndoRemoveCorner,
                    [&](Board& b) { return veltrica::RemoveCorner(b.Elements, element, node); });
}

// One undo step: the new track is part of the split.
bool Editor::SplitTrack(int element, int node) {
  return RunCommand(TextId::UndoSplitTrack, [&](Board& b) {
    return veltrica::SplitTrack(b.Elements, element, node, params_.clearance);
  });
}

FloatPoint Editor::ClampDelta(FloatPoint d) const {
  const Board* b = project_.CurrentBoard();
  if (b == nullptr || selectionBox_.empty) return d;
  const IntRect& box = selectionBox_;
  const double w = b->Record.BoardWidth;
  const double h = b->Record.BoardHeight;
  double dx = d.x;
  double dy = d.y;
  // The right and bottom limits come last, so they win for a block wider
  // than the board.
  if (box.left + dx < 0) dx = -box.left;
  if (box.right + dx > w) dx = w - box.right;
  if (box.upper + dy > 0) dy = -box.upper;
  if (box.lower + dy < -h) dy = -h - box.lower;
  return {static_cast<float>(dx), static_cast<float>(dy)};
}

// ---------------------------------------------------------------- mouse

void Editor::MouseDown(MouseButton button, Modifiers mods, IntPoint pixel) {
  if (CurrentBoard() == nullptr) return;
  if (button == MouseButton::Right) {
    if (mods.leftHeld) return;
    switch (tool_) {
      case Tool::Edit:
        EditRightClick(pixel);
        break;
      case Tool::Zoom:
        host_.ZoomOut(pixel);
        break;
      case Tool::Track:
      case Tool::Zone:
        if (DrawingElement()) {
          FinishDrawing();
          ShowToolGhost(mods, pixel);
        } else {
          SelectTool(Tool::Edit);
        }
        break;
      case Tool::Measure:
      case Tool::Connections:
      case Tool::Test:
      case Tool::Autoroute:
      case Tool::SolderMask:
        AuxRightClick();
        break;
      default:
        SelectTool(Tool::Edit);
        break;
    }
    gestureActive_ = false;
    UpdateCommands();
    return;
  }
  if (button != MouseButton::Left) return;
  if (swallowNextPress_) {
    swallowNextPress_ = false;
    return;
  }
  switch (tool_) {
    case Tool::Edit:
      EditPress(mods, pixel);
      break;
    case Tool::Zoom:
      zoomFrame_ = true;
      zoomStartPixel_ = pixel;
      anchor_ = WorldAt(pixel);
      gestureActive_ = true;
      break;
    case Tool::PlaceBlock:
      PlaceBlockPress();
      break;
    case Tool::Autoroute:
      routePick_ = AutoroutePick(pixel);
      break;
    default:
      if (AuxTool())
        AuxPress(mods, pixel);
      else
        DrawingPress(mods, pixel);
      break;
  }
}

void Editor::MouseMove(Modifiers mods, IntPoint pixel) {
  if (CurrentBoard() == nullptr) return;
  lastPixel_ = pixel;
  lastMods_ = mods;
  switch (tool_) {
    case Tool::Edit:
      if (mods.leftHeld && gestureActive_)
        EditMove(mods, pixel);
      else if (!gestureActive_)
        HoverNodes(pixel);
      break;
    case Tool::Zoom:
      if (zoomFrame_ && mods.leftHeld) {
        EditorFeedback f;
        f.frame = std::array<FloatPoint, 2>{anchor_, WorldAt(pixel)};
        SetFeedback(std::move(f));
      }
      break;
    case Tool::PlaceBlock:
      PlaceBlockMove(mods, pixel);
      break;
    case Tool::Autoroute:
      if (!mods.leftHeld) AutoroutePick(pixel);
      break;
    default:
      if (AuxTool())
        AuxMove(mods, pixel);
      else
        DrawingMove(mods, pixel);
      break;
  }
  if (mods.leftHeld || tool_ == Tool::PlaceBlock || DrawingElement() || pendingText_ >= 0)
    AutoScroll(pixel);
  if (tool_ == Tool::Edit && !gestureActive_) UpdateNameTip(pixel);
  UpdateHelpLine();
}

void Editor::MouseUp(MouseButton button, Modifiers mods, IntPoint pixel) {
  if (button != MouseButton::Left || CurrentBoard() == nullptr) return;
  if (tool_ == Tool::Edit && gestureActive_) {
    EditRelease(mods, pixel);
  } else if (tool_ == Tool::Zoom && zoomFrame_) {
    const bool small =
        std::abs(pixel.x - zoomStartPixel_.x) <= 8 || std::abs(pixel.y - zoomStartPixel_.y) <= 8;
    const FloatPoint start = anchor_;
    CancelGesture();
    if (small)
      host_.ZoomIn(pixel);
    else
      host_.ZoomToRect(start, WorldAt(pixel));
  } else if (tool_ == Tool::Circle) {
    DrawingRelease(pixel);
  } else if (tool_ == Tool::Measure) {
    AuxRelease();
  } else if (tool_ == Tool::Autoroute) {
    AutorouteRelease();
  }
  UpdateCommands();
}

RubberBandPick Editor::AutoroutePick(IntPoint pixel) {
  Board* b = CurrentBoard();
  std::vector<std::uint8_t> before;
  before.reserve(b->Elements.size());
  for (const Element& e : b->Elements) before.push_back(e.Selected);
  const RubberBandPick pick =
      PickRubberBand(*b, pixel, RoundPoint(WorldAt(pixel)), host_.View().Mapping());
  for (std::size_t i = 0; i < before.size(); ++i) {
    if (before[i] == b->Elements[i].Selected) continue;
    host_.RepaintBoard();
    host_.SelectionChanged();
    break;
  }
  return pick;
}

void Editor::AutorouteRelease() {
  const RubberBandPick pick = std::exchange(routePick_, RubberBandPick::Nothing);
  std::optional<TextId> status;
  if (pick == RubberBandPick::Connection) {
    host_.ShowAutorouteStatus(" " + Tr(TextId::AutorouteAnalyzing));
    // Each search window is shown while it is tried.
    status = RouteSelected(project_, undo_, router_, [this](const CellWindow& w, std::int32_t g) {
      host_.ShowAutorouteStatus(" " + RouteWindowText(w, g));
      host_.ShowRouteWindow(
          IntRect{w.left * g, -(w.bottom + 1) * g, (w.right + 1) * g, -w.top * g, false});
    });
    host_.ShowRouteWindow(std::nullopt);
  } else if (pick == RubberBandPick::Autoroute) {
    status = ResolveSelectedAutoroute(project_, undo_);
  }
  if (!status) return;
  host_.ShowAutorouteStatus(" " + Tr(*status));
  host_.RepaintBoard();
  host_.SelectionChanged();
}

void Editor::DoubleClick(IntPoint pixel) {
  const Board* b = project_.CurrentBoard();
  if (tool_ != Tool::Edit || b == nullptr) return;
  const int hit = HitTest(pixel, false);
  if (hit < 0) return;
  const Element& e = b->Elements[hit];
  if (!(e.Is(ElementKind::Text) || e.Is(ElementKind::FontText))) return;
  CancelGesture();
  if (host_.EditText(hit)) {
    swallowNextPress_ = true;
    return;
  }
  if (e.Is(ElementKind::Text))
    EditTextElement(hit);
  else
    EditFontTextElement(hit);
  // Whether OK or Cancel, the press that follows the dialog is not a click.
  swallowNextPress_ = true;
}

void Editor::EditTextElement(int index) {
  Board* b = CurrentBoard();
  const Element& e = b->Elements[index];
  TextParameters p = textValues_;
  p.text = e.Text;
  p.heightMm = e.SizeA / 100.0;
  p.thickness = std::clamp(static_cast<int>(e.SizeB), 0, 2);
  p.style = std::clamp(e.Width, 0, 2);
  p.mirrorX = e.FlagA != 0;
  p.mirrorY = e.FlagB != 0;
  p.angle = e.Param;
  p.addNumber = false;
  p.startNumber = runningNumber_;
  const std::optional<TextParameters> v = host_.AskText(p);
  if (!v) return;
  UndoTransaction step(undo_, project_, TextId::UndoEditText);
  ElementsChanged(ElementAreaRepaintRect(host_.View(), b->Elements[index], b->Record));
  Element& t = b->Elements[index];
  t.Text = v->text;
  t.SizeA = static_cast<float>(Round(v->heightMm * 100));
  t.SizeB = static_cast<float>(std::clamp(v->thickness, 0, 2));
  t.Width = std::clamp(v->style, 0, 2);
  t.FlagA = v->mirrorX ? 1 : 0;
  t.FlagB = v->mirrorY ? 1 : 0;
  t.Param = v->angle;
  BuildTextStrokes(t);
  step.Commit();
  runningNumber_ = v->startNumber;
  ElementsChanged(ElementAreaRepaintRect(host_.View(), t, b->Record));
  host_.RepaintBoard();
  UpdateCommands();
}

void Editor::EditFontTextElement(int index) {
  Board* b = CurrentBoard();
  const std::optional<FontTextFields> f = host_.AskFontText(FontTextFieldsOf(b->Elements[index]));
  if (!f) return;
  // Recorded, unlike a font text edit of old: an edit that cannot be undone
  // or that leaves the project unmodified would be lost on close.
  UndoTransaction step(undo_, project_, TextId::UndoEditText);
  ElementsChanged(ElementAreaRepaintRect(host_.View(), b->Elements[index], b->Record));
  Element& t = b->Elements[index];
  ApplyFontTextFields(t, *f, [this](const std::string& s, const CanvasFont& font) {
    return host_.TextWidth(s, font);
  });
  step.Commit();
  ElementsChanged(ElementAreaRepaintRect(host_.View(), t, b->Record));
  host_.RepaintBoard();
  UpdateCommands();
}

// ---------------------------------------------------------------- edit tool

std::optional<std::pair<int, int>> Editor::NodeUnderPointer(IntPoint pixel, bool realOnly) const {
  const Board* b = project_.CurrentBoard();
  if (b == nullptr) return std::nullopt;
  const IntPoint p = RoundPoint(WorldAt(pixel));
  const double zoom = host_.View().Zoom();
  std::optional<std::pair<int, int>> found;
  for (std::size_t i = 0; i < b->Elements.size(); ++i) {
    const Element& e = b->Elements[i];
    if (!e.Selected || !e.Groups.empty() || !HasNodes(e) || !Selectable(e)) continue;
    if (realOnly && e.Is(ElementKind::Circle)) continue;
    const int node = VertexHit(e, p, zoom, options_.virtualNodes && !realOnly);
    if (node >= 0 && !(realOnly && node >= kVirtualNodeBase))
      found = std::pair{static_cast<int>(i), node};
  }
  return found;
}

void Editor::HoverNodes(IntPoint pixel) {
  const bool over = NodeUnderPointer(pixel, false).has_value();
  overNode_ = over;
  host_.SetCursor(over ? EditorCursor::Changer : EditorCursor::Arrow);
}

void Editor::EditPress(Modifiers mods, IntPoint pixel) {
  Board* b = CurrentBoard();
  const int hit = HitTest(pixel, false);
  gestureActive_ = true;
  if (hit < 0) {
    if (!mods.shift) DeselectAll();
    frameActive_ = true;
    frameKeepsSelection_ = mods.shift;
    anchor_ = WorldAt(pixel);
    UpdateCommands();
    return;
  }
  Element& e = b->Elements[hit];
  if (e.Selected && e.Groups.empty() && HasNodes(e)) {
    const int node =
        VertexHit(e, RoundPoint(WorldAt(pixel)), host_.View().Zoom(), options_.virtualNodes);
    if (node >= 0) {
      nodeDragActive_ = nodeDragPending_ = true;
      movingSelection_ = false;
      nodeElement_ = hit;
      nodeIndex_ = node;
      virtualNodeInserted_ = false;
      if (e.Is(ElementKind::Circle)) {
        anchor_ = {static_cast<float>(e.Angle), static_cast<float>(e.Width)};
      } else {
        nodeStart_ = node >= kVirtualNodeBase
                         ? SegmentMidpoint(e, static_cast<std::size_t>(node - kVirtualNodeBase))
                         : e.Points[static_cast<std::size_t>(node)];
        anchor_ = cursor_ = nodeStart_;
      }
      return;
    }
  }
  if (!e.Selected && !mods.shift) DeselectAll();
  if (mods.shift)
    SetSelected(hit, !e.Selected, mods.alt);
  else
    SetSelected(hit, true, mods.alt);
  movingSelection_ = skipFirstMove_ = true;
  anchor_ = WorldAt(pixel);
  cursor_ = moveDelta_ = {};
  selectionBox_ = SelectionBox();
  blockCatchPoints_.clear();
  UpdateCommands();
  host_.SelectionChanged();
}

void Editor::EditMove(Modifiers mods, IntPoint pixel) {
  if (movingSelection_) {
    if (skipFirstMove_) {
      skipFirstMove_ = false;
      return;
    }
    MoveTo(mods, pixel);
  } else if (nodeDragActive_) {
    DragNode(mods, pixel);
  } else if (frameActive_) {
    EditorFeedback f;
    f.frame = std::array<FloatPoint, 2>{anchor_, WorldAt(pixel)};
    SetFeedback(std::move(f));
  }
}

void Editor::MoveTo(Modifiers mods, IntPoint pixel) {
  const Board* b = project_.CurrentBoard();
  const FloatPoint p = WorldAt(pixel);
  FloatPoint delta{p.x - anchor_.x, p.y - anchor_.y};
  if (!mods.ctrl) delta = SnapDelta(delta, b->Record.GridStep);
  std::vector<FloatPoint> markers;
  if (mods.shift) {
    if (blockCatchPoints_.empty()) blockCatchPoints_ = BlockCatchPoints(b->Elements, true);
    CatchBlock(blockCatchPoints_, b->Elements, b->Record, delta, markers, true);
  }
  if (delta == cursor_ && markers == feedback_.catchMarkers && feedback_.ghost) return;
  cursor_ = delta;
  moveDelta_ = ClampDelta(delta);
  EditorFeedback f;
  f.ghost = true;
  f.delta = moveDelta_;
  f.catchMarkers = std::move(markers);
  SetFeedback(std::move(f));
  host_.ShowMoveDelta(moveDelta_);
}

void Editor::DragNode(Modifiers mods, IntPoint pixel) {
  Board* b = CurrentBoard();
  if (nodeElement_ < 0 || static_cast<std::size_t>(nodeElement_) >= b->Elements.size()) return;
  Element& e = b->Elements[nodeElement_];
  const FloatPoint p = WorldAt(pixel);

  if (e.Is(ElementKind::Circle)) {
    if (nodeDragPending_) {
      // The handles change the circle on every move: the step starts here.
      UndoTransaction(undo_, project_, TextId::UndoChangeArc).Commit();
      nodeDragPending_ = false;
    }
    int angle = DirectionDegrees({e.X, e.Y}, p);
    if (!mods.ctrl) angle = angle >= 353 ? 360 : static_cast<int>(std::lround(angle / 15.0)) * 15;
    std::int32_t& handle = nodeIndex_ == 0 ? e.Angle : e.Width;
    if (angle != handle) {
      ElementsChanged(ElementRepaintRect(host_.View(), e, b->Record));
      handle = angle;
      ElementsChanged(ElementRepaintRect(host_.View(), e, b->Record));
    }
    EditorFeedback f;
    f.arcCircle = nodeElement_;
    SetFeedback(std::move(f));
    host_.ShowArcAngles(e.Angle, e.Width);
    return;
  }

  FloatPoint delta{p.x - anchor_.x, p.y - anchor_.y};
  if (!mods.ctrl) delta = SnapDelta(delta, b->Record.GridStep);
  FloatPoint candidate{anchor_.x + delta.x, anchor_.y + delta.y};

  const bool isVirtual = nodeIndex_ >= kVirtualNodeBase;
  const std::size_t n = e.Points.size();
  // The neighbours of the node, the vertex being inserted for a virtual one.
  auto neighbours = [&]() -> std::pair<std::optional<FloatPoint>, std::optional<FloatPoint>> {
    if (n == 0) return {};
    const bool zone = e.Is(ElementKind::Zone);
    if (isVirtual) {
      const std::size_t s = static_cast<std::size_t>(nodeIndex_ - kVirtualNodeBase);
      return {e.Points[s % n], e.Points[(s + 1) % n]};
    }
    const std::size_t i = static_cast<std::size_t>(nodeIndex_);
    std::optional<FloatPoint> prev, next;
    if (i > 0)
      prev = e.Points[i - 1];
    else if (zone)
      prev = e.Points[n - 1];
    if (i + 1 < n)
      next = e.Points[i + 1];
    else if (zone)
      next = e.Points[0];
    return {prev, next};
  };
  const auto [prev, next] = neighbours();
  if (!nodeDragPending_) candidate = ConstrainAngle(candidate, prev, next, mods.shift);
  const bool caught =
      CatchPoint(b->Elements, b->Record, candidate, false, nodeElement_, mods.shift);

  if (nodeDragPending_) {
    if (candidate == cursor_) return;
    // The first move that counts starts the step: a virtual node becomes a
    // vertex of the element right here.
    UndoTransaction(undo_, project_, TextId::UndoMoveCorner).Commit();
    nodeDragPending_ = false;
    if (isVirtual) {
      const std::size_t s = static_cast<std::size_t>(nodeIndex_ - kVirtualNodeBase);
      e.Points.insert(e.Points.begin() + static_cast<std::ptrdiff_t>(s + 1), nodeStart_);
      nodeIndex_ = static_cast<int>(s + 1);
      virtualNodeInserted_ = true;
      ElementsChanged(ElementRepaintRect(host_.View(), e, b->Record));
    }
  }
  cursor_ = candidate;
  EditorFeedback f;
  f.node = NodeRubber{prev, next, candidate, e.Width};
  if (caught) f.catchPoint = candidate;
  SetFeedback(std::move(f));
}

void Editor::FinishNodeDrag() {
  Board* b = CurrentBoard();
  if (nodeElement_ >= 0 && static_cast<std::size_t>(nodeElement_) < b->Elements.size() &&
      !nodeDragPending_) {
    Element& e = b->Elements[nodeElement_];
    ElementsChanged(ElementRepaintRect(host_.View(), e, b->Record));
    if (!e.Is(ElementKind::Circle) && nodeIndex_ >= 0 &&
        static_cast<std::size_t>(nodeIndex_) < e.Points.size()) {
      if (virtualNodeInserted_ && cursor_ == nodeStart_)
        e.Points.erase(e.Points.begin() + nodeIndex_);
      else
        e.Points[static_cast<std::size_t>(nodeIndex_)] = cursor_;
    }
    ElementsChanged(ElementRepaintRect(host_.View(), e, b->Record));
    ElementsChanged(ConnectionsRepaintRect(host_.View(), *b));
  }
}

void Editor::EditRelease(Modifiers mods, IntPoint pixel) {
  Board* b = CurrentBoard();
  if (movingSelection_) {
    const bool moved = feedback_.ghost && (moveDelta_.x != 0 || moveDelta_.y != 0);
    const FloatPoint d = moveDelta_;
    CancelGesture();
    if (moved) MoveSelection(d.x, d.y);
  } else if (nodeDragActive_) {
    FinishNodeDrag();
    CancelGesture();
  } else if (frameActive_) {
    const bool drawn = feedback_.frame.has_value();
    const FloatPoint a = anchor_;
    const FloatPoint c = WorldAt(pixel);
    CancelGesture();
    if (drawn) {
      const IntPoint p0 = RoundPoint(a);
      const IntPoint p1 = RoundPoint(c);
      const IntRect frame = IntRect::Normalised(p0.x, p0.y, p1.x, p1.y);
      for (std::size_t i = 0; i < b->Elements.size(); ++i) {
        const Element& e = b->Elements[i];
        if (e.Selected || !Selectable(e)) continue;
        const IntRect box = BoundingRect(e, b->Record);
        if (box.empty || box.left > frame.right || frame.left > box.right ||
            box.lower > frame.upper || frame.lower > box.upper)
          continue;
        if (ElementArea(e, b->Record, std::nullopt, Spokes::Excluded).TouchesRect(frame))
          SetSelected(static_cast<int>(i), true, mods.alt);
      }
    }
    host_.SelectionChanged();
  }
  CancelGesture();
}

void Editor::EditRightClick(IntPoint pixel) {
  Board* b = CurrentBoard();
  const int hit = HitTest(pixel, false);
  if (hit >= 0 && !b->Elements[hit].Selected) {
    DeselectAll();
    SetSelected(hit, true);
    UpdateCommands();
    host_.SelectionChanged();
  } else if (hit >= 0) {
    if (const auto node = NodeUnderPointer(pixel, true)) {
      const Element& e = b->Elements[node->first];
      NodeMenuRequest r;
      r.pixel = pixel;
      r.element = node->first;
      r.node = node->second;
      const std::size_t n = e.Points.size();
      r.removeCorner = e.Is(ElementKind::Track) ? n > 2 : n > 3;
      r.splitTrack = e.Is(ElementKind::Track) && node->second > 0 &&
                     static_cast<std::size_t>(node->second) + 1 < n;
      host_.ShowNodeMenu(r);
      return;
    }
  }
  CancelGesture();
  ContextMenuRequest r;
  r.pixel = pixel;
  r.world = WorldAt(pixel);
  r.element = hit;
  if (hit >= 0) r.selectName = b->Elements[hit].Name;
  if (r.selectName.empty())
    for (const Element& e : b->Elements)
      if (e.Selected && !e.Name.empty()) {
        r.selectName = e.Name;
        break;
      }
  r.innerLayers = b->Record.InnerLayers != 0;
  host_.ShowContextMenu(r);
}

// ---------------------------------------------------------------- blocks

void Editor::PlaceBlock(ElementList block, TextId label) {
  SelectTool(Tool::PlaceBlock);
  block_ = std::move(block);
  blockLabel_ = label;
  for (Element& e : block_) e.Selected = 0;
}

void Editor::PlaceBlockMove(Modifiers mods, IntPoint pixel) {
  const Board* b = project_.CurrentBoard();
  if (block_.empty()) return;
  if (!gestureActive_) {
    IntRect box = IntRect::Empty();
    for (const Element& e : block_)
      box = box.United(ElementArea(e, b->Record, std::nullopt, Spokes::Excluded).BoundingBox());
    if (box.empty) return;
    selectionBox_ = box;
    const FloatPoint centre{static_cast<float>((box.left + box.right) / 2),
                            static_cast<float>((box.lower + box.upper) / 2)};
    anchor_ = SnapToGrid(centre, b->Record.GridStep, b->Record.OriginX, b->Record.OriginY);
    gestureActive_ = true;
    blockCatchPoints_ = BlockCatchPoints(block_, false);
  }
  const FloatPoint p = WorldAt(pixel);
  FloatPoint delta{p.x - anchor_.x, p.y - anchor_.y};
  if (!mods.ctrl) delta = SnapDelta(delta, b->Record.GridStep);
  std::vector<FloatPoint> markers;
  if (mods.shift) CatchBlock(blockCatchPoints_, b->Elements, b->Record, delta, markers, true);
  moveDelta_ = ClampDelta(delta);
  EditorFeedback f;
  f.ghost = f.block = true;
  f.delta = moveDelta_;
  f.catchMarkers = std::move(markers);
  SetFeedback(std::move(f));
}

void Editor::PlaceBlockPress() {
  Board* b = CurrentBoard();
  if (block_.empty() || !gestureActive_) return;
  const FloatPoint d = moveDelta_;
  EraseFeedback();
  UndoTransaction step(undo_, project_, blockLabel_);
  DeselectAll();
  ElementList& list = b->Elements;
  const std::size_t first = AppendBlockCopy(list, block_, d);
  CompactGroupIds(list);
  // Two or more copies that are not one group yet become one.
  const std::int32_t group = OutermostGroup(list[first]);
  bool oneGroup = group != 0;
  for (std::size_t i = first; i < list.size() && oneGroup; ++i)
    oneGroup = OutermostGroup(list[i]) == group;
  if (!oneGroup && list.size() - first >= 2) {
    const std::int32_t id = NextGroupId(list);
    for (std::size_t i = first; i < list.size(); ++i) AddGroup(list[i], id);
  }
  step.Commit();
  ScreenRect r;
  for (std::size_t i = first; i < list.size(); ++i)
    r = r.United(ElementRepaintRect(host_.View(), list[i], b->Record));
  ElementsChanged(r);
  gestureActive_ = false;
  SelectTool(Tool::Edit);
  host_.SelectionChanged();
}

// ---------------------------------------------------------------- scrolling

void Editor::AutoScroll(IntPoint pixel) {
  const Board* b = project_.CurrentBoard();
  if (b == nullptr) return;
  const ViewTransform& view = host_.View();
  const PixelSize client = view.Client();
  const double zoom = view.Zoom();
  int dx = 0;
  int dy = 0;
  if (pixel.x > client.width - kAutoScrollMargin &&
      (client.width + view.ScrollX()) / zoom < b->Record.BoardWidth)
    dx = view.LineStepX();
  else if (pixel.x < kAutoScrollMargin && view.ScrollX() > 0)
    dx = -view.LineStepX();
  if (pixel.y > client.height - kAutoScrollMargin &&
      (client.height + view.ScrollY()) / zoom < b->Record.BoardHeight)
    dy = view.LineStepY();
  else if (pixel.y < kAutoScrollMargin && view.ScrollY() > 0)
    dy = -view.LineStepY();
  if (dx == 0 && dy == 0) return;
  if (host_.ScrollBy(dx, dy)) SetFeedback(feedback_);  // figures at their new place
}

// ---------------------------------------------------------------- keyboard

void Editor::ArrowKey(Key key, bool ctrl) {
  Board* b = CurrentBoard();
  if (b == nullptr) return;
  // The waiting text follows the pointer, not the keys.
  if (pendingText_ >= 0) return;
  const double step = ctrl ? 1.0 : b->Record.GridStep;
  double dx = 0;
  double dy = 0;
  if (key == Key::Left) dx = -step;
  if (key == Key::Right) dx = step;
  if (key == Key::Down) dy = -step;
  if (key == Key::Up) dy = step;
  MoveSelection(dx, dy);
}

void Editor::SizeKey(Key key, bool ctrl) {
  const int step = ctrl ? 10 : 1;
  const int sign = (key == Key::Left || key == Key::Down) ? -1 : 1;
  const bool first = key == Key::Left || key == Key::Right;
  if (tool_ == Tool::Pad) {
    // Left/Right change the drill, Down/Up the outer diameter.
    double outer = params_.padOuterRadius * 2;
    double drill = params_.padDrillRadius * 2;
    (first ? drill : outer) += sign * step;
    if (outer < drill || outer >= 9999 || drill < 0) return;
    params_.padOuterRadius = outer / 2;
    params_.padDrillRadius = drill / 2;
  } else if (tool_ == Tool::Smd) {
    std::int32_t& v = first ? params_.smdWidth : params_.smdHeight;
    const std::int32_t n = v + sign * step;
    if (n < 0 || n > 9998) return;
    v = n;
  }
  ShowToolGhost(lastMods_, lastPixel_);
}

bool Editor::ShortCut(const KeyEvent& k) {
  if (k.mods.alt || !k.viewFocused) return false;
  Board* b = CurrentBoard();
  if (b == nullptr) return false;
  switch (k.key) {
    case Key::Space:
      if (!DrawingElement()) return false;
      bendMode_ = (bendMode_ + 1) % kBendModeCount;
      ShowRubber(feedback_.catchPoint.has_value());
      return true;
    case Key::Left:
    case Key::Right:
    case Key::Up:
    case Key::Down:
      if (tool_ == Tool::Pad || tool_ == Tool::Smd) {
        SizeKey(k.key, k.mods.ctrl);
      } else if (tool_ == Tool::Track && DrawingElement()) {
        const int step = k.mods.ctrl ? 10 : 1;
        ChangeDrawnWidth(k.key == Key::Left || k.key == Key::Down ? -step : step);
      } else {
        ArrowKey(k.key, k.mods.ctrl);
      }
      return true;
    case Key::Delete:
      // While drawing nothing is selected: Del takes back the last vertex.
      if (DrawingElement())
        RemoveLastVertex();
      else
        DeleteSelection();
      return true;
    case Key::F1:
    case Key::F2:
    case Key::F3:
    case Key::F4:
      SetActiveLayer(static_cast<int>(k.key) - static_cast<int>(Key::F1) + 1);
      return true;
    case Key::F5:
    case Key::F6:
    case Key::F7:
    case Key::F8:
      ToggleLayerVisible(static_cast<int>(k.key) - static_cast<int>(Key::F5) + 1);
      return true;
    case Key::F12:
      if (ThroughPadAllowed()) ToggleThroughPad();
      return true;
    default:
      break;
  }
  if (k.mods.ctrl) return false;
  if (k.key == Key::Escape) {
    SelectTool(Tool::Edit);
    return true;
  }
  if (k.key == Key::Letter && k.letter != 0) {
    const std::size_t i = options_.hotkeys.find(k.letter);
    if (i != std::string::npos && i < kHotkeyTools.size()) {
      // Letter 12 is the photo view's.
      SelectTool(HotkeyTool(static_cast<int>(i)), i == 12);
      return true;
    }
  }
  return false;
}

void Editor::KeyDown(const KeyEvent& k) {
  if (k.key != Key::Space || k.autoRepeat || !k.viewFocused || k.mods.leftHeld) return;
  if (spaceZoomActive_ || tool_ == Tool::Zoom || tool_ == Tool::Text ||
      tool_ == Tool::SpecialForm || DrawingElement())
    return;
  savedTool_ = tool_;
  ElementList block = std::move(block_);
  SelectTool(Tool::Zoom);
  block_ = std::move(block);
  spaceZoomActive_ = true;
}

void Editor::KeyUp(const KeyEvent& k) {
  if (k.key != Key::Space || !spaceZoomActive_) return;
  spaceZoomActive_ = false;
  if (savedTool_ == Tool::PlaceBlock) {
    ElementList block = std::move(block_);
    SelectTool(Tool::Edit);
    tool_ = Tool::PlaceBlock;
    block_ = std::move(block);
    host_.ToolChanged(tool_, false);
  } else {
    SelectTool(savedTool_);
  }
}

// ---------------------------------------------------------------- undo

void Editor::Undo() {
  Board* b = CurrentBoard();
  if (b == nullptr || DrawingElement()) return;
  // The text waiting to be placed is the newest step: it goes alone.
  if (pendingText_ >= 0) {
    SelectTool(Tool::Edit);
    return;
  }
  // A gesture holds indices into the list that undo replaces.
  CancelGesture();
  if (!undo_.Undo(*b)) return;
  project_.Modified = true;
  host_.RepaintBoard();
  UpdateCommands();
}

void Editor::Redo() {
  Board* b = CurrentBoard();
  if (b == nullptr || DrawingElement()) return;
  CancelGesture();
  if (!undo_.Redo(*b)) return;
  project_.Modified = true;
  host_.RepaintBoard();
  UpdateCommands();
}

// ---------------------------------------------------------------- commands

CommandState Editor::UpdateCommands() {
  CommandState s;
  const Board* b = project_.CurrentBoard();
  if (b != nullptr) {
    const BoardRecord& r = b->Record;
    int selected = 0;
    bool sameGroup = true;
    std::int32_t group = -1;
    for (const Element& e : b->Elements) {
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
  s.severalBoards = project_.Boards.size() > 1;
  commands_ = s;
  host_.CommandsChanged(s);
  if (!gestureActive_) host_.SelectionChanged();
  return s;
}

}  // namespace veltrica
