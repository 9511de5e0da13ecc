// The ground-plane switch (menu item M_AutoMasse, tool button SB_AutoMasse),
// its clearance entry and cut-out button, and "Remove connections (rubberbands)" (menu item
// Luftlinienentfernen1, tool button TB_ClearConnections) of the main window.
#pragma once

#include <QObject>

#include "editor/ground_plane_commands.h"
#include "platform/ui.h"

class QAction;
class QDoubleSpinBox;
class QMenu;
class QToolButton;
class QWidget;

namespace veltrica {

class MainWindow;

class PlaneActions : public QObject {
  Q_OBJECT
 public:
  // Adds the menu items to `menu` and the tool buttons to a tool bar of the window.
  PlaneActions(MainWindow& window, QMenu* menu, MessageBoxes& messages, BusyCursor* busy);

  // The button shows the active layer's switch and works only on copper layers.
  void Refresh();
  // The cut-out button follows the editor's switch (tools other than Zone release it).
  void ShowCutout(bool down);

  QAction* GroundPlaneButton() const { return groundPlaneButton_; }
  // The clearance for new elements (the status-bar entry).
  const ClearanceEntry& Clearance() const { return clearance_; }
  // Shows a clearance taken from the selection; it becomes the default.
  void ShowClearance(std::int32_t units);
  // The clearance entry shows mil (39.37 per mm) or mm.
  void SetMil(bool mil);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 public slots:
  void GroundPlaneClicked(bool down);  // SB_AutoMasseClick
  void GroundPlaneMenuClicked();       // M_AutoMasseClick
  void ClearConnectionsClicked();      // TB_ClearConnectionsClick
  // Down: the Zone tool draws cut-out areas of the ground plane.
  void CutoutClicked(bool down);  // SB_SperrflaecheClick

 private:
  MainWindow& window_;
  MessageBoxes& messages_;
  BusyCursor* busy_;
  QAction* groundPlaneButton_ = nullptr;
  QWidget* panel_ = nullptr;                  // holds the clearance entry while the plane is on
  QDoubleSpinBox* clearanceEntry_ = nullptr;  // SE_FreistanzOffset
  QToolButton* cutoutButton_ = nullptr;       // SB_Sperrflaeche
  ClearanceEntry clearance_;
};

}  // namespace veltrica
