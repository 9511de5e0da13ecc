/*
 * Connects the milling commands to the window. The constructor builds both dialogs and the remove
 * button once, then gives the command object callbacks through which it asks for options, shows
 * progress and announces changed contours. A menu click hands it the current board, and its output
 * settings are stored afterwards. The command object also holds the contours that painting reads.
 */
#include "gui/milling_menu.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

#include "app/app_session.h"
#include "app/milling_settings.h"
#include "gui/dialog_texts.h"
#include "gui/milling_dialogs.h"
#include "view/contour_painter.h"

namespace veltrica {

MillingMenu::MillingMenu(QWidget* window, AppSession& session, MessageBoxes& messages,
                         FileDialogs& dialogs, BusyCursor* busy, std::function<void()> repaint)
    : QObject(window), session_(session), window_(window), repaint_(std::move(repaint)) {
  isolationDialog_ = new IsolationMillingDialog(window);
  outlineDialog_ = new OutlineMillingDialog(window);
  removeButton_ = new QPushButton(UiText(TextId::RemoveContours), window);
  removeButton_->setObjectName("B_UmrisseEntfernen");
  removeButton_->hide();
  connect(removeButton_, &QPushButton::clicked, this, &MillingMenu::RemoveContoursClicked);

  MillingDialogs hooks;
  hooks.isolation = [this](IsolationDialogState& s) { return isolationDialog_->ShowFor(s); };
  hooks.outline = [this](OutlineDialogState& s) { return outlineDialog_->ShowFor(s); };
  // Makes a new window per call, owned by the caller through the pointer, while the two dialogs
  // live on between calls.
  hooks.progress = [this]() -> std::unique_ptr<ContourProgress> {
    return std::make_unique<ContourProgressWindow>(window_);
  };
  // Dereferences commands_, which stays null until the assignment below is done, so the
  // MillingCommands constructor must not call this.
  hooks.contoursChanged = [this] {
    removeButton_->setVisible(commands_->HasContours());
    if (repaint_) repaint_();
  };
  commands_ = std::make_unique<MillingCommands>(messages, dialogs, busy, std::move(hooks));
  commands_->SetFolder(session_.Settings().folders.hpgl);
  // The file name is fetched through the callback when asked for and so follows a change of
  // project; the folders are passed once, here.
  commands_->SetProject(session_.ProgramFolder(),
                        [this] { return session_.CurrentProject().FileName; });
  commands_->Output() = ReadMillingSettings(session_.Ini());
}

MillingMenu::~MillingMenu() = default;

// Each call appends another separator and submenu, so call it once per menu.
void MillingMenu::AddExportEntries(QMenu* exportMenu) {
  exportMenu->addSeparator();
  QMenu* file = exportMenu->addMenu(UiText(TextId::MenuFileMillingFiles));
  file->setObjectName("Fraesdateien1");
  QAction* isolation = file->addAction(UiText(TextId::MenuIsolationMilling));
  isolation->setObjectName("UmrissHPGLplt1");
  connect(isolation, &QAction::triggered, this, &MillingMenu::IsolationMillingClicked);
  QAction* outline = file->addAction(UiText(TextId::MenuOutlineMilling));
  outline->setObjectName("PlatinenkonturHPGLplt1");
  connect(outline, &QAction::triggered, this, &MillingMenu::OutlineMillingClicked);
}

void MillingMenu::PaintContours(Canvas& canvas) const {
  if (!commands_->HasContours()) return;
  // The member function hides the free one of the same name, hence the qualification. Later calls
  // draw over earlier ones, leaving the drill order on top.
  veltrica::PaintContours(canvas, commands_->Contours());
  veltrica::PaintOutlinePaths(canvas, commands_->OutlinePreview());
  veltrica::PaintDrillOrder(canvas, commands_->DrillOrder());
}

void MillingMenu::StoreSettings() {
  // Kept in the settings file, which closing writes.
  WriteMillingSettings(commands_->Output(), session_.Ini());
}

void MillingMenu::IsolationMillingClicked() {
  const Board* b = session_.CurrentProject().CurrentBoard();
  if (!b) return;
  // The outcome is not checked, so the settings are stored whatever the command did.
  commands_->IsolationMilling(*b, session_.Settings().options.hpglSpecialFactor);
  StoreSettings();
}

void MillingMenu::OutlineMillingClicked() {
  const Board* b = session_.CurrentProject().CurrentBoard();
  if (!b) return;
  commands_->OutlineMilling(*b, session_.Settings().options.hpglSpecialFactor);
  StoreSettings();
}

void MillingMenu::RemoveContoursClicked() {
  commands_->RemoveContours();
}

}  // namespace veltrica
