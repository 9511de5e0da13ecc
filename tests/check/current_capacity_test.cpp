#include "check/current_capacity.h"

#include <gtest/gtest.h>

namespace veltrica {
namespace {

TEST(CurrentCapacityTest, FollowsTheEstimate) {
  // 0.80 mm track, 35 um copper, 20 degrees: 3.675 * sqrt(0.035 * 0.8 * 0.835 * 20).
  EXPECT_NEAR(TrackCurrentCapacity(80, 35, 20), 2.5130, 1e-4);
  // Four times the temperature rise doubles the current.
  EXPECT_NEAR(TrackCurrentCapacity(80, 35, 80), 2 * TrackCurrentCapacity(80, 35, 20), 1e-9);
  EXPECT_EQ(TrackCurrentCapacity(0, 35, 20), 0.0);
  EXPECT_EQ(TrackCurrentCapacity(80, 0, 20), 0.0);
  EXPECT_EQ(TrackCurrentCapacity(80, 35, -1), 0.0);
}

}  // namespace
}  // namespace veltrica
