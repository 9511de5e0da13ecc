/*
 * Turns a picture into a monochrome one by way of 8-bit grey; loading from a path decodes the file
 * and passes the result to the same conversion.
 */
#include "platform/qt/qt_mono_image_loader.h"

#include <QImageReader>
#include <QString>
#include <span>

namespace veltrica {

MonoImage ToMonoImage(const QImage& image) {
  if (image.isNull()) return {};
  const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
  // Qt pads scanlines to 4 bytes, so the stride is passed apart from the width: 5 grey pixels take
  // 8 bytes.
  return MonoFromGrey(grey.width(), grey.height(),
                      std::span(grey.constBits(), static_cast<std::size_t>(grey.sizeInBytes())),
                      static_cast<std::size_t>(grey.bytesPerLine()));
}

std::optional<MonoImage> QtMonoImageLoader::Load(const std::string& path) {
  QImageReader reader(QString::fromStdString(path));
  const QImage image = reader.read();
  if (image.isNull() || image.width() <= 0 || image.height() <= 0) return std::nullopt;
  return ToMonoImage(image);
}

}  // namespace veltrica
