// SpanRaster: draws the canvas's common shapes straight into a 32-bit pixel
// buffer, row span by row span, with the pen modes as bitwise operations.
// Each shape touches each of its pixels once, so not-xor stays reversible.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/canvas.h"

namespace veltrica {

// Pixels as 0xAARRGGBB words (Qt's RGB32); the alpha byte is kept at 0xFF.
struct PixelTarget {
  std::uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  std::ptrdiff_t stride = 0;  // in pixels
};

// Coordinates are device pixels in a continuous plane where pixel (x, y)
// covers [x, x + 1) x [y, y + 1). A shape covers the pixels whose centres
// lie inside it, with the left and upper boundaries inside and the right and
// lower ones outside, so shapes that share an edge do not overlap.
class SpanRaster {
 public:
  void SetTarget(const PixelTarget& target);
  // Right and bottom exclusive; limited to the target.
  void SetClip(int left, int top, int right, int bottom);
  void ClearClip();
  // The pixel value and mode of the following shapes.
  void SetPaint(std::uint32_t value, PenMode mode);

  void FillRect(double left, double top, double right, double bottom);
  // Even-odd rule.
  void FillPolygon(std::span<const CanvasPoint> corners);
  // The ellipse inscribed in the box, shrunk by `inset` on every side
  // (negative grows it).
  void FillEllipse(double left, double top, double right, double bottom, double inset);
  // What lies inside the box's ellipse shrunk by outerInset but not inside
  // the one shrunk by innerInset (innerInset > outerInset).
  void EllipseRing(double left, double top, double right, double bottom, double outerInset,
                   double innerInset);
  // Every point within width / 2 of the polyline: round ends and joins.
  void StrokePolyline(std::span<const CanvasPoint> points, double width, bool closed);
  // One-pixel lines through the pixels named by the integer points, ends
  // included; a closed outline draws its first pixel once.
  void ThinPolyline(std::span<const CanvasPoint> pixels, bool closed);

 private:
  struct RowSpan {
    int row;
    int x0;
    int x1;
  };
  struct Edge {
    double y0;
    double y1;
    double x0;
    double slope;  // dx / dy
  };

  void Span(int row, int x0, int x1);
  void Plot(int x, int y);
  // The clip's rows that have their centres in [top, bottom).
  void RowRange(double top, double bottom, int& first, int& end) const;
  void ThinSegment(CanvasPoint a, CanvasPoint b, bool withEnd);
  // Calls emit(row, x0, x1) for the pixels of each row within `radius` of
  // the segment a-b.
  template <class Emit>
  void CapsuleRows(CanvasPoint a, CanvasPoint b, double radius, Emit&& emit) const;

  PixelTarget target_;
  int clipLeft_ = 0;
  int clipTop_ = 0;
  int clipRight_ = 0;
  int clipBottom_ = 0;
  std::uint32_t value_ = 0xFF000000u;
  PenMode mode_ = PenMode::Copy;

  // Reused between shapes.
  std::vector<Edge> edges_;
  std::vector<const Edge*> active_;
  std::vector<double> crossings_;
  std::vector<RowSpan> spans_;
  std::vector<RowSpan> sorted_;
  std::vector<int> rowStarts_;
};

}  // namespace veltrica
