/*
 * Holds the two length entries and the status line of the autorouter, and reports edits and
 * closing by signals. The window stores no settings of its own: Settings reads the entries each
 * time and overlays them on the caller's values. Switching the length unit is kept silent, so only
 * changed values are reported.
 */
#include "gui/autorouter_window.h"

#include <QCloseEvent>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QSignalBlocker>
#include <cmath>

#include "app/help_topics.h"
#include "gui/dialog_texts.h"
#include "gui/length_entry.h"
#include "language/texts.h"

namespace veltrica {

namespace {

constexpr LengthRange kRouterRange{0.1, 9.9, 1, 1};

// The unit and range are set before the value, because a spin box fits a value to the limits and
// decimals in force when it is set.
QDoubleSpinBox* LengthEntry(QWidget* parent, const char* name, double mm) {
  auto* e = new QDoubleSpinBox(parent);
  e->setObjectName(name);
  SetLengthUnit(e, false, kRouterRange);
  SetLengthMm(e, mm);
  return e;
}

}  // namespace

AutorouterWindow::AutorouterWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
  setObjectName("TAutoRouter");
  setWindowTitle(UiText(TextId::AutorouterTitle));
  auto* form = new QFormLayout(this);
  // Set when the main window is first shown: 0.4 mm wide, 0.2 mm clearance.
  trackWidthEntry_ = LengthEntry(this, "SE_AutoWidth", 0.4);
  clearanceEntry_ = LengthEntry(this, "SE_AutoAbstand", 0.2);
  form->addRow(UiText(TextId::AutorouteWidth), trackWidthEntry_);
  form->addRow(UiText(TextId::AutorouteDistance), clearanceEntry_);
  statusLabel_ = new QLabel(QString::fromStdString(" " + Tr(TextId::AutorouteReady)), this);
  statusLabel_->setObjectName("P_AutoInfo");
  form->addRow(statusLabel_);
  // Connected only after the starting values are in, so construction sends no settingsChanged.
  connect(trackWidthEntry_, &QDoubleSpinBox::valueChanged, this,
          &AutorouterWindow::settingsChanged);
  connect(clearanceEntry_, &QDoubleSpinBox::valueChanged, this, &AutorouterWindow::settingsChanged);
}

AutorouteSettings AutorouterWindow::Settings(const AutorouteSettings& base) const {
  // Starting from a copy of `base` carries over every field that has no entry here.
  AutorouteSettings s = base;
  // Millimetres become units of 0.01 mm: 0.4 gives 40. Rounding matters because a product such as
  // 0.29 * 100 falls just below 29 and a plain cast would make it 28.
  s.width = static_cast<std::int32_t>(std::lround(LengthMm(trackWidthEntry_) * 100));
  s.clearance = static_cast<std::int32_t>(std::lround(LengthMm(clearanceEntry_) * 100));
  return s;
}

void AutorouterWindow::SetMil(bool mil) {
  // The values stay what they were; only their display changes.
  const QSignalBlocker width(trackWidthEntry_);
  const QSignalBlocker clearance(clearanceEntry_);
  SetLengthUnit(trackWidthEntry_, mil, kRouterRange);
  SetLengthUnit(clearanceEntry_, mil, kRouterRange);
}

void AutorouterWindow::ShowStatus(const std::string& text) {
  statusLabel_->setText(QString::fromStdString(text));
  // Paints at once, so the text appears even if the caller keeps the event loop waiting.
  statusLabel_->repaint();
}

void AutorouterWindow::closeEvent(QCloseEvent* event) {
  event->accept();
  emit closed();
}

void AutorouterWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    // Goes through closeEvent, so Esc emits closed() just as the close box does.
    close();
    return;
  }
  if (event->key() == Qt::Key_F1) {
    RequestHelp(help_context::kAutorouter);
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace veltrica
