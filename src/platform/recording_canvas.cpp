/*
 * Keeps drawing calls in a list instead of drawing them, so that they can be counted and queried
 * afterwards. The drawing methods pass their points to one routine, which stores them with the
 * pen, brush, mapping and clip in force at that moment. Clip changes enter the list as calls of
 * their own, without points.
 */
#include "platform/recording_canvas.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace veltrica {

// The points are copied, so callers may pass short-lived local arrays. Text and StretchMonoImage
// fill in their extra fields through the returned reference at once, before another call is
// appended.
CanvasCall& RecordingCanvas::Record(CanvasOp op, std::span<const CanvasPoint> points) {
  CanvasCall& call = calls_.emplace_back();
  call.op = op;
  call.points.assign(points.begin(), points.end());
  call.pen = pen_;
  call.brush = brush_;
  call.mapping = mapping_;
  call.clip = clip_;
  return call;
}

void RecordingCanvas::LineTo(CanvasPoint p) {
  // Both ends are recorded, and position_ moves only afterwards: from (0, 0), lines to (5, 0) and
  // (5, 5) give two records, the second starting at (5, 0).
  const std::array points{position_, p};
  Record(CanvasOp::Line, points);
  position_ = p;
}

void RecordingCanvas::Polyline(std::span<const CanvasPoint> points) {
  Record(CanvasOp::Polyline, points);
}

void RecordingCanvas::Polygon(std::span<const CanvasPoint> points) {
  Record(CanvasOp::Polygon, points);
}

void RecordingCanvas::Ellipse(CanvasPoint a, CanvasPoint b) {
  const std::array points{a, b};
  Record(CanvasOp::Ellipse, points);
}

void RecordingCanvas::Arc(CanvasPoint a, CanvasPoint b, CanvasPoint start, CanvasPoint end) {
  const std::array points{a, b, start, end};
  Record(CanvasOp::Arc, points);
}

void RecordingCanvas::Pie(CanvasPoint a, CanvasPoint b, CanvasPoint start, CanvasPoint end) {
  const std::array points{a, b, start, end};
  Record(CanvasOp::Pie, points);
}

void RecordingCanvas::FillRect(CanvasPoint a, CanvasPoint b) {
  const std::array points{a, b};
  Record(CanvasOp::FillRect, points);
}

void RecordingCanvas::Text(CanvasPoint at, const std::string& utf8, const CanvasFont& font) {
  const std::array points{at};
  CanvasCall& call = Record(CanvasOp::Text, points);
  call.text = utf8;
  call.font = font;
}

void RecordingCanvas::StretchMonoImage(CanvasPoint a, CanvasPoint b, const MonoImage& image,
                                       Colour foreground, Colour background) {
  const std::array points{a, b};
  CanvasCall& call = Record(CanvasOp::StretchMonoImage, points);
  call.image = image;
  call.foreground = foreground;
  call.background = background;
}

void RecordingCanvas::SetClip(int left, int top, int right, int bottom) {
  // Stored before recording, so the SetClip record already carries the new rectangle.
  clip_ = CanvasClip{left, top, right, bottom};
  Record(CanvasOp::SetClip, {});
}

void RecordingCanvas::ClearClip() {
  // Reset first for the same reason: the ClearClip record itself carries no clip.
  clip_.reset();
  Record(CanvasOp::ClearClip, {});
}

std::size_t RecordingCanvas::Count(CanvasOp op) const {
  return static_cast<std::size_t>(
      std::ranges::count_if(calls_, [op](const CanvasCall& c) { return c.op == op; }));
}

// The matches are returned as copies in the order they were recorded, and the list is empty when
// there are none.
std::vector<CanvasCall> RecordingCanvas::CallsOf(CanvasOp op) const {
  std::vector<CanvasCall> result;
  std::ranges::copy_if(calls_, std::back_inserter(result),
                       [op](const CanvasCall& c) { return c.op == op; });
  return result;
}

std::vector<CanvasOp> RecordingCanvas::Ops() const {
  std::vector<CanvasOp> result;
  result.reserve(calls_.size());
  for (const CanvasCall& c : calls_) result.push_back(c.op);
  return result;
}

}  // namespace veltrica
