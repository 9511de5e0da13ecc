/*
 * Chooses the language slot at start-up and stores the user's choice for the next start.
 * StartupLanguageSlot and SaveLanguageChoice locate the language file through the same
 * LocateSettingsFile call, so an existing file is updated where it is read. The locale counts only
 * while no such file is found.
 */
#include "app/language_choice.h"

#include <cctype>

namespace veltrica {

namespace fs = std::filesystem;

std::string MessageLocale(const EnvironmentLookup& env) {
  // An empty variable counts as unset: LC_ALL="" and LANG="fr_FR" give "fr_FR" when LC_MESSAGES is
  // unset.
  for (const std::string_view name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const auto value = env(name); value && !value->empty()) return *value;
  return {};
}

int LanguageSlotForLocale(std::string_view locale) {
  // The language is what comes before the territory, the code set or the modifier.
  const std::size_t end = locale.find_first_of("_.@-");
  // Without a separator `end` is npos, and substr takes the whole string.
  std::string language;
  for (const char c : locale.substr(0, end))
    language += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (language == "ru") return kRussianSlot;
  if (language == "fr") return kFrenchSlot;
  return kEnglishSlot;
}

int StartupLanguageSlot(const fs::path& program_folder, const EnvironmentLookup& env) {
  const SettingsLocation file = LocateSettingsFile(program_folder, env, kLanguageFileName);
  if (file.read_path) return ReadLanguageSlot(LoadSettingsFile(file));
  return LanguageSlotForLocale(MessageLocale(env));
}

WriteResult SaveLanguageChoice(int slot, const SettingsLocation& settings,
                               const fs::path& program_folder, const EnvironmentLookup& env) {
  SettingsLocation target = LocateSettingsFile(program_folder, env, kLanguageFileName);
  IniFile ini = LoadSettingsFile(target);
  // A file that was found keeps its own candidates; for a new one the list is rebuilt from the
  // settings file's folders, in their order.
  if (!target.read_path) {
    // A new file goes where the settings file lives, so the two stay together.
    target.write_candidates.clear();
    for (const fs::path& candidate : settings.write_candidates)
      target.write_candidates.push_back(candidate.parent_path() / kLanguageFileName);
  }
  ini.WriteInteger("Sprache", "Sprache", slot);
  return SaveSettingsFile(ini, target);
}

}  // namespace veltrica
