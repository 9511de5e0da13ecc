/*
 * Puts the manufacturing output behind menu entries. The constructor builds the three dialogs once
 * and gives ManufacturingCommands hooks that show two of them. A click on an export fetches the
 * session's current board anew and passes it to the commands; without a board it does nothing. The
 * drill list goes the other way: its dialog gets its text through a source callback that looks up
 * the board itself.
 */
#include "gui/manufacturing_menu.h"

#include <QAction>
#include <QMenu>

#include "app/app_session.h"
#include "gui/drill_dialogs.h"
#include "gui/gerber_dialog.h"
#include "language/texts.h"
#include "output/gerber_plane.h"

namespace veltrica {

ManufacturingMenu::ManufacturingMenu(QWidget* window, AppSession& session, MessageBoxes& messages,
                                     FileDialogs& dialogs, std::function<ColourScheme()> colours)
    : QObject(window), session_(session), colours_(std::move(colours)) {
  gerberDialog_ = new GerberDialog(window);
  drillExportDialog_ = new DrillExportDialog(window);
  drillListDialog_ = new DrillListDialog(messages, window);
  ManufacturingDialogs hooks;
  hooks.gerber = [this](GerberDialogState& s) {
    // The unit is read from the settings at each call, so a change of unit needs no new dialog.
    return gerberDialog_->ShowFor(s, session_.Settings().options.mil);
  };
  hooks.excellon = [this](ExcellonOptions& o) { return drillExportDialog_->ShowFor(o); };
  hooks.plane = GerberPlaneOf;
  commands_ = std::make_unique<ManufacturingCommands>(messages, dialogs, std::move(hooks));
  commands_->SetGerberFolder(session_.Settings().folders.gerber);
  commands_->SetProject(session_.ProgramFolder(),
                        [this] { return session_.CurrentProject().FileName; });
  // Without a current board the list text is empty.
  drillListDialog_->SetSource([this](bool simple, bool through) {
    const Board* b = CurrentBoard();
    return b ? DrillListText(b->Elements, simple, through, session_.Settings().options.mil)
             : std::string();
  });
}

ManufacturingMenu::~ManufacturingMenu() = default;

const Board* ManufacturingMenu::CurrentBoard() const {
  return session_.CurrentProject().CurrentBoard();
}

void ManufacturingMenu::AddExportEntries(QMenu* exportMenu) {
  // `first` is null for an empty menu, and insertAction then appends. Each new entry goes before
  // this same action, so the entries keep the order of the add calls, ahead of the old ones.
  QAction* first = exportMenu->actions().value(0, nullptr);
  auto add = [&](TextId text, const char* name, void (ManufacturingMenu::*slot)()) {
    auto* a = new QAction(QString::fromStdString(Tr(text)), exportMenu);
    a->setObjectName(name);
    connect(a, &QAction::triggered, this, slot);
    exportMenu->insertAction(first, a);
  };
  add(TextId::MenuFileGerberExport, "GerberFormat1", &ManufacturingMenu::GerberExportClicked);
  add(TextId::MenuFileDrillData, "BohrDatenExcellon1", &ManufacturingMenu::DrillDataClicked);
  add(TextId::MenuFileFabPackage, "FabPackage1", &ManufacturingMenu::FabPackageClicked);
  if (first) exportMenu->insertSeparator(first);
}

void ManufacturingMenu::AddOptionsEntries(QMenu* options) {
  QAction* list = options->addAction(QString::fromStdString(Tr(TextId::MenuOptionsListDrillings)));
  list->setObjectName("BohrungenAuflisten1");
  connect(list, &QAction::triggered, this, &ManufacturingMenu::DrillListClicked);
}

void ManufacturingMenu::GerberExportClicked() {
  const Board* b = CurrentBoard();
  if (!b) return;
  // Calling an empty std::function throws, hence the default scheme.
  gerberDialog_->SetSwatches(colours_ ? colours_() : DefaultColourScheme());
  commands_->GerberExport(*b);
}

void ManufacturingMenu::DrillDataClicked() {
  if (const Board* b = CurrentBoard()) commands_->DrillExport(*b);
}

void ManufacturingMenu::FabPackageClicked() {
  if (const Board* b = CurrentBoard())
    commands_->FabPackage(*b, session_.CurrentProject().FileName);
}

void ManufacturingMenu::DrillListClicked() {
  drillListDialog_->Refresh();
  drillListDialog_->exec();
}

}  // namespace veltrica
