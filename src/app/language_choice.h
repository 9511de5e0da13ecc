// Which language slot a start uses: SPRACHE.INI when there is one, else the
// user's locale; and the Language choice that writes SPRACHE.INI for the
// next start.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "app/settings_location.h"
#include "platform/file_io.h"

namespace veltrica {

inline constexpr int kRussianSlot = 0;
inline constexpr int kEnglishSlot = 1;
inline constexpr int kFrenchSlot = 2;

// The locale that messages follow, as POSIX orders it: LC_ALL, then
// LC_MESSAGES, then LANG; empty when none is set.
std::string MessageLocale(const EnvironmentLookup& env);

// "ru_RU.UTF-8" and "ru" give Russian (0), "fr_CA" French (2); any other
// language, "C", "POSIX" and an empty locale English (1).
int LanguageSlotForLocale(std::string_view locale);

// The slot of this start: a present SPRACHE.INI decides (a file without the
// key gives 0, as it always did); without one the locale does.
int StartupLanguageSlot(const std::filesystem::path& program_folder, const EnvironmentLookup& env);

// Writes `slot` into SPRACHE.INI: into the file the next start reads when
// there is one, else beside the settings file (`settings`, the location of
// VELTRI50.INI). Other lines of the file are kept.
WriteResult SaveLanguageChoice(int slot, const SettingsLocation& settings,
                               const std::filesystem::path& program_folder,
                               const EnvironmentLookup& env);

}  // namespace veltrica
