// The drawing area of the main window, where the current board is shown.
#pragma once

#include <QWidget>

namespace veltrica {

class DrawingSurface : public QWidget {
  Q_OBJECT
 public:
  explicit DrawingSurface(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace veltrica
