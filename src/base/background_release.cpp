#include "base/background_release.h"

#include <mutex>
#include <thread>

namespace veltrica::detail {

void RunOnReleaseThread(std::function<void()> drop) {
  static std::mutex busy;
  // Destroyed (joined) at the end of the program, before `busy`.
  static std::jthread worker;
  const std::lock_guard lock(busy);
  if (worker.joinable()) worker.join();
  worker = std::jthread(std::move(drop));
}

}  // namespace veltrica::detail
