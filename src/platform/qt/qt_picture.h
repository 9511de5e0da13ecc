// Drawing through a QtCanvas into memory or onto pages: an RgbImage picture,
// the page geometry of a paged device, and a document of one page (a printer
// or a PDF file).
#pragma once

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "platform/canvas.h"
#include "platform/page_geometry.h"
#include "platform/raster_image.h"

namespace veltrica {

using DrawFn = std::function<void(Canvas&)>;

// A width x height picture on `fill`; nothing when the memory for it cannot
// be had (the caller reports that instead of crashing).
std::optional<RgbImage> PaintRgbImage(int width, int height, Colour fill, const DrawFn& draw);

// The PNG bytes of a picture; nothing when Qt cannot encode it.
std::optional<std::vector<std::uint8_t>> EncodePng(const RgbImage& image);

// The page as a painter opened on the device sees it, origin at the paper
// corner: resolution, sheet size and printable area.
PageGeometry PageGeometryOf(const QPagedPaintDevice& device, int resolution);
PageGeometry PageGeometryOf(const QPageLayout& layout, int resolution);

// A page drawn on a printer or PDF writer: the painter opened on it starts
// at the printable area, which `page` (from PageGeometryOf) places, so the
// canvas is moved to have its origin at the paper corner. False when the
// painter cannot be opened or the page cannot be finished.
bool PaintPage(QPagedPaintDevice& device, const PageGeometry& page,
               const std::function<void(Canvas&)>& draw);

// A one-page PDF with the page layout at `resolution` dpi, written next to
// the target and renamed over it when complete; false when it cannot be.
bool PaintPdf(const QString& path, const QString& title, const QPageLayout& layout, int resolution,
              const std::function<void(Canvas&, const PageGeometry&)>& draw);

// A4 portrait without margins: the sheet of PDF prints unless chosen otherwise.
QPageLayout DefaultPdfLayout();

}  // namespace veltrica
