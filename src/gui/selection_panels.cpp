/*
 * Connects the size fields bar and the docked properties panel to the editor, the board commands
 * and the settings. The constructor creates both, gives them callbacks that repaint the surface or
 * run board commands, and hands the panel to the side area. Refresh then carries each selection
 * change into the bar, the plane actions and a shown panel. Whether the panel counts as open is
 * read from the dock's hidden state, and ShowPanel keeps the toolbar and menu check marks in step
 * with it.
 */
#include "gui/selection_panels.h"

#include <QEvent>
#include <QMenu>
#include <QTimer>
#include <QToolButton>

#include "gui/drawing_surface.h"
#include "gui/general_settings_dialog.h"
#include "gui/icons.h"
#include "gui/main_window.h"
#include "gui/plane_actions.h"
#include "gui/properties_panel.h"
#include "gui/selection_menus.h"
#include "gui/shell_commands.h"
#include "gui/side_panels.h"
#include "gui/size_fields_bar.h"
#include "gui/tool_panel.h"
#include "language/texts.h"

namespace veltrica {

namespace {

QString T(TextId id) {
  return QString::fromStdString(Tr(id));
}

}  // namespace

SelectionPanels::SelectionPanels(MainWindow& window, QMenu* menu, UndoRecorder& undo)
    : QObject(&window), window_(window), undo_(undo) {
  AppSession& session = window.Session();
  // The bar is built before the panel because the toggle action lives on it and the panel borrows
  // its pad and SMD preset menus.
  sizeBar_ = new SizeFieldsBar(session, undo, window.EditorState().Parameters(), &window);
  window.addToolBar(Qt::TopToolBarArea, sizeBar_);
  sizeBar_->elementsChanged = [this] {
    window_.Surface()->Repaint();
    window_.EditorState().UpdateCommands();
  };
  sizeBar_->clearanceLoaded = [this](std::int32_t units) {
    // Plane() is asked at each call instead of being stored, so the callback does nothing while
    // there are no plane actions.
    if (PlaneActions* plane = window_.Plane()) plane->ShowClearance(units);
  };
  toggle_ = sizeBar_->addAction(T(TextId::PanelTitle).trimmed());
  toggle_->setObjectName("TB_Eigenschaften");
  toggle_->setToolTip(T(TextId::PropertiesPanelHint));
  toggle_->setCheckable(true);
  toggle_->setIcon(ProjectIcon("properties"));
  // Both actions use triggered, not toggled: the setChecked calls in ShowPanel emit only toggled,
  // so they cannot start another toggle.
  connect(toggle_, &QAction::triggered, this, &SelectionPanels::TogglePropertiesClicked);
  menuItem_ = menu->addAction(T(TextId::MenuShowPropertiesPanel));
  menuItem_->setObjectName("Eigenschaften2");
  menuItem_->setCheckable(true);
  menuItem_->setIcon(ProjectIcon("properties"));
  connect(menuItem_, &QAction::triggered, this, &SelectionPanels::TogglePropertiesClicked);

  panel_ = new PropertiesPanel(session, undo, &window);
  panel_->SetPresetMenus(sizeBar_->Menu(PresetKind::Pad), sizeBar_->Menu(PresetKind::Smd));
  if (SelectionMenus* menus = window.Selection())
    panel_->SetShapeMenu(menus->PadShapeMenu(), PadButtonImage());
  PanelCallbacks& c = panel_->callbacks;
  // The bar is reloaded after an edit in the panel, otherwise its fields would still show the
  // element's old sizes.
  c.afterElementChange = [this] {
    window_.Surface()->Repaint();
    LoadValuesFromSelection();
  };
  c.toggleThroughPad = [this] {
    window_.EditorState().ToggleThroughPad();
    window_.Surface()->Repaint();
    window_.EditorState().UpdateCommands();
  };
  c.gesture = [this](int index, const Element& e) { return GestureOn(index, e); };
  c.applyBoardPage = [this](const BoardPageValues& v) {
    BoardCommands& boards = window_.Boards();
    boards.ResizeCurrent(v.width, v.height);
    boards.RenameCurrent(v.name);
    // SetMultilayer runs only on a real change: InnerLayers 0 with multilayer ticked differs and
    // calls it, while InnerLayers 2 with it ticked matches and is skipped.
    if (const Board* b = window_.Session().CurrentProject().CurrentBoard();
        b && (b->Record.InnerLayers != 0) != v.multilayer)
      boards.SetMultilayer(v.multilayer);
    boards.SetPlaneEdgeClearance(v.planeEdgeClearance);
    window_.Session().CurrentProject().Modified = true;
    window_.Surface()->Repaint();
  };
  c.openCapacitySettings = [this] {
    window_.Shell()->OpenOptions(GeneralSettingsDialog::ImaxPage);
  };
  c.hide = [this] { ShowPanel(false); };

  // The length read-out follows a dragged vertex, once the window has moved it.
  connect(window.Surface(), &DrawingSurface::mouseMoved, this, [this] {
    // A zero timer runs after the current mouse event has been handled. The dock and the dragged
    // node are checked at that later moment, so a drag that has ended by then refreshes nothing.
    QTimer::singleShot(0, this, [this] {
      if (!dock_->isHidden() && window_.EditorState().Feedback().node) panel_->RefreshReadout();
    });
  });
  if (ToolPanel* tools = window.Tools())
    for (const Tool t : {Tool::Track, Tool::Zone, Tool::Circle, Tool::Pad, Tool::Smd})
      if (QToolButton* b = tools->Button(t)) {
        hoverButtons_[b] = t;
        b->installEventFilter(this);
      }

  if (QMenu* board = window.findChild<QMenu*>("Platine1")) {
    // Second in the Board menu, after "Add new board...".
    QMenu entry;
    AddBoardEntry(entry, false);
    QAction* a = entry.actions().front();
    const auto items = board->actions();
    // With fewer than two entries the position is null, and insertAction then appends.
    board->insertAction(items.size() > 1 ? items[1] : nullptr, a);
    // The action was created as a child of the temporary `entry` and would be deleted with it at
    // the end of this block without a new parent.
    a->setParent(board);
  }

  // The frame is a scroll area, which takes over ownership of the panel from the window.
  window.Side()->SetPanel(SidePanels::Panel::Properties, panel_);
  dock_ = window.Side()->Frame(SidePanels::Panel::Properties);
  ShowPanel(session.Settings().options.propertiesPanelShown);
}

// The event is only observed and passed on. Leaving a button sends nullopt, which returns the
// fields to the colours of the selection.
bool SelectionPanels::eventFilter(QObject* watched, QEvent* event) {
  if (const auto it = hoverButtons_.find(watched); it != hoverButtons_.end()) {
    if (event->type() == QEvent::Enter) sizeBar_->HoverTool(it->second);
    if (event->type() == QEvent::Leave) sizeBar_->HoverTool(std::nullopt);
  }
  return QObject::eventFilter(watched, event);
}

void SelectionPanels::Refresh() {
  // A gesture in progress refreshes once it ends.
  if (refreshing_ || window_.EditorState().GestureActive()) return;
  refreshing_ = true;
  // While a size field has the focus the bar is not reloaded, so typing is not overwritten. A
  // nested call during a refresh has already returned above.
  if (!sizeBar_->Editing()) LoadValuesFromSelection();
  if (PlaneActions* plane = window_.Plane()) plane->Refresh();
  if (!dock_->isHidden()) {
    panel_->SetShapeImage(PadButtonImage());
    panel_->RefreshSelectionStatus();
  }
  refreshing_ = false;
}

// A click changes the check mark of the clicked action alone, so both are set here. The stored
// option is left as it is until WriteBack.
void SelectionPanels::ShowPanel(bool on) {
  window_.Side()->Show(SidePanels::Panel::Properties, on);
  toggle_->setChecked(on);
  menuItem_->setChecked(on);
  if (on) panel_->RefreshSelectionStatus();
}

void SelectionPanels::TogglePropertiesClicked() {
  // The dock is asked and not the action, whose check mark Qt has already flipped when triggered
  // arrives.
  ShowPanel(dock_->isHidden());
}

// Unlike the toggle this never closes the panel: choosing the checked context entry leaves it open
// and flashes it.
void SelectionPanels::PropertiesClicked() {
  ShowPanel(true);
  Flash();
}

void SelectionPanels::AddContextEntry(QMenu& menu) {
  QAction* a = menu.addAction(T(TextId::MenuProperties));
  a->setObjectName("Eigenschaften1");
  a->setCheckable(true);
  a->setChecked(!dock_->isHidden());  // checked while the panel is shown
  connect(a, &QAction::triggered, this, &SelectionPanels::PropertiesClicked);
}

// `context` selects the caption only; both entries run the same slot.
void SelectionPanels::AddBoardEntry(QMenu& menu, bool context) {
  QAction* a =
      menu.addAction(T(context ? TextId::MenuBoardPropertiesContext : TextId::MenuBoardProperties));
  a->setObjectName("Platinengrsse1");
  connect(a, &QAction::triggered, this, &SelectionPanels::BoardPropertiesClicked);
}

void SelectionPanels::BoardPropertiesClicked() {
  // Deselecting comes first because ShowPanel refreshes the panel from the selection as it stands
  // at that moment.
  window_.EditorState().DeselectAll();
  ShowPanel(true);
  window_.EditorState().UpdateCommands();
  Flash();
}

void SelectionPanels::Flash() {
  // Three times the title's text colour for 100 ms, then the face colour for 50 ms.
  for (int i = 0; i < 3; ++i) {
    // The colour goes on at 0, 150 and 300 ms and off at 100, 250 and 400 ms. With panel_ as
    // context object, timers still pending are dropped if the panel is destroyed.
    QTimer::singleShot(i * 150, panel_, [p = panel_] {
      p->setStyleSheet("TEigenschaftenDlg { background: rgb(179, 193, 253); }");
    });
    QTimer::singleShot(i * 150 + 100, panel_, [p = panel_] { p->setStyleSheet(QString()); });
  }
}

void SelectionPanels::LoadValuesFromSelection() {
  Editor& editor = window_.EditorState();
  const FieldValues v = sizeBar_->LoadValuesFromSelection();
  // Pads sharing one shape: the pad tool takes it and their plating.
  if (v.throughPad && (*v.throughPad != editor.ThroughPad() || v.padShapeChanged))
    editor.SetThroughPad(*v.throughPad);
}

TrackGesture SelectionPanels::GestureOn(int index, const Element& e) const {
  const Editor& editor = window_.EditorState();
  const EditorFeedback& f = editor.Feedback();
  TrackGesture g;
  if (editor.DrawnElement() == index && f.rubber && f.rubber->points.size() >= 2) {
    g.drawing = true;
    // With points A, B, C the bend is B and the cursor C; with only A and B the bend is A and the
    // cursor B.
    g.bend = f.rubber->points[f.rubber->points.size() >= 3 ? 1 : 0];
    g.cursor = f.rubber->points.back();
  } else if (f.node) {
    // The dragged vertex is the one between the rubber band's neighbours.
    const std::size_t n = e.Points.size();
    // Missing neighbours at the ends compare as nullopt. For points P0, P1, P2, a node between P0
    // and P2 gives index 1, and one with no previous point and next P1 gives 0. The first match
    // wins; without one the gesture stays at its defaults.
    for (std::size_t i = 0; i < n; ++i) {
      const auto prev = i > 0 ? std::optional(e.Points[i - 1]) : std::nullopt;
      const auto next = i + 1 < n ? std::optional(e.Points[i + 1]) : std::nullopt;
      if (prev == f.node->previous && next == f.node->next) {
        g.draggedNode = static_cast<int>(i);
        g.dragPoint = f.node->point;
        break;
      }
    }
  }
  return g;
}

QIcon SelectionPanels::PadButtonImage() const {
  ToolPanel* tools = window_.Tools();
  QToolButton* pad = tools ? tools->Button(Tool::Pad) : nullptr;
  return pad ? pad->icon() : QIcon();
}

void SelectionPanels::SetMil(bool on) {
  sizeBar_->SetMil(on);
  panel_->SetMil(on);
  Refresh();
}

void SelectionPanels::WriteBack() {
  sizeBar_->WriteBack();
  // isHidden reports the dock's own flag, so an open panel is still stored as shown when the main
  // window itself is no longer visible.
  window_.Session().Settings().options.propertiesPanelShown = !dock_->isHidden();
}

}  // namespace veltrica
