// AppSettings: the shell's sections and keys of VELTRI50.INI with their
// defaults, and the rules for reading them at start-up and writing them at close.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "editor/preset_storage.h"
#include "platform/ini_file.h"

namespace veltrica {

// Members carry the names of their keys. A value outside the range noted at a
// member reads as that member's default; so does a missing key.
struct AppSettings {
  struct WindowSection {
    bool WindowMax = true;
    int WindowX = 10;   // any value
    int WindowY = 10;   // any value
    int WindowW = 600;  // at least 100 pixels
    int WindowH = 400;  // at least 100 pixels
    friend bool operator==(const WindowSection&, const WindowSection&) = default;
  };

  struct OptionenSection {
    bool Kurzhilfe = true;
    bool AutoSave = false;
    int AutoSaveTime = 300000;  // milliseconds, 1000..86400000
    int Farbschema = 0;         // 0 built-in scheme, 1..3 user schemes
    bool PlatinenZoom = true;
    int Undo = 50;     // undo depth D, 0..1000 (the dialog offers D + 1 = 1..50)
    int Imax_CU = 35;  // micrometres, 1..1000
    int Imax_DT = 20;  // degrees Celsius, 1..299 as the dialog allows
    bool BohrungenWeiss = false;
    bool Fadenkreuz = true;
    bool AutoSpiegeln = true;
    bool VirtuelleKnoten = true;
    bool SchrifthoeheBegrenzen = true;
    bool StrgZumFangen = true;
    bool HPGLSonderFaktor = false;
    bool AutoMasseDunkel = true;
    bool AutoUpdate = false;
    // Exactly kHotkeyCount characters, one per tool mode; kNoHotkey marks a
    // mode without key. A shorter stored value leaves the rest without key.
    std::string Hotkeys = "ZLPSRFNTCAXMVO";
    bool Transparent = false;
    int RasterMarkierung = 4;  // 0, 2, 4, 5 or 10
    bool RasterSichtbar = true;
    int RotWinkel = 450;      // tenths of a degree, 1..3600
    int UserRotWinkel = 225;  // tenths of a degree, 1..3600
    bool MIL = false;
    int MakroBreite = 176;  // pixels, 20..4000
    int MakroHoehe = 164;   // pixels, 20..4000
    bool Makro = false;     // macro panel shown
    bool DRC = false;
    bool Eigenschaften = false;
    friend bool operator==(const OptionenSection&, const OptionenSection&) = default;
  };

  // Sizes for new elements, whole units of 0.01 mm, each 1..100000.
  struct SettingsSection {
    int Track = 80;
    int Circle1 = 180;
    int Circle2 = 60;
    int SMDX = 90;
    int SMDY = 180;
    friend bool operator==(const SettingsSection&, const SettingsSection&) = default;
  };

  // Working folders. The defaults depend on the program folder, so a
  // default-constructed section holds empty strings; ReadSettings fills them.
  struct OrdnerSection {
    std::string Layout;
    std::string Gerber;
    std::string Bitmap;
    std::string Vorlage;
    std::string PLT;
    std::string Makro;        // macro library root; must exist, else the default
    std::string MakroOrdner;  // folder open in the library at the last close
    friend bool operator==(const OrdnerSection&, const OrdnerSection&) = default;
  };

  static constexpr std::size_t kHotkeyCount = 14;
  static constexpr char kNoHotkey = '_';
  static constexpr std::size_t kHistoryCount = 4;

  WindowSection Window;
  OptionenSection Optionen;
  SettingsSection Settings;
  OrdnerSection Ordner;
  std::vector<int> L_POPUP;                        // track width presets, units
  std::vector<int> R_POPUP;                        // user grid steps; above 10000 in 1/1000 unit
  std::vector<int> LA_POPUP;                       // pad presets: outer x 10000 + drill, units
  std::vector<int> SMD_POPUP;                      // SMD presets: width x 10000 + height, units
  std::array<std::string, kHistoryCount> History;  // D1..D4, newest first; "" = none

  friend bool operator==(const AppSettings&, const AppSettings&) = default;
};

// Every section of the shell with the defaults for missing or invalid values.
// `program_folder` is the executable's folder; a trailing separator is added
// when missing.
AppSettings ReadSettings(const IniFile& ini, const std::string& program_folder);

// Writes what closing writes: "Window", "Optionen", "Settings", "Ordner" and
// the preset lists. "History" is left alone; it is written when it changes.
void WriteSettings(const AppSettings& settings, IniFile& ini);
void WriteHistory(const AppSettings& settings, IniFile& ini);

}  // namespace veltrica
