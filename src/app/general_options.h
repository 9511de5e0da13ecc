// What the general settings dialog edits, apart from the colours: the values
// its controls show when it opens and how OK takes them over into the settings.
#pragma once

#include <array>
#include <string>

#include "app/hotkeys.h"
#include "app/settings.h"

namespace veltrica {

inline constexpr int kMaxUndoOperations = 50;
inline constexpr int kImaxFieldMax = 299;

enum class WorkFolder { Layout, Gerber, Bitmap, Templates, Hpgl };
inline constexpr std::size_t kWorkFolderCount = 5;

// The switches carry the names of the AppSettings::Options they edit. A
// default-constructed value is blank; OptionsFromSettings fills it.
struct GeneralOptions {
  bool mil = false;
  bool whiteHoles = false;
  bool virtualNodes = false;
  bool crosshair = false;
  bool autoMirror = false;
  bool showOverview = false;
  bool showHints = false;
  bool limitTextHeight = false;
  bool captureNeedsCtrl = false;
  bool hpglSpecialFactor = false;
  bool darkGroundPlane = false;
  int undoOperations = 0;  // undo depth + 1, 1..50
  std::array<std::string, kWorkFolderCount> folders;
  std::string macroRoot;
  std::string kicadFootprints;  // empty: the default folder
  int copperThickness = 0;      // micrometres, 1..299
  int temperatureRise = 0;      // degrees Celsius, 1..299
  HotkeyTable hotkeys{""};

  friend bool operator==(const GeneralOptions&, const GeneralOptions&) = default;
};

// The dialog's fields for the settings, each clamped to its field's range.
GeneralOptions OptionsFromSettings(const AppSettings& settings);

struct OptionsApplied {
  bool unitChanged = false;
  bool macroRootChanged = false;
  bool kicadFolderChanged = false;
};

// OK: the fields become the settings (undo depth = operations - 1).
OptionsApplied ApplyOptions(const GeneralOptions& options, AppSettings& settings);

}  // namespace veltrica
