// AppSettings: the shell's sections and keys of VELTRI50.INI with their
// defaults, and the rules for reading them at start-up and writing them at close.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/settings_location.h"
#include "editor/preset_storage.h"
#include "platform/ini_file.h"

namespace veltrica {

// The main window's position and size when not maximised, and whether it is
// (section "Window").
struct WindowBounds {
  int x = 10, y = 10, width = 600, height = 400;
  bool maximised = true;
  friend bool operator==(const WindowBounds&, const WindowBounds&) = default;
};

// The initialisers are the defaults: a missing key reads as its member's
// initial value, and so does a value outside the limits the table of
// settings.cpp gives the key (where each member's INI key is named).
struct AppSettings {
  // Section "Optionen".
  struct Options {
    bool showHints = true;
    bool autoSave = false;
    int autoSaveInterval = 300000;  // milliseconds
    int colourSchemeIndex = 0;      // 0 built-in scheme, 1..3 user schemes
    bool showOverview = true;
    int undoDepth = 50;        // D; the dialog offers D + 1 operations
    int copperThickness = 35;  // micrometres, for the current-capacity estimate
    int temperatureRise = 20;  // degrees Celsius, for that estimate
    bool whiteHoles = false;
    bool crosshair = true;
    bool autoMirror = true;
    bool virtualNodes = true;
    bool limitTextHeight = true;
    bool captureNeedsCtrl = true;  // selecting an element copies its sizes only with CTRL
    bool hpglSpecialFactor = false;
    bool darkGroundPlane = true;
    bool checkForUpdates = false;
    // Exactly kHotkeyCount characters, one per tool mode; kNoHotkey marks a
    // mode without key. A shorter stored value leaves the rest without key.
    std::string hotkeys = "ZLPSRFNTCAXMVO";
    bool transparent = false;
    int gridMarking = 4;  // every n-th grid line marked; 0 none
    bool gridVisible = true;
    int rotationAngleTenths = 450;  // tenths of a degree
    int userRotationAngleTenths = 225;
    bool mil = false;
    int macroPanelWidth = 176;     // pixels
    int macroPreviewHeight = 164;  // pixels
    bool macroPanelShown = false;
    bool drcPanelShown = false;
    bool propertiesPanelShown = false;
    // The side area beside the board: its width and each docked panel's height.
    int sidePanelWidth = 400;  // pixels
    int propertiesPanelHeight = 320;
    int drcPanelHeight = 320;
    int macroPanelHeight = 320;
    friend bool operator==(const Options&, const Options&) = default;
  };

  // Section "Settings": sizes for new elements, whole units of 0.01 mm.
  struct NewElementSizes {
    int trackWidth = 80;
    int padOuterDiameter = 180;
    int padDrillDiameter = 60;
    int smdWidth = 90;
    int smdHeight = 180;
    friend bool operator==(const NewElementSizes&, const NewElementSizes&) = default;
  };

  // Section "Ordner", the working folders. The defaults depend on the program
  // folder, so a default-constructed value holds empty strings; ReadSettings
  // fills them.
  struct Folders {
    std::string layout;
    std::string gerber;
    std::string bitmap;
    std::string templates;
    std::string hpgl;
    std::string macroRoot;        // must exist, else the default
    std::string openMacroFolder;  // open in the library at the last close
    // KiCad's footprint libraries; empty: KICAD_FOOTPRINT_DIR or Debian's
    // folder (kicad/footprint_library.h).
    std::string kicadFootprints;
    friend bool operator==(const Folders&, const Folders&) = default;
  };

  static constexpr std::size_t kHotkeyCount = 14;
  static constexpr char kNoHotkey = '_';
  static constexpr std::size_t kRecentFileCount = 4;

  WindowBounds window;
  Options options;
  NewElementSizes sizes;
  Folders folders;
  std::vector<int> trackWidthPresets;  // units
  std::vector<int> gridPresets;        // user grid steps; above 10000 in 1/1000 unit
  std::vector<int> padPresets;         // outer x 10000 + drill, units
  std::vector<int> smdPresets;         // width x 10000 + height, units
  std::array<std::string, kRecentFileCount> recentFiles;  // newest first; "" = none

  friend bool operator==(const AppSettings&, const AppSettings&) = default;
};

// Every section of the shell with the defaults for missing or invalid values.
// `program_folder` is the executable's folder; a trailing separator is added
// when missing. `env` gives the home folder of an installed program.
AppSettings ReadSettings(const IniFile& ini, const std::string& program_folder,
                         const EnvironmentLookup& env = SystemEnvironment());

// Writes what closing writes: "Window", "Optionen", "Settings", "Ordner" and
// the preset lists. The recent files ("History") are left alone; they are
// written whenever they change.
void WriteSettings(const AppSettings& settings, IniFile& ini);
void WriteRecentFiles(const AppSettings& settings, IniFile& ini);

// The default macro root: the program folder + "Makros", or the starter
// library under the prefix (share/veltrica/macros) for an installed program.
std::string DefaultMacroRoot(const std::string& program_folder);

// The default of the working folders (projects, Gerber, pictures, templates,
// HPGL), with a trailing separator: the program folder, or the user's home
// folder for an installed program (the program folder when there is none).
std::string DefaultWorkFolder(const std::string& program_folder, const EnvironmentLookup& env);

}  // namespace veltrica
