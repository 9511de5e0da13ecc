// A repeating timer of the window system as an interface, so that the logic
// it drives (autosave) runs and is tested without a message loop.
#pragma once

#include <functional>

namespace veltrica {

class Timer {
 public:
  virtual ~Timer() = default;
  // The interval in milliseconds; a running timer restarts with it.
  virtual void SetInterval(int milliseconds) = 0;
  virtual int Interval() const = 0;
  virtual void SetEnabled(bool enabled) = 0;
  virtual bool Enabled() const = 0;
  // Called on the message loop at every expiry while enabled.
  virtual void SetOnTimeout(std::function<void()> handler) = 0;
};

// Stops the timer for the lifetime of the guard and restores its state, so
// that a tick showing a message is not ticked again underneath it.
class TimerPause {
 public:
  explicit TimerPause(Timer& timer) : timer_(timer), wasEnabled_(timer.Enabled()) {
    timer_.SetEnabled(false);
  }
  ~TimerPause() { timer_.SetEnabled(wasEnabled_); }
  TimerPause(const TimerPause&) = delete;
  TimerPause& operator=(const TimerPause&) = delete;

 private:
  Timer& timer_;
  bool wasEnabled_;
};

}  // namespace veltrica
