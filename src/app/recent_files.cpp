/*
 * Maintains the list of recent project files and prepares its entries for the menu. A path is
 * checked first, and the list is touched only once it is accepted.
 */
#include "app/recent_files.h"

#include <algorithm>
#include <filesystem>

namespace veltrica {

namespace {

// Only A..Z are folded, so two paths that differ in the case of an accented letter count as
// different files.
char Lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return Lower(x) == Lower(y); });
}

}  // namespace

bool IsBackupPath(std::string_view path) {
  const std::string extension = std::filesystem::path(path).extension().string();
  return EqualIgnoringCase(extension, ".bak");
}

bool AddRecentFile(RecentFiles& files, std::string_view path) {
  if (path.empty() || IsBackupPath(path)) return false;
  if (std::ranges::any_of(files, [&](const std::string& f) { return EqualIgnoringCase(f, path); }))
    return false;
  // Moves each path one place back, which frees the front and drops the last: A B C D becomes A A
  // B C in effect, and the first is then overwritten.
  std::shift_right(files.begin(), files.end(), 1);
  files.front() = std::string(path);
  return true;
}

bool RecentEntryShown(std::string_view path) {
  return path.size() > 1;
}

std::string RecentFileCaption(std::size_t index, std::string_view path) {
  std::string caption = "&" + std::to_string(index + 1) + " ";
  // An "&" of the name is shown as it is, not taken as an access key.
  for (const char c : std::filesystem::path(path).filename().string()) {
    if (c == '&') caption += '&';
    caption += c;
  }
  return caption;
}

}  // namespace veltrica
