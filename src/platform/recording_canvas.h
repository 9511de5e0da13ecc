// RecordingCanvas: a canvas that draws nothing and keeps every drawing call,
// with the state in force, as a value, so tests can check what was drawn.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/canvas.h"

namespace veltrica {

enum class CanvasOp {
  Line,  // LineTo: points = {current position, target}
  Polyline,
  Polygon,
  Ellipse,           // points = {a, b}
  Arc,               // points = {a, b, start, end}
  Pie,               // points = {a, b, start, end}
  FillRect,          // points = {a, b}
  Text,              // points = {at}
  StretchMonoImage,  // points = {a, b}
  SetClip,
  ClearClip,
};

// A device-pixel clip rectangle; right and bottom are exclusive.
struct CanvasClip {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  friend bool operator==(const CanvasClip&, const CanvasClip&) = default;
};

// One recorded call. Points are in world coordinates as passed; the pen,
// brush, mapping and clip are those in force when the call was made (for
// SetClip and ClearClip, the clip after the call).
struct CanvasCall {
  CanvasOp op = CanvasOp::Line;
  std::vector<CanvasPoint> points;
  Pen pen;
  Brush brush;
  CanvasMapping mapping;
  std::optional<CanvasClip> clip;
  std::string text;
  CanvasFont font;
  MonoImage image;
  Colour foreground = 0;
  Colour background = 0;
};

class RecordingCanvas final : public Canvas {
 public:
  void SetMapping(const CanvasMapping& mapping) override { mapping_ = mapping; }
  CanvasMapping Mapping() const override { return mapping_; }
  void SetPen(const Pen& pen) override { pen_ = pen; }
  Pen CurrentPen() const override { return pen_; }
  void SetBrush(const Brush& brush) override { brush_ = brush; }
  Brush CurrentBrush() const override { return brush_; }

  void MoveTo(CanvasPoint p) override { position_ = p; }
  void LineTo(CanvasPoint p) override;
  void Polyline(std::span<const CanvasPoint> points) override;
  void Polygon(std::span<const CanvasPoint> points) override;
  void Ellipse(CanvasPoint a, CanvasPoint b) override;
  void Arc(CanvasPoint a, CanvasPoint b, CanvasPoint start, CanvasPoint end) override;
  void Pie(CanvasPoint a, CanvasPoint b, CanvasPoint start, CanvasPoint end) override;
  void FillRect(CanvasPoint a, CanvasPoint b) override;
  void Text(CanvasPoint at, const std::string& utf8, const CanvasFont& font) override;
  void StretchMonoImage(CanvasPoint a, CanvasPoint b, const MonoImage& image, Colour foreground,
                        Colour background) override;
  void SetClip(int left, int top, int right, int bottom) override;
  void ClearClip() override;

  // The current position that the next LineTo starts from.
  CanvasPoint Position() const { return position_; }
  std::optional<CanvasClip> Clip() const { return clip_; }

  const std::vector<CanvasCall>& Calls() const { return calls_; }
  std::size_t Count(CanvasOp op) const;
  // The calls of one kind, in the order they were made.
  std::vector<CanvasCall> CallsOf(CanvasOp op) const;
  // Just the kinds, in order: handy for checking a drawing sequence.
  std::vector<CanvasOp> Ops() const;
  // Forgets the recorded calls; mapping, pen, brush, position and clip stay.
  void Clear() { calls_.clear(); }

 private:
  CanvasCall& Record(CanvasOp op, std::span<const CanvasPoint> points);

  CanvasMapping mapping_;
  Pen pen_;
  Brush brush_;
  CanvasPoint position_;
  std::optional<CanvasClip> clip_;
  std::vector<CanvasCall> calls_;
};

}  // namespace veltrica
