// The grid picture: which lines are drawn, where, how wide and in which
// colour, and when the grid is left out.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "platform/recording_canvas.h"
#include "view/grid_painter.h"

namespace veltrica {
namespace {

// Runs PaintGrid on a RecordingCanvas and checks the recorded calls as data, so no pixels are
// compared. A test adjusts the fixture's board and options, Paint draws at a given zoom and turns
// the calls into GridLine values, and Positions picks sorted coordinates by direction and colour.
// Line coordinates are board units, with y running from 0 at the top to minus the height, while
// the zero point is stored in thousandths of a unit. P = round(1 / zoom), the size of a pixel in
// units, governs pen widths, the overhang past the board and the density at which the grid is left
// out.
struct GridLine {
  bool horizontal = false;
  double at = 0;  // y of a horizontal line, x of a vertical one
  CanvasPoint from;
  CanvasPoint to;
  Pen pen;
};

constexpr Colour kGrid = Rgb(70, 70, 70);
// The channels of kGrid raised by 60, 60 and 80.
constexpr Colour kZero = Rgb(130, 130, 150);

class GridPainterTest : public ::testing::Test {
 protected:
  GridPainterTest() {
    board.BoardWidth = 1000;
    board.BoardHeight = 500;
    board.GridStep = 127;
    options.marking = 0;
    options.colour = kGrid;
  }

  std::vector<GridLine> Paint(double zoom, const IntRect& area) {
    RecordingCanvas canvas;
    // The negative vertical scale makes the board's downward, negative y grow downwards on the
    // canvas.
    canvas.SetMapping({zoom, -zoom, 0, 0});
    PaintGrid(canvas, board, options, area);
    std::vector<GridLine> lines;
    for (const CanvasCall& c : canvas.Calls()) {
      EXPECT_EQ(c.op, CanvasOp::Line);
      const bool h = c.points[0].y == c.points[1].y;
      lines.push_back({h, h ? c.points[0].y : c.points[0].x, c.points[0], c.points[1], c.pen});
    }
    return lines;
  }
  std::vector<GridLine> Paint(double zoom) { return Paint(zoom, WholeBoard()); }

  IntRect WholeBoard() const {
    return IntRect::Normalised(0, -board.BoardHeight, board.BoardWidth, 0);
  }

  static std::vector<double> Positions(const std::vector<GridLine>& lines, bool horizontal,
                                       Colour colour) {
    std::vector<double> at;
    for (const GridLine& l : lines)
      if (l.horizontal == horizontal && l.pen.colour == colour) at.push_back(l.at);
    // Sorting leaves the drawing order open. Doubles are kept, so a line drawn twice in the same
    // colour fails the comparison.
    std::sort(at.begin(), at.end());
    return at;
  }

  BoardRecord board;
  GridOptions options;
};

TEST_F(GridPainterTest, ZeroLineColourIsLighterAndSaturates) {
  EXPECT_EQ(ZeroLineColour(kGrid), kZero);
  EXPECT_EQ(ZeroLineColour(Rgb(250, 200, 180)), Rgb(255, 255, 255));
  // 195 + 60 and 175 + 80 land exactly on 255, the highest value that needs no clamping.
  EXPECT_EQ(ZeroLineColour(Rgb(0, 195, 175)), Rgb(60, 255, 255));
}

TEST_F(GridPainterTest, LinesCoverTheBoardThroughTheZeroPoint) {
  const std::vector<GridLine> lines = Paint(0.1);
  // Rows k = 0..trunc(499 / 127), columns k = 0..trunc(999 / 127); the
  // lines through the zero point in the lighter colour, one pixel wide.
  EXPECT_EQ(Positions(lines, true, kGrid), (std::vector<double>{-381, -254, -127}));
  EXPECT_EQ(Positions(lines, true, kZero), (std::vector<double>{0}));
  EXPECT_EQ(Positions(lines, false, kGrid),
            (std::vector<double>{127, 254, 381, 508, 635, 762, 889}));
  EXPECT_EQ(Positions(lines, false, kZero), (std::vector<double>{0}));
  for (const GridLine& l : lines) {
    EXPECT_EQ(l.pen.width, l.pen.colour == kZero ? 0 : 10) << l.at;  // P = round(1 / z)
    EXPECT_EQ(l.pen.mode, PenMode::Copy);
    EXPECT_EQ(l.pen.style, PenStyle::Solid);
    // Across the visible width (height), which stops one pixel past the board.
    if (l.horizontal) {
      EXPECT_EQ(l.from.x, 0);
      EXPECT_EQ(l.to.x, 1010);
    } else {
      EXPECT_EQ(l.from.y, 0);
      EXPECT_EQ(l.to.y, -510);
    }
  }
}

TEST_F(GridPainterTest, MovedZeroPointShiftsEveryLine) {
  board.OriginX = 10000;  // (10, -10) units
  board.OriginY = -10000;
  const std::vector<GridLine> lines = Paint(0.1);
  EXPECT_EQ(Positions(lines, true, kZero), (std::vector<double>{-10}));
  EXPECT_EQ(Positions(lines, false, kZero), (std::vector<double>{10}));
  // Rows lie at -10 - 127k, with k ending at trunc((499 - 10) / 127) = 3, which gives -391.
  EXPECT_EQ(Positions(lines, true, kGrid), (std::vector<double>{-391, -264, -137}));
  EXPECT_EQ(Positions(lines, false, kGrid),
            (std::vector<double>{137, 264, 391, 518, 645, 772, 899}));
}

TEST_F(GridPainterTest, ZeroPointInsideTheBoardStillStartsAtTheTopLeftRaster) {
  board.OriginX = 127 * 3 * 1000 + 5000;  // x = 386: lines at 5 + 127k
  board.OriginY = -(127 * 2 * 1000);
  const std::vector<GridLine> lines = Paint(0.1);
  EXPECT_EQ(Positions(lines, false, kZero), (std::vector<double>{386}));
  EXPECT_EQ(Positions(lines, true, kZero), (std::vector<double>{-254}));
  // The zero point is three steps in from the first column, 386 - 3 * 127 = 5, so the raster must
  // also extend back from it towards the left edge.
  const std::vector<double> columns = Positions(lines, false, kGrid);
  ASSERT_FALSE(columns.empty());
  EXPECT_EQ(columns.front(), 5);
}

TEST_F(GridPainterTest, EveryMthLineFromTheZeroPointIsEmphasised) {
  board.BoardWidth = 5000;
  board.BoardHeight = 3000;
  board.OriginX = 127 * 7 * 1000;   // on column 7
  board.OriginY = -127 * 8 * 1000;  // on row 8
  options.marking = 5;
  const std::vector<GridLine> lines = Paint(0.5);  // p = 2: wide lines are round(2p) = 4
  std::vector<double> wideColumns;
  std::vector<double> wideRows;
  for (const GridLine& l : lines) {
    // With marking on, a zero line is drawn in both colours at the same place. Its lighter part is
    // skipped here, and its wide kGrid part still puts column 7 and row 8 into the lists.
    if (l.pen.colour != kGrid) continue;
    EXPECT_TRUE(l.pen.width == 0 || l.pen.width == 4) << l.at;
    if (l.pen.width == 4) (l.horizontal ? wideRows : wideColumns).push_back(l.at);
  }
  std::sort(wideColumns.begin(), wideColumns.end());
  std::sort(wideRows.begin(), wideRows.end());
  std::vector<double> expectedColumns;
  // Marks count from the zero point, so the first is column 7 - 5 = 2, then 7, 12 and so on to 37.
  // Counting from the board edge would give 0, 5, 10 instead.
  for (int k = 2; k * 127 <= 4999; k += 5) expectedColumns.push_back(k * 127);
  std::vector<double> expectedRows;
  // Row 8 puts the marks on rows 3, 8, 13, 18 and 23. Counting k down yields ascending
  // coordinates, as in the sorted wideRows.
  for (int k = 23; k >= 3; k -= 5) expectedRows.push_back(-k * 127);
  EXPECT_EQ(wideColumns, expectedColumns);
  EXPECT_EQ(wideRows, expectedRows);
  // The zero lines keep their emphasis and carry the lighter colour along it.
  EXPECT_EQ(Positions(lines, false, kZero), (std::vector<double>{889}));
  EXPECT_EQ(Positions(lines, true, kZero), (std::vector<double>{-1016}));
}

// The step must be strictly greater than 4P units. P is rounded before the comparison, so the
// limit moves in whole multiples of 4 units as the zoom changes.
TEST_F(GridPainterTest, LinesCloserThanFourPixelsAreLeftOut) {
  board.GridStep = 7.9375;
  EXPECT_TRUE(Paint(0.1).empty());   // 0.79 pixels per step
  EXPECT_TRUE(Paint(0.5).empty());   // P = 2, 4P = 8 > 7.9375
  EXPECT_FALSE(Paint(1.0).empty());  // P = 1
  board.GridStep = 40;
  EXPECT_TRUE(Paint(0.1).empty());  // 4P = 40: not drawn
  board.GridStep = 41;
  EXPECT_FALSE(Paint(0.1).empty());
}

TEST_F(GridPainterTest, HiddenGridOrUnusableStepDrawsNothing) {
  // The step of 127 is drawn at this zoom in other tests, so the empty result comes from the flag
  // alone.
  options.visible = false;
  EXPECT_TRUE(Paint(0.1).empty());
  options.visible = true;
  // NaN needs its own case because every ordered comparison with it is false: a check for step <=
  // 4P would catch 0 and -127 but let NaN through.
  for (const double step : {0.0, -127.0, std::numeric_limits<double>::quiet_NaN()}) {
    board.GridStep = step;
    EXPECT_TRUE(Paint(1).empty()) << step;
  }
}

TEST_F(GridPainterTest, OnlyLinesInTheRepaintAreaAreDrawnAndOnlyAcrossIt) {
  board.BoardWidth = 16000;
  board.BoardHeight = 10000;
  // Around x 1000..2000, y -3000..-2500 at zoom 0.1 (P = 10).
  const std::vector<GridLine> lines = Paint(0.1, IntRect::Normalised(1000, -3000, 2000, -2500));
  ASSERT_FALSE(lines.empty());
  for (const GridLine& l : lines) {
    if (l.horizontal) {
      EXPECT_GE(l.at, -3010);
      EXPECT_LE(l.at, -2490);
      EXPECT_EQ(l.from.x, 1000 - 21);  // widened by 2P + 1 on the left
      EXPECT_EQ(l.to.x, 2010);         // and by P on the right
    } else {
      EXPECT_GE(l.at, 1000 - 21);
      EXPECT_LE(l.at, 2010);
      EXPECT_EQ(l.from.y, -2490);
      EXPECT_EQ(l.to.y, -3010);
    }
  }
  // The widened area spans y -3010 to -2490, which holds rows k = 20 to 23; row 19 at -2413 and
  // row 24 at -3048 fall outside. In x it spans 979 to 2010, which holds columns k = 8 to 15.
  EXPECT_EQ(Positions(lines, true, kGrid), (std::vector<double>{-2921, -2794, -2667, -2540}));
  EXPECT_EQ(Positions(lines, false, kGrid),
            (std::vector<double>{1016, 1143, 1270, 1397, 1524, 1651, 1778, 1905}));
  // Nothing to draw outside the board.
  EXPECT_TRUE(Paint(0.1, IntRect::Normalised(20000, -3000, 30000, -2500)).empty());
  EXPECT_TRUE(Paint(0.1, IntRect::Empty()).empty());
}

TEST_F(GridPainterTest, WholeWorldAreaStaysOnTheBoard) {
  // Widening these limits by 2P + 1 = 21 would overflow 32-bit integers, so the area has to be cut
  // to the board first or computed in a wider type.
  const std::vector<GridLine> lines =
      Paint(0.1, IntRect::Normalised(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX));
  EXPECT_EQ(lines.size(), 4u + 8u);
  for (const GridLine& l : lines) {
    EXPECT_GE(std::min(l.from.x, l.to.x), 0);
    EXPECT_LE(std::max(l.from.x, l.to.x), 1010);
    EXPECT_GE(std::min(l.from.y, l.to.y), -510);
    EXPECT_LE(std::max(l.from.y, l.to.y), 0);
  }
}

}  // namespace
}  // namespace veltrica
