// What a printer page offers for drawing: resolution, page size and the
// printable area, in device pixels of the page (origin at the paper corner).
#pragma once

namespace veltrica {

struct PageGeometry {
  double dpiX = 600;
  double dpiY = 600;
  int pageWidth = 0;  // whole sheet, device pixels
  int pageHeight = 0;
  int printableLeft = 0;  // offset of the printable area from the paper corner
  int printableTop = 0;
  int printableWidth = 0;
  int printableHeight = 0;

  double PageWidthMm() const { return pageWidth / dpiX * 25.4; }
  double PageHeightMm() const { return pageHeight / dpiY * 25.4; }
  double PrintableWidthMm() const { return printableWidth / dpiX * 25.4; }
  double PrintableHeightMm() const { return printableHeight / dpiY * 25.4; }
};

}  // namespace veltrica
