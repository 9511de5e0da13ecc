#include "app/settings_location.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "app/program_folders.h"
#include "platform/ini_fields.h"

namespace veltrica {

namespace fs = std::filesystem;

namespace {

bool IsFile(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

// An empty or relative value counts as not set, since a relative one would depend on the current
// directory.
std::optional<fs::path> AbsoluteFromEnv(const EnvironmentLookup& env, std::string_view name) {
  const std::optional<std::string> value = env(name);
  if (!value || value->empty()) return std::nullopt;
  fs::path path(*value);
  if (!path.is_absolute()) return std::nullopt;
  return path;
}

// A folder that exists and that this process may not write to. A folder
// that does not exist yet is not refused here: saving creates it or fails.
bool IsReadOnlyFolder(const fs::path& folder) {
  std::error_code ec;
  return fs::is_directory(folder, ec) && ::access(folder.c_str(), W_OK) != 0;
}

}  // namespace

EnvironmentLookup SystemEnvironment() {
  return [](std::string_view name) -> std::optional<std::string> {
    const std::string key(name);
    if (const char* value = std::getenv(key.c_str())) return std::string(value);
    // Without HOME the user's home folder comes from the password database,
    // as the shell would have set it.
    if (key == "HOME") {
      if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir)
        return std::string(user->pw_dir);
    }
    return std::nullopt;
  };
}

std::optional<fs::path> UserConfigFolder(const EnvironmentLookup& env) {
  if (auto xdg = AbsoluteFromEnv(env, "XDG_CONFIG_HOME")) return *xdg / "veltrica";
  if (auto home = AbsoluteFromEnv(env, "HOME")) return *home / ".config" / "veltrica";
  return std::nullopt;
}

SettingsLocation LocateSettingsFile(const fs::path& program_folder, const EnvironmentLookup& env,
                                    std::string_view file_name) {
  const fs::path in_program = program_folder / file_name;
  const std::optional<fs::path> config_folder = UserConfigFolder(env);
  const std::optional<fs::path> in_config =
      config_folder ? std::optional(*config_folder / file_name) : std::nullopt;

  SettingsLocation location;
  // An installed program folder belongs to the system, not to the user.
  const bool installed = InstalledDataFolder(program_folder).has_value();
  if (!installed && IsFile(in_program)) {
    location.read_path = in_program;
  } else if (in_config && IsFile(*in_config)) {
    location.read_path = in_config;
  }

  // Settings read from the configuration folder stay there; a copy in the
  // program folder would take precedence over them at the next start.
  if (!installed && location.read_path != in_config &&
      (location.read_path == in_program || !IsReadOnlyFolder(program_folder)))
    location.write_candidates.push_back(in_program);
  if (in_config) location.write_candidates.push_back(*in_config);
  return location;
}

fs::path SettingsFolder(const fs::path& program_folder, const EnvironmentLookup& env) {
  const SettingsLocation location = LocateSettingsFile(program_folder, env);
  if (location.write_candidates.empty()) return program_folder;
  return location.write_candidates.front().parent_path();
}

IniFile LoadSettingsFile(const SettingsLocation& location) {
  IniFile ini;
  // Without a file the result stays empty, and readers fall back to their defaults.
  if (location.read_path) ini.Load(*location.read_path);
  return ini;
}

WriteResult SaveSettingsFile(const IniFile& ini, const SettingsLocation& location) {
  // This message remains only if there is no candidate at all.
  WriteResult result{false, "no place to save the settings"};
  for (const fs::path& candidate : location.write_candidates) {
    std::error_code ec;
    // A folder that already exists is no error here, so only a real failure moves on to the next
    // candidate.
    fs::create_directories(candidate.parent_path(), ec);
    if (ec) {
      result = {false, candidate.parent_path().string() + ": " + ec.message()};
      continue;
    }
    result = ini.Save(candidate);
    // The first success ends the search; if all candidates fail, the caller gets the error of the
    // last one.
    if (result.ok) return result;
  }
  return result;
}

int ReadLanguageSlot(const IniFile& language_file) {
  return ReadLimitedInteger(language_file, "Sprache", "Sprache", 0, IntRange{0, 2});
}

// The language file is searched for by the same rules as the settings file, and a missing one
// gives slot 0.
int ReadLanguageSlot(const fs::path& program_folder, const EnvironmentLookup& env) {
  return ReadLanguageSlot(
      LoadSettingsFile(LocateSettingsFile(program_folder, env, kLanguageFileName)));
}

}  // namespace veltrica
