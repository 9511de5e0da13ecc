// The shell's commands of the main window: general settings, autosave and
// its timer, the recent-files entries of the File menu and the project
// information, with the dialogs they open.
#pragma once

#include <QObject>
#include <array>
#include <functional>
#include <memory>

#include "app/autosave.h"
#include "app/general_options.h"
#include "platform/qt/qt_timer.h"
#include "view/colour_scheme.h"

class QAction;
class QMenu;
class QWidget;

namespace veltrica {

class AppSession;
class AutosaveDialog;
class GeneralSettingsDialog;
class ProjectInfoDialog;

// What the commands need from the main window.
struct ShellHooks {
  std::function<ColourScheme()> activeScheme;
  std::function<void(const ColourScheme&)> previewScheme;  // live colour edits
  // After OK in the settings dialog, with the colours that are now active.
  std::function<void(const ColourScheme&, const OptionsApplied&)> settingsApplied;
  StatusLine status;
};

class ShellCommands : public QObject {
  Q_OBJECT
 public:
  ShellCommands(AppSession& session, MessageBoxes& messages, BusyCursor* busy, ShellHooks hooks,
                QWidget* window);
  ~ShellCommands() override;

  // "&AutoSave..." and "Directories..." at the end of `file`.
  void AddFileEntries(QMenu* file);
  // The separator and the four recent files at the end of `file`, refreshed
  // whenever the menu opens.
  void AddRecentEntries(QMenu* file);
  void AddGeneralSettingsEntry(QMenu* options);
  void AddProjectInfoEntry(QMenu* options);

  AutoSaver& AutoSave() { return *autoSaver_; }
  GeneralSettingsDialog* OptionsDialog() const { return generalSettingsDialog_; }
  AutosaveDialog* AutoSaveDialog() const { return autosaveDialog_; }
  ProjectInfoDialog* ProjectInfo() const { return projectInfoDialog_; }
  QAction* RecentEntry(std::size_t index) const { return history_[index]; }

 public slots:
  // Opens the settings dialog on `page` (GeneralSettingsDialog::Page).
  void OpenOptions(int page);
  void GeneralSettingsClicked();              // Grundeinstellungen1Click
  void WorkFoldersClicked();                  // Arbeitsverzeichnisse1Click
  void AutosaveClicked();                     // Autospeichern1Click
  void ProjectInfoClicked();                  // TB_InfoClick
  void FileMenuOpened();                      // Datei1Click
  void RecentFileClicked(std::size_t index);  // HistoryClick

 private:
  // OK with another language: SPRACHE.INI is written for the next start.
  void ChooseLanguage(int slot);
  // Tooltips follow the "Show hints" setting, as of the last OK.
  bool eventFilter(QObject* watched, QEvent* event) override;

  AppSession& session_;
  MessageBoxes& messages_;
  ShellHooks hooks_;
  QWidget* window_;
  QtTimer autoSaveTimer_;
  std::unique_ptr<AutoSaver> autoSaver_;
  GeneralSettingsDialog* generalSettingsDialog_ = nullptr;
  AutosaveDialog* autosaveDialog_ = nullptr;
  ProjectInfoDialog* projectInfoDialog_ = nullptr;
  bool hintsShown_ = true;
  QAction* historySeparator_ = nullptr;
  std::array<QAction*, AppSettings::kRecentFileCount> history_{};
};

}  // namespace veltrica
