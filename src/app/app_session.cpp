/*
 * Brings the stored state to life at start-up and carries changes back to disk. The constructor
 * locates the settings file, fixes the language, then reads the settings and builds the default
 * project; OpenStartupProject may afterwards open another one through files_. ini_ stays in memory
 * as the base for later writes: EnterRecentFile and WriteSettingsOnClose both put their part of
 * settings_ into it and then save it.
 */
#include "app/app_session.h"

#include "app/autosave.h"
#include "app/language_choice.h"
#include "app/recent_files.h"
#include "language/texts.h"
#include "model/text_encoding.h"

namespace veltrica {

std::string JoinCommandLineParameters(const std::vector<std::string>& parameters) {
  std::string joined;
  for (const std::string& p : parameters) {
    if (!joined.empty()) joined += ' ';
    joined += p;
  }
  return joined;
}

std::string ProgramFolderOf(const std::filesystem::path& executable) {
  // Made absolute first, so a bare file name still yields a folder. /opt/app/prog gives /opt/app/,
  // while the root folder already ends in a slash and gets no second one.
  std::string folder = std::filesystem::absolute(executable).parent_path().string();
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

// Members initialise in the order of their declaration, so programFolder_ and env_ must stay
// declared ahead of location_ and settingsFolder_, which are computed from them.
AppSession::AppSession(std::string programFolder, MessageBoxes& messages, FileDialogs& dialogs,
                       BusyCursor* busy, EnvironmentLookup env)
    : messages_(messages),
      programFolder_(std::move(programFolder)),
      env_(std::move(env)),
      location_(LocateSettingsFile(programFolder_, env_)),
      settingsFolder_(veltrica::SettingsFolder(programFolder_, env_).string()),
      files_(project_, messages, dialogs, busy) {
  // The language comes first: every text built afterwards depends on it.
  SetLanguageSlot(StartupLanguageSlot(programFolder_, env_));
  SetFileCodePage(CodePageOfLanguageSlot(LanguageSlot()));
  nextLanguageSlot_ = LanguageSlot();
  ini_ = LoadSettingsFile(location_);
  settings_ = ReadSettings(ini_, programFolder_, env_);
  project_ = MakeDefaultProject(Utf8ToFileText(Tr(TextId::DefaultBoardName)));
  files_.SetLastLayoutFolder(settings_.folders.layout);
  files_.Hooks().fileEntered = [this](const std::string& path) { EnterRecentFile(path); };
}

void AppSession::EnterRecentFile(const std::string& path) {
  if (!AddRecentFile(settings_.recentFiles, path)) return;
  WriteRecentFiles(settings_, ini_);
  SaveSettingsFile(ini_, location_);
}

WindowBounds AppSession::InitialWindowBounds() const {
  return settings_.window;
}

bool AppSession::OpenStartupProject(const std::vector<std::string>& parameters) {
  std::string path = JoinCommandLineParameters(parameters);
  const bool named = !path.empty();
  // A start without a file after a crash still finds the work of the last one.
  if (!named) path = settings_.recentFiles.front();
  if (path.empty()) return false;
  if (const auto backup = NewerBackupOf(path)) {
    const std::string text =
        TrFormat(TextId::RecoverBackup,
                 {backup->filename().string(), std::filesystem::path(path).filename().string()});
    if (messages_.Show(text, Tr(TextId::ProductName), MessageIcon::Question,
                       MessageButtons::YesNo) == MessageResult::Yes)
      return files_.OpenRecovered(backup->string(), path);
  }
  // Without parameters the recent file serves only to look for a backup: if none is newer or the
  // user declines it, the result is false and the default project stays.
  return named && files_.OpenFromCommandLine(path);
}

WriteResult AppSession::ChooseLanguage(int slot) {
  const WriteResult written = SaveLanguageChoice(slot, location_, programFolder_, env_);
  // Moves only after a successful write, so NextLanguageSlot keeps its earlier answer on failure.
  if (written.ok) nextLanguageSlot_ = slot;
  return written;
}

WriteResult AppSession::WriteSettingsOnClose(const WindowBounds& bounds) {
  settings_.window = bounds;
  WriteSettings(settings_, ini_);
  return SaveSettingsFile(ini_, location_);
}

}  // namespace veltrica
