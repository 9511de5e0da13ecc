/*
 * Keeps a .bak copy beside the project and tells whether that copy is the newer of the two. Tick,
 * run by the timer, derives the path with BackupPathOf and saves there, swapping the status text
 * meanwhile. NewerBackupOf uses the same path rule, so it looks where Tick wrote. Both turn away a
 * project that is itself a backup, since its backup path could be the very same file.
 */
#include "app/autosave.h"

#include <algorithm>

#include "app/recent_files.h"
#include "editor/project_io.h"
#include "language/texts.h"

namespace veltrica {

std::filesystem::path BackupPathOf(const std::filesystem::path& projectFile) {
  if (projectFile.empty() || !projectFile.has_filename()) return {};
  std::filesystem::path backup = projectFile;
  // Only the last extension is replaced: a.b.c becomes a.b.bak.
  backup.replace_extension(".bak");
  return backup;
}

std::optional<std::filesystem::path> NewerBackupOf(const std::filesystem::path& projectFile) {
  if (IsBackupPath(projectFile.string())) return std::nullopt;
  const std::filesystem::path backup = BackupPathOf(projectFile);
  if (backup.empty()) return std::nullopt;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(backup, ec) ||
      !std::filesystem::is_regular_file(projectFile, ec))
    return std::nullopt;
  const auto backupTime = std::filesystem::last_write_time(backup, ec);
  if (ec) return std::nullopt;
  const auto projectTime = std::filesystem::last_write_time(projectFile, ec);
  // Equal times count as not newer, so a backup stamped with the same time as the project is not
  // offered.
  if (ec || backupTime <= projectTime) return std::nullopt;
  return backup;
}

int IntervalMinutes(int milliseconds) {
  // The division drops the remainder: 90000 ms gives 1 minute, which converts back to 60000.
  return milliseconds / 60000;
}

int IntervalMilliseconds(int minutes) {
  return minutes * 60000;
}

AutoSaver::AutoSaver(Timer& timer, Project& project, MessageBoxes& messages, BusyCursor* busy,
                     StatusLine status)
    : timer_(timer),
      project_(project),
      messages_(messages),
      busy_(busy),
      status_(std::move(status)) {
  timer_.SetOnTimeout([this] { Tick(); });
}

void AutoSaver::Configure(bool enabled, int intervalMilliseconds) {
  // A zero or negative interval would make the timer fire without pause.
  timer_.SetInterval(std::max(intervalMilliseconds, 1000));
  timer_.SetEnabled(enabled);
}

bool AutoSaver::Tick() {
  if (project_.FileName.empty() || IsBackupPath(project_.FileName)) return false;
  const std::filesystem::path backup = BackupPathOf(project_.FileName);
  if (backup.empty()) return false;

  const std::string previousStatus = status_.text ? status_.text() : std::string();
  if (status_.setText) status_.setText(Tr(TextId::AutosaveStatus));
  SaveResult result;
  {
    // The scope ends before the message box below, so the busy state does not last while the user
    // reads it.
    BusyScope busy(busy_);
    result = SaveProjectFile(project_, backup, SaveMode::Autosave);
  }
  if (status_.setText) status_.setText(previousStatus);
  if (!result.ok) {
    // No further tick while the user reads about this one.
    const TimerPause pause(timer_);
    messages_.Show(SaveFailureMessage(backup, result.error), Tr(TextId::ProductName),
                   MessageIcon::Information, MessageButtons::Ok);
  }
  return result.ok;
}

}  // namespace veltrica
