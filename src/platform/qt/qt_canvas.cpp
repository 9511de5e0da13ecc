#include "platform/qt/qt_canvas.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QTransform>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace veltrica {
namespace {

QColor ToQColor(Colour c) {
  return QColor(Red(c), Green(c), Blue(c));
}
QRgb ToQRgb(Colour c) {
  return qRgb(Red(c), Green(c), Blue(c));
}
// RGB32 pixels are 0xFFRRGGBB.
std::uint32_t ToPixel(Colour c) {
  return ToQRgb(c);
}

QPainter::CompositionMode ModeComposition(PenMode mode) {
  switch (mode) {
    case PenMode::Copy:
      break;
    case PenMode::NotXor:
      return QPainter::RasterOp_NotSourceXorDestination;
    case PenMode::Merge:
      return QPainter::RasterOp_SourceOrDestination;
    case PenMode::MaskNotPen:
      return QPainter::RasterOp_NotSourceAndDestination;
  }
  return QPainter::CompositionMode_SourceOver;
}

// x modulo 360 in [0, 360).
double Wrap360(double degrees) {
  const double r = std::fmod(degrees, 360.0);
  return r < 0 ? r + 360.0 : r;
}

// Monochrome images with more visible device pixels than this go through
// Qt's scaling instead of the direct conversion (printer pages).
constexpr double kMaxDirectMonoPixels = 16.0 * 1024 * 1024;

}  // namespace

QtCanvas::QtCanvas(QPainter& painter, Backend backend) : painter_(painter) {
  painter_.setRenderHint(QPainter::Antialiasing, false);
  const QPaintEngine* engine = painter_.paintEngine();
  rasterOps_ = engine != nullptr && engine->hasFeature(QPaintEngine::RasterOpModes);
  monoColours_.resize(256);

  auto* image = dynamic_cast<QImage*>(painter_.device());
  if (backend == Backend::Auto && image != nullptr && engine != nullptr &&
      engine->type() == QPaintEngine::Raster && image->format() == QImage::Format_RGB32 &&
      image->devicePixelRatio() == 1 && painter_.combinedTransform().isIdentity() &&
      !painter_.hasClipping()) {
    // The painter has the image's buffer already; writing through constBits
    // keeps the image from detaching away from it.
    auto* pixels = reinterpret_cast<std::uint32_t*>(const_cast<uchar*>(image->constBits()));
    raster_.SetTarget({pixels, image->width(), image->height(), image->bytesPerLine() / 4});
    direct_ = true;
  }
}

void QtCanvas::ForgetPainterState() {
  penApplied_ = false;
  brushApplied_ = false;
  composition_.reset();
}

void QtCanvas::SetMapping(const CanvasMapping& mapping) {
  if (std::abs(mapping.scaleX) != std::abs(mapping_.scaleX) && pen_.width != 0) {
    penApplied_ = false;
  }
  mapping_ = mapping;
}

void QtCanvas::SetPen(const Pen& pen) {
  if (pen == pen_) return;
  pen_ = pen;
  penApplied_ = false;
}

void QtCanvas::SetBrush(const Brush& brush) {
  if (brush == brush_) return;
  brush_ = brush;
  brushApplied_ = false;
}

QPointF QtCanvas::Device(CanvasPoint world) const {
  // Halves round up, not to even: a view scrolled by whole pixels then puts
  // every shape on the same pixels, moved, so a kept picture can be moved.
  return {std::floor(mapping_.originX + world.x * mapping_.scaleX + 0.5),
          std::floor(mapping_.originY + world.y * mapping_.scaleY + 0.5)};
}

QRectF QtCanvas::DeviceRect(CanvasPoint a, CanvasPoint b) const {
  const QPointF da = Device(a);
  const QPointF db = Device(b);
  return QRectF(QPointF(std::min(da.x(), db.x()), std::min(da.y(), db.y())),
                QPointF(std::max(da.x(), db.x()), std::max(da.y(), db.y())));
}

double QtCanvas::DevicePenWidth() const {
  const double w = pen_.width * std::abs(mapping_.scaleX);
  // Below one pixel Qt draws a one-pixel line anyway; cosmetic is faster.
  return w < 1 ? 0 : w;
}

QRectF QtCanvas::FrameRect(CanvasPoint a, CanvasPoint b) const {
  QRectF rect = DeviceRect(a, b);
  if (pen_.style != PenStyle::InsideFrame) return rect;
  const double half = std::min({DevicePenWidth() / 2, rect.width() / 2, rect.height() / 2});
  if (half > 0.5) rect.adjust(half, half, -half, -half);
  return rect;
}

QtCanvas::ArcAngles QtCanvas::DeviceArcAngles(const QRectF& rect, CanvasPoint a, CanvasPoint b,
                                              CanvasPoint start, CanvasPoint end) const {
  // Qt's angles are those of the ellipse's parameter, counter-clockwise as
  // seen on the device; the points give ray directions from the centre in
  // the world. Dividing the device offsets by the radii turns the one into
  // the other.
  const double cx = (a.x + b.x) / 2;
  const double cy = (a.y + b.y) / 2;
  const double rx = rect.width() > 0 ? rect.width() / 2 : 1;
  const double ry = rect.height() > 0 ? rect.height() / 2 : 1;
  const auto seen = [&](CanvasPoint p) {
    const double dx = (p.x - cx) * mapping_.scaleX / rx;
    const double dy = -(p.y - cy) * mapping_.scaleY / ry;
    return std::atan2(dy, dx) * 180 / std::numbers::pi;
  };
  const double from = seen(start);
  const double to = seen(end);
  // A mapping that flips one axis (the usual y flip) keeps the world's
  // counter-clockwise sense on the device; flipping both or none reverses it.
  const bool keepsSense = mapping_.scaleX * mapping_.scaleY < 0;
  double sweep = Wrap360(keepsSense ? to - from : from - to);
  ArcAngles angles;
  if (sweep < 1e-9) {
    angles.full = true;
    sweep = 360;
  }
  angles.start = static_cast<int>(std::lround(from * 16));
  angles.span = std::max(1, static_cast<int>(std::lround(sweep * 16)));
  if (!keepsSense) angles.span = -angles.span;
  return angles;
}

bool QtCanvas::LoadPoints(std::span<const CanvasPoint> points) {
  points_.resize(points.size());
  bool same = true;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const QPointF p = Device(points[i]);
    points_[i] = {p.x(), p.y()};
    same = same && points_[i] == points_[0];
  }
  return same;
}

void QtCanvas::LoadPolygon() {
  polygon_.resize(static_cast<qsizetype>(points_.size()));
  for (std::size_t i = 0; i < points_.size(); ++i) {
    polygon_[static_cast<qsizetype>(i)] = QPointF(points_[i].x, points_[i].y);
  }
}

void QtCanvas::StrokeDirectly(bool closed) {
  raster_.SetPaint(ToPixel(pen_.colour), pen_.mode);
  const double width = DevicePenWidth();
  if (width == 0) {
    raster_.ThinPolyline(points_, closed);
  } else {
    // In the same continuous plane as the fills, so that an outline is
    // centred on the edge of its filled polygon and a track on its pad.
    raster_.StrokePolyline(points_, width, closed);
  }
}

void QtCanvas::UsePen() {
  if (penApplied_) return;
  if (pen_.style == PenStyle::None) {
    painter_.setPen(Qt::NoPen);
  } else {
    qpen_ =
        QPen(ToQColor(pen_.colour), DevicePenWidth(), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter_.setPen(qpen_);
  }
  penApplied_ = true;
}

void QtCanvas::UseBrush() {
  if (brushApplied_) return;
  if (brush_.style == BrushStyle::Solid) {
    painter_.setBrush(ToQColor(brush_.colour));
  } else {
    painter_.setBrush(Qt::NoBrush);
  }
  brushApplied_ = true;
}

void QtCanvas::UseComposition(QPainter::CompositionMode mode) {
  if (composition_ == mode) return;
  painter_.setCompositionMode(mode);
  composition_ = mode;
}

void QtCanvas::UsePenMode() {
  UseComposition(rasterOps_ ? ModeComposition(pen_.mode) : QPainter::CompositionMode_SourceOver);
}

void QtCanvas::UseCopy() {
  UseComposition(QPainter::CompositionMode_SourceOver);
}

void QtCanvas::DrawEllipsePath(const QRectF& rect) {
  // Qt's own aliased ellipses on whole-pixel rectangles leave out their top
  // row; as a path they cover the same pixels as the other shapes.
  ellipsePath_.clear();
  ellipsePath_.addEllipse(rect);
  painter_.drawPath(ellipsePath_);
}

void QtCanvas::LineTo(CanvasPoint p) {
  const std::array ends{position_, p};
  position_ = p;
  Polyline(ends);
}

void QtCanvas::Polyline(std::span<const CanvasPoint> points) {
  if (points.size() < 2 || pen_.style == PenStyle::None) return;
  const bool dot = LoadPoints(points);
  // A line whose ends coincide is a dot of a wide pen; Qt would draw nothing.
  if (dot && DevicePenWidth() == 0) return;
  if (direct_) {
    StrokeDirectly(false);
    return;
  }
  UsePen();
  UsePenMode();
  if (dot) {
    painter_.drawPoint(QPointF(points_[0].x, points_[0].y));
  } else {
    LoadPolygon();
    painter_.drawPolyline(polygon_);
  }
}

void QtCanvas::Polygon(std::span<const CanvasPoint> points) {
  if (points.size() < 2) return;
  if (pen_.style == PenStyle::None && brush_.style == BrushStyle::None) return;
  LoadPoints(points);
  if (direct_) {
    if (brush_.style == BrushStyle::Solid) {
      raster_.SetPaint(ToPixel(brush_.colour), pen_.mode);
      raster_.FillPolygon(points_);
    }
    if (pen_.style != PenStyle::None) StrokeDirectly(true);
    return;
  }
  LoadPolygon();
  UsePen();
  UseBrush();
  UsePenMode();
  painter_.drawPolygon(polygon_, Qt::OddEvenFill);
}

void QtCanvas::Ellipse(CanvasPoint a, CanvasPoint b) {
  if (pen_.style == PenStyle::None && brush_.style == BrushStyle::None) return;
  if (direct_) {
    const QRectF r = DeviceRect(a, b);
    // The pen's ring: one pixel inside the edge for a thin pen, centred on
    // it for a wide one, or all inside for an inside-frame pen; the brush
    // fills what is within the ring.
    double outer = 0;
    double inner = 0;
    if (pen_.style != PenStyle::None) {
      const double width = DevicePenWidth();
      if (width == 0) {
        inner = 1;
      } else if (pen_.style == PenStyle::InsideFrame) {
        inner = width;
      } else {
        outer = -width / 2;
        inner = width / 2;
      }
      // Ring and fill in one colour are just the larger ellipse.
      if (brush_.style == BrushStyle::Solid && brush_.colour == pen_.colour) {
        raster_.SetPaint(ToPixel(pen_.colour), pen_.mode);
        raster_.FillEllipse(r.left(), r.top(), r.right(), r.bottom(), outer);
        return;
      }
      raster_.SetPaint(ToPixel(pen_.colour), pen_.mode);
      raster_.EllipseRing(r.left(), r.top(), r.right(), r.bottom(), outer, inner);
    }
    if (brush_.style == BrushStyle::Solid) {
      raster_.SetPaint(ToPixel(brush_.colour), pen_.mode);
      raster_.FillEllipse(r.left(), r.top(), r.right(), r.bottom(), inner);
    }
    return;
  }
  UsePen();
  UseBrush();
  UsePenMode();
  DrawEllipsePath(FrameRect(a, b));
}

void QtCanvas::Arc(CanvasPoint a, CanvasPoint b, CanvasPoint start, CanvasPoint end) {
  if (pen_.style == PenStyle::None) return;
  const QRectF rect = FrameRect(a, b);
  const ArcAngles angles = DeviceArcAngles(rect, a, b, start, end);
  UsePen();
  UsePenMode();
  painter_.drawArc(rect, angles.start, angles.span);
}

void QtCanvas::Pie(CanvasPoint a, CanvasPoint b, CanvasPoint start, CanvasPoint end) {
  if (pen_.style == PenStyle::None && brush_.style == BrushStyle::None) return;
  const QRectF rect = FrameRect(a, b);
  const ArcAngles angles = DeviceArcAngles(rect, a, b, start, end);
  UsePen();
  UseBrush();
  UsePenMode();
  // A whole turn is the ellipse, without a radius drawn across it.
  if (angles.full) {
    DrawEllipsePath(rect);
  } else {
    painter_.drawPie(rect, angles.start, angles.span);
  }
}

void QtCanvas::FillRect(CanvasPoint a, CanvasPoint b) {
  if (brush_.style == BrushStyle::None) return;
  // Whole-pixel edges: the pixels from left to right - 1 and top to bottom - 1.
  const QRectF rect = DeviceRect(a, b);
  if (rect.isEmpty()) return;
  if (direct_) {
    raster_.SetPaint(ToPixel(brush_.colour), PenMode::Copy);
    raster_.FillRect(rect.left(), rect.top(), rect.right(), rect.bottom());
    return;
  }
  UseCopy();
  painter_.fillRect(rect, ToQColor(brush_.colour));
}

double QtCanvas::TextWidth(const std::string& utf8, const CanvasFont& font) const {
  const double scale = std::abs(mapping_.scaleX);
  const int pixels = static_cast<int>(std::lround(font.height * std::abs(mapping_.scaleY)));
  if (!(scale > 0) || pixels <= 0) return 0;
  QFont f(QString::fromStdString(font.name));
  f.setStyleHint(QFont::SansSerif);
  f.setPixelSize(pixels);
  f.setWeight(static_cast<QFont::Weight>(std::clamp(font.weight, 1, 1000)));
  return QFontMetricsF(f, painter_.device()).horizontalAdvance(QString::fromStdString(utf8)) /
         scale;
}

void QtCanvas::Text(CanvasPoint at, const std::string& utf8, const CanvasFont& font) {
  if (utf8.empty()) return;
  const int pixels = static_cast<int>(std::lround(font.height * std::abs(mapping_.scaleY)));
  if (pixels < 1) return;
  const int weight = std::clamp(font.weight, 1, 1000);
  if (!fontValid_ || pixels != fontPixels_ || weight != fontWeight_ || font.name != fontName_) {
    font_ = QFont(QString::fromStdString(font.name));
    font_.setStyleHint(QFont::SansSerif);
    font_.setPixelSize(pixels);
    font_.setWeight(static_cast<QFont::Weight>(weight));
    fontAscent_ = QFontMetricsF(font_, painter_.device()).ascent();
    fontName_ = font.name;
    fontPixels_ = pixels;
    fontWeight_ = weight;
    fontValid_ = true;
  }
  painter_.setFont(font_);
  // Texts take the pen's colour whatever its style and mode.
  painter_.setPen(ToQColor(pen_.colour));
  penApplied_ = false;
  UseCopy();

  const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  const QPointF anchor = Device(at);
  if (font.rotationTenths == 0) {
    painter_.drawText(QPointF(anchor.x(), anchor.y() + fontAscent_), text);
    return;
  }
  // Qt's rotation is clockwise on the device; the font's is counter-clockwise.
  const QTransform base = painter_.worldTransform();
  QTransform turn;
  turn.translate(anchor.x(), anchor.y());
  turn.rotate(-font.rotationTenths / 10.0);
  painter_.setWorldTransform(turn * base);
  painter_.drawText(QPointF(0, fontAscent_), text);
  painter_.setWorldTransform(base);
}

void QtCanvas::StretchMonoImage(CanvasPoint a, CanvasPoint b, const MonoImage& image,
                                Colour foreground, Colour background) {
  if (image.width <= 0 || image.height <= 0) return;
  if (image.pixels.size() < static_cast<std::size_t>(image.width) * image.height) return;
  const QPointF da = Device(a);
  const QPointF db = Device(b);
  const QRectF target = DeviceRect(a, b);
  if (target.isEmpty()) return;
  UseCopy();

  // Only the pixels that can show are converted: the target within the
  // device and the clip.
  QRectF visible = target & QRectF(0, 0, painter_.device()->width(), painter_.device()->height());
  if (painter_.hasClipping()) visible &= painter_.clipBoundingRect();
  const QRect area = visible.toAlignedRect() & target.toAlignedRect();
  if (area.isEmpty()) return;
  monoColours_[0] = ToQRgb(background);
  std::fill(monoColours_.begin() + 1, monoColours_.end(), ToQRgb(foreground));
  if (!painter_.worldTransform().isIdentity() ||
      static_cast<double>(area.width()) * area.height() > kMaxDirectMonoPixels) {
    DrawMonoThroughQt(target, da.x() > db.x(), da.y() > db.y(), image);
    return;
  }

  // Nearest image pixel of every device pixel's centre; the image's first
  // column lies at a's x and its first row at a's y, so a mapping that
  // mirrors the corners mirrors the picture.
  const double ux = image.width / (db.x() - da.x());
  const double vy = image.height / (db.y() - da.y());
  monoColumns_.resize(static_cast<std::size_t>(area.width()));
  for (int x = 0; x < area.width(); ++x) {
    const double u = std::floor((area.left() + x + 0.5 - da.x()) * ux);
    monoColumns_[static_cast<std::size_t>(x)] = std::clamp(static_cast<int>(u), 0, image.width - 1);
  }
  if (monoBuffer_.width() < area.width() || monoBuffer_.height() < area.height()) {
    monoBuffer_ = QImage(std::max(area.width(), monoBuffer_.width()),
                         std::max(area.height(), monoBuffer_.height()), QImage::Format_RGB32);
  }
  const QRgb colours[2] = {monoColours_[0], monoColours_[1]};
  for (int y = 0; y < area.height(); ++y) {
    const double v = std::floor((area.top() + y + 0.5 - da.y()) * vy);
    const int row = std::clamp(static_cast<int>(v), 0, image.height - 1);
    const std::uint8_t* source = image.pixels.data() + static_cast<std::size_t>(row) * image.width;
    auto* line = reinterpret_cast<QRgb*>(monoBuffer_.scanLine(y));
    for (int x = 0; x < area.width(); ++x) {
      line[x] = colours[source[monoColumns_[static_cast<std::size_t>(x)]] != 0 ? 1 : 0];
    }
  }
  painter_.drawImage(area.topLeft(), monoBuffer_, QRect(0, 0, area.width(), area.height()));
}

void QtCanvas::DrawMonoThroughQt(const QRectF& target, bool mirrorX, bool mirrorY,
                                 const MonoImage& image) {
  QImage source(image.pixels.data(), image.width, image.height, image.width,
                QImage::Format_Indexed8);
  source.setColorTable(monoColours_);
  if (mirrorX || mirrorY) {
    painter_.drawImage(target, source.mirrored(mirrorX, mirrorY));
  } else {
    painter_.drawImage(target, source);
  }
}

void QtCanvas::SetClip(int left, int top, int right, int bottom) {
  painter_.setClipRect(QRect(left, top, std::max(0, right - left), std::max(0, bottom - top)));
  raster_.SetClip(left, top, right, bottom);
}

void QtCanvas::ClearClip() {
  painter_.setClipping(false);
  raster_.ClearClip();
}

}  // namespace veltrica
