/*
 * Adds the menu entries for settings, autosave, recent files and project information, and runs the
 * dialogs behind them. The dialogs are created once in the constructor and reused. Accepted
 * choices go into the session's settings and, where something is already running, also into the
 * live object such as the autosaver. The main window learns of colour and option changes through
 * the hooks. AddRecentEntries must run before FileMenuOpened, which uses the actions it creates.
 */
#include "gui/shell_commands.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QWidget>

#include "app/app_session.h"
#include "app/recent_files.h"
#include "gui/autosave_dialog.h"
#include "gui/dialog_texts.h"
#include "gui/general_settings_dialog.h"
#include "gui/project_info_dialog.h"

namespace veltrica {

ShellCommands::ShellCommands(AppSession& session, MessageBoxes& messages, BusyCursor* busy,
                             ShellHooks hooks, QWidget* window)
    : QObject(window),
      session_(session),
      messages_(messages),
      hooks_(std::move(hooks)),
      window_(window) {
  setObjectName("ShellCommands");
  // `hooks` has been moved from by now, so the status line comes from hooks_. The timer is
  // declared before autoSaver_ in the class and therefore is destroyed after it.
  autoSaver_ = std::make_unique<AutoSaver>(autoSaveTimer_, session_.CurrentProject(), messages,
                                           busy, hooks_.status);
  const auto& o = session_.Settings().options;
  autoSaver_->Configure(o.autoSave, o.autoSaveInterval);
  hintsShown_ = o.showHints;

  generalSettingsDialog_ = new GeneralSettingsDialog(
      session_.SettingsFolder(), DefaultMacroRoot(session_.ProgramFolder()), messages, window);
  connect(generalSettingsDialog_, &GeneralSettingsDialog::coloursPreviewed, this,
          [this](const ColourScheme& s) {
            // Hooks may be left empty; calling an empty std::function would throw.
            if (hooks_.previewScheme) hooks_.previewScheme(s);
          });
  autosaveDialog_ = new AutosaveDialog(window);
  projectInfoDialog_ = new ProjectInfoDialog(window);
  // Installed on the application, the filter sees the events of its widgets everywhere, so one
  // flag can switch off every tooltip.
  qApp->installEventFilter(this);
}

ShellCommands::~ShellCommands() {
  qApp->removeEventFilter(this);
}

// Returning true swallows the tooltip event before its widget gets it; other events continue as
// usual.
bool ShellCommands::eventFilter(QObject* watched, QEvent* event) {
  // No session access here: the filter may still run while the window is torn down.
  if (event->type() == QEvent::ToolTip && !hintsShown_) return true;
  return QObject::eventFilter(watched, event);
}

void ShellCommands::AddFileEntries(QMenu* file) {
  QAction* autoSave = file->addAction(UiText(TextId::MenuFileAutoSave));
  autoSave->setObjectName("Autospeichern1");
  connect(autoSave, &QAction::triggered, this, &ShellCommands::AutosaveClicked);
  QAction* folders = file->addAction(UiText(TextId::MenuFileDirectories));
  folders->setObjectName("Arbeitsverzeichnisse1");
  connect(folders, &QAction::triggered, this, &ShellCommands::WorkFoldersClicked);
}

void ShellCommands::AddRecentEntries(QMenu* file) {
  historySeparator_ = file->addSeparator();
  historySeparator_->setObjectName("HistoryTrenner");
  // The slots are created once with empty text and later only retexted, shown or hidden. Object
  // names count from 1, so slot 0 is "History1".
  for (std::size_t i = 0; i < history_.size(); ++i) {
    QAction* a = file->addAction(QString());
    a->setObjectName(QString("History%1").arg(i + 1));
    // The index is captured, not the path, so a click opens whatever the list holds in that slot
    // at that time.
    connect(a, &QAction::triggered, this, [this, i] { RecentFileClicked(i); });
    history_[i] = a;
  }
  connect(file, &QMenu::aboutToShow, this, &ShellCommands::FileMenuOpened);
  // Filled once right away, so the entries have captions and visibility before the menu is first
  // opened.
  FileMenuOpened();
}

void ShellCommands::AddGeneralSettingsEntry(QMenu* options) {
  QAction* a = options->addAction(UiText(TextId::MenuOptionsGeneralSettings));
  a->setObjectName("Grundeinstellungen1");
  connect(a, &QAction::triggered, this, &ShellCommands::GeneralSettingsClicked);
}

void ShellCommands::AddProjectInfoEntry(QMenu* options) {
  QAction* a = options->addAction(UiText(TextId::MenuOptionsProjectInfo));
  a->setObjectName("TB_Info");
  connect(a, &QAction::triggered, this, &ShellCommands::ProjectInfoClicked);
}

void ShellCommands::FileMenuOpened() {
  const RecentFiles& files = session_.Settings().recentFiles;
  for (std::size_t i = 0; i < history_.size(); ++i) {
    history_[i]->setText(QString::fromStdString(RecentFileCaption(i, files[i])));
    history_[i]->setVisible(RecentEntryShown(files[i]));
  }
  // The separator follows the first slot alone, so with that slot hidden there is no line at the
  // end of the menu.
  historySeparator_->setVisible(history_[0]->isVisible());
}

// at() throws for an index outside the list; the menu entries pass only the slot numbers they were
// created with.
void ShellCommands::RecentFileClicked(std::size_t index) {
  // A copy: opening the file may change the list.
  const std::string path = session_.Settings().recentFiles.at(index);
  session_.Files().OpenRecent(path);
}

void ShellCommands::OpenOptions(int page) {
  AppSettings& settings = session_.Settings();
  // Without an activeScheme hook the dialog starts from the default colours.
  generalSettingsDialog_->Prepare(
      page, settings, hooks_.activeScheme ? hooks_.activeScheme() : DefaultColourScheme());
  generalSettingsDialog_->SetLanguage(session_.NextLanguageSlot());
  // Cancelling leaves here, before the language, the tooltip flag and the layout folder are
  // touched and without a settingsApplied call.
  if (generalSettingsDialog_->exec() != QDialog::Accepted) {
    generalSettingsDialog_->Reject();
    return;
  }
  // Accept has to come first: the tooltip flag and the layout folder below are read from the
  // settings object it is given.
  const OptionsApplied applied = generalSettingsDialog_->Accept(settings);
  ChooseLanguage(generalSettingsDialog_->Language());
  hintsShown_ = settings.options.showHints;
  // An empty field means "remember the last used folder", which then stays.
  if (!settings.folders.layout.empty())
    session_.Files().SetLastLayoutFolder(settings.folders.layout);
  if (hooks_.settingsApplied) hooks_.settingsApplied(generalSettingsDialog_->Colours(), applied);
}

// The slot is compared with the one chosen for the next start, not with the running language, so a
// second OK with the same choice writes nothing and shows no message.
void ShellCommands::ChooseLanguage(int slot) {
  // The running window keeps its language; SPRACHE.INI tells the next start.
  if (slot == session_.NextLanguageSlot()) return;
  // A failed write is reported as a warning with its error text, and OpenOptions carries on with
  // the other settings either way.
  const WriteResult written = session_.ChooseLanguage(slot);
  const std::string text = written.ok ? Tr(TextId::OptionsLanguageNote)
                                      : TrFormat(TextId::LanguageNotSaved, {written.error});
  messages_.Show(text, Tr(TextId::ProductName),
                 written.ok ? MessageIcon::Information : MessageIcon::Warning, MessageButtons::Ok);
}

void ShellCommands::GeneralSettingsClicked() {
  OpenOptions(GeneralSettingsDialog::GeneralPage);
}

void ShellCommands::WorkFoldersClicked() {
  OpenOptions(GeneralSettingsDialog::FoldersPage);
}

void ShellCommands::AutosaveClicked() {
  const auto choice =
      autosaveDialog_->Ask({autoSaver_->Enabled(), autoSaver_->IntervalMilliseconds()});
  if (!choice) return;
  autoSaver_->Configure(choice->enabled, choice->intervalMilliseconds);
  // Configure affects the running timer; the same values go into the settings because the
  // constructor configures the autosaver from there.
  auto& o = session_.Settings().options;
  o.autoSave = choice->enabled;
  o.autoSaveInterval = choice->intervalMilliseconds;
}

void ShellCommands::ProjectInfoClicked() {
  projectInfoDialog_->Edit(session_.CurrentProject());
}

}  // namespace veltrica
