// The spatial index over bounding rectangles.
#include "geometry/rect_index.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace veltrica {
namespace {

// Builds an index over four rectangles and checks that Query returns list positions in ascending
// order, leaving out the empty rectangle and one that merely shares a corner with the query.
TEST(RectIndex, FindsOverlapsInListOrderAlsoAlongALine) {
  const std::vector<IntRect> rects{IntRect::Normalised(0, 0, 10, 10),
                                   IntRect::Normalised(2000000000, 0, 2000000010, 10),
                                   IntRect::Normalised(5, 5, 20, 20), IntRect::Empty()};
  RectIndex index(rects);
  EXPECT_THAT(index.Query(IntRect::Normalised(8, 8, 9, 9)), ::testing::ElementsAre(0, 2));
  // The query overlaps rectangle 1 only between x = 2000000000 and 2000000001.
  EXPECT_THAT(index.Query(IntRect::Normalised(1999999999, 1, 2000000001, 2)),
              ::testing::ElementsAre(1));
  // Rectangle 0 only touches this one.
  EXPECT_THAT(index.Query(IntRect::Normalised(10, 10, 11, 11)), ::testing::ElementsAre(2));
}

}  // namespace
}  // namespace veltrica
