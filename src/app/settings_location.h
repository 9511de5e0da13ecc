// Where the user's settings live (VELTRI50.INI, SPRACHE.INI, the colour
// schemes): found and saved beside a program run from its build folder, in
// the user's configuration folder for an installed one, and never in a
// program folder that is not writable.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_io.h"
#include "platform/ini_file.h"

namespace veltrica {

inline constexpr std::string_view kSettingsFileName = "VELTRI50.INI";
inline constexpr std::string_view kLanguageFileName = "SPRACHE.INI";

// Returns an environment variable, or nothing when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(std::string_view name)>;

// The process environment.
EnvironmentLookup SystemEnvironment();

// $XDG_CONFIG_HOME/veltrica, else $HOME/.config/veltrica; nothing when neither
// gives an absolute path (a relative XDG_CONFIG_HOME is ignored).
std::optional<std::filesystem::path> UserConfigFolder(const EnvironmentLookup& env);

struct SettingsLocation {
  // The file to read: the program folder's copy when it exists, else the
  // configuration folder's; nothing when neither exists. An installed
  // program reads only the configuration folder's.
  std::optional<std::filesystem::path> read_path;
  // Where to save, best first: where the file was read (or the program
  // folder when nothing was read and it is writable), then the configuration
  // folder. An installed program saves only to the configuration folder.
  std::vector<std::filesystem::path> write_candidates;
};

SettingsLocation LocateSettingsFile(const std::filesystem::path& program_folder,
                                    const EnvironmentLookup& env,
                                    std::string_view file_name = kSettingsFileName);

// The folder the settings live in: where VELTRI50.INI is saved first. The
// other files of the user's settings (SPRACHE.INI, colour schemes, custom
// colours) are kept there too. The program folder when there is no other
// place (an installed program without HOME).
std::filesystem::path SettingsFolder(const std::filesystem::path& program_folder,
                                     const EnvironmentLookup& env);

// The file at read_path, or an empty file when there is none or it is unreadable.
IniFile LoadSettingsFile(const SettingsLocation& location);

// Tries each candidate in order, creating its folder when missing, and
// returns the first success, or the last failure.
WriteResult SaveSettingsFile(const IniFile& ini, const SettingsLocation& location);

// Section "Sprache", key "Sprache": 0, 1 or 2; anything else, a missing key
// or a missing file gives 0.
int ReadLanguageSlot(const IniFile& language_file);
int ReadLanguageSlot(const std::filesystem::path& program_folder, const EnvironmentLookup& env);

}  // namespace veltrica
