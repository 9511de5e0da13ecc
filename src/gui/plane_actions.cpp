/*
 * Connects the editor's ground-plane and connection commands to menu items, tool buttons and a
 * status-bar panel. The handlers change the project or the editor state, then repaint the drawing
 * surface where the picture may have changed; the two ground-plane handlers also call Refresh,
 * which reads the switch back from the current board. Controls that are updated from code after
 * construction have their signals blocked, so these updates don't come back as user actions. One
 * clearance value serves both the selection and new elements.
 */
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
#include "gui/icons.h"
#include "gui/length_entry.h"
#include "gui/main_window.h"
#include "gui/selection_panels.h"
#include "language/texts.h"

namespace veltrica {

namespace {

QString T(TextId id) {
  return QString::fromStdString(Tr(id));
}

// 0 to 5 mm in steps of 0.1 mm, or of 0.1 mil.
constexpr LengthRange kClearanceRange{0, 5, 1, 1, 0.1, 0.1};

}  // namespace

PlaneActions::PlaneActions(MainWindow& window, QMenu* menu, MessageBoxes& messages,
                           BusyCursor* busy)
    : QObject(&window), window_(window), messages_(messages), busy_(busy) {
  QAction* planeItem = menu->addAction(T(TextId::MenuGroundPlane));
  planeItem->setObjectName("M_AutoMasse");
  planeItem->setIcon(ProjectIcon("ground-plane"));
  connect(planeItem, &QAction::triggered, this, &PlaneActions::GroundPlaneMenuClicked);
  // "Remove connections" belongs to the Functions menu, beside the other
  // commands on the layout.
  QMenu* functions = window.findChild<QMenu*>("Funktionen1");
  // Without a menu of that name findChild returns null, and the item goes into the given menu
  // instead.
  QAction* clearItem = (functions ? functions : menu)->addAction(T(TextId::MenuRemoveConnections));
  clearItem->setObjectName("Luftlinienentfernen1");
  clearItem->setIcon(ProjectIcon("remove-connections"));
  connect(clearItem, &QAction::triggered, this, &PlaneActions::ClearConnectionsClicked);

  // The menu text may carry an '&' that marks its shortcut letter, which has no use in the title
  // of a tool bar.
  QToolBar* bar = window.addToolBar(T(TextId::MenuGroundPlane).remove('&'));
  bar->setObjectName("PlaneToolBar");
  groundPlaneButton_ = bar->addAction(T(TextId::MenuGroundPlane).remove('&'));
  groundPlaneButton_->setObjectName("SB_AutoMasse");
  groundPlaneButton_->setCheckable(true);
  groundPlaneButton_->setIcon(ProjectIcon("ground-plane"));
  groundPlaneButton_->setToolTip(T(TextId::GroundPlaneHint));
  connect(groundPlaneButton_, &QAction::toggled, this, &PlaneActions::GroundPlaneClicked);
  QAction* clear = bar->addAction(T(TextId::RemoveConnectionsHint));
  clear->setObjectName("TB_ClearConnections");
  clear->setToolTip(T(TextId::RemoveConnectionsHint));
  clear->setIcon(ProjectIcon("remove-connections"));
  connect(clear, &QAction::triggered, this, &PlaneActions::ClearConnectionsClicked);

  panel_ = new QWidget(&window);
  panel_->setObjectName("P_Masse");
  auto* row = new QHBoxLayout(panel_);
  row->setContentsMargins(0, 0, 0, 0);
  clearanceEntry_ = new QDoubleSpinBox(panel_);
  clearanceEntry_->setObjectName("SE_FreistanzOffset");
  SetLengthUnit(clearanceEntry_, window.Session().Settings().options.mil, kClearanceRange);
  // Clearances are held in hundredths of a millimetre, so 40 shows as 0.4 mm. The value is set
  // before valueChanged is connected below and therefore doesn't count as typed.
  SetLengthMm(clearanceEntry_, clearance_.DefaultClearance() / 100.0);
  // Takes the part after the last '|' as the tool tip, or the whole text if there is no '|'. The
  // cut-out button below uses the first part as its caption in the same way.
  clearanceEntry_->setToolTip(T(TextId::ClearanceEntryHint).section('|', -1));
  clearanceEntry_->installEventFilter(this);
  row->addWidget(clearanceEntry_);
  cutoutButton_ = new QToolButton(panel_);
  cutoutButton_->setObjectName("SB_Sperrflaeche");
  cutoutButton_->setText(T(TextId::CutoutHint).section('|', 0, 0));
  cutoutButton_->setToolTip(T(TextId::CutoutHint).section('|', -1));
  cutoutButton_->setCheckable(true);
  cutoutButton_->setAutoRaise(true);
  connect(cutoutButton_, &QToolButton::toggled, this, &PlaneActions::CutoutClicked);
  row->addWidget(cutoutButton_);
  window.statusBar()->addWidget(panel_);
  connect(clearanceEntry_, &QDoubleSpinBox::valueChanged, this, [this] {
    const double mm = LengthMm(clearanceEntry_);
    // A result above 0 means that something on the board needs redrawing. The default is read
    // after this call, so new elements get the value that the call leaves behind.
    if (clearance_.Changed(window_.Session().CurrentProject(), window_.Undo(), mm) > 0)
      window_.Surface()->Repaint();
    // New elements are made with it too.
    window_.EditorState().Parameters().clearance = clearance_.DefaultClearance();
  });
}

bool PlaneActions::eventFilter(QObject* watched, QEvent* event) {
  // Tells the clearance logic that a new spell of typing begins. The event is passed on, so the
  // spin box still handles its focus as usual.
  if (watched == clearanceEntry_ && event->type() == QEvent::FocusIn) clearance_.Focused();
  return QObject::eventFilter(watched, event);
}

void PlaneActions::ShowClearance(std::int32_t units) {
  clearance_.SetDefault(units);
  // Without the block, a value taken from the selection would run through the valueChanged handler
  // as if the user had typed it.
  const QSignalBlocker quiet(clearanceEntry_);
  SetLengthMm(clearanceEntry_, units / 100.0);
}

void PlaneActions::SetMil(bool mil) {
  // A change of unit rewrites the number shown, 1 mm becoming 39.37 mil; the block keeps this from
  // passing as a new clearance.
  const QSignalBlocker quiet(clearanceEntry_);
  SetLengthUnit(clearanceEntry_, mil, kClearanceRange);
}

void PlaneActions::Refresh() {
  const Board* b = window_.Session().CurrentProject().CurrentBoard();
  // setChecked below would otherwise raise toggled and enter GroundPlaneClicked, which itself
  // calls Refresh. Without a current board the button is disabled and off, and the entry and the
  // cut-out button are hidden.
  const QSignalBlocker block(groundPlaneButton_);
  groundPlaneButton_->setEnabled(b && GroundPlaneButtonEnabled(b->Record));
  groundPlaneButton_->setChecked(b && GroundPlaneButtonDown(b->Record));
  // The entry is offered while the plane of the active layer is on.
  clearanceEntry_->setVisible(groundPlaneButton_->isChecked());
  cutoutButton_->setVisible(groundPlaneButton_->isChecked());
  panel_->setMinimumWidth(groundPlaneButton_->isChecked() ? 90 : 43);
  // Red with white text while a typed value would go to the selection, as
  // the size fields.
  const bool acts = b && ClearanceActsOnSelection(*b);
  clearanceEntry_->setStyleSheet(acts ? "QDoubleSpinBox { background: #ff0000; color: #ffffff; }"
                                      : "QDoubleSpinBox { background: #000000; color: #ffff00; }");
}

void PlaneActions::ShowCutout(bool down) {
  // Shows the state without running CutoutClicked, which would set the editor's switch again and
  // could select the Zone tool.
  const QSignalBlocker block(cutoutButton_);
  cutoutButton_->setChecked(down);
}

void PlaneActions::CutoutClicked(bool down) {
  Editor& editor = window_.EditorState();
  editor.SetCutout(down);
  // Releasing the button leaves the current tool selected.
  if (down) editor.SelectTool(Tool::Zone);
}

void PlaneActions::GroundPlaneClicked(bool down) {
  const bool changed = SetGroundPlaneOfActiveLayer(window_.Session().CurrentProject(), down);
  // Reads the switch back from the board, so the button shows what the command left there and not
  // merely what was clicked.
  Refresh();
  // Cut-out areas are drawn only into a plane that is on.
  Editor& editor = window_.EditorState();
  // The editor's switch and the button are released separately, because ShowCutout changes just
  // the button.
  editor.SetCutout(false);
  ShowCutout(false);
  // Which cut-out switches the panel offers depends on the plane.
  if (SelectionPanels* panels = window_.Panels()) panels->Refresh();
  if (changed) window_.Surface()->Repaint();
}

void PlaneActions::GroundPlaneMenuClicked() {
  ToggleGroundPlaneFromMenu(window_.Session().CurrentProject());
  // Brings the tool button in line with its signal blocked; otherwise the button's handler would
  // run as well for the same click.
  Refresh();
  window_.Surface()->Repaint();
}

void PlaneActions::ClearConnectionsClicked() {
  // The command clears the test marks as well, so the view changes either way.
  RemoveRealisedConnectionsCommand(window_.Session().CurrentProject(), window_.Undo(), messages_,
                                   busy_);
  window_.Surface()->Repaint();
}

}  // namespace veltrica
