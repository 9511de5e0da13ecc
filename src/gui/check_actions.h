// The checking and routing parts of the main window: the design rule check
// panel docked at the side (menu item DRCCheck1, tool button TB_DRC) with its
// markers on the board, and the autorouter window shown with the Autoroute
// tool.
#pragma once

#include <QObject>
#include <optional>

#include "check/design_rule_check.h"
#include "editor/editor_events.h"
#include "platform/canvas.h"

class QAction;
class QMenu;

namespace veltrica {

class MainWindow;
class DrcPanel;
class AutorouterWindow;

class CheckActions : public QObject {
  Q_OBJECT
 public:
  // Adds the menu item to `menu` and the tool button to a tool bar of the window.
  CheckActions(MainWindow& window, QMenu* menu, const DrcRules& rules);

  DrcPanel* Drc() const { return drc_; }
  // The part of the side area that holds the panel.
  QWidget* DrcDock() const { return dock_; }
  AutorouterWindow* Router() const { return router_; }
  DrcRules Rules() const;

  // Lengths in mil or mm, as the program shows them.
  void SetMil(bool mil);
  // Shows or hides the autorouter window with its tool.
  void ToolChanged(Tool tool);
  // Another board became current: the results are dropped.
  void BoardChanged();
  // The autorouter's search window, outlined at once in inverting blue.
  void ShowRouteWindow(const std::optional<IntRect>& window);
  // Whether markers are drawn, and drawing them over the board.
  bool MarkersShown() const;
  void PaintMarkers(Canvas& canvas) const;

 public slots:
  void DrcCheckClicked();  // DRCCheck1Click

 private:
  MainWindow& window_;
  QWidget* dock_ = nullptr;
  DrcPanel* drc_ = nullptr;
  AutorouterWindow* router_ = nullptr;
  std::optional<IntRect> routeWindow_;
};

}  // namespace veltrica
