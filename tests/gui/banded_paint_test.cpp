// Painting in bands on several threads gives the very picture one painter
// gives, shapes crossing the band edges included.
#include "platform/qt/banded_paint.h"

#include <gtest/gtest.h>

#include "model/board.h"
#include "platform/qt/qt_canvas.h"
#include "view/board_painter.h"

namespace veltrica {
namespace {

// The mapping draws 10 board units per pixel and flips y, so a board of 3000 x 2000 with y running
// down to -2000 fills the 300 x 200 image exactly.
QImage Paint(const Board& board, int bands) {
  QImage image(300, 200, QImage::Format_RGB32);
  image.fill(Qt::white);
  const CanvasMapping mapping{0.1, -0.1, 0, 0};
  // The callback may run on several threads at once. Each call builds its own canvas on the
  // painter it is given, and the shared board and mapping are only read.
  PaintInBands(image, image.rect(), bands, [&](QPainter& p, const QRect& band) {
    QtCanvas canvas(p);
    // QRect's right and bottom are the last pixel inside, hence the + 1 for exclusive edges.
    canvas.SetMapping(mapping);
    canvas.SetClip(band.left(), band.top(), band.right() + 1, band.bottom() + 1);
    PaintBoard(
        canvas, board, RenderOptions{},
        ClipFromDevice(mapping, band.left(), band.top(), band.right() + 1, band.bottom() + 1));
  });
  return image;
}

TEST(BandedPaint, BandsPaintTheSamePictureAsOnePainter) {
  Board board("B");
  board.Record.BoardWidth = 3000;
  board.Record.BoardHeight = 2000;
  board.Record.GroundPlane[layer::C2 - 1] = 1;
  for (int i = 0; i < 12; ++i) {
    Element pad = NewPad({250.0f * i + 100, -160.0f * i - 100}, layer::C2, 1 + i % 9, 30, 90);
    pad.Clearance = 40;
    board.Elements.push_back(pad);
    Element track = NewTrack(60, i % 2 ? layer::C1 : layer::C2);
    AppendPoint(track, {100.0f * i, -50});
    AppendPoint(track, {100.0f * i + 700, -1950});
    board.Elements.push_back(track);
  }
  const QImage one = Paint(board, 1);
  EXPECT_EQ(Paint(board, 7), one);
  EXPECT_EQ(Paint(board, 200), one);  // more bands than rows is fine
}

TEST(BandedPaint, BandCountGrowsWithTheAreaOnly) {
  EXPECT_EQ(BandCountFor(QRect(0, 0, 100, 100)), 1);
  EXPECT_EQ(BandCountFor(QRect()), 1);
  EXPECT_LE(BandCountFor(QRect(0, 0, 1920, 1080)), 8);
  // Three rows cannot be cut into more than three bands, however large the area.
  EXPECT_LE(BandCountFor(QRect(0, 0, 4000, 3)), 3);
}

}  // namespace
}  // namespace veltrica
