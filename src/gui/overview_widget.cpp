/*
 * Shows the visible part of the board as a small rectangle on a fixed-size map and turns mouse
 * actions into requests. SetView supplies the geometry; the widget does not scroll or zoom the
 * view itself but emits signals for it. A press records whether it hit the window rectangle, moves
 * may turn it into a drag, and the release asks for zooming in if no drag began.
 */
#include "gui/overview_widget.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace veltrica {

OverviewWidget::OverviewWidget(QWidget* parent) : QWidget(parent) {
  setObjectName("P_PlatinenZoom");
  setFixedSize(kOverviewAreaSize, kOverviewAreaSize);
  // Qt skips clearing the background, so paintEvent must cover the whole widget; its first
  // fillRect does.
  setAttribute(Qt::WA_OpaquePaintEvent);
  map_ = Overview(view_);
}

void OverviewWidget::SetView(const ViewTransform& view) {
  view_ = view;
  const OverviewGeometry map = Overview(view_);
  if (map == map_) return;
  map_ = map;
  update();
}

QRect OverviewWidget::BoardRect() const {
  return QRect(map_.board.left, map_.board.top, map_.board.width, map_.board.height);
}

// map_.window is relative to the board: board.left 10 and window.left 5 give x = 15.
QRect OverviewWidget::WindowRect() const {
  return QRect(map_.board.left + map_.window.left, map_.board.top + map_.window.top,
               map_.window.width, map_.window.height);
}

void OverviewWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().window());
  const QRect board = BoardRect();
  // A one-pixel sunken bevel around the outline.
  const QRect bevel = board.adjusted(-1, -1, 0, 0);
  p.setPen(palette().dark().color());
  p.drawLine(bevel.topLeft(), bevel.topRight());
  p.drawLine(bevel.topLeft(), bevel.bottomLeft());
  p.setPen(palette().light().color());
  p.drawLine(bevel.bottomLeft(), bevel.bottomRight());
  p.drawLine(bevel.topRight(), bevel.bottomRight());
  p.fillRect(board, Qt::black);
  p.setClipRect(board);
  p.setPen(Qt::white);
  p.setBrush(Qt::NoBrush);
  const QRect window = WindowRect();
  p.drawRect(window.adjusted(0, 0, -1, -1));
}

void OverviewWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    emit zoomOutRequested();
    return;
  }
  if (event->button() != Qt::LeftButton) return;
  pressed_ = true;
  dragging_ = false;
  pressAt_ = event->position().toPoint();
  onWindow_ = WindowRect().contains(pressAt_);
  // Keeps the grabbed point under the cursor: a press at x 30 on a window starting at 25 stores 5,
  // which each move subtracts again.
  grab_ = pressAt_ - WindowRect().topLeft();
}

void OverviewWidget::mouseMoveEvent(QMouseEvent* event) {
  if (!pressed_ || !onWindow_) return;
  const QPoint at = event->position().toPoint();
  if (!dragging_ && at == pressAt_) return;
  dragging_ = true;
  const QPoint corner = at - grab_ - BoardRect().topLeft();
  const OverviewRect moved = MovedOverviewWindow(map_, corner.x(), corner.y());
  if (moved == map_.window) return;
  map_.window = moved;
  update();
  const IntPoint scroll = OverviewScroll(view_, map_, moved.left, moved.top);
  emit scrollRequested(scroll.x, scroll.y);
}

void OverviewWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !pressed_) return;
  pressed_ = false;
  // Also reached by a press outside the window, since such a press never sets dragging_.
  if (!dragging_) emit zoomInRequested();
  dragging_ = false;
}

}  // namespace veltrica
