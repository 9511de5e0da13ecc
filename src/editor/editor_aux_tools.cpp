// The tools that create nothing: Measure, Connections, Test and Solder mask; the name tip of the
// Edit tool; the help line and the point the status bar shows.
#include <algorithm>
#include <cmath>

#include "base/rounding.h"
#include "check/connections.h"
#include "editor/connection_commands.h"
#include "editor/editor.h"
#include "editor/help_line.h"
#include "geometry/pad_geometry.h"
#include "model/text_encoding.h"
#include "view/repaint_rects.h"

namespace veltrica {

namespace {

// Goes by the element's own layer alone; plating does not count here, unlike in the solder mask
// test of AuxMove.
bool OwnLayerIsCopper(const Element& e) {
  return layer::IsCopper(e.Layer);
}

}  // namespace

bool Editor::AuxTool() const {
  return tool_ == Tool::Measure || tool_ == Tool::Connections || tool_ == Tool::Test ||
         tool_ == Tool::SolderMask;
}

// Forgets the indices only: the selected flags of the elements they named stay as they are.
void Editor::ResetAuxState() {
  connectFirst_ = connectHover_ = maskHover_ = -1;
  measuring_ = false;
  measureBox_.Reset();
}

// The board spans x from 0 to its width and y from minus its height to 0. On a board of 1600 by
// 1000, the point (1700, 20) becomes (1600, 0). Without a board the point passes unchanged.
FloatPoint Editor::ClampedToBoard(FloatPoint p) const {
  const Board* b = project_.CurrentBoard();
  if (b == nullptr) return p;
  return {std::clamp(p.x, 0.0f, static_cast<float>(b->Record.BoardWidth)),
          std::clamp(p.y, -static_cast<float>(b->Record.BoardHeight), 0.0f)};
}

// The highlight is the element's selected flag itself, set without its group. The first pad chosen
// for a connection stays lit when the pointer leaves it; an unchanged index returns early and
// touches no flag.
void Editor::MoveHighlight(int& hovered, int index) {
  if (hovered == index) return;
  if (hovered >= 0 && hovered != connectFirst_) SetSelected(hovered, false, true);
  hovered = index;
  if (index >= 0) SetSelected(index, true, true);
}

void Editor::AuxPress(Modifiers mods, IntPoint pixel) {
  Board* b = CurrentBoard();
  switch (tool_) {
    case Tool::Measure: {
      // The start is held on the board, while the moving end in AuxMove is not.
      measureAnchor_ = ClampedToBoard(SnappedAt(pixel, mods.ctrl));
      // Both ends start together, so the first figure shows a length of zero.
      measureCursor_ = measureAnchor_;
      measureAnchorPixel_ = host_.View().ToScreen(measureAnchor_);
      measuring_ = gestureActive_ = true;
      measureBox_.Reset();
      ShowMeasure(pixel);
      break;
    }
    case Tool::Connections: {
      if (connectHover_ < 0) return;
      // The first click only remembers the pad; the board changes with the second. Clicking the
      // same pad again keeps it waiting.
      if (connectFirst_ < 0) {
        connectFirst_ = connectHover_;
        ShowConnectLine(pixel);
        return;
      }
      if (connectHover_ == connectFirst_) return;
      EraseFeedback();
      UndoTransaction step(undo_, project_, TextId::UndoChangeConnection);
      // Measured before the change, because a connection that is removed no longer counts in the
      // area computed afterwards. The union of both covers lines that vanish and lines that
      // appear.
      const ScreenRect before = ConnectionsRepaintRect(host_.View(), *b);
      ToggleConnection(b->Elements, static_cast<std::size_t>(connectFirst_),
                       static_cast<std::size_t>(connectHover_));
      step.Commit();
      ElementsChanged(before.United(ConnectionsRepaintRect(host_.View(), *b)));
      // Only the first pad loses its highlight here. The second still lies under the pointer, and
      // MoveHighlight clears it when the pointer moves on.
      const int first = connectFirst_;
      connectFirst_ = -1;
      if (first != connectHover_) SetSelected(first, false, true);
      UpdateCommands();
      break;
    }
    case Tool::Test: {
      // The test works on the unsnapped point in whole units. No undo step is opened here.
      const IntPoint world = RoundPoint(WorldAt(pixel));
      TestClick(*b, world, host_.View().Mapping(), host_.Busy());
      host_.RepaintBoard();
      break;
    }
    case Tool::SolderMask: {
      // The index dates from an earlier move, so it is checked against the present length of the
      // list.
      if (maskHover_ < 0 || static_cast<std::size_t>(maskHover_) >= b->Elements.size()) return;
      UndoTransaction step(undo_, project_, TextId::UndoSolderMask);
      Element& e = b->Elements[maskHover_];
      e.MaskOpen = e.MaskOpen ? 0 : 1;
      step.Commit();
      ElementsChanged(ElementAreaRepaintRect(host_.View(), e, b->Record));
      UpdateCommands();
      break;
    }
    default:
      break;
  }
}

void Editor::AuxMove(Modifiers mods, IntPoint pixel) {
  Board* b = CurrentBoard();
  switch (tool_) {
    case Tool::Measure: {
      const FloatPoint p = SnappedAt(pixel, mods.ctrl);
      if (measuring_) {
        measureCursor_ = p;
        ShowMeasure(pixel);
      } else {
        // Before the press only the cross follows the pointer.
        EditorFeedback f;
        f.measureCross = p;
        SetFeedback(std::move(f));
      }
      break;
    }
    case Tool::Connections: {
      const int hit = HitTest(pixel, true);
      const bool pad =
          hit >= 0 && b->Elements[hit].IsPadOrSmd() && OwnLayerIsCopper(b->Elements[hit]);
      // Whatever is not a pad on copper counts as no hit, which also puts out the previous
      // highlight.
      MoveHighlight(connectHover_, pad ? hit : -1);
      // The line follows the pointer over empty board too, not just from pad to pad.
      if (connectFirst_ >= 0) ShowConnectLine(pixel);
      break;
    }
    case Tool::SolderMask: {
      const int hit = HitTest(pixel, true);
      // Eligible is any element hit on C1 or C2, and besides these a plated pad on whatever layer.
      const bool eligible =
          hit >= 0 && (b->Elements[hit].Layer == layer::C1 || b->Elements[hit].Layer == layer::C2 ||
                       (b->Elements[hit].Is(ElementKind::Pad) && b->Elements[hit].Plated));
      MoveHighlight(maskHover_, eligible ? hit : -1);
      break;
    }
    default:
      break;
  }
}

void Editor::AuxRelease() {
  if (tool_ != Tool::Measure || !measuring_) return;
  measuring_ = gestureActive_ = false;
  // Fresh feedback holding just the cross makes the measure figure disappear, with the cross left
  // at the last point.
  EditorFeedback f;
  f.measureCross = measureCursor_;
  SetFeedback(std::move(f));
}

// Works in two stages: with a first pad chosen it only gives that pad up, and the next right click
// leaves the tool.
void Editor::AuxRightClick() {
  if (tool_ == Tool::Connections && connectFirst_ >= 0) {
    EraseFeedback();
    // If the pointer is on the first pad, it stays lit as the hovered one.
    if (connectFirst_ != connectHover_) SetSelected(connectFirst_, false, true);
    connectFirst_ = -1;
    return;
  }
  SelectTool(Tool::Edit);
}

void Editor::ShowMeasure(IntPoint pixel) {
  // The values are computed from whole units, while the figure is drawn through the unrounded
  // points.
  const IntPoint a = RoundPoint(measureAnchor_);
  const IntPoint c = RoundPoint(measureCursor_);
  const MeasureValues v = MeasureLine(a, c);
  MeasureFigure m;
  m.anchor = measureAnchor_;
  m.cursor = measureCursor_;
  m.texts = FormatMeasure(v, displayMil_);
  m.pie = MeasureShowsPie(v);
  const PixelSize client = host_.View().Client();
  m.box =
      measureBox_.Place(host_.View().ToScreen(measureAnchor_), pixel, client.width, client.height);
  EditorFeedback f;
  f.measure = std::move(m);
  f.measureCross = measureCursor_;
  SetFeedback(std::move(f));
}

// The line starts at the pad's connection anchor and ends at the raw pointer position, without
// snapping. An index beyond the list draws nothing.
void Editor::ShowConnectLine(IntPoint pixel) {
  const Board* b = project_.CurrentBoard();
  if (b == nullptr || connectFirst_ < 0 ||
      static_cast<std::size_t>(connectFirst_) >= b->Elements.size())
    return;
  EditorFeedback f;
  f.connectLine =
      std::array<FloatPoint, 2>{ConnectionAnchor(b->Elements[connectFirst_]), WorldAt(pixel)};
  SetFeedback(std::move(f));
}

void Editor::UpdateNameTip(IntPoint pixel) {
  const Board* b = project_.CurrentBoard();
  const int hit = b == nullptr ? -1 : HitTest(pixel, false);
  // Starts from a copy of the present feedback, so the other figures survive a change of the tip.
  EditorFeedback f = feedback_;
  // A missing board gives a hit of -1, so this test also keeps b from being dereferenced when it
  // is null.
  if (hit < 0 || b->Elements[hit].Name.empty()) {
    f.nameTip.reset();
  } else if (!f.nameTip || f.nameTip->pixel != pixel) {
    f.nameTip = NameTip{pixel, Windows1252ToUtf8(b->Elements[hit].Name)};
  }
  SetFeedback(std::move(f));
}

void Editor::UpdateHelpLine() {
  HelpLineState s;
  // Drawing a track or zone counts as a gesture even when gestureActive_ is not set.
  s.gesture = gestureActive_ || DrawingElement();
  s.firstChosen = connectFirst_ >= 0;
  // HoverNodes looked for a node handle on this very move.
  s.overNode = tool_ == Tool::Edit && !gestureActive_ && overNode_;
  if (const std::optional<std::string> line = HelpLineFor(tool_, s)) host_.SetHelpLine(*line);
}

ReadoutPoint Editor::Readout(Modifiers mods, IntPoint pixel) const {
  if (movingSelection_ || tool_ == Tool::PlaceBlock) return {moveDelta_, true};
  if (feedback_.catchPoint) return {*feedback_.catchPoint, false};
  // The tools listed here read out the raw position; Measure is not among them, as its points snap
  // to the grid.
  const bool unsnapped = mods.ctrl || tool_ == Tool::Edit || tool_ == Tool::Zoom ||
                         tool_ == Tool::Test || tool_ == Tool::Connections ||
                         tool_ == Tool::Autoroute;
  return {unsnapped ? WorldAt(pixel) : SnappedAt(pixel, false), false};
}

}  // namespace veltrica
