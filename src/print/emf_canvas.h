// EmfCanvas: a canvas that records what is drawn as the records of an
// enhanced metafile (EMF) in device pixels of a 96 dpi reference screen;
// Finish() gives the file bytes, header bounds taken from what was drawn.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/canvas.h"
#include "print/little_endian_writer.h"

namespace veltrica {

class EmfCanvas final : public Canvas {
 public:
  EmfCanvas();

  void SetMapping(const CanvasMapping& mapping) override { mapping_ = mapping; }
  CanvasMapping Mapping() const override { return mapping_; }
  void SetPen(const Pen& pen) override { pen_ = pen; }
  Pen CurrentPen() const override { return pen_; }
  void SetBrush(const Brush& brush) override { brush_ = brush; }
  Brush CurrentBrush() const override { return brush_; }

  void MoveTo(CanvasPoint p) override;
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

  // The whole file: header, the records drawn, end of file.
  std::vector<std::uint8_t> Finish();

 private:
  struct DevicePoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
  };
  struct Bounds {
    std::int32_t left = 0, top = 0, right = -1, bottom = -1;
    bool empty = true;
  };

  DevicePoint Device(CanvasPoint p) const;
  void Grow(DevicePoint p, std::int32_t margin);
  std::int32_t PenPixels() const;
  void Begin(std::uint32_t type);
  void End();
  void SyncPen(bool outline);
  void SyncBrush(bool fill);
  void SyncMode();
  void Rect(DevicePoint a, DevicePoint b);
  void Poly(std::uint32_t type, std::span<const CanvasPoint> points);
  void ArcLike(std::uint32_t type, CanvasPoint a, CanvasPoint b, CanvasPoint start,
               CanvasPoint end);

  CanvasMapping mapping_;
  Pen pen_;
  Brush brush_;
  CanvasPoint position_;
  LittleEndianWriter records_;
  std::size_t recordStart_ = 0;
  std::uint32_t recordCount_ = 0;
  Bounds bounds_;
  // What the metafile has selected, to emit objects only when they change.
  std::optional<Pen> emittedPen_;
  bool emittedPenNull_ = false;
  std::optional<Brush> emittedBrush_;
  bool emittedBrushNull_ = false;
  std::optional<PenMode> emittedMode_;
  std::uint32_t penSlot_ = 1;
  std::uint32_t brushSlot_ = 3;
  std::uint32_t fontSlot_ = 5;
  bool fontCreated_ = false;
};

}  // namespace veltrica
