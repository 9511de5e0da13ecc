#include "gui/plane_actions.h"

#include <QMenu>
#include <QSignalBlocker>
#include <QToolBar>

#include "app/texts.h"
#include "editor/connection_commands.h"
#include "editor/ground_plane_commands.h"
#include "gui/drawing_surface.h"
#include "gui/main_window.h"

namespace veltrica {

namespace {

QString T(TextId id) {
  return QString::fromStdString(Tr(id));
}

}  // namespace

PlaneActions::PlaneActions(TForm1& window, QMenu* menu, MessageBoxes& messages, BusyCursor* busy)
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
}

void PlaneActions::Refresh() {
  const Board* b = window_.Session().CurrentProject().CurrentBoard();
  const QSignalBlocker block(autoMasse_);
  autoMasse_->setEnabled(b && GroundPlaneButtonEnabled(b->Record));
  autoMasse_->setChecked(b && GroundPlaneButtonDown(b->Record));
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
  RemoveRealisedConnectionsCommand(window_.Session().CurrentProject(), messages_, busy_);
  window_.Surface()->Repaint();
}

}  // namespace veltrica
