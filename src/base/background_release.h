// ReleaseInBackground: lets go of a value on a helper thread. A large
// structure of many small blocks takes a while to free, and whoever drops it
// (a window opening another project) need not wait for that.
#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace veltrica {

namespace detail {
// Runs `drop` on the helper thread once the drop before it has finished; the
// end of the program waits for the last one.
void RunOnReleaseThread(std::function<void()> drop);
}  // namespace detail

// `value` is destroyed on the helper thread. It must own all it holds and
// share nothing with anything still in use that is not safe to share across
// threads.
template <class T>
void ReleaseInBackground(T&& value) {
  auto held = std::make_shared<std::decay_t<T>>(std::forward<T>(value));
  detail::RunOnReleaseThread([held = std::move(held)]() mutable { held.reset(); });
}

}  // namespace veltrica
