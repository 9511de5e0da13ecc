#include "platform/qt/banded_paint.h"

#include <algorithm>
#include <thread>
#include <vector>

namespace veltrica {

namespace {

// Below this many pixels a second thread costs more than it saves.
constexpr long long kMinPixelsPerBand = 128 * 1024;
constexpr int kMaxBands = 8;

}  // namespace

int BandCountFor(const QRect& area) {
  if (area.isEmpty()) return 1;
  const long long pixels = static_cast<long long>(area.width()) * area.height();
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  const long long byArea = pixels / kMinPixelsPerBand;
  return static_cast<int>(std::clamp<long long>(std::min<long long>(byArea, cores), 1,
                                                std::min(kMaxBands, area.height())));
}

void PaintInBands(QImage& image, const QRect& area, int bands,
                  const std::function<void(QPainter&, const QRect&)>& paint) {
  const QRect target = area & image.rect();
  if (target.isEmpty()) return;
  bands = std::clamp(bands, 1, std::max(1, target.height()));
  if (bands == 1) {
    QPainter p(&image);
    paint(p, target);
    return;
  }
  // Every band paints through its own image object over the same pixels:
  // a painter belongs to one image, and the bands' rows do not overlap.
  uchar* bits = image.bits();
  const int width = image.width();
  const int height = image.height();
  const qsizetype stride = image.bytesPerLine();
  const QImage::Format format = image.format();
  auto band = [&](int i) {
    const int top = target.top() + target.height() * i / bands;
    const int bottom = target.top() + target.height() * (i + 1) / bands;
    QImage view(bits, width, height, stride, format);
    QPainter p(&view);
    paint(p, QRect(target.left(), top, target.width(), bottom - top));
  };
  std::vector<std::thread> threads;
  threads.reserve(static_cast<std::size_t>(bands - 1));
  for (int i = 1; i < bands; ++i) threads.emplace_back(band, i);
  band(0);
  for (std::thread& t : threads) t.join();
}

}  // namespace veltrica
