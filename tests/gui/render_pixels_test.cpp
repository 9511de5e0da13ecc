// The renderer through the Qt canvas: small boards painted into an image and
// checked at chosen pixels (copper, drill holes, the ground plane with its
// clearance rings and spokes, the mirrored photo view).
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cmath>

#include "platform/qt/qt_canvas.h"
#include "view/board_painter.h"

namespace veltrica {
namespace {

// Zoom 0.2: five units per pixel; the 1000 x 700 board covers 200 x 140 pixels.
constexpr CanvasMapping kZoom02{0.2, -0.2, 0, 0};
// Side 2 of the photo view: x mirrored about the board's width.
constexpr CanvasMapping kMirrored{-0.2, -0.2, 1000 * 0.2, 0};
constexpr QRgb kUnpainted = qRgb(77, 77, 77);

class RenderPixelsTest : public ::testing::Test {
 protected:
  RenderPixelsTest() : image(240, 160, QImage::Format_RGB32) {
    image.fill(kUnpainted);
    board.Record.BoardWidth = 1000;
    board.Record.BoardHeight = 700;
    board.Record.ActiveLayer = layer::C2;
    // A pad with its clearance and a track beside it, both on C2.
    Element pad = NewPad({250, -350}, layer::C2, pad_shape::Round, 40, 100);
    pad.Clearance = 40;
    Element track = NewTrack(60, layer::C2);
    AppendPoint(track, 500, -350);
    AppendPoint(track, 850, -350);
    track.Clearance = 40;
    board.Elements = {pad, track};
  }

  Element& Pad() { return board.Elements[0]; }

  void Paint(const CanvasMapping& mapping = kZoom02) {
    mapping_ = mapping;
    QPainter painter(&image);
    QtCanvas canvas(painter);
    canvas.SetMapping(mapping);
    PaintBoard(canvas, board, options);
  }

  // The pixel under a world point.
  Colour At(double x, double y) const {
    const CanvasPoint d = ToDevice(mapping_, {x, y});
    const QRgb p =
        image.pixel(static_cast<int>(std::floor(d.x)), static_cast<int>(std::floor(d.y)));
    return Rgb(static_cast<std::uint8_t>(qRed(p)), static_cast<std::uint8_t>(qGreen(p)),
               static_cast<std::uint8_t>(qBlue(p)));
  }

  Colour C2() const { return options.scheme[SchemeColour::C2]; }
  Colour Background() const { return options.scheme[SchemeColour::Background]; }

  Board board;
  RenderOptions options;
  QImage image;

 private:
  CanvasMapping mapping_ = kZoom02;
};

TEST_F(RenderPixelsTest, CopperHolesAndBackground) {
  Paint();
  EXPECT_EQ(At(250 + 70, -350), C2());     // on the pad's ring
  EXPECT_EQ(At(250, -350), Background());  // in its drill hole
  EXPECT_EQ(At(250 + 25, -350), Background());
  EXPECT_EQ(At(700, -350), C2());       // on the track
  EXPECT_EQ(At(700, -350 + 25), C2());  // still within its half width of 30
  EXPECT_EQ(At(700, -350 + 45), Background());
  EXPECT_EQ(At(500, -600), Background());        // off copper
  EXPECT_EQ(At(990, -690), Background());        // the board's far corner
  EXPECT_EQ(image.pixel(230, 150), kUnpainted);  // outside the board
}

TEST_F(RenderPixelsTest, PlatedPadColourAndWhiteHoles) {
  Pad().Plated = 1;
  options.whiteHoles = true;
  Paint();
  EXPECT_EQ(At(250 + 70, -350), fixed_colour::PlatedPad);
  EXPECT_EQ(At(250, -350), fixed_colour::White);
}

TEST_F(RenderPixelsTest, GroundPlaneWithClearanceRings) {
  board.Record.GroundPlane[layer::C2 - 1] = 1;
  Paint();
  const Colour plane = Rgb(0, 186 - 80, 0);  // C2 darkened
  EXPECT_EQ(At(500, -600), plane);
  // Pad of radius 100 with clearance 40: a background ring from 100 to 140.
  EXPECT_EQ(At(250 + 70, -350), C2());
  EXPECT_EQ(At(250 + 120, -350), Background());
  EXPECT_EQ(At(250, -350 - 120), Background());
  EXPECT_EQ(At(250 + 160, -350), plane);
  // Track of half width 30 with clearance 40: the ring reaches 70 from its centre line.
  EXPECT_EQ(At(700, -350 + 50), Background());
  EXPECT_EQ(At(700, -350 + 90), plane);
  // The drill hole stays a hole.
  EXPECT_EQ(At(250, -350), Background());

  // Turned off, the same board shows no plane and the data is as it was.
  board.Record.GroundPlane[layer::C2 - 1] = 0;
  Paint();
  EXPECT_EQ(At(500, -600), Background());
}

TEST_F(RenderPixelsTest, ThermalSpokesBridgeTheClearanceRing) {
  board.Record.GroundPlane[layer::C2 - 1] = 1;
  SetPadThermal(Pad(), 1);  // default spokes up, right, down and left
  Paint();
  const Colour plane = Rgb(0, 106, 0);
  EXPECT_EQ(At(250, -350 + 120), plane);
  EXPECT_EQ(At(250 - 120, -350), plane);
  // Between the spokes the ring stays cut.
  EXPECT_EQ(At(250 + 85, -350 + 85), Background());
  EXPECT_EQ(At(250 - 85, -350 - 85), Background());
}

TEST_F(RenderPixelsTest, MirroredPhotoViewShowsAnArcInTheUpperLeftOfItsCentre) {
  Element arc = NewCircle({500, -350}, 110, 90, layer::C2, 1);
  SetCircleStartAngle(arc, 0);
  SetCircleStopAngle(arc, 90);
  board.Elements = {arc};
  options.photo.on = true;
  options.photo.side = 2;
  Paint(kMirrored);
  // The world's upper right of the centre is the screen's upper left.
  const CanvasPoint centre = ToDevice(kMirrored, {500, -350});
  const CanvasPoint on = ToDevice(kMirrored, {500 + 70.7, -350 + 70.7});
  EXPECT_LT(on.x, centre.x);
  EXPECT_LT(on.y, centre.y);
  EXPECT_EQ(At(500 + 70.7, -350 + 70.7), fixed_colour::PhotoMaskedCopper);
  EXPECT_EQ(At(500 - 70.7, -350 + 70.7), fixed_colour::PhotoBoard);
  EXPECT_EQ(At(500 + 70.7, -350 - 70.7), fixed_colour::PhotoBoard);
  EXPECT_EQ(At(500, -350), fixed_colour::PhotoBoard);
}

TEST_F(RenderPixelsTest, TransparentModeCombinesOverlappingSides) {
  Element top = NewTrack(60, layer::C1);
  AppendPoint(top, 700, -200);
  AppendPoint(top, 700, -500);
  board.Elements.push_back(top);
  options.transparent = true;
  Paint();
  const Colour c1 = options.scheme[SchemeColour::C1];
  EXPECT_EQ(At(700, -350), C2() | c1);  // both tracks, ORed on black
  EXPECT_EQ(At(700, -250), c1);
}

}  // namespace
}  // namespace veltrica
