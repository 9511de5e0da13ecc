/*
 * Carries the shell's settings between the settings file and AppSettings. For most keys a table
 * row ties the key name to a member and its limits, and reading and writing share the tables, so a
 * row added there works both ways. Hotkeys, the KiCad folder, the preset lists and the recent
 * files have rules of their own and are handled beside the tables. ReadSettings works out the
 * folder defaults before it reads the stored folders, and WriteRecentFiles saves the recent files
 * apart from the rest.
 */
#include "app/settings.h"

#include <filesystem>
#include <limits>
#include <system_error>

#include "app/program_folders.h"
#include "platform/ini_fields.h"

namespace veltrica {

namespace {

using Options = AppSettings::Options;
using Sizes = AppSettings::NewElementSizes;
using Folders = AppSettings::Folders;

constexpr int kNoLimit = std::numeric_limits<int>::max();
// The angle dialog takes -360 to 360 degrees, 0 included.
constexpr IntRange kTenthsOfADegree{-3600, 3600};
// A value outside a range is replaced by the default, not moved to the nearest limit: a stored
// MakroBreite of 10 reads as 176, not 20.
constexpr IntRange kPanelPixels{20, 4000};
constexpr IntRange kSizeUnits{1, 100000};
// A list rather than a range, because the numbers between are refused: 3 reads as the default 4.
constexpr int kGridMarkings[] = {0, 2, 4, 5, 10};

// Rows in the order closing writes them.
constexpr IniField<WindowBounds> kWindowFields[] = {
    {"WindowX", &WindowBounds::x},
    {"WindowY", &WindowBounds::y},
    {"WindowW", &WindowBounds::width, IntRange{100, kNoLimit}},
    {"WindowH", &WindowBounds::height, IntRange{100, kNoLimit}},
    {"WindowMax", &WindowBounds::maximised},
};

// "Hotkeys" has its own rules (ReadHotkeys).
constexpr IniField<Options> kOptionsFields[] = {
    {"AutoUpdate", &Options::checkForUpdates},
    {"Kurzhilfe", &Options::showHints},
    {"Makro", &Options::macroPanelShown},
    {"MakroBreite", &Options::macroPanelWidth, kPanelPixels},
    {"MakroHoehe", &Options::macroPreviewHeight, kPanelPixels},
    {"DRC", &Options::drcPanelShown},
    {"Eigenschaften", &Options::propertiesPanelShown},
    {"SeitenBreite", &Options::sidePanelWidth, kPanelPixels},
    {"SeitenHoeheEigenschaften", &Options::propertiesPanelHeight, kPanelPixels},
    {"SeitenHoeheDRC", &Options::drcPanelHeight, kPanelPixels},
    {"SeitenHoeheMakro", &Options::macroPanelHeight, kPanelPixels},
    {"AutoSave", &Options::autoSave},
    {"AutoSaveTime", &Options::autoSaveInterval, IntRange{1000, 86400000}},
    {"RasterMarkierung", &Options::gridMarking, OneOf{kGridMarkings}},
    {"RasterSichtbar", &Options::gridVisible},
    {"Farbschema", &Options::colourSchemeIndex, IntRange{0, 3}},
    {"PlatinenZoom", &Options::showOverview},
    // Depth 0 is one undo operation chosen in the dialog.
    {"Undo", &Options::undoDepth, IntRange{0, 1000}},
    {"MIL", &Options::mil},
    {"RotWinkel", &Options::rotationAngleTenths, kTenthsOfADegree},
    {"UserRotWinkel", &Options::userRotationAngleTenths, kTenthsOfADegree},
    {"Imax_CU", &Options::copperThickness, IntRange{1, 1000}},
    {"Imax_DT", &Options::temperatureRise, IntRange{1, 299}},  // as the dialog allows
    {"BohrungenWeiss", &Options::whiteHoles},
    {"Fadenkreuz", &Options::crosshair},
    {"AutoSpiegeln", &Options::autoMirror},
    {"VirtuelleKnoten", &Options::virtualNodes},
    {"SchrifthoeheBegrenzen", &Options::limitTextHeight},
    {"StrgZumFangen", &Options::captureNeedsCtrl},
    {"HPGLSonderFaktor", &Options::hpglSpecialFactor},
    {"AutoMasseDunkel", &Options::darkGroundPlane},
    {"Transparent", &Options::transparent},
};

constexpr IniField<Sizes> kSizeFields[] = {
    {"Track", &Sizes::trackWidth, kSizeUnits},
    {"Circle1", &Sizes::padOuterDiameter, kSizeUnits},
    {"Circle2", &Sizes::padDrillDiameter, kSizeUnits},
    {"SMDX", &Sizes::smdWidth, kSizeUnits},
    {"SMDY", &Sizes::smdHeight, kSizeUnits},
};

constexpr IniField<Folders> kFolderFields[] = {
    {"Layout", &Folders::layout},
    {"Gerber", &Folders::gerber},
    {"Bitmap", &Folders::bitmap},
    {"Vorlage", &Folders::templates},
    {"PLT", &Folders::hpgl},
    {"Makro", &Folders::macroRoot},
    {"MakroOrdner", &Folders::openMacroFolder},
};
// Written only once it has been set, so that files of other versions keep
// their text.
constexpr std::string_view kKicadKey = "KiCad";

constexpr IniTable<WindowBounds> kWindow{"Window", kWindowFields};
constexpr IniTable<Options> kOptions{"Optionen", kOptionsFields};
constexpr IniTable<Sizes> kSizes{"Settings", kSizeFields};
constexpr IniTable<Folders> kFolders{"Ordner", kFolderFields};
constexpr std::string_view kHotkeysKey = "Hotkeys";
constexpr std::string_view kHistory = "History";

// Returns exactly kHotkeyCount characters, since the position of a character decides which mode it
// belongs to. resize cuts a longer value and pads a shorter one: "ZL" becomes "ZL" followed by
// twelve "_".
std::string ReadHotkeys(const IniFile& ini, const std::string& default_value) {
  std::string keys = ini.ReadString(kOptions.section, kHotkeysKey, default_value);
  keys.resize(AppSettings::kHotkeyCount, AppSettings::kNoHotkey);
  // A control character is no key; a line break among them would also cut
  // the saved value short and lose the positions after it.
  for (char& k : keys) {
    const auto code = static_cast<unsigned char>(k);
    // Replaced in place rather than erased, so the later characters keep their modes.
    if (code < 0x20 || code == 0x7F) k = AppSettings::kNoHotkey;
  }
  return keys;
}

std::string WithTrailingSeparator(std::string folder) {
  const char separator = std::filesystem::path::preferred_separator;
  // The empty test must come first, as back() is undefined on an empty string. "/" is accepted as
  // well because Windows takes both separators.
  if (folder.empty() || (folder.back() != separator && folder.back() != '/')) folder += separator;
  return folder;
}

// False for an empty path and for a failed check, because the error code overload reports instead
// of throwing.
bool FolderExists(const std::string& folder) {
  std::error_code ec;
  return !folder.empty() && std::filesystem::is_directory(folder, ec);
}

// The keys count from 1: index 0 is "D1", index 3 is "D4".
std::string HistoryKey(std::size_t index) {
  return "D" + std::to_string(index + 1);
}

}  // namespace

AppSettings ReadSettings(const IniFile& ini, const std::string& program_folder,
                         const EnvironmentLookup& env) {
  AppSettings s;
  ReadIniTable(ini, kWindow, s.window);
  ReadIniTable(ini, kOptions, s.options);
  // No table row touches hotkeys, so the member still holds its default here and can serve as the
  // fallback.
  s.options.hotkeys = ReadHotkeys(ini, s.options.hotkeys);
  ReadIniTable(ini, kSizes, s.sizes);

  const std::string folder = DefaultWorkFolder(program_folder, env);
  const std::string macro_root = DefaultMacroRoot(program_folder);
  auto& f = s.folders;
  // These must be set before the table is read, because a missing key leaves its member with the
  // value it already has.
  f.layout = f.gerber = f.bitmap = f.templates = f.hpgl = folder;
  f.macroRoot = macro_root;
  ReadIniTable(ini, kFolders, f);
  f.kicadFootprints = ini.ReadString(kFolders.section, kKicadKey, "");
  // Checked after reading, for a stored folder may have been moved or deleted since. Only the
  // macro root is checked; the other folders are taken as stored.
  if (!FolderExists(f.macroRoot)) f.macroRoot = macro_root;

  s.trackWidthPresets = ReadPresetList(ini, PresetList::TrackWidth);
  s.gridPresets = ReadPresetList(ini, PresetList::Grid);
  s.padPresets = ReadPresetList(ini, PresetList::Pad);
  s.smdPresets = ReadPresetList(ini, PresetList::Smd);

  for (std::size_t i = 0; i < AppSettings::kRecentFileCount; ++i) {
    s.recentFiles[i] = ini.ReadString(kHistory, HistoryKey(i), "");
  }
  return s;
}

void WriteSettings(const AppSettings& s, IniFile& ini) {
  WriteIniTable(ini, kWindow, s.window);
  WriteIniTable(ini, kOptions, s.options);
  WriteIniTable(ini, kSizes, s.sizes);
  WriteIniTable(ini, kFolders, s.folders);
  // An empty path is still written when the key exists; otherwise a cleared folder would come back
  // at the next start.
  if (!s.folders.kicadFootprints.empty() || ini.ValueExists(kFolders.section, kKicadKey))
    ini.WriteString(kFolders.section, kKicadKey, s.folders.kicadFootprints);

  std::string hotkeys = s.options.hotkeys;
  // Keeps the stored value at its fixed length whatever the length of the member.
  hotkeys.resize(AppSettings::kHotkeyCount, AppSettings::kNoHotkey);
  ini.WriteString(kOptions.section, kHotkeysKey, hotkeys);

  WritePresetList(ini, PresetList::TrackWidth, s.trackWidthPresets);
  WritePresetList(ini, PresetList::Grid, s.gridPresets);
  WritePresetList(ini, PresetList::Pad, s.padPresets);
  WritePresetList(ini, PresetList::Smd, s.smdPresets);
}

std::string DefaultMacroRoot(const std::string& program_folder) {
  if (const auto data = InstalledDataFolder(program_folder)) return (*data / "macros").string();
  return WithTrailingSeparator(program_folder) + "Makros";
}

std::string DefaultWorkFolder(const std::string& program_folder, const EnvironmentLookup& env) {
  if (InstalledDataFolder(program_folder)) {
    // HOME must be absolute, since a relative path would depend on the current folder. When it is
    // unset or relative, the program folder is the result.
    const std::optional<std::string> home = env("HOME");
    if (home && std::filesystem::path(*home).is_absolute()) return WithTrailingSeparator(*home);
  }
  return WithTrailingSeparator(program_folder);
}

void WriteRecentFiles(const AppSettings& s, IniFile& ini) {
  // Empty entries are written too, so that a slot without a file does not keep an old path.
  for (std::size_t i = 0; i < AppSettings::kRecentFileCount; ++i) {
    ini.WriteString(kHistory, HistoryKey(i), s.recentFiles[i]);
  }
}

}  // namespace veltrica
