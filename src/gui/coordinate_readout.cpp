/*
 * Builds a unit button and a panel of four labels in one row, and switches the panel between its
 * normal and its red look. ShowPosition, ShowDelta, ShowAngles and Clear each set both captions,
 * both values and the highlight, so none depends on what was shown before. ShowUnit is separate:
 * it touches only the button, which has no caption until the first call.
 */
#include "gui/coordinate_readout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

#include "language/texts.h"

namespace veltrica {

namespace {

QString T(TextId id) {
  return QString::fromStdString(Tr(id));
}

}  // namespace

CoordinateReadout::CoordinateReadout(QWidget* parent) : QWidget(parent) {
  setObjectName("CoordinateReadout");
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  unit_ = new QToolButton(this);
  unit_->setObjectName("SB_Einheit");
  unit_->setAutoRaise(true);
  unit_->setToolTip(T(TextId::UnitButtonHint));
  connect(unit_, &QToolButton::clicked, this, &CoordinateReadout::unitClicked);
  outer->addWidget(unit_);
  panel_ = new QWidget(this);
  panel_->setObjectName("P_Koordinaten");
  panel_->setAutoFillBackground(true);
  outer->addWidget(panel_);
  auto* row = new QHBoxLayout(panel_);
  row->setContentsMargins(2, 0, 2, 0);
  // A width of 0 keeps the label's natural size; the values get at least 80 pixels, so short
  // numbers do not make the row jump.
  auto label = [this, row](const char* name, int width) {
    auto* l = new QLabel(panel_);
    l->setObjectName(name);
    if (width > 0) l->setMinimumWidth(width);
    row->addWidget(l);
    return l;
  };
  xCaption_ = label("L_X", 0);
  xValue_ = label("L_XPos", 80);
  yCaption_ = label("L_Y", 0);
  yValue_ = label("L_YPos", 80);
  // Must come last, as it writes to the four labels created just above.
  Clear();
}

void CoordinateReadout::SetHighlighted(bool on) {
  highlighted_ = on;
  QPalette p = palette();  // the status bar's button face, black text
  // palette() is this widget's own, which is not altered here; only the panel gets the red one.
  // Switching the highlight off therefore finds the normal colour again.
  p.setColor(QPalette::Window, on ? QColor(255, 0, 0) : palette().color(QPalette::Window));
  p.setColor(QPalette::WindowText, on ? QColor(255, 255, 255) : QColor(0, 0, 0));
  panel_->setPalette(p);
}

void CoordinateReadout::ShowPosition(const CoordinateTexts& t) {
  xCaption_->setText(T(TextId::CoordinateXCaption));
  yCaption_->setText(T(TextId::CoordinateYCaption));
  xValue_->setText(QString::fromStdString(t.x));
  yValue_->setText(QString::fromStdString(t.y));
  SetHighlighted(false);
}

void CoordinateReadout::ShowDelta(const CoordinateTexts& t) {
  xCaption_->setText(T(TextId::MeasureDx));
  yCaption_->setText(T(TextId::MeasureDy));
  xValue_->setText(QString::fromStdString(t.x));
  yValue_->setText(QString::fromStdString(t.y));
  SetHighlighted(true);
}

void CoordinateReadout::ShowAngles(int start, int stop) {
  xCaption_->setText(T(TextId::ArcStart));
  yCaption_->setText(T(TextId::ArcStop));
  xValue_->setText(QString::fromUtf8("%1 °").arg(start));
  yValue_->setText(QString::fromUtf8("%1 °").arg(stop));
  SetHighlighted(true);
}

void CoordinateReadout::Clear() {
  xCaption_->setText(T(TextId::CoordinateXCaption));
  yCaption_->setText(T(TextId::CoordinateYCaption));
  xValue_->clear();
  yValue_->clear();
  SetHighlighted(false);
}

void CoordinateReadout::ShowUnit(bool mil) {
  unit_->setText(T(mil ? TextId::UnitMil : TextId::UnitMm));
}

}  // namespace veltrica
