// Grey pictures made monochrome: the threshold, row padding, and rows that
// the bytes do not hold.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/mono_image_loader.h"

namespace veltrica {
namespace {

TEST(MonoImageTest, DarkerThanMiddleGreyIsForegroundAndPaddingIsSkipped) {
  // Two rows of three pixels, two padding bytes each (full white / black).
  const std::vector<std::uint8_t> grey = {0, 127, 128, 0, 0, 255, 1, 200, 255, 255};
  const MonoImage m = MonoFromGrey(3, 2, grey, 5);
  ASSERT_EQ(m.width, 3);
  ASSERT_EQ(m.height, 2);
  EXPECT_EQ(m.pixels, (std::vector<std::uint8_t>{1, 1, 0, 0, 1, 0}));
}

TEST(MonoImageTest, SizesTheBytesDoNotHoldGiveNoImage) {
  const std::vector<std::uint8_t> grey(10, 0);
  const struct {
    const char* name;
    int width;
    int height;
    std::size_t stride;
    bool image;
  } kCases[] = {
      {"last row without its padding", 3, 2, 7, true},  // 7 + 3 = 10 bytes
      {"last row one pixel short", 4, 2, 7, false},
      {"stride shorter than a row", 4, 2, 3, false},
      {"no width", 0, 2, 4, false},
      {"negative height", 3, -1, 3, false},
      {"more rows than bytes", 1, 11, 1, false},
      {"huge height", 1, 1 << 30, 1 << 20, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const MonoImage m = MonoFromGrey(c.width, c.height, grey, c.stride);
    EXPECT_EQ(m.width > 0 && m.height > 0, c.image);
    EXPECT_EQ(m.pixels.size(), static_cast<std::size_t>(m.width) * m.height);
  }
}

}  // namespace
}  // namespace veltrica
