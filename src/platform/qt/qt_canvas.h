// QtCanvas: the drawing canvas over a caller's QPainter (a widget's back
// buffer, a picture being exported, a printer page).
#pragma once

#include <QFont>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QString>

#include <optional>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/span_raster.h"

namespace veltrica {

// The pen modes other than copy are bitwise raster operations, which Qt
// performs only on raster paint devices (QImage). The screen is therefore
// drawn into a QImage back buffer (Format_RGB32) that is then blitted; on a
// printer or another device those modes degrade to plain copying.
//
// On such a back buffer (RGB32, no painter transform, no clip of the
// caller's) lines, polylines, polygons, ellipses and rectangles are drawn
// straight into the pixels by SpanRaster, several times faster than Qt's
// stroker; arcs, pies, text and images always go through the painter. The
// image must not be copied while the canvas draws on it.
//
// The pen mode applies to lines and to shapes filled with the brush and
// outlined with the pen; FillRect, Text and StretchMonoImage always copy.
//
// Device coordinates are rounded to whole pixels, so shapes land on the same
// pixels however the world coordinates were scaled; antialiasing is switched
// off for the same reason (and because raster operations need whole pixels).
//
// The canvas keeps track of what it has set on the painter and sets pen,
// brush and composition mode only when they change. Whoever else draws on
// the same painter in between must call ForgetPainterState() afterwards.
class QtCanvas final : public Canvas {
 public:
  // Painter: everything through QPainter, even where direct drawing is
  // possible (for comparisons and tests).
  enum class Backend { Auto, Painter };

  explicit QtCanvas(QPainter& painter, Backend backend = Backend::Auto);
  QtCanvas(const QtCanvas&) = delete;
  QtCanvas& operator=(const QtCanvas&) = delete;

  void SetMapping(const CanvasMapping& mapping) override;
  CanvasMapping Mapping() const override { return mapping_; }
  void SetPen(const Pen& pen) override;
  Pen CurrentPen() const override { return pen_; }
  void SetBrush(const Brush& brush) override;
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
  double TextWidth(const std::string& utf8, const CanvasFont& font) const override;
  void StretchMonoImage(CanvasPoint a, CanvasPoint b, const MonoImage& image, Colour foreground,
                        Colour background) override;
  void SetClip(int left, int top, int right, int bottom) override;
  void ClearClip() override;

  // Makes the next drawing call set pen, brush and mode on the painter again.
  void ForgetPainterState();
  // Whether lines and shapes go straight into the image's pixels.
  bool DrawsDirectly() const { return direct_; }

 private:
  QPointF Device(CanvasPoint world) const;
  // The device rectangle of two world corners, normalised.
  QRectF DeviceRect(CanvasPoint a, CanvasPoint b) const;
  // The pen's width in device pixels; 0 for a cosmetic pen.
  double DevicePenWidth() const;
  // The rectangle of an ellipse, shrunk for an inside-frame pen.
  QRectF FrameRect(CanvasPoint a, CanvasPoint b) const;
  // Start and span of an arc in Qt's sixteenths of a degree.
  struct ArcAngles {
    int start = 0;
    int span = 0;
    bool full = false;
  };
  ArcAngles DeviceArcAngles(const QRectF& rect, CanvasPoint a, CanvasPoint b, CanvasPoint start,
                            CanvasPoint end) const;
  // Fills points_ with the device points; true when they all coincide.
  bool LoadPoints(std::span<const CanvasPoint> points);
  void DrawEllipsePath(const QRectF& rect);
  // Copies points_ into polygon_ for the painter.
  void LoadPolygon();
  // points_ as a polyline or polygon outline with the pen, drawn directly.
  void StrokeDirectly(bool closed);

  void UsePen();
  void UseBrush();
  // The composition of the pen's mode, or plain copying.
  void UsePenMode();
  void UseCopy();
  void UseComposition(QPainter::CompositionMode mode);
  // Draws a monochrome image through Qt (printers, huge targets).
  void DrawMonoThroughQt(const QRectF& target, bool mirrorX, bool mirrorY, const MonoImage& image);

  QPainter& painter_;
  CanvasMapping mapping_;
  Pen pen_;
  Brush brush_;
  CanvasPoint position_;

  // What the painter has been given, to skip redundant state changes.
  bool penApplied_ = false;
  bool brushApplied_ = false;
  std::optional<QPainter::CompositionMode> composition_;
  bool rasterOps_ = false;
  QPen qpen_;
  QPolygonF polygon_;
  QPainterPath ellipsePath_;
  std::vector<CanvasPoint> points_;
  bool direct_ = false;
  SpanRaster raster_;

  // The font of the last text, kept while texts share name, size and weight.
  QFont font_;
  std::string fontName_;
  int fontPixels_ = 0;
  int fontWeight_ = 0;
  double fontAscent_ = 0;
  bool fontValid_ = false;

  // Monochrome images: the colour table for Qt's own scaling, and the
  // buffers of the direct path that converts only the visible pixels.
  QList<QRgb> monoColours_;
  QImage monoBuffer_;
  std::vector<int> monoColumns_;
};

}  // namespace veltrica
