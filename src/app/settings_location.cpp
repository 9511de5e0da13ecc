#include "app/settings_location.h"

#include <cstdlib>
#include <system_error>

#include "platform/ini_fields.h"

namespace veltrica {

namespace fs = std::filesystem;

namespace {

bool IsFile(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

std::optional<fs::path> AbsoluteFromEnv(const EnvironmentLookup& env, std::string_view name) {
  const std::optional<std::string> value = env(name);
  if (!value || value->empty()) return std::nullopt;
  fs::path path(*value);
  if (!path.is_absolute()) return std::nullopt;
  return path;
}

}  // namespace

EnvironmentLookup SystemEnvironment() {
  return [](std::string_view name) -> std::optional<std::string> {
    const char* value = std::getenv(std::string(name).c_str());
    if (value == nullptr) return std::nullopt;
    return std::string(value);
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
  if (IsFile(in_program)) {
    location.read_path = in_program;
  } else if (in_config && IsFile(*in_config)) {
    location.read_path = in_config;
  }

  // Settings read from the configuration folder stay there; a copy in the
  // program folder would take precedence over them at the next start.
  if (location.read_path != in_config) location.write_candidates.push_back(in_program);
  if (in_config) location.write_candidates.push_back(*in_config);
  return location;
}

IniFile LoadSettingsFile(const SettingsLocation& location) {
  IniFile ini;
  if (location.read_path) ini.Load(*location.read_path);
  return ini;
}

WriteResult SaveSettingsFile(const IniFile& ini, const SettingsLocation& location) {
  WriteResult result{false, "no place to save the settings"};
  for (const fs::path& candidate : location.write_candidates) {
    std::error_code ec;
    fs::create_directories(candidate.parent_path(), ec);
    if (ec) {
      result = {false, candidate.parent_path().string() + ": " + ec.message()};
      continue;
    }
    result = ini.Save(candidate);
    if (result.ok) return result;
  }
  return result;
}

int ReadLanguageSlot(const IniFile& language_file) {
  return ReadLimitedInteger(language_file, "Sprache", "Sprache", 0, IntRange{0, 2});
}

int ReadLanguageSlot(const fs::path& program_folder, const EnvironmentLookup& env) {
  return ReadLanguageSlot(
      LoadSettingsFile(LocateSettingsFile(program_folder, env, kLanguageFileName)));
}

}  // namespace veltrica
