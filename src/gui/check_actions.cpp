/*
 * Connects the design rule check panel and the autorouter window to the main window. Requests from
 * the panel become check runs, zooms and repaints of the drawing surface, while the autorouter's
 * entries are copied into the editor's router settings. The tool and the autorouter window follow
 * each other: ToolChanged shows or hides the window, and closing it selects the Edit tool. The
 * markers are painted from the panel's entries and the stored search window.
 */
#include "gui/check_actions.h"

#include <QMenu>
#include <QToolBar>

#include "gui/autorouter_window.h"
#include "gui/dialog_texts.h"
#include "gui/drawing_surface.h"
#include "gui/drc_panel.h"
#include "gui/icons.h"
#include "gui/main_window.h"
#include "gui/side_panels.h"
#include "language/texts.h"
#include "view/colour_scheme.h"
#include "view/drc_view.h"

namespace veltrica {

// Uses the window's session, side area, view options and editor state right away, so these must
// exist before this object is created.
CheckActions::CheckActions(MainWindow& window, QMenu* menu, const DrcRules& rules)
    : QObject(&window), window_(window) {
  QAction* item = menu->addAction(UiText(TextId::MenuShowDrcPanel));
  item->setObjectName("DRCCheck1");
  item->setIcon(ProjectIcon("drc"));
  connect(item, &QAction::triggered, this, &CheckActions::DrcCheckClicked);
  QToolBar* bar = window.addToolBar(UiText(TextId::DrcTitle));
  bar->setObjectName("CheckToolBar");
  QAction* button = bar->addAction(QStringLiteral("DRC"));
  button->setObjectName("TB_DRC");
  button->setToolTip(UiText(TextId::DrcTitle));
  button->setIcon(ProjectIcon("drc"));
  connect(button, &QAction::triggered, this, &CheckActions::DrcCheckClicked);

  DrcPanel::Binding binding;
  // The board and colours are looked up at each call, so the panel follows a change of board or
  // scheme without holding an old pointer.
  binding.board = [&window]() -> const Board* {
    return window.Session().CurrentProject().CurrentBoard();
  };
  binding.layerColour = [&window](int l) { return LayerColour(window.ViewOptions().scheme, l); };
  binding.background = [&window] { return window.ViewOptions().scheme[SchemeColour::Background]; };
  drc_ = new DrcPanel(rules, std::move(binding));
  window.Side()->SetPanel(SidePanels::Panel::Drc, drc_);
  dock_ = window.Side()->Frame(SidePanels::Panel::Drc);
  window.Side()->Show(SidePanels::Panel::Drc, window.Session().Settings().options.drcPanelShown);
  connect(drc_, &DrcPanel::completeClicked, this,
          [this] { drc_->Run(DrcCompleteArea(window_.Surface()->View()), true); });
  connect(drc_, &DrcPanel::windowClicked, this,
          [this] { drc_->Run(DrcWindowArea(window_.Surface()->View()), false); });
  connect(drc_, &DrcPanel::markersChanged, this, [this] { window_.Surface()->Repaint(); });
  connect(drc_, &DrcPanel::closeClicked, this,
          [this] { window_.Side()->Show(SidePanels::Panel::Drc, false); });
  connect(drc_, &DrcPanel::zoomRequested, this, [this](const IntRect& marker) {
    Board* b = window_.Session().CurrentProject().CurrentBoard();
    if (!b) return;
    // The selection is dropped even when no zoom rectangle results and the view stays as it is.
    window_.EditorState().DeselectAll();
    const std::optional<IntRect> r = DrcZoomRect(marker, b->Record);
    if (!r) return;
    // Must come before ZoomToRect, while the surface still has the view the user is leaving.
    window_.Surface()->PushZoom(*b);
    window_.Surface()->ZoomToRect(
        FloatPoint{static_cast<float>(r->left), static_cast<float>(r->lower)},
        FloatPoint{static_cast<float>(r->right), static_cast<float>(r->upper)});
  });

  router_ = new AutorouterWindow(&window);
  router_->hide();
  connect(router_, &AutorouterWindow::settingsChanged, this, [this] {
    AutorouteSettings& s = window_.EditorState().RouterSettings();
    s = router_->Settings(s);
  });
  connect(router_, &AutorouterWindow::closed, this, [this] {
    // The test keeps a tool other than Autoroute from being replaced when the window closes.
    if (window_.EditorState().CurrentTool() == Tool::Autoroute)
      window_.EditorState().SelectTool(Tool::Edit);
  });
  // The window's starting values were set before anything was connected, so they are copied once
  // here: 40 and 20 units.
  AutorouteSettings& s = window_.EditorState().RouterSettings();
  s = router_->Settings(s);
}

DrcRules CheckActions::Rules() const {
  return drc_->Rules();
}

void CheckActions::DrcCheckClicked() {
  // Opening the panel binds it to the current board afresh.
  drc_->Clear();
  window_.Side()->Show(SidePanels::Panel::Drc, true);
}

void CheckActions::SetMil(bool mil) {
  drc_->SetMil(mil);
  router_->SetMil(mil);
}

void CheckActions::ToolChanged(Tool tool) {
  const bool on = tool == Tool::Autoroute;
  // Nothing happens if the window is already in the wanted state, so choosing the tool again
  // neither resets the status nor moves a window the user has placed elsewhere.
  if (on == router_->isVisible()) return;
  if (on) {
    router_->ShowStatus(" " + Tr(TextId::AutorouteReady));
    // Over the board's top right corner, clear of the menus and tool bars.
    QWidget* view = window_.Surface()->viewport();
    // The size must be settled before the width is used: in a viewport 1000 wide, a window 200
    // wide goes to x = 788, y = 12, mapped to the screen because it is a top-level window.
    router_->adjustSize();
    const QPoint corner = view->mapToGlobal(QPoint(view->width() - router_->width() - 12, 12));
    router_->move(corner);
    router_->show();
  } else {
    // With its signals blocked, hiding the window from here can't reach the handlers that change
    // the tool or the settings.
    const QSignalBlocker block(router_);
    router_->hide();
  }
}

void CheckActions::BoardChanged() {
  drc_->Clear();
}

void CheckActions::ShowRouteWindow(const std::optional<IntRect>& window) {
  // An empty value removes the outline with the same repaint.
  routeWindow_ = window;
  // Drawn now: the search runs before the window gets back to its events.
  window_.Surface()->Repaint();
  window_.Surface()->viewport()->repaint();
}

bool CheckActions::MarkersShown() const {
  // The search window counts even while the panel is hidden; check markers need the panel and at
  // least one shown entry.
  if (routeWindow_) return true;
  // isHidden is true only for a widget that is itself hidden, so markers remain while merely a
  // parent is not visible.
  if (dock_->isHidden()) return false;
  for (const DrcEntry& e : drc_->Entries())
    if (e.shown) return true;
  return false;
}

void CheckActions::PaintMarkers(Canvas& canvas) const {
  // Painted first, so check markers lie over the search outline.
  if (routeWindow_) PaintRouteWindow(canvas, *routeWindow_);
  if (!dock_->isHidden()) PaintDrcMarkers(canvas, drc_->Entries());
}

}  // namespace veltrica
