#include "platform/span_raster.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

namespace veltrica {
namespace {

constexpr std::uint32_t kBlack = 0xFF000000u;
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;

// A 40 x 30 picture with a stride wider than its rows, so row arithmetic
// that ignores the stride shows.
class SpanRasterTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 40;
  static constexpr int kHeight = 30;
  static constexpr int kStride = 48;

  void SetUp() override {
    pixels.assign(kStride * kHeight, kBlack);
    raster.SetTarget({pixels.data(), kWidth, kHeight, kStride});
  }

  std::uint32_t At(int x, int y) const { return pixels[y * kStride + x]; }
  int Count(std::uint32_t value) const {
    int n = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) n += At(x, y) == value ? 1 : 0;
    }
    return n;
  }
  // The picture that `draw` makes in copy mode on black, as a mask.
  std::vector<bool> CopyMask(const std::function<void()>& draw) {
    pixels.assign(kStride * kHeight, kBlack);
    raster.SetPaint(kWhite, PenMode::Copy);
    draw();
    std::vector<bool> mask;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) mask.push_back(At(x, y) == kWhite);
    }
    return mask;
  }
  // Draws in not-xor on a grey picture and checks that exactly the pixels
  // of the copy mask changed, each once (twice would restore the grey).
  void ExpectEachPixelOnce(const std::function<void()>& draw) {
    const std::vector<bool> mask = CopyMask(draw);
    constexpr std::uint32_t grey = 0xFF808080u;
    constexpr std::uint32_t pen = 0xFF0000FFu;
    pixels.assign(kStride * kHeight, grey);
    raster.SetPaint(pen, PenMode::NotXor);
    draw();
    const std::uint32_t once = ~(grey ^ pen) | 0xFF000000u;
    int covered = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const bool inside = mask[static_cast<std::size_t>(y * kWidth + x)];
        covered += inside ? 1 : 0;
        ASSERT_EQ(At(x, y), inside ? once : grey) << "pixel " << x << ", " << y;
      }
    }
    EXPECT_GT(covered, 0);
  }

  std::vector<std::uint32_t> pixels;
  SpanRaster raster;
};

TEST_F(SpanRasterTest, FillRectCoversWholePixelsUpToTheRightAndLowerEdge) {
  raster.SetPaint(kWhite, PenMode::Copy);
  raster.FillRect(2, 3, 12, 8);
  EXPECT_EQ(Count(kWhite), 10 * 5);
  EXPECT_EQ(At(2, 3), kWhite);
  EXPECT_EQ(At(11, 7), kWhite);
  EXPECT_EQ(At(12, 7), kBlack);
  EXPECT_EQ(At(11, 8), kBlack);
  // Edges through pixel centres: the left and upper pixels are inside, the
  // right and lower ones outside.
  raster.FillRect(20.5, 20.5, 22.5, 22.5);
  EXPECT_EQ(Count(kWhite), 10 * 5 + 2 * 2);
  EXPECT_EQ(At(20, 20), kWhite);
  EXPECT_EQ(At(21, 21), kWhite);
  EXPECT_EQ(At(22, 21), kBlack);
  EXPECT_EQ(At(21, 22), kBlack);
  // Nothing beyond the row's end, in the stride's padding.
  EXPECT_EQ(pixels[3 * kStride + kWidth], kBlack);
}

TEST_F(SpanRasterTest, ClipHoldsForShapesFarBeyondThePicture) {
  raster.SetClip(5, 5, 15, 10);
  raster.SetPaint(kWhite, PenMode::Copy);
  raster.FillRect(-1e12, -1e12, 1e12, 1e12);
  EXPECT_EQ(Count(kWhite), 10 * 5);
  raster.ClearClip();
  const std::array line{CanvasPoint{-1e9, 20}, CanvasPoint{1e9, 20}};
  raster.ThinPolyline(line, false);
  const std::array steep{CanvasPoint{-3e9, -1e9}, CanvasPoint{3e9, 1e9}};
  raster.StrokePolyline(steep, 3, false);
  for (int x = 0; x < kWidth; ++x) EXPECT_EQ(At(x, 20), kWhite) << x;
  // A clip is limited to the picture.
  raster.SetClip(-10, -10, 100, 100);
  raster.FillRect(0, 0, 1000, 1000);
  EXPECT_EQ(Count(kWhite), kWidth * kHeight);
}

struct ModeCase {
  const char* name;
  PenMode mode;
  std::uint32_t expected;
};

TEST_F(SpanRasterTest, ModesWorkOnWholeWordsAndKeepThePixelsOpaque) {
  constexpr std::uint32_t screen = 0xFF0FF055u;
  constexpr std::uint32_t pen = 0xFF333CFFu;
  const ModeCase cases[] = {
      {"copy", PenMode::Copy, pen},
      {"not-xor", PenMode::NotXor, 0xFFC33355u},
      {"merge", PenMode::Merge, 0xFF3FFCFFu},
      {"mask-not-pen", PenMode::MaskNotPen, 0xFF0CC000u},
  };
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(c.name);
    pixels.assign(pixels.size(), screen);
    raster.SetPaint(pen, c.mode);
    raster.FillRect(0, 0, 1, 1);
    EXPECT_EQ(At(0, 0), c.expected);
    EXPECT_EQ(At(1, 0), screen);
  }
}

TEST_F(SpanRasterTest, EvenOddPolygonLeavesItsInnerLoopEmpty) {
  // A square with a square hole, as one outline: outer, bridge, inner, back.
  const std::array ring{CanvasPoint{0, 0},  CanvasPoint{20, 0},  CanvasPoint{20, 20},
                        CanvasPoint{0, 20}, CanvasPoint{0, 0},   CanvasPoint{5, 5},
                        CanvasPoint{15, 5}, CanvasPoint{15, 15}, CanvasPoint{5, 15},
                        CanvasPoint{5, 5}};
  raster.SetPaint(kWhite, PenMode::Copy);
  raster.FillPolygon(ring);
  EXPECT_EQ(Count(kWhite), 20 * 20 - 10 * 10);
  EXPECT_EQ(At(10, 10), kBlack);
  EXPECT_EQ(At(2, 10), kWhite);
}

TEST_F(SpanRasterTest, ShapesSharingAnEdgeShareNoPixel) {
  // Two triangles that split a slanted quadrilateral: not-xor over both
  // must equal one coat, with no seam left or painted twice.
  const std::array left{CanvasPoint{1, 1}, CanvasPoint{30.3, 2.7}, CanvasPoint{3.2, 27.9}};
  const std::array right{CanvasPoint{30.3, 2.7}, CanvasPoint{38.6, 28.4}, CanvasPoint{3.2, 27.9}};
  ExpectEachPixelOnce([&] {
    raster.FillPolygon(left);
    raster.FillPolygon(right);
  });
}

TEST_F(SpanRasterTest, WideStrokesArePaintedOncePerPixel) {
  // Sharp turns and a segment running back over itself: the joins and the
  // overlap are painted once, as the union of the segments.
  const std::array zigzag{CanvasPoint{3.5, 3.5}, CanvasPoint{35.5, 8.5}, CanvasPoint{4.5, 14.5},
                          CanvasPoint{30.5, 25.5}, CanvasPoint{10.5, 20.5}};
  ExpectEachPixelOnce([&] { raster.StrokePolyline(zigzag, 5, false); });
  ExpectEachPixelOnce([&] { raster.StrokePolyline(zigzag, 3, true); });
  const std::array dot{CanvasPoint{20.5, 15.5}, CanvasPoint{20.5, 15.5}};
  ExpectEachPixelOnce([&] { raster.StrokePolyline(dot, 7, false); });
}

TEST_F(SpanRasterTest, StrokeOnPixelCentresIsSymmetric) {
  // Width 5 about the centre of row 10: rows 8 to 12; round ends reach two
  // pixels past the end points on the axis and are cut at the corners.
  raster.SetPaint(kWhite, PenMode::Copy);
  const std::array line{CanvasPoint{10.5, 10.5}, CanvasPoint{25.5, 10.5}};
  raster.StrokePolyline(line, 5, false);
  for (int y = 0; y < kHeight; ++y) EXPECT_EQ(At(17, y) == kWhite, y >= 8 && y <= 12) << y;
  EXPECT_EQ(At(8, 10), kWhite);
  EXPECT_EQ(At(7, 10), kBlack);
  EXPECT_EQ(At(27, 10), kWhite);
  EXPECT_EQ(At(28, 10), kBlack);
  EXPECT_EQ(At(8, 8), kBlack);
  EXPECT_EQ(At(27, 12), kBlack);

  // Slanted: the pixels within 2 of the axis, all along it.
  pixels.assign(pixels.size(), kBlack);
  const std::array slant{CanvasPoint{5.5, 5.5}, CanvasPoint{25.5, 25.5}};
  raster.StrokePolyline(slant, 4, false);
  for (int i = 5; i <= 25; ++i) EXPECT_EQ(At(i, i), kWhite) << i;
  EXPECT_EQ(At(16, 14), kWhite);  // 1.4 from the axis
  EXPECT_EQ(At(17, 14), kBlack);  // 2.1 from it
  EXPECT_EQ(At(18, 12), kBlack);
}

TEST_F(SpanRasterTest, RingAndFillPartitionTheEllipse) {
  const std::vector<bool> whole = CopyMask([&] { raster.FillEllipse(4, 2, 36, 27, -1.5); });
  ExpectEachPixelOnce([&] {
    raster.EllipseRing(4, 2, 36, 27, -1.5, 2.5);
    raster.FillEllipse(4, 2, 36, 27, 2.5);
  });
  EXPECT_EQ(CopyMask([&] {
              raster.EllipseRing(4, 2, 36, 27, -1.5, 2.5);
              raster.FillEllipse(4, 2, 36, 27, 2.5);
            }),
            whole);
  // A one-pixel ring has no gaps: every row and column it spans has pixels.
  pixels.assign(pixels.size(), kBlack);
  raster.SetPaint(kWhite, PenMode::Copy);
  raster.EllipseRing(4, 2, 36, 27, 0, 1);
  EXPECT_EQ(At(20, 14), kBlack);
  for (int y = 2; y < 27; ++y) {
    int n = 0;
    for (int x = 0; x < kWidth; ++x) n += At(x, y) == kWhite ? 1 : 0;
    EXPECT_GE(n, 2) << "row " << y;
  }
}

TEST_F(SpanRasterTest, ThinLinesNameTheirPixelsAndPaintCornersOnce) {
  raster.SetPaint(kWhite, PenMode::Copy);
  const std::array diagonal{CanvasPoint{2, 3}, CanvasPoint{12, 8}};
  raster.ThinPolyline(diagonal, false);
  EXPECT_EQ(Count(kWhite), 11);  // one per column, both ends included
  EXPECT_EQ(At(2, 3), kWhite);
  EXPECT_EQ(At(12, 8), kWhite);
  // The nearest pixel of each column; halves go to the larger y.
  EXPECT_EQ(At(3, 4), kWhite);  // 3.5
  EXPECT_EQ(At(4, 4), kWhite);  // 4.0
  EXPECT_EQ(At(5, 5), kWhite);  // 4.5
  // The same pixels drawn the other way round.
  const std::vector<bool> forward = CopyMask([&] { raster.ThinPolyline(diagonal, false); });
  const std::array backward{diagonal[1], diagonal[0]};
  EXPECT_EQ(CopyMask([&] { raster.ThinPolyline(backward, false); }), forward);

  const std::array triangle{CanvasPoint{3, 3}, CanvasPoint{35, 10}, CanvasPoint{12, 27}};
  ExpectEachPixelOnce([&] { raster.ThinPolyline(triangle, true); });
  ExpectEachPixelOnce([&] { raster.ThinPolyline(triangle, false); });
}

// A vertex at no finite place (a damaged file) paints nothing of its
// segments and converts nothing undefined; the other segments still show.
TEST_F(SpanRasterTest, ThinLinesSkipSegmentsWithoutAFinitePlace) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const std::array shapes{
      std::array{CanvasPoint{2, 3}, CanvasPoint{nan, 8}, CanvasPoint{12, 8}},
      std::array{CanvasPoint{2, 3}, CanvasPoint{inf, -inf}, CanvasPoint{12, 8}},
      std::array{CanvasPoint{nan, nan}, CanvasPoint{nan, nan}, CanvasPoint{1e300, 5}},
  };
  for (const auto& points : shapes) {
    pixels.assign(kStride * kHeight, 0);
    raster.SetPaint(kWhite, PenMode::Copy);
    raster.ThinPolyline(points, false);
    EXPECT_EQ(Count(kWhite), 0);
  }
  pixels.assign(kStride * kHeight, 0);
  const std::array single{CanvasPoint{nan, 3}, CanvasPoint{nan, 3}};
  raster.ThinPolyline(single, false);
  EXPECT_EQ(Count(kWhite), 0);
}

}  // namespace
}  // namespace veltrica
