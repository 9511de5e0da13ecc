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
    : QObject(window), session_(session), hooks_(std::move(hooks)), window_(window) {
  setObjectName("ShellCommands");
  autoSaver_ = std::make_unique<AutoSaver>(autoSaveTimer_, session_.CurrentProject(), messages,
                                           busy, hooks_.status);
  const auto& o = session_.Settings().options;
  autoSaver_->Configure(o.autoSave, o.autoSaveInterval);
  hintsShown_ = o.showHints;

  optionsDlg_ = new GeneralSettingsDialog(session_.ProgramFolder(), messages, window);
  connect(optionsDlg_, &GeneralSettingsDialog::coloursPreviewed, this,
          [this](const ColourScheme& s) {
            if (hooks_.previewScheme) hooks_.previewScheme(s);
          });
  autoSaveDlg_ = new AutosaveDialog(window);
  projectInfoDlg_ = new ProjectInfoDialog(window);
  qApp->installEventFilter(this);
}

ShellCommands::~ShellCommands() {
  qApp->removeEventFilter(this);
}

bool ShellCommands::eventFilter(QObject* watched, QEvent* event) {
  // No session access here: the filter may still run while the window is torn down.
  if (event->type() == QEvent::ToolTip && !hintsShown_) return true;
  return QObject::eventFilter(watched, event);
}

void ShellCommands::AddFileEntries(QMenu* file) {
  QAction* autoSave = file->addAction(UiText(TextId::MenuFileAutoSave));
  autoSave->setObjectName("Autospeichern1");
  connect(autoSave, &QAction::triggered, this, &ShellCommands::Autospeichern1Click);
  QAction* folders = file->addAction(UiText(TextId::MenuFileDirectories));
  folders->setObjectName("Arbeitsverzeichnisse1");
  connect(folders, &QAction::triggered, this, &ShellCommands::Arbeitsverzeichnisse1Click);
}

void ShellCommands::AddRecentEntries(QMenu* file) {
  historySeparator_ = file->addSeparator();
  historySeparator_->setObjectName("HistoryTrenner");
  for (std::size_t i = 0; i < history_.size(); ++i) {
    QAction* a = file->addAction(QString());
    a->setObjectName(QString("History%1").arg(i + 1));
    connect(a, &QAction::triggered, this, [this, i] { HistoryClick(i); });
    history_[i] = a;
  }
  connect(file, &QMenu::aboutToShow, this, &ShellCommands::Datei1Click);
  Datei1Click();
}

void ShellCommands::AddGeneralSettingsEntry(QMenu* options) {
  QAction* a = options->addAction(UiText(TextId::MenuOptionsGeneralSettings));
  a->setObjectName("Grundeinstellungen1");
  connect(a, &QAction::triggered, this, &ShellCommands::Grundeinstellungen1Click);
}

void ShellCommands::AddProjectInfoEntry(QMenu* options) {
  QAction* a = options->addAction(UiText(TextId::MenuOptionsProjectInfo));
  a->setObjectName("TB_Info");
  connect(a, &QAction::triggered, this, &ShellCommands::TB_InfoClick);
}

void ShellCommands::Datei1Click() {
  const RecentFiles& files = session_.Settings().recentFiles;
  for (std::size_t i = 0; i < history_.size(); ++i) {
    history_[i]->setText(QString::fromStdString(RecentFileCaption(i, files[i])));
    history_[i]->setVisible(RecentEntryShown(files[i]));
  }
  historySeparator_->setVisible(history_[0]->isVisible());
}

void ShellCommands::HistoryClick(std::size_t index) {
  // A copy: opening the file may change the list.
  const std::string path = session_.Settings().recentFiles.at(index);
  session_.Files().OpenRecent(path);
}

void ShellCommands::OpenOptions(int page) {
  AppSettings& settings = session_.Settings();
  optionsDlg_->Prepare(page, settings,
                       hooks_.activeScheme ? hooks_.activeScheme() : DefaultColourScheme());
  if (optionsDlg_->exec() != QDialog::Accepted) {
    optionsDlg_->Reject();
    return;
  }
  const OptionsApplied applied = optionsDlg_->Accept(settings);
  hintsShown_ = settings.options.showHints;
  // An empty field means "remember the last used folder", which then stays.
  if (!settings.folders.layout.empty())
    session_.Files().SetLastLayoutFolder(settings.folders.layout);
  if (hooks_.settingsApplied) hooks_.settingsApplied(optionsDlg_->Colours(), applied);
}

void ShellCommands::Grundeinstellungen1Click() {
  OpenOptions(GeneralSettingsDialog::GeneralPage);
}

void ShellCommands::Arbeitsverzeichnisse1Click() {
  OpenOptions(GeneralSettingsDialog::FoldersPage);
}

void ShellCommands::Autospeichern1Click() {
  const auto choice =
      autoSaveDlg_->Ask({autoSaver_->Enabled(), autoSaver_->IntervalMilliseconds()});
  if (!choice) return;
  autoSaver_->Configure(choice->enabled, choice->intervalMilliseconds);
  auto& o = session_.Settings().options;
  o.autoSave = choice->enabled;
  o.autoSaveInterval = choice->intervalMilliseconds;
}

void ShellCommands::TB_InfoClick() {
  projectInfoDlg_->Edit(session_.CurrentProject());
}

}  // namespace veltrica
