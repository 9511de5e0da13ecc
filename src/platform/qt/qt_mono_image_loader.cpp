#include "platform/qt/qt_mono_image_loader.h"

#include <QImageReader>
#include <QString>

namespace veltrica {

MonoImage ToMonoImage(const QImage& image) {
  MonoImage mono;
  if (image.isNull()) return mono;
  const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
  mono.width = grey.width();
  mono.height = grey.height();
  mono.pixels.resize(static_cast<std::size_t>(mono.width) * static_cast<std::size_t>(mono.height));
  constexpr int kMiddleGrey = 128;
  for (int y = 0; y < mono.height; ++y) {
    const uchar* row = grey.constScanLine(y);
    std::uint8_t* out = mono.pixels.data() + static_cast<std::size_t>(y) * mono.width;
    for (int x = 0; x < mono.width; ++x) out[x] = row[x] < kMiddleGrey ? 1 : 0;
  }
  return mono;
}

std::optional<MonoImage> QtMonoImageLoader::Load(const std::string& path) {
  QImageReader reader(QString::fromStdString(path));
  const QImage image = reader.read();
  if (image.isNull() || image.width() <= 0 || image.height() <= 0) return std::nullopt;
  return ToMonoImage(image);
}

}  // namespace veltrica
