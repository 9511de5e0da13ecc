// Autosave: on every tick of its timer the open project is written to a
// backup file next to the project file, leaving the project itself alone.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "model/project.h"
#include "platform/timer.h"
#include "platform/ui.h"

namespace veltrica {

// The project file with only its file name's extension replaced by ".bak"
// (a dot in a folder name is not an extension); nothing for an empty path.
std::filesystem::path BackupPathOf(const std::filesystem::path& projectFile);

// The project file's backup when it was written after the project file, as
// a crash or a close without saving leaves it; nothing when there is no such
// backup or either file's time can not be read.
std::optional<std::filesystem::path> NewerBackupOf(const std::filesystem::path& projectFile);

// The autosave dialog's interval field in whole minutes, and back.
int IntervalMinutes(int milliseconds);
int IntervalMilliseconds(int minutes);

// Status-line access, so that "Autosave..." can stand in while saving.
struct StatusLine {
  std::function<std::string()> text;
  std::function<void(const std::string&)> setText;  // shows it at once
};

class AutoSaver {
 public:
  AutoSaver(Timer& timer, Project& project, MessageBoxes& messages, BusyCursor* busy,
            StatusLine status = {});

  // The timer's settings, as the autosave dialog and the settings file hold them.
  void Configure(bool enabled, int intervalMilliseconds);
  bool Enabled() const { return timer_.Enabled(); }
  int IntervalMilliseconds() const { return timer_.Interval(); }

  // One tick: writes the backup of a project that has a file name which is
  // not itself a backup. Returns whether a backup was written.
  bool Tick();

 private:
  Timer& timer_;
  Project& project_;
  MessageBoxes& messages_;
  BusyCursor* busy_;
  StatusLine status_;
};

}  // namespace veltrica
