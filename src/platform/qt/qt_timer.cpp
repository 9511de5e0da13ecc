/*
 * Wraps a QTimer that repeats until disabled and forwards its timeouts to one replaceable handler.
 */
#include "platform/qt/qt_timer.h"

namespace veltrica {

QtTimer::QtTimer() {
  // The handler is read at each timeout, so it can be set or replaced after construction.
  QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] {
    if (handler_) handler_();
  });
}

void QtTimer::SetInterval(int milliseconds) {
  timer_.setInterval(milliseconds);
}

int QtTimer::Interval() const {
  return timer_.interval();
}

void QtTimer::SetEnabled(bool enabled) {
  // Enabling a running timer restarts its interval from the beginning.
  if (enabled)
    timer_.start();
  else
    timer_.stop();
}

bool QtTimer::Enabled() const {
  return timer_.isActive();
}

void QtTimer::SetOnTimeout(std::function<void()> handler) {
  handler_ = std::move(handler);
}

}  // namespace veltrica
