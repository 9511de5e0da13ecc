// ParallelFor: runs a function for every index of a range on a few threads
// at once, the calling thread among them, in blocks taken in turn; for work
// whose items are independent and write only their own results.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <sched.h>
#endif

namespace veltrica {

// The cores this process may run on: a process pinned to two cores gets two
// threads, not one per core of the machine.
inline std::size_t AvailableCores() {
#if defined(__linux__)
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0)
    return static_cast<std::size_t>(std::max(1, CPU_COUNT(&set)));
#endif
  return std::max(1u, std::thread::hardware_concurrency());
}

// Calls work(i, state) for every i in [0, count), at most `maxThreads` at
// once, each thread with a state of its own made by make() (scratch space
// that is not safe to share). Small ranges (fewer than four blocks) stay on
// the calling thread. The first exception thrown by any call stops the rest
// and is thrown again here.
template <class Make, class Work>
void ParallelForWith(std::size_t count, Make&& make, Work&& work, std::size_t block = 256,
                     std::size_t maxThreads = 4) {
  const std::size_t threads =
      count < 4 * block ? 1 : std::clamp<std::size_t>(AvailableCores(), 1, maxThreads);
  if (threads == 1) {
    if (count == 0) return;
    auto state = make();
    for (std::size_t i = 0; i < count; ++i) work(i, state);
    return;
  }
  std::atomic<std::size_t> next{0};
  std::mutex failure;
  std::exception_ptr error;
  auto run = [&] {
    try {
      auto state = make();
      for (;;) {
        const std::size_t first = next.fetch_add(block);
        if (first >= count) return;
        const std::size_t last = std::min(count, first + block);
        for (std::size_t i = first; i < last; ++i) work(i, state);
      }
    } catch (...) {
      const std::lock_guard lock(failure);
      if (!error) error = std::current_exception();
      next = count;  // the others stop at their next block
    }
  };
  {
    std::vector<std::jthread> helpers;
    for (std::size_t t = 1; t < threads; ++t) helpers.emplace_back(run);
    run();
  }
  if (error) std::rethrow_exception(error);
}

// Calls work(i) for every i in [0, count) on helper threads while the
// calling thread runs beside(); once that returns, the calling thread takes
// items too. For work that can start before the caller's own is done. An
// exception from beside() or any call is thrown again here, after the
// helpers have stopped.
template <class Work, class Beside>
void ParallelForBeside(std::size_t count, Work&& work, Beside&& beside, std::size_t block = 64,
                       std::size_t maxThreads = 4) {
  const std::size_t helpers =
      count == 0 ? 0 : std::clamp<std::size_t>(AvailableCores(), 2, maxThreads) - 1;
  std::atomic<std::size_t> next{0};
  std::mutex failure;
  std::exception_ptr error;
  auto fail = [&] {
    const std::lock_guard lock(failure);
    if (!error) error = std::current_exception();
    next = count;
  };
  auto run = [&] {
    try {
      for (;;) {
        const std::size_t first = next.fetch_add(block);
        if (first >= count) return;
        const std::size_t last = std::min(count, first + block);
        for (std::size_t i = first; i < last; ++i) work(i);
      }
    } catch (...) {
      fail();
    }
  };
  {
    std::vector<std::jthread> threads;
    for (std::size_t t = 0; t < helpers; ++t) threads.emplace_back(run);
    try {
      beside();
    } catch (...) {
      fail();
    }
    run();
  }
  if (error) std::rethrow_exception(error);
}

// ParallelForWith without a state: work(i).
template <class Work>
void ParallelFor(std::size_t count, Work&& work, std::size_t block = 256,
                 std::size_t maxThreads = 4) {
  ParallelForWith(
      count, [] { return 0; }, [&](std::size_t i, int) { work(i); }, block, maxThreads);
}

}  // namespace veltrica
