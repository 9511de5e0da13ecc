#include "gui/drawing_surface.h"

#include <QPaintEvent>
#include <QPainter>

namespace veltrica {

DrawingSurface::DrawingSurface(QWidget* parent) : QWidget(parent) {
  setObjectName("PaintBox1");
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(200, 150);
}

void DrawingSurface::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.fillRect(event->rect(), Qt::black);
}

}  // namespace veltrica
