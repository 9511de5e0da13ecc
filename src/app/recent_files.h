// The four most recently used project files of the File menu, newest first.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "app/settings.h"

namespace veltrica {

using RecentFiles = std::array<std::string, AppSettings::kRecentFileCount>;

// Whether the path names an autosave backup (extension ".bak", any case).
bool IsBackupPath(std::string_view path);

// Puts `path` first and drops the oldest entry, unless it is a backup file or
// already listed (ignoring letter case), in which case nothing moves.
// Returns whether the list changed.
bool AddRecentFile(RecentFiles& files, std::string_view path);

// Whether the menu shows the entry: paths of one character or less are not.
bool RecentEntryShown(std::string_view path);

// "&1 board.vel" for entry 0: the access number and the name without folder,
// with each "&" of the name doubled so that it shows.
std::string RecentFileCaption(std::size_t index, std::string_view path);

}  // namespace veltrica
