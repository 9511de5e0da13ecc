#include "gui/autorouter_window.h"

#include <QCloseEvent>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <cmath>

#include "app/texts.h"
#include "gui/dialog_texts.h"

namespace veltrica {

namespace {

QDoubleSpinBox* LengthEntry(QWidget* parent, const char* name, double mm) {
  auto* e = new QDoubleSpinBox(parent);
  e->setObjectName(name);
  e->setDecimals(1);
  e->setRange(0.1, 9.9);
  e->setSingleStep(0.1);
  e->setSuffix(" mm");
  e->setValue(mm);
  return e;
}

}  // namespace

TAutoRouter::TAutoRouter(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
  setObjectName("TAutoRouter");
  setWindowTitle(UiText(TextId::AutorouterTitle));
  auto* form = new QFormLayout(this);
  // Set when the main window is first shown: 0.4 mm wide, 0.2 mm clearance.
  SE_AutoWidth = LengthEntry(this, "SE_AutoWidth", 0.4);
  SE_AutoAbstand = LengthEntry(this, "SE_AutoAbstand", 0.2);
  form->addRow(UiText(TextId::AutorouteWidth), SE_AutoWidth);
  form->addRow(UiText(TextId::AutorouteDistance), SE_AutoAbstand);
  P_AutoInfo = new QLabel(QString::fromStdString(" " + Tr(TextId::AutorouteReady)), this);
  P_AutoInfo->setObjectName("P_AutoInfo");
  form->addRow(P_AutoInfo);
  connect(SE_AutoWidth, &QDoubleSpinBox::valueChanged, this, &TAutoRouter::settingsChanged);
  connect(SE_AutoAbstand, &QDoubleSpinBox::valueChanged, this, &TAutoRouter::settingsChanged);
}

AutorouteSettings TAutoRouter::Settings(const AutorouteSettings& base) const {
  AutorouteSettings s = base;
  s.width = static_cast<std::int32_t>(std::lround(SE_AutoWidth->value() * 100));
  s.clearance = static_cast<std::int32_t>(std::lround(SE_AutoAbstand->value() * 100));
  return s;
}

void TAutoRouter::ShowStatus(const std::string& text) {
  P_AutoInfo->setText(QString::fromStdString(text));
  P_AutoInfo->repaint();
}

void TAutoRouter::closeEvent(QCloseEvent* event) {
  event->accept();
  emit closed();
}

void TAutoRouter::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace veltrica
