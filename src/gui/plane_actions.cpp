#include "gui/plane_actions.h"

#include <QDoubleSpinBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include "editor/connection_commands.h"
#include "editor/editor.h"
#include "editor/ground_plane_commands.h"
#include "gui/drawing_surface.h"
#include "gui/main_window.h"
#include "language/texts.h"

namespace veltrica {

namespace {

QString T(TextId id) {
  return QString::fromStdString(Tr(id));
}

}  // namespace

PlaneActions::PlaneActions(MainWindow& window, QMenu* menu, MessageBoxes& messages,
                           BusyCursor* busy)
    : QObject(&window), window_(window), messages_(messages), busy_(busy) {
  QAction* planeItem = menu->addAction(T(TextId::MenuGroundPlane));
  planeItem->setObjectName("M_AutoMasse");
  connect(planeItem, &QAction::triggered, this, &PlaneActions::M_AutoMasseClick);
  QAction* clearItem = menu->addAction(T(TextId::MenuRemoveConnections));
  clearItem->setObjectName("Luftlinienentfernen1");
  connect(clearItem, &QAction::triggered, this, &PlaneActions::TB_ClearConnectionsClick);

  QToolBar* bar = window.addToolBar(T(TextId::MenuGroundPlane).remove('&'));
  bar->setObjectName("PlaneToolBar");
  autoMasse_ = bar->addAction(T(TextId::MenuGroundPlane).remove('&'));
  autoMasse_->setObjectName("SB_AutoMasse");
  autoMasse_->setCheckable(true);
  autoMasse_->setToolTip(T(TextId::GroundPlaneHint));
  connect(autoMasse_, &QAction::toggled, this, &PlaneActions::SB_AutoMasseClick);
  QAction* clear = bar->addAction(T(TextId::RemoveConnectionsHint));
  clear->setObjectName("TB_ClearConnections");
  clear->setToolTip(T(TextId::RemoveConnectionsHint));
  connect(clear, &QAction::triggered, this, &PlaneActions::TB_ClearConnectionsClick);

  panel_ = new QWidget(&window);
  panel_->setObjectName("P_Masse");
  auto* row = new QHBoxLayout(panel_);
  row->setContentsMargins(0, 0, 0, 0);
  SE_FreistanzOffset = new QDoubleSpinBox(panel_);
  SE_FreistanzOffset->setObjectName("SE_FreistanzOffset");
  SE_FreistanzOffset->setDecimals(1);
  SE_FreistanzOffset->setRange(0, 5);
  SE_FreistanzOffset->setSingleStep(0.1);
  SE_FreistanzOffset->setValue(clearance_.DefaultClearance() / 100.0);
  SE_FreistanzOffset->setToolTip(T(TextId::ClearanceEntryHint).section('|', -1));
  SE_FreistanzOffset->installEventFilter(this);
  row->addWidget(SE_FreistanzOffset);
  SB_Sperrflaeche = new QToolButton(panel_);
  SB_Sperrflaeche->setObjectName("SB_Sperrflaeche");
  SB_Sperrflaeche->setText(T(TextId::CutoutHint).section('|', 0, 0));
  SB_Sperrflaeche->setToolTip(T(TextId::CutoutHint).section('|', -1));
  SB_Sperrflaeche->setCheckable(true);
  SB_Sperrflaeche->setAutoRaise(true);
  connect(SB_Sperrflaeche, &QToolButton::toggled, this, &PlaneActions::SB_SperrflaecheClick);
  row->addWidget(SB_Sperrflaeche);
  window.statusBar()->addWidget(panel_);
  connect(SE_FreistanzOffset, &QDoubleSpinBox::valueChanged, this, [this](double mm) {
    if (clearance_.Changed(window_.Session().CurrentProject(), window_.Undo(), mm) > 0)
      window_.Surface()->Repaint();
    // New elements are made with it too.
    window_.EditorState().Parameters().clearance = clearance_.DefaultClearance();
  });
}

bool PlaneActions::eventFilter(QObject* watched, QEvent* event) {
  if (watched == SE_FreistanzOffset && event->type() == QEvent::FocusIn) clearance_.Focused();
  return QObject::eventFilter(watched, event);
}

void PlaneActions::ShowClearance(std::int32_t units) {
  clearance_.SetDefault(units);
  const QSignalBlocker quiet(SE_FreistanzOffset);
  SE_FreistanzOffset->setValue(units / 100.0);
}

void PlaneActions::Refresh() {
  const Board* b = window_.Session().CurrentProject().CurrentBoard();
  const QSignalBlocker block(autoMasse_);
  autoMasse_->setEnabled(b && GroundPlaneButtonEnabled(b->Record));
  autoMasse_->setChecked(b && GroundPlaneButtonDown(b->Record));
  // The entry is offered while the plane of the active layer is on.
  SE_FreistanzOffset->setVisible(autoMasse_->isChecked());
  SB_Sperrflaeche->setVisible(autoMasse_->isChecked());
  panel_->setMinimumWidth(autoMasse_->isChecked() ? 90 : 43);
}

void PlaneActions::ShowCutout(bool down) {
  const QSignalBlocker block(SB_Sperrflaeche);
  SB_Sperrflaeche->setChecked(down);
}

void PlaneActions::SB_SperrflaecheClick(bool down) {
  Editor& editor = window_.EditorState();
  editor.SetCutout(down);
  if (down) editor.SelectTool(Tool::Zone);
}

void PlaneActions::SB_AutoMasseClick(bool down) {
  if (SetGroundPlaneOfActiveLayer(window_.Session().CurrentProject(), down))
    window_.Surface()->Repaint();
  Refresh();
}

void PlaneActions::M_AutoMasseClick() {
  ToggleGroundPlaneFromMenu(window_.Session().CurrentProject());
  Refresh();
  window_.Surface()->Repaint();
}

void PlaneActions::TB_ClearConnectionsClick() {
  // The command clears the test marks as well, so the view changes either way.
  RemoveRealisedConnectionsCommand(window_.Session().CurrentProject(), window_.Undo(), messages_,
                                   busy_);
  window_.Surface()->Repaint();
}

}  // namespace veltrica
