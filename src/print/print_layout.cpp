/*
 * Turns the print settings and page geometry into a canvas mapping for each copy of the board, on
 * paper and in the preview. Both go through CopyMapping and differ in pixels per unit and in where
 * the printable area starts. The sheet position is kept in world units, so its distance on paper
 * depends on the scale; dragging, centring and scale changes rewrite that position, and the
 * mappings read it.
 */
#include "print/print_layout.h"

#include <algorithm>

#include "base/rounding.h"
#include "geometry/bounding_rect.h"
#include "geometry/layer_predicates.h"

namespace veltrica {

namespace {

// Units per inch: units are 0.01 mm.
constexpr double kUnitsPerInch = 2540;
constexpr int kPreviewMargin = 20;

// Spacing lies between copies, not after the last: two boards of 16000 with spacing 500 give
// 32500. Starting in 64 bits keeps the product from overflowing.
std::int64_t BlockWidth(const PrintSettings& s, const BoardRecord& b) {
  return std::int64_t{b.BoardWidth} * s.copiesAcross +
         std::int64_t{s.copiesAcross - 1} * s.copySpacing;
}

}  // namespace

CanvasMapping CopyMapping(const PrintSettings& s, const BoardRecord& board, double pxPerUnitX,
                          double pxPerUnitY, double left, double top, int row, int column) {
  const double stepX = static_cast<double>(board.BoardWidth) + s.copySpacing;
  const double stepY = static_cast<double>(board.BoardHeight) + s.copySpacing;
  CanvasMapping m;
  m.scaleY = -pxPerUnitY;
  // World y0 at the top of the printable area, each row H + s further down.
  m.originY = top + (s.sheetY + (row - 1) * stepY) * pxPerUnitY;
  if (!s.mirror) {
    m.scaleX = pxPerUnitX;
    m.originX = left + (-s.sheetX + (column - 1) * stepX) * pxPerUnitX;
  } else {
    // The block's right edge, where copy 1's left board edge now lies.
    m.scaleX = -pxPerUnitX;
    // Columns run from right to left here. In a block of 32500 with a step of 16500, column 1 has
    // its origin at 32500 and column 2 at 16000, and each board extends leftwards from there.
    m.originX =
        left +
        (-s.sheetX + static_cast<double>(BlockWidth(s, board)) - (column - 1) * stepX) * pxPerUnitX;
  }
  return m;
}

double PagePixelsPerUnitX(const PrintSettings& s, const PageGeometry& page) {
  // At 600 dpi with calibration 1 and divisor 1 this is about 0.236, so 1000 units cover 236
  // pixels; a divisor of 2 halves it.
  return page.dpiX / kUnitsPerInch * s.calibrationX / ScaleDivisor(s);
}
double PagePixelsPerUnitY(const PrintSettings& s, const PageGeometry& page) {
  return page.dpiY / kUnitsPerInch * s.calibrationY / ScaleDivisor(s);
}

CanvasMapping PageCopyMapping(const PrintSettings& s, const BoardRecord& board,
                              const PageGeometry& page, int row, int column) {
  return CopyMapping(s, board, PagePixelsPerUnitX(s, page), PagePixelsPerUnitY(s, page),
                     page.printableLeft, page.printableTop, row, column);
}

PreviewSheet PreviewSheetOf(const PageGeometry& page, int panelWidth, int panelHeight) {
  PreviewSheet v;
  const double wMm = page.PageWidthMm();
  const double hMm = page.PageHeightMm();
  const double usableW = std::max(1, panelWidth - 2 * kPreviewMargin);
  const double usableH = std::max(1, panelHeight - 2 * kPreviewMargin);
  // Height is fitted first, and width takes over if it would overflow. A 210 x 297 mm page in a
  // 400 x 634 panel starts at 297 / 594 = 0.5 mm per pixel, but its 420 pixels exceed the usable
  // 360, so 210 / 360 = 0.583 is used.
  v.mmPerPixel = hMm / usableH;
  if (wMm / v.mmPerPixel > usableW) v.mmPerPixel = wMm / usableW;
  if (!(v.mmPerPixel > 0)) v.mmPerPixel = 1;
  v.width = wMm / v.mmPerPixel;
  v.height = hMm / v.mmPerPixel;
  v.left = (panelWidth - v.width) / 2;
  v.top = (panelHeight - v.height) / 2;
  const double pxPerDeviceX = page.pageWidth > 0 ? v.width / page.pageWidth : 0;
  const double pxPerDeviceY = page.pageHeight > 0 ? v.height / page.pageHeight : 0;
  v.printableLeft = v.left + page.printableLeft * pxPerDeviceX;
  v.printableTop = v.top + page.printableTop * pxPerDeviceY;
  v.printableWidth = page.printableWidth * pxPerDeviceX;
  v.printableHeight = page.printableHeight * pxPerDeviceY;
  return v;
}

double PreviewPixelsPerUnit(const PrintSettings& s, const PageGeometry& page,
                            const PreviewSheet& sheet) {
  const double units = page.PrintableWidthMm() * 100 * ScaleDivisor(s);
  return units > 0 ? sheet.printableWidth / units : 1;
}

CanvasMapping PreviewCopyMapping(const PrintSettings& s, const BoardRecord& board,
                                 const PageGeometry& page, const PreviewSheet& sheet, int row,
                                 int column) {
  const double k = PreviewPixelsPerUnit(s, page, sheet);
  return CopyMapping(s, board, k, k, sheet.printableLeft, sheet.printableTop, row, column);
}

void DragBoardOnSheet(PrintSettings& s, const PageGeometry& page, const PreviewSheet& sheet,
                      double dx, double dy) {
  if (!(sheet.printableWidth > 0)) return;
  const double e = page.PrintableWidthMm() * 100 / sheet.printableWidth;
  const double b = ScaleDivisor(s);
  // CopyMapping subtracts sheetX but adds sheetY, hence the opposite signs. At 50 units per pixel
  // and divisor 2, moving 3 pixels right gives dx = -3 and lowers sheetX by 300, which shifts the
  // board right.
  s.sheetX += Round(dx * e * b);
  s.sheetY -= Round(b * e * dy);
}

void ChangeScalePosition(PrintSettings& s, int position) {
  // Must be read before the position changes. Going from divisor 1 to 0.5 turns a sheetX of -2000
  // into -1000, and both are 20 mm on paper.
  const double before = ScaleDivisor(s);
  s.scalePosition = std::clamp(position, kMinScalePosition, kMaxScalePosition);
  const double after = ScaleDivisor(s);
  s.sheetX = Round(s.sheetX * after / before);
  s.sheetY = Round(s.sheetY * after / before);
}

void ChangeOneToOne(PrintSettings& s, bool oneToOne) {
  const double before = ScaleDivisor(s);
  s.oneToOne = oneToOne;
  const double after = ScaleDivisor(s);
  s.sheetX = Round(s.sheetX * after / before);
  s.sheetY = Round(s.sheetY * after / before);
}

void CentreOnSheet(PrintSettings& s, const BoardRecord& board, const IntRect& used,
                   const PageGeometry& page) {
  const double b = ScaleDivisor(s);
  const std::int64_t halfW = Round(page.PrintableWidthMm() * 50 * b);
  const std::int64_t halfH = Round(page.PrintableHeightMm() * 50 * b);
  const std::int64_t nx = s.copiesAcross;
  const std::int64_t ny = s.copiesDown;
  const std::int64_t sp = s.copySpacing;
  const std::int64_t w = board.BoardWidth;
  const std::int64_t h = board.BoardHeight;
  if (!s.frame && !s.targets && !used.empty) {
    const std::int64_t rw = std::int64_t{used.right} - used.left;
    const std::int64_t rh = std::int64_t{used.upper} - used.lower;
    // The used areas of neighbouring copies are sp + w - rw apart, since the unused board edges
    // lie between them too.
    const std::int64_t tw = rw * nx + (sp + w - rw) * (nx - 1);
    const std::int64_t th = rh * ny + (sp + h - rh) * (ny - 1);
    const std::int64_t left = s.mirror ? w - used.right : used.left;
    // For a used area from 1000 to 5000, one copy and halfW 10000, this gives 1000 + 2000 - 10000
    // = -7000, which puts the area's centre, 3000, at 10000.
    s.sheetX = static_cast<std::int32_t>(left + tw / 2 - halfW);
    s.sheetY = static_cast<std::int32_t>(halfH + used.upper - th / 2);
  } else {
    s.sheetX = static_cast<std::int32_t>((w * nx + (nx - 1) * sp) / 2 - halfW);
    s.sheetY = static_cast<std::int32_t>(halfH - (h * ny + (ny - 1) * sp) / 2);
  }
}

IntRect PrintedElementsRect(const Board& board, const PrintSettings& s) {
  IntRect r = IntRect::Empty();
  for (const Element& e : board.Elements)
    for (int l = 1; l <= layer::kCount; ++l)
      if (s.layerTicked[static_cast<std::size_t>(l - 1)] && OnLayer(e, l)) {
        // One ticked layer is enough, as the rectangle does not depend on the layer.
        r = r.United(BoundingRect(e, board.Record));
        break;
      }
  return r;
}

}  // namespace veltrica
