/*
 * Runs a caller's drawing function over a QtCanvas whose target is an image in memory or a page.
 * The picture path copies the finished image into packed RGB bytes, which can then be encoded as
 * PNG. The PDF path takes the page geometry from the writer, gives it to both the page painter and
 * the drawing function, and puts the finished file in place under its final name.
 */
#include "platform/qt/qt_picture.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <new>

#include "platform/qt/qt_canvas.h"

namespace veltrica {

std::optional<RgbImage> PaintRgbImage(int width, int height, Colour fill, const DrawFn& draw) {
  if (width <= 0 || height <= 0) return std::nullopt;
  QImage image(width, height, QImage::Format_RGB32);
  if (image.isNull()) return std::nullopt;
  image.fill(qRgb(Red(fill), Green(fill), Blue(fill)));
  {
    // The inner scope ends the painter before the pixels are read. The canvas is declared second
    // so that it is destroyed before the painter it refers to.
    QPainter painter(&image);
    QtCanvas canvas(painter);
    draw(canvas);
  }
  RgbImage out;
  try {
    // Widened before multiplying, since the byte count can exceed int: 30000 x 30000 x 3 is 2.7
    // billion.
    out.rgb.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
  out.width = width;
  out.height = height;
  std::size_t i = 0;
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < width; ++x) {
      out.rgb[i++] = static_cast<std::uint8_t>(qRed(row[x]));
      out.rgb[i++] = static_cast<std::uint8_t>(qGreen(row[x]));
      out.rgb[i++] = static_cast<std::uint8_t>(qBlue(row[x]));
    }
  }
  return out;
}

std::optional<std::vector<std::uint8_t>> EncodePng(const RgbImage& image) {
  // Wraps the picture's bytes without copying them. The stride is given because the rows are
  // packed, while Qt would otherwise assume 4-byte alignment: 5 pixels take 15 bytes here, not 16.
  const QImage view(image.rgb.data(), image.width, image.height, image.width * 3,
                    QImage::Format_RGB888);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (view.isNull() || !buffer.open(QIODevice::WriteOnly) || !view.save(&buffer, "PNG"))
    return std::nullopt;
  return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

PageGeometry PageGeometryOf(const QPagedPaintDevice& device, int resolution) {
  return PageGeometryOf(device.pageLayout(), resolution);
}

PageGeometry PageGeometryOf(const QPageLayout& layout, int resolution) {
  const QRect full = layout.fullRectPixels(resolution);
  const QRect paint = layout.paintRectPixels(resolution);
  PageGeometry g;
  g.dpiX = resolution;
  g.dpiY = resolution;
  g.pageWidth = full.width();
  g.pageHeight = full.height();
  g.printableLeft = paint.left() - full.left();
  g.printableTop = paint.top() - full.top();
  g.printableWidth = paint.width();
  g.printableHeight = paint.height();
  return g;
}

bool PaintPage(QPagedPaintDevice& device, const PageGeometry& page,
               const std::function<void(Canvas&)>& draw) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  // With printableLeft at 100, canvas x = 100 lands on painter x = 0, the left edge of the
  // printable area.
  painter.translate(-page.printableLeft, -page.printableTop);
  {
    QtCanvas canvas(painter, QtCanvas::Backend::Painter);
    draw(canvas);
  }
  return painter.end();
}

bool PaintPdf(const QString& path, const QString& title, const QPageLayout& layout, int resolution,
              const std::function<void(Canvas&, const PageGeometry&)>& draw) {
  // Written to the side first, so that a failed print leaves no half file.
  const QString part = path + ".part";
  bool ok = false;
  {
    QPdfWriter pdf(part);
    pdf.setTitle(title);
    pdf.setCreator("Veltrica");
    pdf.setResolution(resolution);
    pdf.setPageLayout(layout);
    // Taken after the resolution and layout are set, so the geometry matches the page the writer
    // will produce.
    const PageGeometry page = PageGeometryOf(pdf, resolution);
    ok = PaintPage(pdf, page, [&](Canvas& canvas) { draw(canvas, page); });
  }
  if (ok) {
    // QFile::rename does not overwrite an existing file, so an earlier target has to go first.
    QFile::remove(path);
    ok = QFile::rename(part, path);
  }
  if (!ok) QFile::remove(part);
  return ok;
}

QPageLayout DefaultPdfLayout() {
  return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

}  // namespace veltrica
