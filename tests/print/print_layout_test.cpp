// Where the board lands on paper: true scale at any resolution, the free
// scale, calibration, copies, mirroring, centring and dragging.
#include "print/print_layout.h"

#include <gtest/gtest.h>

#include <cmath>

namespace veltrica {
namespace {

// Builds print settings, a board and an A4 page in device pixels, asks the layout for a mapping
// and converts distances between mapped points back to millimetres. World units are hundredths of
// a millimetre with y growing upward, so points on the board have negative y. The mapping tests
// read results through ToDevice, partly by way of the small helpers, so they check where points
// land and not how the mapping is put together. The settings tests at the end pass values through
// an IniFile held in memory.
PageGeometry A4(double dpi) {
  PageGeometry p;
  p.dpiX = p.dpiY = dpi;
  p.pageWidth = static_cast<int>(std::lround(210 / 25.4 * dpi));
  p.pageHeight = static_cast<int>(std::lround(297 / 25.4 * dpi));
  p.printableLeft = static_cast<int>(std::lround(5 / 25.4 * dpi));
  p.printableTop = p.printableLeft;
  p.printableWidth = p.pageWidth - 2 * p.printableLeft;
  p.printableHeight = p.pageHeight - 2 * p.printableTop;
  return p;
}

BoardRecord BoardOf(std::int32_t w, std::int32_t h) {
  BoardRecord b;
  b.BoardWidth = w;
  b.BoardHeight = h;
  return b;
}

// Millimetres on paper between two world points under a page mapping.
double MmX(const CanvasMapping& m, double x1, double x2, double dpi) {
  // Taking the difference of two points cancels the offset, so only the scale is measured. The
  // absolute value drops the direction, which is why the sign of scaleY is checked separately.
  return std::abs(ToDevice(m, {x2, 0}).x - ToDevice(m, {x1, 0}).x) / dpi * 25.4;
}
double MmY(const CanvasMapping& m, double y1, double y2, double dpi) {
  return std::abs(ToDevice(m, {0, y2}).y - ToDevice(m, {0, y1}).y) / dpi * 25.4;
}

// A position of 10 stands for 100 %, and calibration multiplies on top of the scale: position 20
// with 0.8 and 1.2 turns 100 mm into 160 and 240 mm.
struct ScaleCase {
  const char* name;
  double dpi;
  bool oneToOne;
  int position;
  double calX, calY;
  double expectX, expectY;  // mm printed for a 100 mm line
};

TEST(PrintMapping, LineLengthFollowsScaleAndCalibration) {
  const ScaleCase cases[] = {
      {"true scale 600 dpi", 600, true, 10, 1, 1, 100, 100},
      {"true scale 300 dpi", 300, true, 10, 1, 1, 100, 100},
      {"true scale 1200 x 600 dpi", 1200, true, 10, 1, 1, 100, 100},
      {"free scale 20 is 200 %", 600, false, 20, 1, 1, 200, 200},
      {"free scale 5 is 50 %", 600, false, 5, 1, 1, 50, 50},
      {"stretch x, shrink y", 600, true, 10, 1.1, 0.9, 110, 90},
      {"calibration with free scale", 600, false, 20, 0.8, 1.2, 160, 240},
  };
  const BoardRecord board = BoardOf(16000, 10000);
  for (const ScaleCase& c : cases) {
    PrintSettings s;
    s.oneToOne = c.oneToOne;
    s.scalePosition = c.position;
    s.calibrationX = c.calX;
    s.calibrationY = c.calY;
    // Row and column of the copy count from 1; copy (1, 1) has no step added, so scale and
    // calibration act alone.
    const CanvasMapping m = PageCopyMapping(s, board, A4(c.dpi), 1, 1);
    EXPECT_NEAR(MmX(m, 0, 10000, c.dpi), c.expectX, 1e-9) << c.name;
    EXPECT_NEAR(MmY(m, 0, -10000, c.dpi), c.expectY, 1e-9) << c.name;
    EXPECT_LT(m.scaleY, 0) << c.name << ": world y grows upward";
  }
}

TEST(PrintMapping, SheetPositionIsAtThePrintableCorner) {
  PrintSettings s;  // (-100, 100): the board corner 1 mm right of and below it
  const PageGeometry page = A4(600);
  const CanvasMapping m = PageCopyMapping(s, BoardOf(5000, 3000), page, 1, 1);
  const CanvasPoint corner = ToDevice(m, {0, 0});
  // Measured from the printable area, not from the paper's edge: the 5 mm margin is 118 pixels and
  // 1 mm is 23.62, so the corner lies at 141.62.
  EXPECT_NEAR(corner.x, page.printableLeft + 600 / 25.4, 1e-9);
  EXPECT_NEAR(corner.y, page.printableTop + 600 / 25.4, 1e-9);
}

TEST(PrintMapping, CopiesStepByBoardAndSpacing) {
  PrintSettings s;
  // Removes the default offset of 1 mm, so the first copy starts exactly at the printable edge and
  // the expected places are plain multiples of the step.
  s.sheetX = 0;
  s.copiesAcross = 3;
  s.copiesDown = 2;
  s.copySpacing = 500;  // 5 mm
  const PageGeometry page = A4(600);
  const BoardRecord board = BoardOf(5000, 2000);  // 50 mm x 20 mm
  const double left = page.printableLeft;
  for (int column = 1; column <= 3; ++column) {
    const CanvasMapping m = PageCopyMapping(s, board, page, 1, column);
    // The step is board width plus spacing, 50 + 5 = 55 mm, so the copies start at 0, 55 and 110
    // mm.
    EXPECT_NEAR((ToDevice(m, {0, 0}).x - left) / 600 * 25.4, 55.0 * (column - 1), 1e-9);
  }
  const double top1 = ToDevice(PageCopyMapping(s, board, page, 1, 1), {0, 0}).y;
  const double top2 = ToDevice(PageCopyMapping(s, board, page, 2, 1), {0, 0}).y;
  // The sheet's y position keeps its default here, so only the difference between the rows is
  // compared: 20 + 5 = 25 mm.
  EXPECT_NEAR((top2 - top1) / 600 * 25.4, 25.0, 1e-9);
}

// The device x range a copy's board rectangle covers.
std::pair<double, double> Span(const CanvasMapping& m, const BoardRecord& b) {
  // Under a mirrored mapping the board's right edge lands left of its left edge, so the two ends
  // are sorted before they are returned.
  const double a = ToDevice(m, {0, 0}).x;
  const double c = ToDevice(m, {static_cast<double>(b.BoardWidth), 0}).x;
  return {std::min(a, c), std::max(a, c)};
}

TEST(PrintMapping, MirrorKeepsTheBlockInPlace) {
  PrintSettings s;
  s.copiesAcross = 2;
  s.copySpacing = 300;
  const PageGeometry page = A4(600);
  const BoardRecord board = BoardOf(4000, 2000);
  PrintSettings mirrored = s;
  mirrored.mirror = true;
  const auto plain1 = Span(PageCopyMapping(s, board, page, 1, 1), board);
  const auto plain2 = Span(PageCopyMapping(s, board, page, 1, 2), board);
  const auto mir1 = Span(PageCopyMapping(mirrored, board, page, 1, 1), board);
  const auto mir2 = Span(PageCopyMapping(mirrored, board, page, 1, 2), board);
  // Mirroring may swap the places of the two copies, so the outer edges of the whole block are
  // compared, not copy with copy. The block is 40 + 3 + 40 = 83 mm wide either way.
  EXPECT_NEAR(std::min(mir1.first, mir2.first), plain1.first, 1e-6);
  EXPECT_NEAR(std::max(mir1.second, mir2.second), plain2.second, 1e-6);
  // Without this, a mapping that ignored the mirror setting would pass the two checks above.
  EXPECT_LT(PageCopyMapping(mirrored, board, page, 1, 1).scaleX, 0);
}

TEST(PrintMapping, PreviewShowsTheSamePlaceAsThePaper) {
  PrintSettings s;
  // At 200 % the preview has to follow the free scale as well; at 100 % a missing factor would not
  // show.
  s.oneToOne = false;
  s.scalePosition = 20;
  const PageGeometry page = A4(600);
  const PreviewSheet sheet = PreviewSheetOf(page, 600, 800);
  const BoardRecord board = BoardOf(5000, 3000);
  const CanvasMapping preview = PreviewCopyMapping(s, board, page, sheet, 1, 1);
  const CanvasMapping paper = PageCopyMapping(s, board, page, 1, 1);
  // The board corner at the same fraction of the sheet.
  const CanvasPoint p = ToDevice(preview, {5000, -3000});
  const CanvasPoint q = ToDevice(paper, {5000, -3000});
  // The preview sheet is offset inside its window and the paper is not, so only the preview point
  // has the sheet's corner taken off before the fractions are compared.
  EXPECT_NEAR((p.x - sheet.left) / sheet.width, q.x / page.pageWidth, 1e-3);
  EXPECT_NEAR((p.y - sheet.top) / sheet.height, q.y / page.pageHeight, 1e-3);
  // Of the 800 pixels offered, at least 40 stay free of the sheet; the tiny allowance is for
  // rounding in floating point.
  EXPECT_LE(sheet.height, 760 + 1e-9);
}

TEST(PrintMapping, DraggingAndRescalingMoveTheSheetPosition) {
  PrintSettings s;
  s.sheetX = 0;
  s.sheetY = 0;
  const PageGeometry page = A4(600);
  const PreviewSheet sheet = PreviewSheetOf(page, 600, 800);
  // Taken before the drag, because DragBoardOnSheet changes the settings in place.
  const CanvasMapping before = PreviewCopyMapping(s, BoardOf(5000, 3000), page, sheet, 1, 1);
  // The pointer moved 10 pixels right and 5 down: the board follows it.
  DragBoardOnSheet(s, page, sheet, -10, -5);
  const CanvasMapping after = PreviewCopyMapping(s, BoardOf(5000, 3000), page, sheet, 1, 1);
  EXPECT_NEAR(ToDevice(after, {0, 0}).x - ToDevice(before, {0, 0}).x, 10, 0.1);
  EXPECT_NEAR(ToDevice(after, {0, 0}).y - ToDevice(before, {0, 0}).y, 5, 0.1);

  PrintSettings scaled;
  scaled.sheetX = -1000;
  scaled.sheetY = 400;
  // Leaving true scale at position 10 does not alter the size, so the sheet position must stay as
  // it is and the next call starts from -1000 and 400.
  ChangeOneToOne(scaled, false);    // position 10: still 100 %
  ChangeScalePosition(scaled, 20);  // B from 1 to 0.5
  // Doubling the scale halves B, and both coordinates shrink by the same ratio: -1000 to -500 and
  // 400 to 200.
  EXPECT_EQ(scaled.sheetX, -500);
  EXPECT_EQ(scaled.sheetY, 200);
}

TEST(PrintMapping, CentreOnSheet) {
  const PageGeometry page = A4(600);
  const BoardRecord board = BoardOf(10000, 6000);
  PrintSettings s;
  s.frame = true;  // centres the board rectangle
  // With frame set the box of the elements plays no part, so an empty one will do.
  CentreOnSheet(s, board, IntRect::Empty(), page);
  const CanvasMapping m = PageCopyMapping(s, board, page, 1, 1);
  const double centreX = (ToDevice(m, {0, 0}).x + ToDevice(m, {10000, 0}).x) / 2;
  const double centreY = (ToDevice(m, {0, 0}).y + ToDevice(m, {0, -6000}).y) / 2;
  // The tolerance is 0.02 mm, about 0.47 pixels at 600 dpi. The target is the middle of the
  // printable area: 118 + 4725 / 2 = 2480.5 across.
  EXPECT_NEAR(centreX, page.printableLeft + page.printableWidth / 2.0, 600 / 25.4 * 0.02);
  EXPECT_NEAR(centreY, page.printableTop + page.printableHeight / 2.0, 600 / 25.4 * 0.02);

  // Without frame the elements' box is centred.
  PrintSettings e;
  // The box is centred at (3000, -2500) and the board at (5000, -3000), so centring the wrong one
  // would miss by 20 mm across and 5 mm down.
  const IntRect used = IntRect::Normalised(2000, -4000, 4000, -1000);
  CentreOnSheet(e, board, used, page);
  const CanvasMapping n = PageCopyMapping(e, board, page, 1, 1);
  EXPECT_NEAR((ToDevice(n, {2000, 0}).x + ToDevice(n, {4000, 0}).x) / 2,
              page.printableLeft + page.printableWidth / 2.0, 600 / 25.4 * 0.02);
  EXPECT_NEAR((ToDevice(n, {0, -4000}).y + ToDevice(n, {0, -1000}).y) / 2,
              page.printableTop + page.printableHeight / 2.0, 600 / 25.4 * 0.02);
}

TEST(PrintSettings, CalibrationRangeAndSettingsFile) {
  // The limits 0.8 and 1.2 themselves are accepted, and one axis outside them is enough to refuse
  // the pair. Not-a-number has to be refused as well.
  EXPECT_TRUE(CalibrationAcceptable(0.8, 1.2));
  EXPECT_FALSE(CalibrationAcceptable(1.25, 1));
  EXPECT_FALSE(CalibrationAcceptable(1, 0.79));
  EXPECT_FALSE(CalibrationAcceptable(std::nan(""), 1));

  PrintSettings s;
  s.layerColour[2] = Rgb(1, 2, 3);
  s.padMaskOversize = 55;
  s.infoLine = false;
  IniFile ini;
  WritePrintSettings(s, ini);
  // Layer index 2 is stored under K2, since the keys run K1, B1, K2 and so on. The fallback -1
  // cannot be mistaken for a colour that was written.
  EXPECT_EQ(ini.ReadInteger("Drucken", "K2", -1), static_cast<int>(Rgb(1, 2, 3)));
  PrintSettings back;
  ReadPrintSettings(ini, back);
  EXPECT_EQ(back.layerColour, s.layerColour);
  EXPECT_EQ(back.padMaskOversize, 55);
  EXPECT_FALSE(back.infoLine);
  // A value out of range keeps the default.
  IniFile bad = IniFile::FromText("[Drucken]\nLS_SMD=-4\nK1=-1\n");
  PrintSettings d;
  ReadPrintSettings(bad, d);
  // A negative oversize and a negative colour are both dropped, leaving the values that a fresh
  // PrintSettings starts with.
  EXPECT_EQ(d.smdMaskOversize, 10);
  EXPECT_EQ(d.layerColour[0], 0u);
}

// Every key of "Drucken" in the order the file has always had them, each
// read back into its own field.
TEST(PrintSettings, EveryKeyIsWrittenInOrderAndReadBack) {
  // The numbers all differ, so two keys swapped in writing or reading would show. The layers get 1
  // to 7, in the order K1 to U.
  PrintSettings s;
  for (std::size_t l = 0; l < s.layerColour.size(); ++l)
    s.layerColour[l] = static_cast<Colour>(l + 1);
  s.mask1Colour = 11;
  s.mask2Colour = 12;
  s.drillPlanColour = 13;
  s.padMaskOversize = 21;
  s.smdMaskOversize = 22;
  s.otherMaskOversize = 23;
  s.drillPlanTextHeight = 24;
  s.quarterGrid = false;
  s.infoLine = false;
  IniFile ini;
  WritePrintSettings(s, ini);
  // Compares the whole text, so a renamed, moved or added key fails, as does a changed line
  // ending.
  EXPECT_EQ(ini.ToText(),
            "[Drucken]\r\nK1=1\r\nB1=2\r\nK2=3\r\nB2=4\r\nI1=5\r\nI2=6\r\nU=7\r\nLS1=11\r\n"
            "LS2=12\r\nBP1=13\r\nLS_LA=21\r\nLS_SMD=22\r\nLS_Sonstige=23\r\nBP_Height=24\r\n"
            "Gitter=0\r\nInfozeile=0\r\n");
  PrintSettings back;
  ReadPrintSettings(ini, back);
  EXPECT_EQ(back.layerColour, s.layerColour);
  EXPECT_EQ(back.mask1Colour, 11u);
  EXPECT_EQ(back.mask2Colour, 12u);
  EXPECT_EQ(back.drillPlanColour, 13u);
  EXPECT_EQ(back.padMaskOversize, 21);
  EXPECT_EQ(back.smdMaskOversize, 22);
  EXPECT_EQ(back.otherMaskOversize, 23);
  EXPECT_EQ(back.drillPlanTextHeight, 24);
  EXPECT_FALSE(back.quarterGrid);
  EXPECT_FALSE(back.infoLine);

  // A colour beyond 0x00FFFFFF and a text height below 0.1 mm keep their defaults.
  PrintSettings d;
  // Each value is just past its limit: $1000000 is one more than 0x00FFFFFF, and 9 is 0.09 mm.
  ReadPrintSettings(IniFile::FromText("[Drucken]\nLS2=$1000000\nBP_Height=9\n"), d);
  EXPECT_EQ(d.mask2Colour, PrintSettings{}.mask2Colour);
  EXPECT_EQ(d.drillPlanTextHeight, 100);
}

}  // namespace
}  // namespace veltrica
