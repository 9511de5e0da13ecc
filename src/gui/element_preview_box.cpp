/*
 * Paints an element list scaled to the widget and turns a left-button movement into a drag signal.
 * The Source functions are called at each paint, so all three must be set, and new content appears
 * with the next repaint.
 */
#include "gui/element_preview_box.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include "platform/qt/qt_canvas.h"
#include "view/element_preview.h"

namespace veltrica {

ElementPreviewBox::ElementPreviewBox(Source source, QWidget* parent)
    : QWidget(parent), source_(std::move(source)) {
  setMinimumSize(40, 40);
}

void ElementPreviewBox::paintEvent(QPaintEvent*) {
  const RenderOptions& options = source_.options();
  const Colour bg = options.scheme[SchemeColour::Background];
  QPainter painter(this);
  painter.fillRect(rect(), QColor(Red(bg), Green(bg), Blue(bg)));
  QtCanvas canvas(painter);
  PaintElementPreview(canvas, source_.elements(), width(), height(), options,
                      source_.activeLayer());
}

void ElementPreviewBox::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton;
  pressedAt_ = event->position().toPoint();
}

void ElementPreviewBox::mouseMoveEvent(QMouseEvent* event) {
  if (!pressed_ || !(event->buttons() & Qt::LeftButton)) return;
  if ((event->position().toPoint() - pressedAt_).manhattanLength() <
      QApplication::startDragDistance())
    return;
  // Cleared before the signal, so one press starts at most one drag, even if the slot runs its own
  // event loop.
  pressed_ = false;
  emit dragStarted();
}

}  // namespace veltrica
