/*
 * Carries out the editor's zoom requests on the drawing surface, maps its cursors to Qt shapes and
 * measures text for it. ZoomIn, ZoomOut and ZoomToRect report viewZoomed before they zoom, while
 * ZoomAt only returns the surface's answer.
 */
#include "gui/window_editor_host.h"

#include <QCursor>
#include <QFont>
#include <QFontMetricsF>

namespace veltrica {

bool WindowEditorHost::ZoomAt(IntPoint p, bool in) {
  return in ? surface_.ZoomIn(QPoint(p.x, p.y)) : surface_.ZoomOut(QPoint(p.x, p.y));
}

void WindowEditorHost::ZoomIn(IntPoint p) {
  // Called before the surface changes, so that the callback still finds the old view.
  Call(callbacks_.viewZoomed);
  surface_.ZoomInCentred(QPoint(p.x, p.y));
}

void WindowEditorHost::ZoomOut(IntPoint p) {
  Call(callbacks_.viewZoomed);
  surface_.ZoomOut(QPoint(p.x, p.y));
}

void WindowEditorHost::ZoomToRect(FloatPoint a, FloatPoint b) {
  Call(callbacks_.viewZoomed);
  surface_.ZoomToRect(a, b);
}

void WindowEditorHost::SetCursor(EditorCursor c) {
  Qt::CursorShape shape = Qt::ArrowCursor;
  switch (c) {
    case EditorCursor::Lupe:
    case EditorCursor::Ring:
    case EditorCursor::Autoroute:
      shape = Qt::CrossCursor;
      break;
    case EditorCursor::Test:
    case EditorCursor::Connect:
      shape = Qt::PointingHandCursor;
      break;
    case EditorCursor::Changer:
      shape = Qt::SizeAllCursor;
      break;
    case EditorCursor::Pan:
      shape = Qt::ClosedHandCursor;
      break;
    case EditorCursor::Arrow:
      break;
  }
  surface_.viewport()->setCursor(QCursor(shape));
}

double WindowEditorHost::TextWidth(const std::string& utf8, const CanvasFont& font) {
  // Measured at a workable size and scaled: Qt's metrics are good to a
  // fraction of a pixel, and a font of thousands of pixels is slow to lay out.
  constexpr double kMeasureSize = 100;
  QFont f(QString::fromStdString(font.name));
  f.setPixelSize(static_cast<int>(kMeasureSize));
  // Only two weights are told apart: 600 is measured as normal, 700 as bold.
  f.setBold(font.weight >= 700);
  // The width is scaled in proportion to the height: 250 pixels at size 100 become 5000 for a font
  // height of 2000.
  return QFontMetricsF(f).horizontalAdvance(QString::fromStdString(utf8)) * font.height /
         kMeasureSize;
}

}  // namespace veltrica
