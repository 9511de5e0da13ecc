// Where the board lands on paper: the world-to-page mapping of each copy at
// the chosen scale and calibration, mirrored or not, the preview's sheet and
// its mapping, centring on the sheet, and moving the board by dragging.
#pragma once

#include <cstdint>

#include "base/int_rect.h"
#include "model/board.h"
#include "platform/canvas.h"
#include "platform/page_geometry.h"
#include "print/print_settings.h"

namespace veltrica {

// The mapping of copy (row, column), both 1-based, on a device whose
// printable area's top-left corner is at device (left, top) and which has
// `pxPerUnitX` / `pxPerUnitY` device pixels per world unit (scale and
// calibration included). Without mirror the copy's top-left board corner is
// (sheetX, sheetY) away from that corner, shifted by the copy's place in the
// block; with mirror the block of copies occupies the same area, each copy
// seen from below.
CanvasMapping CopyMapping(const PrintSettings& s, const BoardRecord& board, double pxPerUnitX,
                          double pxPerUnitY, double left, double top, int row, int column);

// Device pixels per unit on paper: 1000 * a / ch units across span 10 mm
// (a = 1 at 1:1, else B), likewise down with cv.
double PagePixelsPerUnitX(const PrintSettings& s, const PageGeometry& page);
double PagePixelsPerUnitY(const PrintSettings& s, const PageGeometry& page);

// Printer page: copy (row, column) with the printable area at its offset.
CanvasMapping PageCopyMapping(const PrintSettings& s, const BoardRecord& board,
                              const PageGeometry& page, int row, int column);

// The sheet in a preview panel of the given size in pixels.
struct PreviewSheet {
  double mmPerPixel = 1;     // f
  double left = 0, top = 0;  // sheet's top-left corner in panel pixels
  double width = 0, height = 0;
  double printableLeft = 0, printableTop = 0;  // the printable area in panel pixels
  double printableWidth = 0, printableHeight = 0;
};
PreviewSheet PreviewSheetOf(const PageGeometry& page, int panelWidth, int panelHeight);

// Preview pixels per unit: the same place and scale as on paper, without calibration.
double PreviewPixelsPerUnit(const PrintSettings& s, const PageGeometry& page,
                            const PreviewSheet& sheet);
CanvasMapping PreviewCopyMapping(const PrintSettings& s, const BoardRecord& board,
                                 const PageGeometry& page, const PreviewSheet& sheet, int row,
                                 int column);

// Dragging in the preview by the previous minus the current pointer position.
void DragBoardOnSheet(PrintSettings& s, const PageGeometry& page, const PreviewSheet& sheet,
                      double dx, double dy);

// A new free scale position keeps the sheet position proportional.
void ChangeScalePosition(PrintSettings& s, int position);
void ChangeOneToOne(PrintSettings& s, bool oneToOne);

// "Centre": `used` is the union of the bounding rectangles of the elements on
// the ticked layers (empty when there are none); frame or targets centre the
// board rectangles instead.
void CentreOnSheet(PrintSettings& s, const BoardRecord& board, const IntRect& used,
                   const PageGeometry& page);
// The union of the bounding rectangles of the elements on the ticked layers.
IntRect PrintedElementsRect(const Board& board, const PrintSettings& s);

}  // namespace veltrica
