// Drawing through a QtCanvas into memory or onto pages: an RgbImage picture,
// the page geometry of a paged device, and a document of one page (a printer
// or a PDF file).
#pragma once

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

// A page drawn on a device whose painter origin is the paper corner (a
// QPrinter with full-page mode, or a QPdfWriter without margins); false when
// the painter cannot be opened on it.
bool PaintPage(QPagedPaintDevice& device, const std::function<void(Canvas&)>& draw);

// A one-page PDF of the sheet size in millimetres at `resolution` dpi,
// without margins; false when the file cannot be written.
bool PaintPdf(const QString& path, const QString& title, double widthMm, double heightMm,
              int resolution, const std::function<void(Canvas&, const PageGeometry&)>& draw);

}  // namespace veltrica
