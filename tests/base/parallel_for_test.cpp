#include "base/parallel_for.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

namespace veltrica {
namespace {

TEST(ParallelForTest, EveryIndexRunsOnceWhateverTheSize) {
  // Below, at and well past the size that brings in helper threads, with a
  // last block that is not full.
  for (const std::size_t count : {0u, 1u, 1023u, 1024u, 100'003u}) {
    std::vector<std::atomic<int>> runs(count);
    ParallelFor(count, [&](std::size_t i) { runs[i].fetch_add(1); });
    for (std::size_t i = 0; i < count; ++i) ASSERT_EQ(runs[i].load(), 1) << count << " at " << i;
  }
}

TEST(ParallelForTest, AnExceptionOnAHelperThreadReachesTheCaller) {
  EXPECT_THROW(ParallelFor(50'000,
                           [](std::size_t i) {
                             if (i == 40'000) throw std::length_error("too much work");
                           }),
               std::length_error);
}

}  // namespace
}  // namespace veltrica
