#include "app/settings.h"

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <limits>
#include <system_error>

namespace veltrica {

namespace {

constexpr std::string_view kWindow = "Window";
constexpr std::string_view kOptionen = "Optionen";
constexpr std::string_view kSettings = "Settings";
constexpr std::string_view kOrdner = "Ordner";
constexpr std::string_view kHistory = "History";
constexpr int kNoLimit = std::numeric_limits<int>::max();

// Reads a value that must lie in [lo, hi]; anything else is the default.
int ReadInRange(const IniFile& ini, std::string_view section, std::string_view key,
                int default_value, int lo, int hi) {
  const int value = ini.ReadInteger(section, key, default_value);
  return (value >= lo && value <= hi) ? value : default_value;
}

int ReadOneOf(const IniFile& ini, std::string_view section, std::string_view key, int default_value,
              std::initializer_list<int> allowed) {
  const int value = ini.ReadInteger(section, key, default_value);
  return std::ranges::find(allowed, value) != allowed.end() ? value : default_value;
}

std::string ReadHotkeys(const IniFile& ini, const std::string& default_value) {
  std::string keys = ini.ReadString(kOptionen, "Hotkeys", default_value);
  keys.resize(AppSettings::kHotkeyCount, AppSettings::kNoHotkey);
  // A control character is no key; a line break among them would also cut
  // the saved value short and lose the positions after it.
  for (char& k : keys) {
    const auto code = static_cast<unsigned char>(k);
    if (code < 0x20 || code == 0x7F) k = AppSettings::kNoHotkey;
  }
  return keys;
}

std::string WithTrailingSeparator(std::string folder) {
  const char separator = std::filesystem::path::preferred_separator;
  if (folder.empty() || (folder.back() != separator && folder.back() != '/')) folder += separator;
  return folder;
}

bool FolderExists(const std::string& folder) {
  std::error_code ec;
  return !folder.empty() && std::filesystem::is_directory(folder, ec);
}

std::string HistoryKey(std::size_t index) {
  return "D" + std::to_string(index + 1);
}

}  // namespace

AppSettings ReadSettings(const IniFile& ini, const std::string& program_folder) {
  const AppSettings d;
  AppSettings s;

  auto& w = s.Window;
  w.WindowMax = ini.ReadBool(kWindow, "WindowMax", d.Window.WindowMax);
  w.WindowX = ini.ReadInteger(kWindow, "WindowX", d.Window.WindowX);
  w.WindowY = ini.ReadInteger(kWindow, "WindowY", d.Window.WindowY);
  w.WindowW = ReadInRange(ini, kWindow, "WindowW", d.Window.WindowW, 100, kNoLimit);
  w.WindowH = ReadInRange(ini, kWindow, "WindowH", d.Window.WindowH, 100, kNoLimit);

  auto& o = s.Optionen;
  const auto& od = d.Optionen;
  o.Kurzhilfe = ini.ReadBool(kOptionen, "Kurzhilfe", od.Kurzhilfe);
  o.AutoSave = ini.ReadBool(kOptionen, "AutoSave", od.AutoSave);
  o.AutoSaveTime = ReadInRange(ini, kOptionen, "AutoSaveTime", od.AutoSaveTime, 1000, 86400000);
  o.Farbschema = ReadInRange(ini, kOptionen, "Farbschema", od.Farbschema, 0, 3);
  o.PlatinenZoom = ini.ReadBool(kOptionen, "PlatinenZoom", od.PlatinenZoom);
  o.Undo = ReadInRange(ini, kOptionen, "Undo", od.Undo, 0, 1000);
  o.Imax_CU = ReadInRange(ini, kOptionen, "Imax_CU", od.Imax_CU, 1, 1000);
  o.Imax_DT = ReadInRange(ini, kOptionen, "Imax_DT", od.Imax_DT, 1, 299);
  o.BohrungenWeiss = ini.ReadBool(kOptionen, "BohrungenWeiss", od.BohrungenWeiss);
  o.Fadenkreuz = ini.ReadBool(kOptionen, "Fadenkreuz", od.Fadenkreuz);
  o.AutoSpiegeln = ini.ReadBool(kOptionen, "AutoSpiegeln", od.AutoSpiegeln);
  o.VirtuelleKnoten = ini.ReadBool(kOptionen, "VirtuelleKnoten", od.VirtuelleKnoten);
  o.SchrifthoeheBegrenzen =
      ini.ReadBool(kOptionen, "SchrifthoeheBegrenzen", od.SchrifthoeheBegrenzen);
  o.StrgZumFangen = ini.ReadBool(kOptionen, "StrgZumFangen", od.StrgZumFangen);
  o.HPGLSonderFaktor = ini.ReadBool(kOptionen, "HPGLSonderFaktor", od.HPGLSonderFaktor);
  o.AutoMasseDunkel = ini.ReadBool(kOptionen, "AutoMasseDunkel", od.AutoMasseDunkel);
  o.AutoUpdate = ini.ReadBool(kOptionen, "AutoUpdate", od.AutoUpdate);
  o.Hotkeys = ReadHotkeys(ini, od.Hotkeys);
  o.Transparent = ini.ReadBool(kOptionen, "Transparent", od.Transparent);
  o.RasterMarkierung =
      ReadOneOf(ini, kOptionen, "RasterMarkierung", od.RasterMarkierung, {0, 2, 4, 5, 10});
  o.RasterSichtbar = ini.ReadBool(kOptionen, "RasterSichtbar", od.RasterSichtbar);
  o.RotWinkel = ReadInRange(ini, kOptionen, "RotWinkel", od.RotWinkel, 1, 3600);
  o.UserRotWinkel = ReadInRange(ini, kOptionen, "UserRotWinkel", od.UserRotWinkel, 1, 3600);
  o.MIL = ini.ReadBool(kOptionen, "MIL", od.MIL);
  o.MakroBreite = ReadInRange(ini, kOptionen, "MakroBreite", od.MakroBreite, 20, 4000);
  o.MakroHoehe = ReadInRange(ini, kOptionen, "MakroHoehe", od.MakroHoehe, 20, 4000);
  o.Makro = ini.ReadBool(kOptionen, "Makro", od.Makro);
  o.DRC = ini.ReadBool(kOptionen, "DRC", od.DRC);
  o.Eigenschaften = ini.ReadBool(kOptionen, "Eigenschaften", od.Eigenschaften);

  auto& z = s.Settings;
  const auto& zd = d.Settings;
  z.Track = ReadInRange(ini, kSettings, "Track", zd.Track, 1, 100000);
  z.Circle1 = ReadInRange(ini, kSettings, "Circle1", zd.Circle1, 1, 100000);
  z.Circle2 = ReadInRange(ini, kSettings, "Circle2", zd.Circle2, 1, 100000);
  z.SMDX = ReadInRange(ini, kSettings, "SMDX", zd.SMDX, 1, 100000);
  z.SMDY = ReadInRange(ini, kSettings, "SMDY", zd.SMDY, 1, 100000);

  const std::string folder = WithTrailingSeparator(program_folder);
  const std::string macro_root = folder + "Makros";
  auto& f = s.Ordner;
  f.Layout = ini.ReadString(kOrdner, "Layout", folder);
  f.Gerber = ini.ReadString(kOrdner, "Gerber", folder);
  f.Bitmap = ini.ReadString(kOrdner, "Bitmap", folder);
  f.Vorlage = ini.ReadString(kOrdner, "Vorlage", folder);
  f.PLT = ini.ReadString(kOrdner, "PLT", folder);
  f.Makro = ini.ReadString(kOrdner, "Makro", macro_root);
  if (!FolderExists(f.Makro)) f.Makro = macro_root;
  f.MakroOrdner = ini.ReadString(kOrdner, "MakroOrdner", "");

  s.L_POPUP = ReadPresetList(ini, PresetList::TrackWidth);
  s.R_POPUP = ReadPresetList(ini, PresetList::Grid);
  s.LA_POPUP = ReadPresetList(ini, PresetList::Pad);
  s.SMD_POPUP = ReadPresetList(ini, PresetList::Smd);

  for (std::size_t i = 0; i < AppSettings::kHistoryCount; ++i) {
    s.History[i] = ini.ReadString(kHistory, HistoryKey(i), "");
  }
  return s;
}

void WriteSettings(const AppSettings& s, IniFile& ini) {
  const auto& w = s.Window;
  ini.WriteInteger(kWindow, "WindowX", w.WindowX);
  ini.WriteInteger(kWindow, "WindowY", w.WindowY);
  ini.WriteInteger(kWindow, "WindowW", w.WindowW);
  ini.WriteInteger(kWindow, "WindowH", w.WindowH);
  ini.WriteBool(kWindow, "WindowMax", w.WindowMax);

  const auto& o = s.Optionen;
  ini.WriteBool(kOptionen, "AutoUpdate", o.AutoUpdate);
  ini.WriteBool(kOptionen, "Kurzhilfe", o.Kurzhilfe);
  ini.WriteBool(kOptionen, "Makro", o.Makro);
  ini.WriteInteger(kOptionen, "MakroBreite", o.MakroBreite);
  ini.WriteInteger(kOptionen, "MakroHoehe", o.MakroHoehe);
  ini.WriteBool(kOptionen, "DRC", o.DRC);
  ini.WriteBool(kOptionen, "Eigenschaften", o.Eigenschaften);
  ini.WriteBool(kOptionen, "AutoSave", o.AutoSave);
  ini.WriteInteger(kOptionen, "AutoSaveTime", o.AutoSaveTime);
  ini.WriteInteger(kOptionen, "RasterMarkierung", o.RasterMarkierung);
  ini.WriteBool(kOptionen, "RasterSichtbar", o.RasterSichtbar);
  ini.WriteInteger(kOptionen, "Farbschema", o.Farbschema);
  ini.WriteBool(kOptionen, "PlatinenZoom", o.PlatinenZoom);
  ini.WriteInteger(kOptionen, "Undo", o.Undo);
  ini.WriteBool(kOptionen, "MIL", o.MIL);
  ini.WriteInteger(kOptionen, "RotWinkel", o.RotWinkel);
  ini.WriteInteger(kOptionen, "UserRotWinkel", o.UserRotWinkel);
  ini.WriteInteger(kOptionen, "Imax_CU", o.Imax_CU);
  ini.WriteInteger(kOptionen, "Imax_DT", o.Imax_DT);
  ini.WriteBool(kOptionen, "BohrungenWeiss", o.BohrungenWeiss);
  ini.WriteBool(kOptionen, "Fadenkreuz", o.Fadenkreuz);
  ini.WriteBool(kOptionen, "AutoSpiegeln", o.AutoSpiegeln);
  ini.WriteBool(kOptionen, "VirtuelleKnoten", o.VirtuelleKnoten);
  ini.WriteBool(kOptionen, "SchrifthoeheBegrenzen", o.SchrifthoeheBegrenzen);
  ini.WriteBool(kOptionen, "StrgZumFangen", o.StrgZumFangen);
  ini.WriteBool(kOptionen, "HPGLSonderFaktor", o.HPGLSonderFaktor);
  ini.WriteBool(kOptionen, "AutoMasseDunkel", o.AutoMasseDunkel);
  ini.WriteBool(kOptionen, "Transparent", o.Transparent);

  const auto& z = s.Settings;
  ini.WriteInteger(kSettings, "Track", z.Track);
  ini.WriteInteger(kSettings, "Circle1", z.Circle1);
  ini.WriteInteger(kSettings, "Circle2", z.Circle2);
  ini.WriteInteger(kSettings, "SMDX", z.SMDX);
  ini.WriteInteger(kSettings, "SMDY", z.SMDY);

  const auto& f = s.Ordner;
  ini.WriteString(kOrdner, "Layout", f.Layout);
  ini.WriteString(kOrdner, "Gerber", f.Gerber);
  ini.WriteString(kOrdner, "Bitmap", f.Bitmap);
  ini.WriteString(kOrdner, "Vorlage", f.Vorlage);
  ini.WriteString(kOrdner, "PLT", f.PLT);
  ini.WriteString(kOrdner, "Makro", f.Makro);
  ini.WriteString(kOrdner, "MakroOrdner", f.MakroOrdner);

  std::string hotkeys = o.Hotkeys;
  hotkeys.resize(AppSettings::kHotkeyCount, AppSettings::kNoHotkey);
  ini.WriteString(kOptionen, "Hotkeys", hotkeys);

  WritePresetList(ini, PresetList::TrackWidth, s.L_POPUP);
  WritePresetList(ini, PresetList::Grid, s.R_POPUP);
  WritePresetList(ini, PresetList::Pad, s.LA_POPUP);
  WritePresetList(ini, PresetList::Smd, s.SMD_POPUP);
}

void WriteHistory(const AppSettings& s, IniFile& ini) {
  for (std::size_t i = 0; i < AppSettings::kHistoryCount; ++i) {
    ini.WriteString(kHistory, HistoryKey(i), s.History[i]);
  }
}

}  // namespace veltrica
