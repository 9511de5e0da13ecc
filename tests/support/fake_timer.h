// A timer that ticks only when the test says so.
#pragma once

#include <functional>

#include "platform/timer.h"

namespace veltrica::test {

class FakeTimer : public Timer {
 public:
  void SetInterval(int ms) override { interval = ms; }
  int Interval() const override { return interval; }
  void SetEnabled(bool on) override { enabled = on; }
  bool Enabled() const override { return enabled; }
  void SetOnTimeout(std::function<void()> h) override { handler = std::move(h); }
  // One expiry, as the message loop would deliver it.
  void Fire() {
    if (enabled && handler) handler();
  }

  int interval = 0;
  bool enabled = false;
  std::function<void()> handler;
};

}  // namespace veltrica::test
