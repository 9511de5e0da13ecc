// The program's life outside the widgets: what start-up reads (settings,
// language slot, the project named on the command line), the open project
// with its file commands, and what closing writes back.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/settings.h"
#include "app/settings_location.h"
#include "editor/file_commands.h"
#include "model/project.h"
#include "platform/ini_file.h"
#include "platform/ui.h"

namespace veltrica {

// All command-line parameters joined with single blanks, so that a path with
// blanks works unquoted.
std::string JoinCommandLineParameters(const std::vector<std::string>& parameters);

// The folder of the executable with a trailing separator.
std::string ProgramFolderOf(const std::filesystem::path& executable);

class AppSession {
 public:
  // Reads the language slot and the settings file (defaults when missing)
  // and creates the default project.
  AppSession(std::string programFolder, MessageBoxes& messages, FileDialogs& dialogs,
             BusyCursor* busy, EnvironmentLookup env = SystemEnvironment());
  AppSession(const AppSession&) = delete;  // the file commands call back into this object
  AppSession& operator=(const AppSession&) = delete;

  Project& CurrentProject() { return project_; }
  const Project& CurrentProject() const { return project_; }
  AppSettings& Settings() { return settings_; }
  const AppSettings& Settings() const { return settings_; }
  FileCommands& Files() { return files_; }
  // The settings file as read at start-up; closing writes it back.
  IniFile& Ini() { return ini_; }
  const std::string& ProgramFolder() const { return programFolder_; }
  const SettingsLocation& SettingsFile() const { return location_; }
  // Where the user's colour schemes and custom colours are kept, beside
  // the settings file (see SettingsFolder).
  const std::string& SettingsFolder() const { return settingsFolder_; }

  // The window bounds the settings ask for.
  WindowBounds InitialWindowBounds() const;

  // Opens the project named by the start-up parameters, if any. When that
  // project (or, with none named, the newest recent file) has an autosave
  // backup newer than itself, the backup is offered for recovery first.
  bool OpenStartupProject(const std::vector<std::string>& parameters);

  // The recent-files list gains `path` (see AddRecentFile); a change is
  // written to the settings file at once. Loads and saves call it.
  void EnterRecentFile(const std::string& path);

  // The language slot the next start will use: the running slot until the
  // Language choice names another one.
  int NextLanguageSlot() const { return nextLanguageSlot_; }
  // Writes SPRACHE.INI for the next start; the running slot stays.
  WriteResult ChooseLanguage(int slot);

  // Whether the window may close (the save prompt).
  bool CloseQuery() { return files_.SavePrompt(); }

  // Writes the settings as closing does, with the window's current bounds.
  WriteResult WriteSettingsOnClose(const WindowBounds& bounds);

 private:
  MessageBoxes& messages_;
  std::string programFolder_;
  EnvironmentLookup env_;
  int nextLanguageSlot_ = 0;
  SettingsLocation location_;
  std::string settingsFolder_;
  IniFile ini_;
  AppSettings settings_;
  Project project_;
  FileCommands files_;
};

}  // namespace veltrica
