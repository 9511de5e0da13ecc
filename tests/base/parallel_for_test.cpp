/*
 * Runs a callback over the indices 0 to count - 1 in three ways: plainly, with a scratch state for
 * each thread, and beside one extra task. The bodies record into variables outside them that are
 * read only after the call has returned, so the tests rely on the call blocking until all work is
 * done. An exception thrown in a body must leave the call with its type kept.
 */
#include "base/parallel_for.h"

#include <gtest/gtest.h>

#include <algorithm>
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
    // Atomic because bodies may run at the same time; a skipped index stays at 0 and a repeated
    // one reaches 2.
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

TEST(ParallelForTest, EachThreadWorksInAStateOfItsOwn) {
  // A state shared between threads would show another item's values.
  std::atomic<int> mixed{0};
  ParallelForWith(
      20'000, [] { return std::vector<std::size_t>(64); },
      [&](std::size_t i, std::vector<std::size_t>& scratch) {
        std::ranges::fill(scratch, i);
        // Adds 1 for each slot that no longer holds the value just filled in.
        for (const std::size_t v : scratch) mixed += v != i;
      },
      16);
  EXPECT_EQ(mixed.load(), 0);
}

TEST(ParallelForTest, WorkBesideTheCallersOwnRunsOnceAndFailuresComeBack) {
  std::vector<std::atomic<int>> runs(5'000);
  bool besideRan = false;
  ParallelForBeside(
      runs.size(), [&](std::size_t i) { runs[i].fetch_add(1); }, [&] { besideRan = true; });
  EXPECT_TRUE(besideRan);
  for (std::size_t i = 0; i < runs.size(); ++i) ASSERT_EQ(runs[i].load(), 1) << i;

  EXPECT_THROW(ParallelForBeside(
                   100, [](std::size_t) {}, [] { throw std::length_error("beside"); }),
               std::length_error);
  EXPECT_THROW(ParallelForBeside(
                   3'000,
                   [](std::size_t i) {
                     // The last index, so the failure comes at the very end of the range.
                     if (i == 2'999) throw std::length_error("work");
                   },
                   [] {}),
               std::length_error);
}

}  // namespace
}  // namespace veltrica
