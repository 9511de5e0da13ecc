/*
 * Runs selecting, moving and reshaping of elements with the pointer. Press chooses one of three
 * gestures: dragging a node, moving the selection or drawing a selection frame; Move feeds the
 * chosen one and Release completes it. A move shows only a ghost in the feedback until Release
 * applies it with MoveSelection. gesture_ is set for all three, while moving_, node_ and framing_
 * tell them apart. Right clicks lead to menus and double clicks to text editing.
 */
#include "editor/tools/edit_tool.h"

#include "base/rounding.h"
#include "editor/tools/text_dialog_edit.h"
#include "geometry/bounding_rect.h"
#include "geometry/element_area.h"
#include "model/text_encoding.h"

namespace veltrica {

void EditTool::Cancel() {
  gesture_ = moving_ = skipFirstMove_ = framing_ = false;
  node_.Reset();
  move_.Reset();
  lastDelta_ = moveDelta_ = {};
}

std::optional<FloatPoint> EditTool::MoveDisplacement() const {
  if (!moving_) return std::nullopt;
  // This is the clamped displacement, the one that Release applies, not the raw one in lastDelta_.
  return moveDelta_;
}

HelpLineState EditTool::HelpState() const {
  // The hover looked for a node handle on this very move.
  return {.gesture = gesture_, .overNode = !gesture_ && overNode_};
}

// ---------------------------------------------------------------- press

void EditTool::Press(Modifiers mods, IntPoint pixel) {
  Board* b = ctx_.CurrentBoard();
  const int hit = ctx_.HitTest(pixel, false);
  gesture_ = true;
  if (hit < 0) {
    // With Shift held the selection stays, and the frame adds to it.
    if (!mods.shift) ctx_.DeselectAll();
    framing_ = true;
    frameStart_ = ctx_.WorldAt(pixel);
    ctx_.UpdateCommands();
    return;
  }
  Element& e = b->Elements[hit];
  // Nodes can be grabbed only on an element that was already selected and is in no group, so the
  // first press on an element selects it and a later one can take a node.
  if (e.Selected && e.Groups.empty() && HasNodeHandles(e)) {
    const int node = VertexHit(e, RoundPoint(ctx_.WorldAt(pixel)), ctx_.View().Zoom(),
                               ctx_.options.virtualNodes);
    if (node >= 0) {
      moving_ = false;
      node_.Start(hit, node);
      return;
    }
  }
  // A plain press on a selected element keeps the whole selection, so that several elements can be
  // dragged together. Shift toggles the element that was hit.
  if (!e.Selected && !mods.shift) ctx_.DeselectAll();
  if (mods.shift)
    ctx_.SetSelected(hit, !e.Selected, mods.alt);
  else
    ctx_.SetSelected(hit, true, mods.alt);
  // The first Move after the press is swallowed. Until a second one arrives there is no ghost, and
  // Release treats the gesture as a click.
  moving_ = skipFirstMove_ = true;
  // The selection box is read only after the selection has been updated above, so it covers what
  // will be moved.
  move_.Start(ctx_.WorldAt(pixel), ctx_.SelectionBox());
  lastDelta_ = moveDelta_ = {};
  ctx_.UpdateCommands();
  ctx_.host.SelectionChanged();
}

// ---------------------------------------------------------------- move

void EditTool::Move(Modifiers mods, IntPoint pixel) {
  if (mods.leftHeld && gesture_) {
    if (moving_) {
      if (skipFirstMove_)
        skipFirstMove_ = false;
      else
        MoveSelectionTo(mods, pixel);
    } else if (node_.Active()) {
      node_.Drag(mods, pixel);
    } else if (framing_) {
      EditorFeedback f;
      f.frame = std::array<FloatPoint, 2>{frameStart_, ctx_.WorldAt(pixel)};
      ctx_.SetFeedback(std::move(f));
    }
  } else if (!gesture_) {
    HoverNodes(pixel);
  }
  if (!gesture_) UpdateNameTip(pixel);
}

void EditTool::MoveSelectionTo(Modifiers mods, IntPoint pixel) {
  MoveGesture::Step s = move_.Follow(ctx_, mods, pixel, ctx_.CurrentBoard()->Elements, true);
  const EditorFeedback& shown = ctx_.Feedback();
  // Nothing is redrawn while displacement and catch markers stay the same and the ghost is already
  // up. The comparison uses the raw delta, while the clamped one is shown and applied.
  if (s.delta == lastDelta_ && s.markers == shown.catchMarkers && shown.ghost) return;
  lastDelta_ = s.delta;
  moveDelta_ = s.clamped;
  EditorFeedback f;
  f.ghost = true;
  f.delta = moveDelta_;
  f.catchMarkers = std::move(s.markers);
  ctx_.SetFeedback(std::move(f));
  ctx_.host.ShowMoveDelta(moveDelta_);
}

void EditTool::HoverNodes(IntPoint pixel) {
  overNode_ = NodeUnderPointer(ctx_, pixel, false).has_value();
  ctx_.host.SetCursor(overNode_ ? EditorCursor::Changer : EditorCursor::Arrow);
}

void EditTool::UpdateNameTip(IntPoint pixel) {
  const Board* b = ctx_.CurrentBoard();
  const int hit = b == nullptr ? -1 : ctx_.HitTest(pixel, false);
  // Works on a copy of the current feedback, so that only the name tip changes and the rest stays
  // as shown.
  EditorFeedback f = ctx_.Feedback();
  if (hit < 0 || b->Elements[hit].Name.empty()) {
    f.nameTip.reset();
  } else if (!f.nameTip || f.nameTip->pixel != pixel) {
    f.nameTip = NameTip{pixel, FileTextToUtf8(b->Elements[hit].Name)};
  }
  ctx_.SetFeedback(std::move(f));
}

// ---------------------------------------------------------------- release

void EditTool::Release(Modifiers mods, IntPoint pixel) {
  if (!gesture_) return;
  const EditorFeedback& shown = ctx_.Feedback();
  if (moving_) {
    // Needs both a visible ghost and a displacement other than zero, so a click, or a drag back to
    // the start, does not move the selection.
    const bool moved = shown.ghost && (moveDelta_.x != 0 || moveDelta_.y != 0);
    const FloatPoint d = moveDelta_;
    EndGesture();
    if (moved) ctx_.MoveSelection(d.x, d.y);
  } else if (node_.Active()) {
    node_.Finish();
    EndGesture();
  } else if (framing_) {
    // The frame exists only once a Move has drawn it; a plain click on empty board selects
    // nothing. The start point is copied before the gesture ends.
    const bool drawn = shown.frame.has_value();
    const FloatPoint a = frameStart_;
    EndGesture();
    if (drawn) SelectInFrame(a, ctx_.WorldAt(pixel), mods.alt);
    ctx_.host.SelectionChanged();
  }
  EndGesture();
}

// A frame that only touches an element selects it.
void EditTool::SelectInFrame(FloatPoint a, FloatPoint c, bool alone) {
  Board* b = ctx_.CurrentBoard();
  const IntPoint p0 = RoundPoint(a);
  const IntPoint p1 = RoundPoint(c);
  const IntRect frame = IntRect::Normalised(p0.x, p0.y, p1.x, p1.y);
  for (std::size_t i = 0; i < b->Elements.size(); ++i) {
    const Element& e = b->Elements[i];
    // Framing only adds: elements already selected are passed over, and none is deselected.
    if (e.Selected || !ctx_.Selectable(e)) continue;
    const IntRect box = BoundingRect(e, b->Record);
    // The cheap box test comes first and sorts out distant elements before the exact area is
    // built. Boxes that share just an edge go on to the exact test: a frame ending at x 100 and a
    // box starting at 100 are not skipped.
    if (box.empty || box.left > frame.right || frame.left > box.right || box.lower > frame.upper ||
        frame.lower > box.upper)
      continue;
    if (ElementArea(e, b->Record, std::nullopt, Spokes::Excluded).TouchesRect(frame))
      ctx_.SetSelected(static_cast<int>(i), true, alone);
  }
}

// ---------------------------------------------------------------- clicks

void EditTool::RightClick(Modifiers, IntPoint pixel) {
  Board* b = ctx_.CurrentBoard();
  const int hit = ctx_.HitTest(pixel, false);
  // A right click on an unselected element makes it the sole selection before the menu opens; on a
  // selected one the selection stays and a node under the pointer gets its own menu.
  if (hit >= 0 && !b->Elements[hit].Selected) {
    ctx_.DeselectAll();
    ctx_.SetSelected(hit, true);
    ctx_.UpdateCommands();
    ctx_.host.SelectionChanged();
  } else if (hit >= 0) {
    if (const auto node = NodeUnderPointer(ctx_, pixel, true)) {
      const Element& e = b->Elements[node->first];
      NodeMenuRequest r;
      r.pixel = pixel;
      r.element = node->first;
      r.node = node->second;
      const std::size_t n = e.Points.size();
      // A track must keep two points and other shapes three, so removal is offered from three and
      // four points upwards.
      r.removeCorner = e.Is(ElementKind::Track) ? n > 2 : n > 3;
      // Only inner nodes can split a track: with four points, nodes 1 and 2 but not the ends 0 and
      // 3.
      r.splitTrack = e.Is(ElementKind::Track) && node->second > 0 &&
                     static_cast<std::size_t>(node->second) + 1 < n;
      ctx_.host.ShowNodeMenu(r);
      return;
    }
  }
  EndGesture();
  ContextMenuRequest r;
  r.pixel = pixel;
  r.world = ctx_.WorldAt(pixel);
  r.element = hit;
  if (hit >= 0) r.selectName = b->Elements[hit].Name;
  // If the element that was hit has no name, or none was hit, the first selected element with a
  // name supplies it.
  if (r.selectName.empty())
    for (const Element& e : b->Elements)
      if (e.Selected && !e.Name.empty()) {
        r.selectName = e.Name;
        break;
      }
  r.innerLayers = b->Record.InnerLayers != 0;
  ctx_.host.ShowContextMenu(r);
}

bool EditTool::DoubleClick(IntPoint pixel) {
  const Board* b = ctx_.CurrentBoard();
  const int hit = ctx_.HitTest(pixel, false);
  if (hit < 0) return false;
  const Element& e = b->Elements[hit];
  if (!(e.Is(ElementKind::Text) || e.Is(ElementKind::FontText))) return false;
  EndGesture();
  // The host may take over the editing by returning true; the dialogs are used only when it does
  // not.
  if (ctx_.host.EditText(hit)) return true;
  if (e.Is(ElementKind::Text))
    EditTextInDialog(ctx_, hit, text_.Values(), text_.RunningNumber());
  else
    EditFontTextInDialog(ctx_, hit);
  // Whether OK or Cancel, the press that follows the dialog is not a click.
  return true;
}

}  // namespace veltrica
