/*
 * Turns selection commands into QActions, mostly shared, and hangs them into the Edit menu, the
 * Functions menu, the tool bar and the context menu. The constructor creates the actions, the two
 * dialogs and the drop-down menus, so the Add... methods and BuildToolBar only arrange finished
 * objects. A click runs straight into the editor, some after a dialog or message box. State comes
 * back through Apply for enabling and ShowPadTool for the pad shape, while the angle, layer and
 * pad shape menus ask for theirs each time they open.
 */
#include "gui/selection_menus.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <cmath>

#include "gui/dialog_texts.h"
#include "gui/icons.h"
#include "gui/pad_shape_icon.h"
#include "gui/tile_dialog.h"
#include "gui/value_dialog.h"
#include "model/text_encoding.h"

namespace veltrica {

namespace {

// Whole degrees in menu order; the angle menu finds its entries again by position in this array.
constexpr std::array<int, 4> kAngles = {90, 45, 15, 5};

// The position plus one is the shape number given to the editor and to PadShapeIcon, so the order
// is fixed: the square at index 2 is shape 3.
constexpr std::array<TextId, 9> kShapeTexts = {
    TextId::PadShapeCircular, TextId::PadShapeOctagon,  TextId::PadShapeSquare,
    TextId::PadShapeRoundedH, TextId::PadShapeOctagonH, TextId::PadShapeRectangleH,
    TextId::PadShapeRoundedV, TextId::PadShapeOctagonV, TextId::PadShapeRectangleV};

// Position plus one is the layer number given to SetLayer, and BuildLayerMenu finds the inner
// layers at layer::I1 - 1 and layer::I2 - 1, so reordering the labels would send the wrong layer.
constexpr std::array<const char*, layer::kCount> kLayerLabels = {"C1", "S1", "C2", "S2",
                                                                 "I1", "I2", "O"};

}  // namespace

// The window must not be null: it is the parent of this object, of the actions and of the menus.
// The editor and the message boxes are kept as references and must outlive the menus.
SelectionMenus::SelectionMenus(Editor& editor, MessageBoxes& messages,
                               std::function<bool()> innerLayers, QWidget* window)
    : QObject(window),
      editor_(editor),
      messages_(messages),
      innerLayers_(std::move(innerLayers)),
      window_(window) {
  copy_ = Add(
      TextId::MenuEditCopy, "Kopieren1", [this] { editor_.Copy(); },
      QKeySequence(Qt::CTRL | Qt::Key_C));
  cut_ = Add(
      TextId::MenuEditCut, "Ausschneiden1", [this] { editor_.Cut(); },
      QKeySequence(Qt::CTRL | Qt::Key_X));
  paste_ = Add(
      TextId::MenuEditPaste, "Einfuegen1", [this] { editor_.Paste(); },
      QKeySequence(Qt::CTRL | Qt::Key_V));
  duplicate_ = Add(
      TextId::MenuEditDuplicate, "Duplizieren1", [this] { editor_.Duplicate(); },
      QKeySequence(Qt::CTRL | Qt::Key_D));
  // Del itself is the board view's key.
  delete_ = Add(TextId::MenuEditDelete, "Loeschen1", [this] { editor_.DeleteSelection(); });
  deleteOutside_ = Add(TextId::MenuDeleteOutside, "AusserhalbLoeschen1",
                       [this] { editor_.DeleteOutsideBoard(); });
  resetMask_ =
      Add(TextId::MenuResetSolderMask, "LoetstoppReset1", [this] { ResetSolderMaskClicked(); });
  rotate_ = Add(
      TextId::MenuRotate, "Rotieren1", [this] { RotateClicked(); },
      QKeySequence(Qt::CTRL | Qt::Key_R));
  mirrorH_ = Add(
      TextId::MenuMirrorHorizontal, "HSpiegeln1", [this] { editor_.Mirror(true); },
      QKeySequence(Qt::CTRL | Qt::Key_H));
  mirrorV_ = Add(
      TextId::MenuMirrorVertical, "VSpiegeln1", [this] { editor_.Mirror(false); },
      QKeySequence(Qt::CTRL | Qt::Key_T));
  buildGroup_ = Add(
      TextId::MenuBuildGroup, "Gruppieren1", [this] { editor_.BuildGroup(); },
      QKeySequence(Qt::CTRL | Qt::Key_G));
  splitGroup_ = Add(
      TextId::MenuSplitGroup, "GruppeAufloesen1", [this] { editor_.SplitGroup(); },
      QKeySequence(Qt::CTRL | Qt::Key_U));
  adjustToGrid_ =
      Add(TextId::MenuAdjustToGrid, "AmRasterAusrichten1", [this] { editor_.AdjustToGrid(); });
  changeSide_ = Add(
      TextId::MenuChangeBoardSide, "Seitewechseln1", [this] { editor_.ChangeBoardSide(); },
      QKeySequence(Qt::CTRL | Qt::Key_W));
  name_ = Add(TextId::MenuName, "Name1", [this] { NameClicked(); });
  // Two actions with the same text and handler, one for the Edit menu and one for the context
  // menu, each with its own object name. Both belong in selectionActions_ so that they are enabled
  // together.
  tileEdit_ = Add(TextId::MenuTileCopies, "Kacheln2", [this] { TileClicked(); });
  tileContext_ = Add(TextId::MenuTileCopies, "Kacheln1", [this] { TileClicked(); });
  const std::pair<QAction*, const char*> pictures[] = {{copy_, "copy"},
                                                       {cut_, "cut"},
                                                       {paste_, "paste"},
                                                       {duplicate_, "copy"},
                                                       {delete_, "delete"},
                                                       {rotate_, "rotate"},
                                                       {mirrorH_, "mirror-horizontal"},
                                                       {mirrorV_, "mirror-vertical"},
                                                       {buildGroup_, "group"},
                                                       {splitGroup_, "ungroup"},
                                                       {adjustToGrid_, "adjust-to-grid"}};
  for (const auto& [action, icon] : pictures) action->setIcon(ProjectIcon(icon));
  // The actions that need nothing but a selection. Paste and the two group commands have flags of
  // their own in Apply; deleteOutside_ and resetMask_ are not listed, so Apply leaves them
  // enabled.
  selectionActions_ = {copy_,    cut_,        delete_,       duplicate_, rotate_,   mirrorH_,
                       mirrorV_, changeSide_, adjustToGrid_, name_,      tileEdit_, tileContext_};
  valueDialog_ = new ValueEntryDialog(window_, &messages_);
  tileDialog_ = new TileDialog(window_);
  BuildAngleMenu();
  BuildAlignMenu();
  BuildLayerMenu();
  BuildPadShapeMenu();
}

// Makes an action owned by the window. The handler takes no argument, so the checked flag of the
// triggered signal is dropped.
QAction* SelectionMenus::Add(TextId text, const char* name, std::function<void()> run,
                             QKeySequence key) {
  auto* a = new QAction(UiText(text), window_);
  a->setObjectName(name);
  if (!key.isEmpty()) a->setShortcut(key);
  connect(a, &QAction::triggered, this, [run = std::move(run)] { run(); });
  // A shortcut needs its action attached to a widget; this makes the keys work in the window even
  // before the action is put into a menu.
  window_->addAction(a);
  return a;
}

void SelectionMenus::BuildAngleMenu() {
  angles_ = new QMenu(window_);
  angles_->setObjectName("WinkelPopup");
  auto* group = new QActionGroup(angles_);
  // The presets go in before the separator and the user entry, so that action i of the menu is
  // kAngles[i].
  for (const int angle : kAngles) {
    QAction* a = angles_->addAction(QString("%1°").arg(angle));
    a->setCheckable(true);
    group->addAction(a);
    connect(a, &QAction::triggered, this,
            [this, angle] { editor_.Parameters().rotationAngle = angle; });
  }
  angles_->addSeparator();
  QAction* user = angles_->addAction(QString());
  user->setCheckable(true);
  group->addAction(user);
  connect(user, &QAction::triggered, this, &SelectionMenus::AskUserAngle);
  // Recomputes the ticks at each opening, since the angle may have changed elsewhere, and a click
  // on the user entry ticks it even when its dialog is then cancelled.
  connect(angles_, &QMenu::aboutToShow, this, [this, user] {
    const ToolParameters& p = editor_.Parameters();
    // Compared in tenths of a degree to avoid testing doubles for equality: 45.0 gives 450 and
    // ticks the 45 entry, even if typed by the user; 22.5 gives 225, matches no preset and ticks
    // the user entry.
    const long current = std::lround(p.rotationAngle * 10);
    bool tagged = false;
    const QList<QAction*> items = angles_->actions();
    for (std::size_t i = 0; i < kAngles.size(); ++i) {
      const bool on = kAngles[i] * 10 == current;
      items[static_cast<qsizetype>(i)]->setChecked(on);
      tagged = tagged || on;
    }
    user->setText(QString::number(p.userRotationAngle, 'g') + "° ...");
    user->setChecked(!tagged);
  });
}

// Sets the angle parameters without rotating anything. Cancelling leaves both the user angle and
// the current angle as they were.
void SelectionMenus::AskUserAngle() {
  ToolParameters& p = editor_.Parameters();
  const std::optional<double> v =
      AskValue(*valueDialog_, Tr(TextId::RotationAngleCaption), p.userRotationAngle, -360, 360);
  if (!v) return;
  // Rounded to a tenth, the precision the menu compares with: 22.46 becomes 224.6, then 225, then
  // 22.5. In the default rounding mode a tie goes to the even tenth, so 12.25 becomes 12.2.
  p.userRotationAngle = std::nearbyint(*v * 10) / 10;
  p.rotationAngle = p.userRotationAngle;
}

void SelectionMenus::BuildAlignMenu() {
  align_ = new QMenu(UiText(TextId::MenuAlign), window_);
  align_->setIcon(ProjectIcon("align"));
  align_->setObjectName("AusrichtenPopup");
  const std::array<TextId, 6> texts = {
      TextId::MenuAlignTop,   TextId::MenuAlignBottom,           TextId::MenuAlignLeft,
      TextId::MenuAlignRight, TextId::MenuAlignHorizontalCentre, TextId::MenuAlignVerticalCentre};
  for (std::size_t i = 0; i < texts.size(); ++i) {
    // Alignment is numbered from 1 in the order of the texts: top is 1, vertical centre is 6. A
    // new text must keep that match.
    const auto how = static_cast<Alignment>(i + 1);
    connect(align_->addAction(UiText(texts[i])), &QAction::triggered, this,
            [this, how] { editor_.Align(how); });
  }
}

void SelectionMenus::BuildLayerMenu() {
  layers_ = new QMenu(UiText(TextId::MenuSetToLayer), window_);
  layers_->setObjectName("AufLayersetzen1");
  for (std::size_t i = 0; i < kLayerLabels.size(); ++i) {
    const auto l = static_cast<std::uint8_t>(i + 1);
    connect(layers_->addAction(kLayerLabels[i]), &QAction::triggered, this,
            [this, l] { editor_.SetLayer(l); });
  }
  // Asked at each opening because the current board can change. Without an innerLayers callback
  // both inner layers stay disabled.
  connect(layers_, &QMenu::aboutToShow, this, [this] {
    const bool inner = innerLayers_ && innerLayers_();
    const QList<QAction*> items = layers_->actions();
    items[layer::I1 - 1]->setEnabled(inner);
    items[layer::I2 - 1]->setEnabled(inner);
  });
}

void SelectionMenus::BuildPadShapeMenu() {
  padShapes_ = new QMenu(window_);
  padShapes_->setObjectName("LAForm_Popup");
  auto* group = new QActionGroup(padShapes_);
  for (std::size_t i = 0; i < kShapeTexts.size(); ++i) {
    QAction* a = padShapes_->addAction(UiText(kShapeTexts[i]));
    a->setCheckable(true);
    group->addAction(a);
    const auto shape = static_cast<std::uint8_t>(i + 1);
    connect(a, &QAction::triggered, this, [this, shape] { editor_.SetPadShape(shape); });
    shapeActions_.push_back(a);
  }
  // Index 1 is the octagon in kShapeTexts.
  shapeActions_[1]->setObjectName("Octagon1");
  padShapes_->addSeparator();
  // Kept out of the exclusive action group, so that it can be ticked together with a shape.
  throughPad_ = padShapes_->addAction(UiText(TextId::MenuThroughPad));
  throughPad_->setObjectName("Durchkontaktierung1");
  throughPad_->setCheckable(true);
  connect(throughPad_, &QAction::triggered, this, [this] { editor_.ToggleThroughPad(); });
  connect(padShapes_, &QMenu::aboutToShow, this,
          [this] { throughPad_->setEnabled(editor_.ThroughPadAllowed()); });
  // Gives the entries their first pictures and ticks; it has to come after throughPad_ and
  // shapeActions_ are filled, as ShowPadTool uses both.
  ShowPadTool(editor_.ThroughPad(), editor_.Parameters().padShape);
}

// A null button detaches the current one, and ShowPadTool then updates the menu alone. The pointer
// is not owned, so detach the button before it is deleted earlier than this object.
void SelectionMenus::AttachPadButton(QToolButton* button) {
  padButton_ = button;
  if (!button) return;
  button->setMenu(padShapes_);
  button->setPopupMode(QToolButton::MenuButtonPopup);
  ShowPadTool(editor_.ThroughPad(), editor_.Parameters().padShape);
}

// Uses setChecked, which does not emit triggered, so showing the state never runs the editor
// commands again.
void SelectionMenus::ShowPadTool(bool throughPad, std::uint8_t shape) {
  throughPad_->setChecked(throughPad);
  // The pictures depend on the through-pad switch too, so a change of it redraws the whole menu.
  for (std::size_t i = 0; i < shapeActions_.size(); ++i)
    shapeActions_[i]->setIcon(PadShapeIcon(static_cast<std::uint8_t>(i + 1), throughPad));
  // A shape outside 1 to 9 keeps the previous tick and button picture; the through-pad tick and
  // the menu pictures are already updated by then.
  if (shape < 1 || shape > shapeActions_.size()) return;
  shapeActions_[shape - 1]->setChecked(true);
  if (padButton_) padButton_->setIcon(PadShapeIcon(shape, throughPad));
}

void SelectionMenus::AddEditEntries(QMenu* edit) {
  edit->addSeparator();
  edit->addActions({cut_, copy_, paste_, duplicate_});
  edit->addSeparator();
  edit->addActions({delete_, deleteOutside_});
  edit->addSeparator();
  edit->addAction(resetMask_);
  edit->addAction(tileEdit_);
}

QMenu* SelectionMenus::AddFunctionsMenu(QMenuBar* bar) {
  QMenu* f = bar->addMenu(UiText(TextId::MenuFunctions));
  f->setObjectName("Funktionen1");
  f->addActions({rotate_, mirrorH_, mirrorV_});
  f->addSeparator();
  f->addActions({buildGroup_, splitGroup_});
  f->addMenu(align_);
  f->addAction(adjustToGrid_);
  f->addSeparator();
  f->addAction(changeSide_);
  f->addMenu(layers_);
  return f;
}

// As default action, it lends the button its icon, tool tip and enabled state, so Apply need not
// know these buttons.
QToolButton* SelectionMenus::ToolButton(QToolBar* bar, const char* name, QAction* action) {
  auto* b = new QToolButton(bar);
  b->setObjectName(name);
  b->setDefaultAction(action);
  b->setAutoRaise(true);
  bar->addWidget(b);
  return b;
}

QToolBar* SelectionMenus::BuildToolBar(QWidget* parent) {
  auto* bar = new QToolBar(UiText(TextId::MenuFunctions), parent);
  bar->setObjectName("ToolBar1");
  bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
  ToolButton(bar, "TB_Copy", copy_);
  ToolButton(bar, "TB_Cut", cut_);
  ToolButton(bar, "TB_Insert", paste_);
  ToolButton(bar, "TB_Delete", delete_);
  bar->addSeparator();
  // The button itself rotates; its arrow opens the angle menu.
  QToolButton* rotate = ToolButton(bar, "TB_Rotieren", rotate_);
  rotate->setMenu(angles_);
  rotate->setPopupMode(QToolButton::MenuButtonPopup);
  ToolButton(bar, "TB_HSpiegeln", mirrorH_);
  ToolButton(bar, "TB_VSpiegeln", mirrorV_);
  ToolButton(bar, "TB_Gruppieren", buildGroup_);
  ToolButton(bar, "TB_GruppeAufloesen", splitGroup_);
  // Has no default action, only the menu, so a click opens the menu at once and Apply must enable
  // this button by itself.
  alignButton_ = new QToolButton(bar);
  alignButton_->setObjectName("TB_Ausrichten");
  alignButton_->setText(UiText(TextId::MenuAlign));
  alignButton_->setToolTip(UiText(TextId::MenuAlign));
  alignButton_->setIcon(ProjectIcon("align"));
  alignButton_->setMenu(align_);
  alignButton_->setPopupMode(QToolButton::InstantPopup);
  alignButton_->setAutoRaise(true);
  bar->addWidget(alignButton_);
  ToolButton(bar, "TB_AmRasterAusrichten", adjustToGrid_);
  return bar;
}

// The entries stay owned by the window, so a short-lived menu can be destroyed without losing them
// or the shared layer menu.
void SelectionMenus::AddContextEntries(QMenu& menu) {
  menu.addActions({cut_, copy_, paste_, duplicate_, delete_});
  menu.addSeparator();
  menu.addActions({rotate_, mirrorH_, mirrorV_, buildGroup_, splitGroup_, changeSide_});
  menu.addMenu(layers_);
  menu.addAction(adjustToGrid_);
  menu.addAction(tileContext_);
  menu.addSeparator();
  menu.addAction(name_);
}

// Unlike the shared entries, these are created anew in the given menu and belong to it. Each
// handler copies the request, so it does not depend on the caller's object still existing.
void SelectionMenus::AddNodeEntries(QMenu& menu, const NodeMenuRequest& r) {
  auto add = [&](TextId text, bool enabled, std::function<void()> run) {
    QAction* a = menu.addAction(UiText(text));
    a->setEnabled(enabled);
    connect(a, &QAction::triggered, this, [run = std::move(run)] { run(); });
  };
  add(TextId::NodeRemoveCorner, r.removeCorner,
      [this, r] { editor_.RemoveCorner(r.element, r.node); });
  add(TextId::NodeAddCorner, true, [this, r] { editor_.AddCorner(r.element, r.node); });
  add(TextId::NodeAdjustCorner, true, [this, r] { editor_.AdjustCornerToGrid(r.element, r.node); });
  add(TextId::NodeAdjustAllCorners, true, [this, r] { editor_.AdjustAllCornersToGrid(r.element); });
  menu.addSeparator();
  add(TextId::NodeSplitTrack, r.splitTrack, [this, r] { editor_.SplitTrack(r.element, r.node); });
}

void SelectionMenus::Apply(const CommandState& s) {
  for (QAction* a : selectionActions_) a->setEnabled(s.selection);
  // The layer menu is a QMenu, not one of the selection actions, and is shared by the Functions
  // and context menus, so one call covers both.
  layers_->setEnabled(s.selection);
  paste_->setEnabled(s.paste);
  buildGroup_->setEnabled(s.buildGroup);
  splitGroup_->setEnabled(s.splitGroup);
  // Null until BuildToolBar has run. The align button follows the same flag as grouping.
  if (alignButton_) alignButton_->setEnabled(s.buildGroup);
}

// The name is converted to UTF-8 for the dialog and back for the project. No result changes
// nothing, but an empty string that is returned is still passed on.
void SelectionMenus::NameClicked() {
  const std::optional<std::string> name =
      AskText(*valueDialog_, Tr(TextId::NameCaption), FileTextToUtf8(editor_.FirstSelectedName()));
  // Names are stored as the project file holds them.
  if (name) editor_.NameSelection(Utf8ToFileText(*name));
}

// The unit is asked for at each click; without a SetDisplayMil callback the dialog gets false. No
// options returned means no copies.
void SelectionMenus::TileClicked() {
  if (const std::optional<TileOptions> o = tileDialog_->Ask(displayMil_ && displayMil_()))
    editor_.Tile(*o);
}

// Any answer but OK returns before the reset, so the closing message appears only after
// ResetSolderMask has run.
void SelectionMenus::ResetSolderMaskClicked() {
  const std::string caption = "Veltrica";
  if (messages_.Show(MessageText(TextId::ResetSolderMaskQuestion), caption, MessageIcon::Question,
                     MessageButtons::OkCancel) != MessageResult::Ok)
    return;
  editor_.ResetSolderMask();
  messages_.Show(MessageText(TextId::SolderMaskResetDone), caption, MessageIcon::Information,
                 MessageButtons::Ok);
}

}  // namespace veltrica
