#include "gui/ruler_widget.h"

#include <QFont>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>

namespace veltrica {

namespace {

// The red marker: 1 x 20 pixels on the horizontal ruler, 21 x 1 on the vertical.
constexpr int kHorizontalMarkerLength = 20;
constexpr int kVerticalMarkerLength = 21;

QFont RulerFont() {
  QFont f("Arial");
  f.setPixelSize(13);
  return f;
}

}  // namespace

RulerWidget::RulerWidget(RulerAxis axis, QWidget* parent) : QWidget(parent), axis_(axis) {
  const bool horizontal = axis == RulerAxis::Horizontal;
  setObjectName(horizontal ? "HRuler" : "VRuler");
  if (horizontal)
    setFixedHeight(kHorizontalThickness);
  else
    setFixedWidth(kVerticalThickness);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void RulerWidget::SetTicks(std::vector<RulerTick> ticks) {
  if (ticks == ticks_) return;
  ticks_ = std::move(ticks);
  update();
}

void RulerWidget::SetMarker(int position) {
  if (position == marker_) return;
  marker_ = position;
  update();
}

void RulerWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().window());
  p.setFont(RulerFont());
  p.setPen(Qt::black);
  const QFontMetrics metrics(p.font());
  const int w = width();
  const int h = height();

  if (axis_ == RulerAxis::Horizontal) {
    p.setClipRect(QRect(kHorizontalClip, 0, w - kHorizontalClip, h));
    for (const RulerTick& t : ticks_) {
      // From the lower edge, which faces the board, upward.
      p.drawLine(t.position, h - t.length, t.position, h - 1);
      if (!t.label.empty())
        p.drawText(t.position + 4, h - 3 - metrics.descent(), QString::fromStdString(t.label));
    }
    if (marker_ >= 0)
      p.fillRect(marker_, h - kHorizontalMarkerLength, 1, kHorizontalMarkerLength, Qt::red);
    return;
  }

  for (const RulerTick& t : ticks_) {
    // From the right edge, which faces the board, leftward.
    p.drawLine(w - t.length, t.position, w - 1, t.position);
    if (t.label.empty()) continue;
    const QString text = QString::fromStdString(t.label);
    // Turned by 90 degrees, reading upward; its end lies 4 pixels below the tick.
    p.save();
    p.translate(3 + metrics.ascent(), t.position + 4 + metrics.horizontalAdvance(text));
    p.rotate(-90);
    p.drawText(0, 0, text);
    p.restore();
  }
  if (marker_ >= 0)
    p.fillRect(w - kVerticalMarkerLength, marker_, kVerticalMarkerLength, 1, Qt::red);
}

}  // namespace veltrica
