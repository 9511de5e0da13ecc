/*
 * Keeps a measure line between a fixed anchor and the pointer. Press puts both ends on one point,
 * Move shifts only the far end, and both leave the drawing to ShowMeasure, which rebuilds the
 * whole feedback from anchor_ and cursor_. Release ends the line and leaves just the cross at the
 * last far end.
 */
#include "editor/tools/measure_tool.h"

#include <algorithm>

#include "base/rounding.h"

namespace veltrica {

void MeasureTool::Entry() {
  ctx_.DeselectAll();
  measuring_ = false;
  box_.Reset();
}

void MeasureTool::Press(Modifiers mods, IntPoint pixel) {
  const Board* b = ctx_.CurrentBoard();
  const FloatPoint p = ctx_.SnappedAt(pixel, mods.ctrl);
  // Board y runs from -BoardHeight up to 0, so a press at y = 5 anchors at 0. Move stores the far
  // end without this clamp.
  anchor_ = {std::clamp(p.x, 0.0f, static_cast<float>(b->Record.BoardWidth)),
             std::clamp(p.y, -static_cast<float>(b->Record.BoardHeight), 0.0f)};
  cursor_ = anchor_;
  measuring_ = true;
  box_.Reset();
  ShowMeasure(pixel);
}

void MeasureTool::Move(Modifiers mods, IntPoint pixel) {
  const FloatPoint p = ctx_.SnappedAt(pixel, mods.ctrl);
  if (measuring_) {
    cursor_ = p;
    ShowMeasure(pixel);
    return;
  }
  EditorFeedback f;
  f.measureCross = p;
  ctx_.SetFeedback(std::move(f));
}

void MeasureTool::Release(Modifiers, IntPoint) {
  if (!measuring_) return;
  measuring_ = false;
  EditorFeedback f;
  f.measureCross = cursor_;
  ctx_.SetFeedback(std::move(f));
}

void MeasureTool::ShowMeasure(IntPoint pixel) {
  const MeasureValues v = MeasureLine(RoundPoint(anchor_), RoundPoint(cursor_));
  MeasureFigure m;
  m.anchor = anchor_;
  m.cursor = cursor_;
  m.texts = FormatMeasure(v, displayMil_);
  m.pie = MeasureShowsPie(v);
  const PixelSize client = ctx_.View().Client();
  m.box = box_.Place(ctx_.View().ToScreen(anchor_), pixel, client.width, client.height);
  EditorFeedback f;
  f.measure = std::move(m);
  f.measureCross = cursor_;
  ctx_.SetFeedback(std::move(f));
}

}  // namespace veltrica
