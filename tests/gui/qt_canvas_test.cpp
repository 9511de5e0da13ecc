// The Qt canvas drawing into a small image: mapping, pens and their raster
// modes, fill rule, arcs, rectangles, text, monochrome images and clipping,
// checked pixel by pixel.
#include "platform/qt/qt_canvas.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace veltrica {
namespace {

// One world unit per pixel, y up, the board's y from -100 to 0 on the image:
// world (x, -y) lands on pixel (x, y).
constexpr CanvasMapping kBoard{1, -1, 0, 0};
constexpr Colour kBlack = Rgb(0, 0, 0);
constexpr Colour kWhite = Rgb(255, 255, 255);
constexpr Colour kRed = Rgb(255, 0, 0);
constexpr Colour kBlue = Rgb(0, 0, 255);

Pen ThinPen(Colour c) {
  return Pen{c, 0, PenStyle::Solid, PenMode::Copy};
}

// Every case runs twice: drawing straight into the image where possible,
// and everything through QPainter.
class QtCanvasTest : public ::testing::TestWithParam<QtCanvas::Backend> {
 protected:
  void SetUp() override { Fill(kBlack); }

  void Fill(Colour c) { image.fill(qRgb(Red(c), Green(c), Blue(c))); }

  // Paints with a fresh painter and canvas and ends painting before the
  // pixels are read.
  void Draw(const std::function<void(QtCanvas&)>& draw, const CanvasMapping& mapping = kBoard,
            const QTransform& transform = {}) {
    QPainter painter(&image);
    painter.setWorldTransform(transform);
    QtCanvas canvas(painter, GetParam());
    canvas.SetMapping(mapping);
    draw(canvas);
  }

  Colour At(int x, int y) const {
    const QRgb p = image.pixel(x, y);
    return Rgb(static_cast<std::uint8_t>(qRed(p)), static_cast<std::uint8_t>(qGreen(p)),
               static_cast<std::uint8_t>(qBlue(p)));
  }
  bool Set(int x, int y) const { return At(x, y) != background; }

  // Pixels differing from the background within [x0, x1) x [y0, y1).
  int CountSet(int x0, int y0, int x1, int y1) const {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) n += Set(x, y) ? 1 : 0;
    }
    return n;
  }

  QImage image{100, 100, QImage::Format_RGB32};
  Colour background = kBlack;
};

struct MappingCase {
  const char* name;
  CanvasMapping mapping;
  CanvasPoint from, to;  // world
  int deviceFromX, deviceToX, deviceY;
};

TEST_P(QtCanvasTest, MapsWorldPointsToDevicePixels) {
  const MappingCase cases[] = {
      {"y up", kBoard, {10, -20}, {30, -20}, 10, 30, 20},
      {"scaled and moved", {2, -2, 5, 90}, {10, 20}, {20, 20}, 25, 45, 50},
      // A mirrored x scale: world x grows to the left on the device.
      {"mirrored x", {-2, -2, 100, 0}, {10, -10}, {20, -10}, 80, 60, 20},
      {"rounded to whole pixels", {1, -1, 0.4, 0.6}, {9.7, -20.2}, {29.7, -20.2}, 10, 30, 21},
  };
  for (const MappingCase& c : cases) {
    SCOPED_TRACE(c.name);
    Fill(kBlack);
    Draw(
        [&](QtCanvas& canvas) {
          canvas.SetPen(ThinPen(kWhite));
          canvas.MoveTo(c.from);
          canvas.LineTo(c.to);
        },
        c.mapping);
    const int left = std::min(c.deviceFromX, c.deviceToX);
    const int right = std::max(c.deviceFromX, c.deviceToX);
    EXPECT_TRUE(Set(left, c.deviceY));
    EXPECT_TRUE(Set(right, c.deviceY));
    EXPECT_TRUE(Set((left + right) / 2, c.deviceY));
    EXPECT_FALSE(Set(left - 1, c.deviceY));
    EXPECT_FALSE(Set(right + 1, c.deviceY));
    EXPECT_EQ(CountSet(0, c.deviceY - 1, 100, c.deviceY), 0);
    EXPECT_EQ(CountSet(0, c.deviceY + 1, 100, c.deviceY + 2), 0);
  }
}

struct ModeCase {
  const char* name;
  PenMode mode;
  Colour screen, pen, expected;
};

TEST_P(QtCanvasTest, PenModesCombinePenAndScreenBitwisePerChannel) {
  // Different values in every channel, so a swapped red and blue shows too.
  constexpr Colour screen = Rgb(0x0F, 0xF0, 0x55);
  constexpr Colour pen = Rgb(0x33, 0x3C, 0xFF);
  const ModeCase cases[] = {
      {"copy", PenMode::Copy, screen, pen, pen},
      {"not-xor", PenMode::NotXor, screen, pen, Rgb(0xC3, 0x33, 0x55)},
      {"not-xor white on black", PenMode::NotXor, kBlack, kWhite, kBlack},
      {"not-xor black on black", PenMode::NotXor, kBlack, kBlack, kWhite},
      {"merge", PenMode::Merge, screen, pen, Rgb(0x3F, 0xFC, 0xFF)},
      {"mask-not-pen", PenMode::MaskNotPen, screen, pen, Rgb(0x0C, 0xC0, 0x00)},
      {"mask-not-pen white pen", PenMode::MaskNotPen, screen, kWhite, kBlack},
  };
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(c.name);
    Fill(c.screen);
    Draw([&](QtCanvas& canvas) {
      // A wide line, and a filled polygon whose fill takes the mode as well.
      canvas.SetPen(Pen{c.pen, 9, PenStyle::Solid, c.mode});
      canvas.MoveTo({10, -20});
      canvas.LineTo({90, -20});
      canvas.SetPen(Pen{c.pen, 0, PenStyle::None, c.mode});
      canvas.SetBrush(Brush{c.pen, BrushStyle::Solid});
      const std::array square{CanvasPoint{40, -50}, CanvasPoint{60, -50}, CanvasPoint{60, -70},
                              CanvasPoint{40, -70}};
      canvas.Polygon(square);
    });
    EXPECT_EQ(At(50, 20), c.expected);
    EXPECT_EQ(At(50, 60), c.expected);
    EXPECT_EQ(At(50, 90), c.screen);
  }
}

TEST_P(QtCanvasTest, NotXorDrawnTwiceLeavesThePictureAsItWas) {
  // Tools draw and erase their ghost this way.
  Draw([](QtCanvas& canvas) {
    canvas.SetBrush(Brush{Rgb(30, 30, 255), BrushStyle::Solid});
    canvas.FillRect({0, 0}, {50, -100});
  });
  const QImage before = image.copy();
  Draw([](QtCanvas& canvas) {
    canvas.SetPen(Pen{Rgb(0, 255, 0), 7, PenStyle::Solid, PenMode::NotXor});
    canvas.SetBrush(Brush{Rgb(200, 100, 50), BrushStyle::Solid});
    const std::array zone{CanvasPoint{10, -10}, CanvasPoint{90, -30}, CanvasPoint{30, -90}};
    for (int i = 0; i < 2; ++i) {
      canvas.Polygon(zone);
      canvas.Ellipse({20, -20}, {70, -60});
      canvas.Polyline(zone);
    }
  });
  EXPECT_EQ(image, before);
}

TEST_P(QtCanvasTest, FillRectTextAndImagesCopyWhateverThePenMode) {
  // On grey, not-xor would turn blue into (127, 127, 128) and red into
  // (128, 127, 127).
  constexpr Colour grey = Rgb(128, 128, 128);
  Fill(grey);
  background = grey;
  Draw([](QtCanvas& canvas) {
    canvas.SetPen(Pen{kRed, 0, PenStyle::Solid, PenMode::NotXor});
    canvas.SetBrush(Brush{kBlue, BrushStyle::Solid});
    canvas.FillRect({10, -10}, {30, -30});
    canvas.Text({40, -10}, "HH", CanvasFont{"Arial", 30, 700, 0});
    canvas.StretchMonoImage({10, -60}, {20, -70}, MonoImage{1, 1, {1}}, kWhite, kBlack);
  });
  EXPECT_EQ(At(20, 20), kBlue);
  int red = 0;
  for (int y = 10; y < 40; ++y) {
    for (int x = 40; x < 100; ++x) red += At(x, y) == kRed ? 1 : 0;
  }
  EXPECT_GT(red, 0);
  EXPECT_EQ(At(15, 65), kWhite);
}

TEST_P(QtCanvasTest, PolygonFillsByTheEvenOddRuleAndOutlinesWithThePen) {
  // A five-pointed star drawn in one stroke overlaps itself around the
  // centre, which the even-odd rule leaves empty.
  std::vector<CanvasPoint> star;
  for (int i = 0; i < 5; ++i) {
    const double angle = std::numbers::pi / 2 + i * 4 * std::numbers::pi / 5;
    star.push_back({50 + 45 * std::cos(angle), -50 + 45 * std::sin(angle)});
  }
  Draw([&](QtCanvas& canvas) {
    canvas.SetPen(ThinPen(kRed));
    canvas.SetBrush(Brush{kBlue, BrushStyle::Solid});
    canvas.Polygon(star);
  });
  EXPECT_EQ(At(50, 50), kBlack);  // the centre
  EXPECT_EQ(At(50, 15), kBlue);   // inside the upper point
  EXPECT_EQ(At(50, 5), kRed);     // its tip, on the outline
  // The closing edge, from the last corner back to the first.
  EXPECT_TRUE(At(62, 46) == kRed || At(63, 46) == kRed || At(64, 46) == kRed);
  EXPECT_EQ(CountSet(42, 42, 58, 58), 0);  // all of the inner pentagon
}

struct ArcCase {
  const char* name;
  CanvasMapping mapping;
  double startDegrees, endDegrees;
  // Expected pixels in the device quadrants around the centre:
  // upper right, upper left, lower left, lower right.
  std::array<bool, 4> quadrants;
};

TEST_P(QtCanvasTest, ArcsRunCounterClockwiseInTheWorld) {
  // Centre at world (50, -50) on every mapping below, radius 30.
  const CanvasMapping mirrored{-1, -1, 100, 0};
  const CanvasMapping yDown{1, 1, 0, 100};  // y flipped back: the world is mirrored in y
  const ArcCase cases[] = {
      {"quarter", kBoard, 0, 90, {true, false, false, false}},
      {"second quarter", kBoard, 90, 180, {false, true, false, false}},
      {"three quarters, through 180", kBoard, 90, 0, {false, true, true, true}},
      {"across 0 degrees", kBoard, 315, 45, {true, false, false, true}},
      {"full circle when the ends coincide", kBoard, 30, 30, {true, true, true, true}},
      {"mirrored x", mirrored, 0, 90, {false, true, false, false}},
      {"mirrored x, three quarters", mirrored, 90, 0, {true, false, true, true}},
      {"y not flipped", yDown, 0, 90, {false, false, false, true}},
  };
  for (const bool pie : {false, true}) {
    for (const ArcCase& c : cases) {
      SCOPED_TRACE(std::string(pie ? "pie, " : "arc, ") + c.name);
      Fill(kBlack);
      const auto direction = [](double degrees) {
        const double r = degrees * std::numbers::pi / 180;
        // Far outside the circle: only the direction counts.
        return CanvasPoint{50 + 70 * std::cos(r), -50 + 70 * std::sin(r)};
      };
      Draw(
          [&](QtCanvas& canvas) {
            canvas.SetPen(ThinPen(kWhite));
            canvas.SetBrush(Brush{kWhite, BrushStyle::Solid});
            const CanvasPoint a{20, -20};
            const CanvasPoint b{80, -80};
            if (pie) {
              canvas.Pie(a, b, direction(c.startDegrees), direction(c.endDegrees));
            } else {
              canvas.Arc(a, b, direction(c.startDegrees), direction(c.endDegrees));
            }
          },
          c.mapping);
      // Quadrants without the axes, where both neighbours' ends may touch.
      const std::array counts{CountSet(52, 0, 100, 48), CountSet(0, 0, 48, 48),
                              CountSet(0, 52, 48, 100), CountSet(52, 52, 100, 100)};
      for (std::size_t q = 0; q < 4; ++q) {
        EXPECT_EQ(counts[q] > 0, c.quadrants[q]) << "quadrant " << q;
      }
      // A pie is filled: the middle of every covered quadrant is set.
      if (pie) {
        EXPECT_EQ(Set(62, 38), c.quadrants[0]);
        EXPECT_EQ(Set(38, 38), c.quadrants[1]);
      }
    }
  }
}

TEST_P(QtCanvasTest, ArcOfAnEllipseStartsWhereTheRayMeetsIt) {
  // An ellipse 80 wide and 20 high; the ray at 45 degrees meets it at
  // x = y = 40 * 10 / sqrt(40^2 + 10^2), about 9.7 from the centre.
  Draw([](QtCanvas& canvas) {
    canvas.SetPen(ThinPen(kWhite));
    canvas.Arc({10, -40}, {90, -60}, {60, -40}, {50, -30});
  });
  EXPECT_GT(CountSet(57, 38, 62, 43), 0);  // the start, where the ray meets the ellipse
  EXPECT_GT(CountSet(48, 38, 53, 42), 0);  // the end, at the top
  EXPECT_EQ(CountSet(62, 0, 100, 100), 0);
  EXPECT_EQ(CountSet(0, 0, 48, 100), 0);
}

TEST_P(QtCanvasTest, FillRectExcludesTheRightAndLowerEdges) {
  for (const bool swapped : {false, true}) {
    SCOPED_TRACE(swapped ? "corners swapped" : "top-left first");
    Fill(kBlack);
    Draw([&](QtCanvas& canvas) {
      canvas.SetPen(ThinPen(kRed));  // the pen plays no part
      canvas.SetBrush(Brush{kWhite, BrushStyle::Solid});
      const CanvasPoint a{10, -10};
      const CanvasPoint b{20, -30};
      if (swapped) {
        canvas.FillRect(b, a);
      } else {
        canvas.FillRect(a, b);
      }
    });
    EXPECT_EQ(CountSet(0, 0, 100, 100), 10 * 20);
    EXPECT_EQ(CountSet(10, 10, 20, 30), 10 * 20);
    EXPECT_EQ(At(10, 10), kWhite);
    EXPECT_EQ(At(19, 29), kWhite);
  }
  // A hollow brush fills nothing.
  Fill(kBlack);
  Draw([](QtCanvas& canvas) {
    canvas.SetBrush(Brush{kWhite, BrushStyle::None});
    canvas.FillRect({0, 0}, {100, -100});
  });
  EXPECT_EQ(CountSet(0, 0, 100, 100), 0);
}

TEST_P(QtCanvasTest, WidePensHaveRoundEndsAndScaleWithTheMapping) {
  Draw([](QtCanvas& canvas) {
    canvas.SetPen(Pen{kWhite, 10, PenStyle::Solid, PenMode::Copy});
    canvas.MoveTo({30, -30});
    canvas.LineTo({70, -30});
  });
  EXPECT_TRUE(Set(50, 26));   // within half the width
  EXPECT_FALSE(Set(50, 37));  // beyond it
  EXPECT_TRUE(Set(74, 30));   // the round end reaches past the end point
  EXPECT_FALSE(Set(77, 30));
  EXPECT_FALSE(Set(74, 26));  // but is not square
  EXPECT_TRUE(Set(26, 30));

  // The width is in world units: the same pen on a mirrored mapping of scale
  // 3 is 30 pixels wide, also after drawing with it at scale 1.
  Fill(kBlack);
  Draw([](QtCanvas& canvas) {
    canvas.SetPen(Pen{kWhite, 10, PenStyle::Solid, PenMode::Copy});
    canvas.MoveTo({10, -90});
    canvas.LineTo({11, -90});
    canvas.SetMapping({-3, -3, 100, 0});
    canvas.MoveTo({10, -10});
    canvas.LineTo({20, -10});
  });
  EXPECT_TRUE(Set(55, 17));
  EXPECT_TRUE(Set(55, 43));
  EXPECT_FALSE(Set(55, 47));
  EXPECT_FALSE(Set(55, 13));
}

TEST_P(QtCanvasTest, TrackIsCentredOnThePadItEndsIn) {
  Draw([](QtCanvas& canvas) {
    canvas.SetPen(Pen{kWhite, 10, PenStyle::Solid, PenMode::Copy});
    canvas.SetBrush(Brush{kWhite, BrushStyle::Solid});
    canvas.MoveTo({50, -50});
    canvas.LineTo({90, -50});
    canvas.SetPen(Pen{kWhite, 0, PenStyle::None, PenMode::Copy});
    canvas.Ellipse({40, -40}, {60, -60});
  });
  const auto rows = [&](int x) {
    int first = -1;
    int last = -1;
    for (int y = 0; y < 100; ++y) {
      if (!Set(x, y)) continue;
      if (first < 0) first = y;
      last = y;
    }
    return std::array{first, last};
  };
  const auto pad = rows(50);
  const auto track = rows(80);
  EXPECT_EQ(pad[1] - pad[0] + 1, 20);
  EXPECT_EQ(track[1] - track[0] + 1, 10);
  EXPECT_EQ(pad[0] + pad[1], track[0] + track[1]);
}

TEST_P(QtCanvasTest, ZeroLengthWideLineIsADot) {
  Draw([](QtCanvas& canvas) {
    canvas.SetPen(Pen{kWhite, 8, PenStyle::Solid, PenMode::Copy});
    canvas.MoveTo({50, -50});
    canvas.LineTo({50, -50});
    const std::array same{CanvasPoint{20, -20}, CanvasPoint{20, -20}};
    canvas.Polyline(same);
  });
  EXPECT_TRUE(Set(50, 50));
  EXPECT_TRUE(Set(20, 20));
  EXPECT_FALSE(Set(50, 56));
}

TEST_P(QtCanvasTest, CosmeticPenIsOnePixelAtAnyScale) {
  for (const double scale : {1.0, 4.0}) {
    for (const double width : {0.0, 0.1}) {
      SCOPED_TRACE("scale " + std::to_string(scale) + ", width " + std::to_string(width));
      Fill(kBlack);
      Draw(
          [&](QtCanvas& canvas) {
            canvas.SetPen(Pen{kWhite, width, PenStyle::Solid, PenMode::Copy});
            const std::array line{CanvasPoint{10 / scale, -50 / scale},
                                  CanvasPoint{90 / scale, -50 / scale}};
            canvas.Polyline(line);
          },
          {scale, -scale, 0, 0});
      EXPECT_EQ(CountSet(0, 50, 100, 51), 81);
      EXPECT_EQ(CountSet(0, 0, 100, 50), 0);
      EXPECT_EQ(CountSet(0, 51, 100, 100), 0);
    }
  }
}

struct EllipseCase {
  const char* name;
  PenStyle style;
  Brush brush;
  // Expected at the left end of the middle row: 3 px outside the edge,
  // 2 px inside it, 8 px inside it, and at the centre.
  Colour outside, edge, within, centre;
};

TEST_P(QtCanvasTest, EllipsePenRingAndBrushFill) {
  // A pen 10 wide on a circle from x = 20 to 80: centred on the edge it
  // reaches from 15 to 25, inside the frame from 20 to 30; the brush fills
  // the rest, the pen keeps its ring.
  const EllipseCase cases[] = {
      {"solid, hollow", PenStyle::Solid, {kBlue, BrushStyle::None}, kWhite, kWhite, kBlack, kBlack},
      {"inside frame, hollow",
       PenStyle::InsideFrame,
       {kBlue, BrushStyle::None},
       kBlack,
       kWhite,
       kWhite,
       kBlack},
      {"solid, filled", PenStyle::Solid, {kBlue, BrushStyle::Solid}, kWhite, kWhite, kBlue, kBlue},
      {"inside frame, filled",
       PenStyle::InsideFrame,
       {kBlue, BrushStyle::Solid},
       kBlack,
       kWhite,
       kWhite,
       kBlue},
      {"solid, filled alike",
       PenStyle::Solid,
       {kWhite, BrushStyle::Solid},
       kWhite,
       kWhite,
       kWhite,
       kWhite},
      {"inside frame, filled alike",
       PenStyle::InsideFrame,
       {kWhite, BrushStyle::Solid},
       kBlack,
       kWhite,
       kWhite,
       kWhite},
  };
  for (const EllipseCase& c : cases) {
    SCOPED_TRACE(c.name);
    Fill(kBlack);
    Draw([&](QtCanvas& canvas) {
      canvas.SetPen(Pen{kWhite, 10, c.style, PenMode::Copy});
      canvas.SetBrush(c.brush);
      canvas.Ellipse({20, -20}, {80, -80});
    });
    EXPECT_EQ(At(17, 50), c.outside);
    EXPECT_EQ(At(50, 83), c.outside);
    EXPECT_EQ(At(22, 50), c.edge);
    EXPECT_EQ(At(28, 50), c.within);
    EXPECT_EQ(At(50, 50), c.centre);
  }
}

TEST_P(QtCanvasTest, TextHangsFromItsTopLeftCornerOnATransparentBackground) {
  Fill(kBlue);
  background = kBlue;
  const CanvasFont font{"Arial", 30, 700, 0};
  Draw([&](QtCanvas& canvas) {
    canvas.SetPen(Pen{kWhite, 0, PenStyle::None, PenMode::Copy});  // colour only
    canvas.Text({20, -30}, "HH", font);
  });
  EXPECT_GT(CountSet(20, 30, 100, 60), 50);
  EXPECT_EQ(CountSet(0, 0, 100, 30), 0);
  EXPECT_EQ(CountSet(0, 0, 19, 100), 0);
  int exact = 0;
  for (int y = 30; y < 60; ++y) {
    for (int x = 20; x < 100; ++x) exact += At(x, y) == kWhite ? 1 : 0;
  }
  EXPECT_GT(exact, 0);  // in the pen's colour
  // The text's cell above the letters keeps the picture under it.
  EXPECT_EQ(At(21, 31), kBlue);
}

TEST_P(QtCanvasTest, RotatedTextTurnsCounterClockwiseAboutItsAnchor) {
  // At 90 degrees the text runs upward from the anchor, its letters hanging
  // to the right of it.
  Draw([](QtCanvas& canvas) {
    canvas.SetPen(ThinPen(kWhite));
    canvas.Text({30, -90}, "HHH", CanvasFont{"Arial", 20, 400, 900});
  });
  EXPECT_GT(CountSet(30, 0, 55, 90), 50);
  EXPECT_EQ(CountSet(0, 0, 29, 100), 0);
  EXPECT_EQ(CountSet(0, 91, 100, 100), 0);
}

struct MonoCase {
  const char* name;
  CanvasMapping mapping;
  QTransform transform;
  // Device pixel of the image's first pixel (foreground) and of its second
  // one in the first row (background).
  int firstX, firstY, secondX, secondY;
};

TEST_P(QtCanvasTest, MonoImageIsStretchedInTwoColours) {
  // 2 x 2: foreground on the diagonal; any non-zero byte is foreground.
  const MonoImage picture{2, 2, {1, 0, 0, 255}};
  const MonoCase cases[] = {
      {"y up", kBoard, {}, 15, 15, 25, 15},
      // The first column stays at corner a, so the picture mirrors too.
      {"mirrored x", {-1, -1, 100, 0}, {}, 85, 15, 75, 15},
      // A painter transform takes Qt's own scaling.
      {"painter transform", kBoard, QTransform::fromTranslate(40, 0), 55, 15, 65, 15},
      {"mirrored, painter transform",
       {-1, -1, 100, 0},
       QTransform::fromTranslate(-40, 0),
       45,
       15,
       35,
       15},
  };
  constexpr Colour fg = Rgb(255, 200, 0);
  constexpr Colour bg = Rgb(0, 100, 200);
  for (const MonoCase& c : cases) {
    SCOPED_TRACE(c.name);
    Fill(kBlack);
    Draw(
        [&](QtCanvas& canvas) {
          canvas.SetPen(Pen{kRed, 3, PenStyle::Solid, PenMode::NotXor});  // no part here
          canvas.StretchMonoImage({10, -10}, {30, -30}, picture, fg, bg);
        },
        c.mapping, c.transform);
    EXPECT_EQ(At(c.firstX, c.firstY), fg);
    EXPECT_EQ(At(c.secondX, c.secondY), bg);
    EXPECT_EQ(At(c.firstX, c.firstY + 10), bg);
    EXPECT_EQ(At(c.secondX, c.secondY + 10), fg);
    EXPECT_EQ(CountSet(0, 0, 100, 100), 20 * 20);
  }
}

TEST_P(QtCanvasTest, ClipLimitsDrawingUntilCleared) {
  Draw([](QtCanvas& canvas) {
    canvas.SetClip(20, 30, 40, 60);
    canvas.SetPen(ThinPen(kWhite));
    canvas.SetBrush(Brush{kWhite, BrushStyle::Solid});
    canvas.FillRect({0, 0}, {100, -100});
    canvas.Ellipse({0, 0}, {100, -100});
  });
  EXPECT_EQ(CountSet(0, 0, 100, 100), 20 * 30);
  EXPECT_EQ(CountSet(20, 30, 40, 60), 20 * 30);

  Draw([](QtCanvas& canvas) {
    canvas.SetClip(0, 0, 10, 10);
    canvas.ClearClip();
    canvas.SetBrush(Brush{kRed, BrushStyle::Solid});
    canvas.FillRect({50, -50}, {60, -60});
  });
  EXPECT_EQ(At(55, 55), kRed);
}

TEST_P(QtCanvasTest, RestoresItsPenAfterOthersDrewOnThePainter) {
  QPainter painter(&image);
  QtCanvas canvas(painter, GetParam());
  canvas.SetMapping(kBoard);
  canvas.SetPen(ThinPen(kRed));
  canvas.MoveTo({10, -10});
  canvas.LineTo({90, -10});
  painter.setPen(QColor(0, 255, 0));
  painter.drawLine(0, 50, 99, 50);
  canvas.ForgetPainterState();
  canvas.MoveTo({10, -20});
  canvas.LineTo({90, -20});
  painter.end();
  EXPECT_EQ(At(50, 10), kRed);
  EXPECT_EQ(At(50, 20), kRed);
}

TEST_P(QtCanvasTest, DrawsDirectlyOnlyOnAPlainBackBuffer) {
  const bool wanted = GetParam() == QtCanvas::Backend::Auto;
  {
    QPainter painter(&image);
    EXPECT_EQ(QtCanvas(painter, GetParam()).DrawsDirectly(), wanted);
  }
  {
    QImage argb(10, 10, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&argb);
    EXPECT_FALSE(QtCanvas(painter, GetParam()).DrawsDirectly());
  }
  {
    QPainter painter(&image);
    painter.translate(3, 0);
    EXPECT_FALSE(QtCanvas(painter, GetParam()).DrawsDirectly());
  }
  {
    QPainter painter(&image);
    painter.setClipRect(0, 0, 5, 5);
    EXPECT_FALSE(QtCanvas(painter, GetParam()).DrawsDirectly());
  }
}

INSTANTIATE_TEST_SUITE_P(Backends, QtCanvasTest,
                         ::testing::Values(QtCanvas::Backend::Auto, QtCanvas::Backend::Painter),
                         [](const ::testing::TestParamInfo<QtCanvas::Backend>& info) {
                           return info.param == QtCanvas::Backend::Auto ? "Direct" : "Painter";
                         });

}  // namespace
}  // namespace veltrica
