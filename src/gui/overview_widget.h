// OverviewWidget: the small map of the whole board with the rectangle of the
// visible window; dragging the rectangle scrolls, clicks zoom.
#pragma once

#include <QWidget>

#include "view/overview_map.h"

namespace veltrica {

class OverviewWidget : public QWidget {
  Q_OBJECT
 public:
  explicit OverviewWidget(QWidget* parent = nullptr);

  // The view the map shows; call after every change of it.
  void SetView(const ViewTransform& view);
  const OverviewGeometry& Geometry() const { return map_; }

 signals:
  // The window rectangle was dragged: the scroll position it stands for.
  void scrollRequested(int hx, int vy);
  // Left click without drag, right click.
  void zoomInRequested();
  void zoomOutRequested();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QRect BoardRect() const;
  QRect WindowRect() const;

  ViewTransform view_;
  OverviewGeometry map_;
  bool pressed_ = false;
  bool dragging_ = false;
  bool onWindow_ = false;
  QPoint pressAt_;
  QPoint grab_;  // press position less the window rectangle's corner
};

}  // namespace veltrica
