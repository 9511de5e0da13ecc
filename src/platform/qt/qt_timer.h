// Timer over QTimer.
#pragma once

#include <QTimer>

#include "platform/timer.h"

namespace veltrica {

// Keeps the QTimer and its handler together. A QTimer cannot be copied, so neither can this class,
// whose timeout connection captures this.
class QtTimer : public Timer {
 public:
  QtTimer();
  void SetInterval(int milliseconds) override;
  int Interval() const override;
  void SetEnabled(bool enabled) override;
  bool Enabled() const override;
  void SetOnTimeout(std::function<void()> handler) override;

 private:
  QTimer timer_;
  std::function<void()> handler_;
};

}  // namespace veltrica
