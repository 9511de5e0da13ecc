// The Editor's drawing tools: track and zone with their bend modes, pad, SMD
// pad, circle, text and special form; their ghosts and rubber bands, and
// how an unfinished element ends.
#include <algorithm>
#include <cmath>

#include "base/rounding.h"
#include "editor/catching.h"
#include "editor/editor.h"
#include "geometry/bounding_rect.h"
#include "geometry/pad_geometry.h"
#include "geometry/transforms.h"
#include "language/texts.h"
#include "model/element_list.h"
#include "view/repaint_rects.h"

namespace veltrica {

namespace {

bool IsBottomSide(int l) {
  return l == layer::C2 || l == layer::S2;
}

FloatPoint Rounded(FloatPoint p) {
  return {static_cast<float>(std::nearbyint(p.x)), static_cast<float>(std::nearbyint(p.y))};
}

}  // namespace

// Only addresses are compared, so drawBoard_ and pendingBoard_ may be looked up after their board
// has gone.
Board* Editor::LiveBoard(Board* board) {
  for (Board& b : project_.Boards)
    if (&b == board) return &b;
  return nullptr;
}

// Each call returns at once when its element index is negative, so this can run with nothing
// unfinished.
void Editor::EndToolElements() {
  FinishDrawing();
  DiscardPendingText();
}

FloatPoint Editor::ToolPoint(Modifiers mods, IntPoint pixel, bool catching, int exclude,
                             bool& caught) const {
  // The order sets the priority: first the grid, then the angle constraint from the last vertex,
  // which applies only while a track or zone is being drawn, and last the catch point, which
  // overrides both. `exclude` keeps the element being drawn from catching its own points.
  const Board* b = project_.CurrentBoard();
  FloatPoint p = SnappedAt(pixel, mods.ctrl);
  caught = false;
  if (b == nullptr) return p;
  if (drawIndex_ >= 0) p = ConstrainAngle(p, anchor_, std::nullopt, mods.shift);
  if (catching) caught = CatchPoint(b->Elements, b->Record, p, false, exclude, mods.shift);
  return p;
}

// ---------------------------------------------------------------- dispatch

void Editor::DrawingPress(Modifiers mods, IntPoint pixel) {
  switch (tool_) {
    case Tool::Track:
    case Tool::Zone:
      TrackOrZonePress(mods, pixel);
      break;
    case Tool::Pad:
    case Tool::Smd: {
      Board* b = CurrentBoard();
      bool caught = false;
      const FloatPoint p = ToolPoint(mods, pixel, true, -1, caught);
      // The element placed comes from the same function as the ghost, so it matches what was
      // shown.
      ElementList made = ToolGhostAt(p);
      // The list is also empty when there is no board, so this test guards `b` below.
      if (made.empty()) return;
      EraseFeedback();
      UndoTransaction step(undo_, project_,
                           tool_ == Tool::Pad ? TextId::UndoPlacePad : TextId::UndoPlaceSmd);
      b->Elements.push_back(std::move(made.front()));
      step.Commit();
      ElementsChanged(ElementRepaintRect(host_.View(), b->Elements.back(), b->Record));
      ShowToolGhost(mods, pixel);
      UpdateCommands();
      break;
    }
    case Tool::Circle: {
      bool caught = false;
      // The press point is the centre. Setting cursor_ to it as well makes the radius start at 0.
      anchor_ = cursor_ = ToolPoint(mods, pixel, false, -1, caught);
      gestureActive_ = true;
      EraseFeedback();
      break;
    }
    case Tool::Text:
      PlacePendingText(mods, pixel);
      break;
    case Tool::SpecialForm:
      PlaceSpecialForm(mods, pixel);
      break;
    default:
      break;
  }
}

void Editor::DrawingMove(Modifiers mods, IntPoint pixel) {
  switch (tool_) {
    case Tool::Track:
    case Tool::Zone:
      if (DrawingElement())
        TrackOrZoneMove(mods, pixel);
      else
        ShowToolGhost(mods, pixel);
      break;
    case Tool::Circle:
      if (!gestureActive_) {
        ShowToolGhost(mods, pixel);
      } else {
        bool caught = false;
        cursor_ = ToolPoint(mods, pixel, false, -1, caught);
        EditorFeedback f;
        // cursor_ has to be updated first: ToolGhostAt measures the circle's radius from anchor_
        // to cursor_, while its argument is only the centre.
        f.toolGhost = ToolGhost{ToolGhostAt(anchor_)};
        SetFeedback(std::move(f));
      }
      break;
    case Tool::Pad:
    case Tool::Smd:
    case Tool::SpecialForm:
      ShowToolGhost(mods, pixel);
      break;
    case Tool::Text:
      MovePendingText(mods, pixel);
      break;
    default:
      break;
  }
}

void Editor::DrawingRelease(IntPoint pixel) {
  Board* b = CurrentBoard();
  if (!gestureActive_ || b == nullptr) return;
  gestureActive_ = false;
  EraseFeedback();
  // The radius is the larger of the two distances, not the diagonal: from (100, 100) to (400,
  // -100) they are 300 and 200, so r is 300. The ghost uses the same rule.
  const double r = std::max(std::abs(cursor_.x - anchor_.x), std::abs(cursor_.y - anchor_.y));
  // Too small a drag, such as a plain click, draws nothing. The gesture has already ended and its
  // figures are gone.
  if (r <= kMinCircleRadius) return;
  const CircleRadii radii = CircleToolRadii(r, params_.trackWidth);
  Element c = NewCircle(anchor_, radii.outer, radii.inner, b->Record.ActiveLayer, params_.padShape);
  c.Clearance = params_.clearance;
  UndoTransaction step(undo_, project_, TextId::UndoDrawCircle);
  b->Elements.push_back(std::move(c));
  step.Commit();
  ElementsChanged(ElementRepaintRect(host_.View(), b->Elements.back(), b->Record));
  // A release brings no modifiers of its own, so those of the last event are used for the new
  // ghost.
  ShowToolGhost(lastMods_, pixel);
}

// ---------------------------------------------------------------- ghosts

ElementList Editor::ToolGhostAt(FloatPoint p) const {
  const Board* b = project_.CurrentBoard();
  if (b == nullptr) return {};
  const std::uint8_t l = static_cast<std::uint8_t>(b->Record.ActiveLayer);
  ElementList out;
  switch (tool_) {
    case Tool::Pad: {
      Element pad = NewPad(p, l, params_.padShape, static_cast<float>(params_.padDrillRadius),
                           static_cast<float>(params_.padOuterRadius));
      // The switch has an effect only on copper; on another active layer the pad is made unplated.
      pad.Plated = throughPad_ && layer::IsCopper(l) ? 1 : 0;
      out.push_back(std::move(pad));
      break;
    }
    case Tool::Smd:
      out.push_back(NewSmdPad(p, static_cast<float>(params_.smdWidth),
                              static_cast<float>(params_.smdHeight), l));
      break;
    case Tool::Circle: {
      const double r = std::max(std::abs(cursor_.x - anchor_.x), std::abs(cursor_.y - anchor_.y));
      const CircleRadii radii = CircleToolRadii(r, params_.trackWidth);
      out.push_back(NewCircle(p, radii.outer, radii.inner, l, params_.padShape));
      break;
    }
    case Tool::SpecialForm:
      if (specialValues_.page == SpecialFormParameters::Page::Polygon) {
        Element polygon = MakePolygon(specialValues_, Rounded(p), l, params_.clearance);
        // The ghost is the outline, filled or not.
        polygon.Kind = ElementKind::Track;
        // As a track the outline is not closed by itself, so the first point is repeated: corners
        // A, B, C become A, B, C, A.
        if (specialValues_.filled && !polygon.Points.empty())
          polygon.Points.push_back(polygon.Points.front());
        out.push_back(std::move(polygon));
      } else {
        out = MakeSpiral(specialValues_, p, l, params_.clearance, params_.padShape);
      }
      break;
    default:
      break;
  }
  // Sets the clearance for the elements whose makers above do not take it.
  for (Element& e : out) e.Clearance = params_.clearance;
  return out;
}

void Editor::ShowToolGhost(Modifiers mods, IntPoint pixel) {
  bool caught = false;
  // Circles and special forms are placed without catching, so their preview must not jump to a
  // catch point either.
  const bool catching = tool_ != Tool::Circle && tool_ != Tool::SpecialForm;
  const FloatPoint p = ToolPoint(mods, pixel, catching, -1, caught);
  cursor_ = p;
  EditorFeedback f;
  // These tools have no shape before the first press, so only the pen tip is shown; the others
  // show the complete element.
  if (tool_ == Tool::Track || tool_ == Tool::Zone || tool_ == Tool::Circle) {
    f.penTip = p;
    f.penWidth = params_.trackWidth;
  } else {
    f.toolGhost = ToolGhost{ToolGhostAt(p)};
  }
  if (caught) f.catchPoint = p;
  SetFeedback(std::move(f));
}

// ---------------------------------------------------------------- track and zone

void Editor::TrackOrZonePress(Modifiers mods, IntPoint pixel) {
  Board* b = CurrentBoard();
  // The first press creates the element with one vertex and opens its undo step. Both stay open
  // over the following presses until FinishDrawing.
  if (!DrawingElement()) {
    bool caught = false;
    const FloatPoint p = ToolPoint(mods, pixel, true, -1, caught);
    EraseFeedback();
    drawStep_.emplace(undo_, project_,
                      tool_ == Tool::Track ? TextId::UndoDrawTrack : TextId::UndoDrawZone);
    const std::uint8_t active = static_cast<std::uint8_t>(b->Record.ActiveLayer);
    Element e;
    if (tool_ == Tool::Track) {
      e = NewTrack(params_.trackWidth, active);
      AppendPoint(e, p);
    } else {
      std::uint8_t l = active;
      // A cutout is not drawn on S1 or S2; it goes to C1 or C2 instead.
      if (cutout_) {
        if (l == layer::S1) l = layer::C1;
        if (l == layer::S2) l = layer::C2;
      }
      e = NewZone(params_.trackWidth, l);
      e.Cutout = cutout_ ? 1 : 0;
      // Left open while it is being drawn; FinishDrawing closes it.
      e.Closed = 0;
      AppendPoint(e, Rounded(p));
    }
    e.Clearance = params_.clearance;
    b->Elements.push_back(std::move(e));
    // The element is tracked by index, since later additions to the list could move it in memory.
    // The board is kept with it because the current board may change before the end.
    drawIndex_ = static_cast<int>(b->Elements.size()) - 1;
    drawBoard_ = b;
    // A zone stores the rounded point, but anchor_ keeps the unrounded one.
    anchor_ = cursor_ = p;
    gestureActive_ = true;
    UpdateCommands();
    return;
  }
  // The press point is the vertex, even without a move before it.
  TrackOrZoneMove(mods, pixel);
  Element& e = b->Elements[drawIndex_];
  const bool zone = e.Is(ElementKind::Zone);
  EraseFeedback();
  // Depending on the bend mode, the way from the last vertex to the cursor can have a corner,
  // which becomes a vertex of its own before the end point.
  const FloatPoint bend = BendPoint(anchor_, cursor_, bendMode_);
  // A bend point on either end adds nothing (a zone's last vertex is stored
  // rounded, so the unrounded anchor is compared too).
  if (bend != cursor_ && bend != anchor_ && !e.Points.empty() && bend != e.Points.back())
    AppendPoint(e, bend);
  AppendPoint(e, zone ? Rounded(cursor_) : cursor_);
  ElementsChanged(ElementRepaintRect(host_.View(), e, b->Record));
  anchor_ = cursor_;
  // A click on the start point closes the zone. Both points are compared in
  // whole units, so that this works on fractional grids too.
  if (zone && e.Points.size() > 1 && RoundPoint(e.Points.front()) == RoundPoint(cursor_)) {
    // The click has just added the start point again. It is dropped because Closed joins the ends.
    // From (0, 0), (100, 0), (100, 100), a bend-free click at (0.3, 0) rounds to the start, and
    // three vertices remain, enough to keep the zone. With only two left, FinishDrawing would
    // remove it.
    e.Points.pop_back();
    FinishDrawing();
    ShowToolGhost(mods, pixel);
  }
}

void Editor::TrackOrZoneMove(Modifiers mods, IntPoint pixel) {
  bool caught = false;
  // The drawn element's own index is excluded, or its vertices would attract the pointer.
  cursor_ = ToolPoint(mods, pixel, true, drawIndex_, caught);
  ShowRubber(caught);
}

void Editor::ShowRubber(bool caught) {
  if (!DrawingElement()) return;
  EditorFeedback f;
  f.rubber = DrawRubber{BendPolyline(anchor_, cursor_, bendMode_), params_.trackWidth};
  if (caught) f.catchPoint = cursor_;
  SetFeedback(std::move(f));
}

// Ends the track or zone being drawn, keeping it if it has enough vertices and removing it
// otherwise. Does nothing when none is being drawn.
void Editor::FinishDrawing() {
  if (drawIndex_ < 0) return;
  Board* b = LiveBoard(drawBoard_);
  // The drawing state is cleared before any other work, so that the calls below no longer see an
  // element in progress.
  const int index = drawIndex_;
  drawIndex_ = -1;
  drawBoard_ = nullptr;
  gestureActive_ = false;
  SetFeedback({});
  // The index may be stale by now, so the board, the range and the kind are checked before the
  // element is touched.
  if (b == nullptr || static_cast<std::size_t>(index) >= b->Elements.size() ||
      !(b->Elements[index].Is(ElementKind::Track) || b->Elements[index].Is(ElementKind::Zone))) {
    drawStep_.reset();  // the element or its board has gone
    return;
  }
  Element& e = b->Elements[index];
  const bool zone = e.Is(ElementKind::Zone);
  // Taken now because `e` is no longer valid once RemoveElements has changed the list.
  const ScreenRect r = ElementRepaintRect(host_.View(), e, b->Record);
  // A track needs two vertices, a zone three; anything less goes, and with
  // it the step its first press opened.
  if (e.Points.size() >= (zone ? 3u : 2u)) {
    if (zone) e.Closed = 1;
    if (drawStep_) drawStep_->Commit();
  } else {
    std::vector<bool> remove(b->Elements.size());
    remove[index] = true;
    RemoveElements(b->Elements, remove);
  }
  // Ends the step in both cases; it was committed only if the element stays. The next first press
  // opens a new one.
  drawStep_.reset();
  // The rectangle belongs to the view of the current board, so an element on another board needs
  // no repaint.
  if (b == project_.CurrentBoard()) ElementsChanged(r);
  UpdateCommands();
}

// Callers must make sure that an element is being drawn, as drawIndex_ is used without a test. The
// first vertex stays, so the element never becomes empty here.
void Editor::RemoveLastVertex() {
  Board* b = CurrentBoard();
  Element& e = b->Elements[drawIndex_];
  if (e.Points.size() < 2) return;
  // Invalidated before the vertex goes, while the rectangle still covers the segment that
  // disappears.
  ElementsChanged(ElementRepaintRect(host_.View(), e, b->Record));
  e.Points.pop_back();
  // The rubber band now starts at the vertex before it, as stored, which for a zone means in whole
  // units.
  anchor_ = e.Points.back();
  ShowRubber(false);
}

// Needs an element being drawn, like RemoveLastVertex. The new width also becomes the tool's width
// for later elements.
void Editor::ChangeDrawnWidth(int delta) {
  Board* b = CurrentBoard();
  const std::int32_t w = params_.trackWidth + delta;
  // A step out of range is refused, not clamped: from 80, a delta of -100 would give -20, so the
  // width stays 80.
  if (w < 0 || w > 9998) return;
  Element& e = b->Elements[drawIndex_];
  // Invalidated with the old width and again with the new one: the first covers what a narrower
  // line gives up, the second what a wider one gains.
  ElementsChanged(ElementRepaintRect(host_.View(), e, b->Record));
  params_.trackWidth = e.Width = w;
  ElementsChanged(ElementRepaintRect(host_.View(), e, b->Record));
  // ShowRubber builds the figures anew, so the catch marker is carried over from those now shown.
  ShowRubber(feedback_.catchPoint.has_value());
  host_.SelectionChanged();
}

// ---------------------------------------------------------------- pads

bool Editor::ThroughPadAllowed() const {
  const Board* b = project_.CurrentBoard();
  // Without a selection the switch applies to future pads alone and needs no check. Otherwise at
  // least one selected element must be a pad on copper.
  if (b == nullptr || !AnySelected(b->Elements)) return true;
  return std::any_of(b->Elements.begin(), b->Elements.end(), [](const Element& e) {
    return e.Selected && e.Is(ElementKind::Pad) && layer::IsCopper(e.Layer);
  });
}

void Editor::ToggleThroughPad() {
  // Flipped before the command, which reads it, and kept even if no pad on the board changes.
  throughPad_ = !throughPad_;
  RunCommand(TextId::UndoThroughPad, [&](Board& b) {
    bool changed = false;
    for (Element& e : b.Elements) {
      if (!e.Selected || !e.Is(ElementKind::Pad) || !LayerVisible(b.Record, e.Layer)) continue;
      // Plating needs both the switch and a copper layer, so switching on never plates a pad
      // elsewhere.
      const std::uint8_t plated = throughPad_ && layer::IsCopper(e.Layer) ? 1 : 0;
      changed = changed || e.Plated != plated;
      e.Plated = plated;
    }
    return changed;
  });
  host_.PadToolChanged(throughPad_, params_.padShape);
}

void Editor::SetPadShape(std::uint8_t shape) {
  if (shape < pad_shape::Round || shape > pad_shape::RectangleV) return;
  // Stored before the command, so the next pad gets the shape even when no pad is selected.
  params_.padShape = shape;
  RunCommand(TextId::UndoPadShape, [&](Board& b) {
    bool changed = false;
    for (Element& e : b.Elements)
      if (e.Selected && e.Is(ElementKind::Pad) && LayerVisible(b.Record, e.Layer)) {
        RebuildPadOutline(e, shape);
        // Set for each pad whose outline is rebuilt, without comparing shapes, so choosing the
        // same shape again still makes a step.
        changed = true;
      }
    return changed;
  });
  host_.PadToolChanged(throughPad_, params_.padShape);
}

// ---------------------------------------------------------------- text

bool Editor::StartText() {
  const Board* b = project_.CurrentBoard();
  if (b == nullptr) return false;
  // Presets for the dialog. mirrorY starts off each time; mirrorX follows the side of the active
  // layer, or keeps its last value when autoMirror is off.
  textValues_.mirrorY = false;
  if (options_.autoMirror) textValues_.mirrorX = IsBottomSide(b->Record.ActiveLayer);
  const std::optional<TextParameters> values = host_.AskText(textValues_);
  // On cancel no text is created and the running number stays.
  if (!values) return false;
  textValues_ = *values;
  runningNumber_ = values->startNumber;
  return CreatePendingText();
}

bool Editor::CreatePendingText() {
  Board* b = CurrentBoard();
  if (b == nullptr) return false;
  // The coordinates are only a starting place: MovePendingText measures the real displacement from
  // wherever the text's box lies.
  Element t =
      MakeText(textValues_, {10000, -10000}, static_cast<std::uint8_t>(b->Record.ActiveLayer),
               params_.clearance, runningNumber_);
  if (t.Strokes.empty()) {
    // Nothing is added: a text without strokes could not be seen or picked.
    host_.ShowWarning(Tr(TextId::TextCaption), Tr(TextId::TextNotGenerated));
    return false;
  }
  // Opened only once the text is known to have strokes, so a failed one leaves no open step. It
  // stays open until the text is placed or discarded.
  textStep_.emplace(undo_, project_, TextId::UndoPlaceText);
  // Set while the text is pending; PlacePendingText clears it.
  t.Selected = 1;
  b->Elements.push_back(std::move(t));
  pendingText_ = static_cast<int>(b->Elements.size()) - 1;
  pendingBoard_ = b;
  moveDelta_ = {};
  return true;
}

// Only works out the displacement and shows the ghost; the element itself stays where it was made
// until PlacePendingText.
void Editor::MovePendingText(Modifiers mods, IntPoint pixel) {
  const Board* b = project_.CurrentBoard();
  if (pendingText_ < 0 || b == nullptr) return;
  const Element& t = b->Elements[pendingText_];
  const IntRect box = BoundingRect(t, b->Record);
  if (box.empty) return;
  FloatPoint p = SnappedAt(pixel, mods.ctrl);
  // The text stays left of the board's right edge and below its top edge.
  const float w = static_cast<float>(box.right - box.left);
  const float h = static_cast<float>(box.upper - box.lower);
  // The point is the lower left corner of the text. On a board 4000 wide a text of width 600 gets
  // x at most 3400, and with height 200 y is at most -200, as the board's top edge is y = 0.
  p.x = std::min(p.x, static_cast<float>(b->Record.BoardWidth) - w);
  p.y = std::min(p.y, -h);
  // Measured from the box's present corner: with left at 10000 and p.x at 3400, the text has to
  // move by -6600.
  moveDelta_ = {p.x - static_cast<float>(box.left), p.y - static_cast<float>(box.lower)};
  EditorFeedback f;
  f.ghost = true;
  f.delta = moveDelta_;
  SetFeedback(std::move(f));
}

void Editor::PlacePendingText(Modifiers mods, IntPoint pixel) {
  Board* b = CurrentBoard();
  if (pendingText_ < 0 || b == nullptr) return;
  // Brings moveDelta_ up to the press point, in case no move came before it.
  MovePendingText(mods, pixel);
  EraseFeedback();
  Element& t = b->Elements[pendingText_];
  MoveElement(t, moveDelta_.x, moveDelta_.y);
  t.Selected = 0;
  ElementsChanged(ElementRepaintRect(host_.View(), t, b->Record));
  // From here on DiscardPendingText leaves the placed text alone, even if changing the tool ends
  // unfinished elements.
  pendingText_ = -1;
  if (textStep_) textStep_->Commit();
  // The step must be finished before CreatePendingText opens the next one in the same member.
  textStep_.reset();
  bool next = false;
  // Numbered texts follow one another without a dialog. Otherwise the dialog comes up again with
  // the last values, and cancelling it ends the tool.
  if (textValues_.addNumber) {
    next = CreatePendingText();
  } else if (const auto values = host_.AskText(textValues_)) {
    textValues_ = *values;
    runningNumber_ = values->startNumber;
    next = CreatePendingText();
  }
  UpdateCommands();
  // Without a next text, whether cancelled or not generated, the tool has nothing to place and the
  // editor goes back to Edit.
  if (!next) {
    SelectTool(Tool::Edit);
    return;
  }
  MovePendingText(mods, pixel);
}

// Removes a text that was never placed. Its step is dropped without a commit, so nothing is
// recorded.
void Editor::DiscardPendingText() {
  if (pendingText_ < 0) return;
  Board* b = LiveBoard(pendingBoard_);
  const int index = pendingText_;
  pendingText_ = -1;
  // The text goes with the step it opened.
  textStep_.reset();
  // The board or the element may have gone in the meantime; then there is nothing left to remove.
  if (b == nullptr || static_cast<std::size_t>(index) >= b->Elements.size()) return;
  // Comes before the removal, since the rectangle is computed from the element.
  if (b == project_.CurrentBoard())
    ElementsChanged(ElementRepaintRect(host_.View(), b->Elements[index], b->Record));
  std::vector<bool> remove(b->Elements.size());
  remove[index] = true;
  RemoveElements(b->Elements, remove);
}

// ---------------------------------------------------------------- special form

bool Editor::StartSpecialForm() {
  const std::optional<SpecialFormParameters> values = host_.AskSpecialForm(specialValues_);
  if (!values) return false;
  specialValues_ = *values;
  // The number of corners from the dialog is brought into the permitted range before a ghost or
  // polygon is made with it. A cancelled dialog leaves the earlier values.
  specialValues_.corners =
      std::clamp(specialValues_.corners, kMinPolygonCorners, kMaxPolygonCorners);
  return true;
}

void Editor::PlaceSpecialForm(Modifiers mods, IntPoint pixel) {
  Board* b = CurrentBoard();
  if (b == nullptr) return;
  // Taken without catching, as in the ghost, so the form lands where it was shown.
  const FloatPoint p = SnappedAt(pixel, mods.ctrl);
  const std::uint8_t l = static_cast<std::uint8_t>(b->Record.ActiveLayer);
  EraseFeedback();
  UndoTransaction step(undo_, project_, TextId::UndoPlaceSpecialForm);
  ScreenRect r;
  if (specialValues_.page == SpecialFormParameters::Page::Polygon) {
    // Added as MakePolygon returns it, whereas the ghost turns it into a track outline. The centre
    // is rounded in both cases.
    b->Elements.push_back(MakePolygon(specialValues_, Rounded(p), l, params_.clearance));
    r = ElementRepaintRect(host_.View(), b->Elements.back(), b->Record);
  } else {
    ElementList arcs = MakeSpiral(specialValues_, p, l, params_.clearance, params_.padShape);
    // The id is taken before the arcs are added, and the same one is used for all of them, so that
    // the spiral is selected as a whole.
    const std::int32_t id = NextGroupId(b->Elements);
    for (Element& a : arcs) {
      // A single arc needs no group.
      if (arcs.size() > 1) AddGroup(a, id);
      // Has to come before the move below, which leaves `a` without usable contents.
      r = r.United(ElementRepaintRect(host_.View(), a, b->Record));
      b->Elements.push_back(std::move(a));
    }
  }
  step.Commit();
  ElementsChanged(r);
  UpdateCommands();
  // The tool stays active, and the new ghost lets the next press place another form.
  ShowToolGhost(mods, pixel);
}

}  // namespace veltrica
