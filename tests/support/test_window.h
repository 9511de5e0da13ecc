// Start options of a main window living in a test folder: the program folder
// <dir>/bin/, the home folder <dir>/home, and recording dialogs.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "gui/main_window.h"

namespace veltrica::test {

inline StartOptions TestStartOptions(const std::filesystem::path& dir, MessageBoxes& messages,
                                     FileDialogs& dialogs,
                                     std::vector<std::string> parameters = {}) {
  StartOptions o;
  o.programFolder = (dir / "bin").string() + "/";
  std::filesystem::create_directories(o.programFolder);
  o.parameters = std::move(parameters);
  const std::string home = (dir / "home").string();
  o.env = [home](std::string_view name) -> std::optional<std::string> {
    if (name == "HOME") return home;
    return std::nullopt;
  };
  o.messages = &messages;
  o.dialogs = &dialogs;
  return o;
}

}  // namespace veltrica::test
