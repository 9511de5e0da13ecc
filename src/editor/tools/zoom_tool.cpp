/*
 * Press records where a frame starts, Move shows it, and Release hands the host either a click or
 * the finished frame.
 */
#include "editor/tools/zoom_tool.h"

#include <cstdlib>

namespace veltrica {

namespace {

// A frame this many pixels or less across is a click.
constexpr int kClickFrame = 8;

}  // namespace

void ZoomTool::Press(Modifiers, IntPoint pixel) {
  framing_ = true;
  startPixel_ = pixel;
  start_ = ctx_.WorldAt(pixel);
}

void ZoomTool::Move(Modifiers mods, IntPoint pixel) {
  if (!framing_ || !mods.leftHeld) return;
  EditorFeedback f;
  f.frame = std::array<FloatPoint, 2>{start_, ctx_.WorldAt(pixel)};
  ctx_.SetFeedback(std::move(f));
}

void ZoomTool::Release(Modifiers, IntPoint pixel) {
  if (!framing_) return;
  // One narrow side is enough: 200 by 5 pixels counts as a click, 9 by 9 as a frame.
  const bool small = std::abs(pixel.x - startPixel_.x) <= kClickFrame ||
                     std::abs(pixel.y - startPixel_.y) <= kClickFrame;
  const FloatPoint start = start_;
  EndGesture();
  if (small)
    ctx_.host.ZoomIn(pixel);
  else
    ctx_.host.ZoomToRect(start, ctx_.WorldAt(pixel));
}

}  // namespace veltrica
