// PaintInBands: paints a rectangle of an image as horizontal bands on
// several threads at once. Each band has its own painter, clipped to its own
// rows, so no two threads write the same pixel.
#pragma once

#include <QImage>
#include <QPainter>
#include <QRect>
#include <functional>

namespace veltrica {

// One band for areas too small to be worth a thread, else up to the
// machine's cores (at most 8).
int BandCountFor(const QRect& area);

// Calls paint(painter, band) for each band of `area`; the painter draws on
// `image` with no clip or transform set. The image must be RGB32 or ARGB32
// and is not copied: it must stay unshared while this runs. `paint` must be
// safe to call from several threads at once (it only reads shared state).
void PaintInBands(QImage& image, const QRect& area, int bands,
                  const std::function<void(QPainter&, const QRect&)>& paint);

}  // namespace veltrica
