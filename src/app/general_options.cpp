/*
 * Translates between the stored settings and the dialog's fields in both directions. Plain
 * switches and work folders run through tables of member pointers, so OptionsFromSettings and
 * ApplyOptions cover the same members. Numbers are clamped both ways, which keeps a value from
 * outside the field's range out of the dialog and out of the settings. ApplyOptions also reports
 * some changes, comparing the old value before overwriting it.
 */
#include "app/general_options.h"

#include <algorithm>

namespace veltrica {

namespace {

using Options = AppSettings::Options;
using Folders = AppSettings::Folders;

// The fields that are a setting as it is.
struct Switch {
  bool GeneralOptions::*field;
  bool Options::*setting;
};

// A further plain switch needs a row here; without one the dialog would show its blank value and
// OK would not store it.
constexpr Switch kSwitches[] = {
    {&GeneralOptions::mil, &Options::mil},
    {&GeneralOptions::whiteHoles, &Options::whiteHoles},
    {&GeneralOptions::virtualNodes, &Options::virtualNodes},
    {&GeneralOptions::crosshair, &Options::crosshair},
    {&GeneralOptions::autoMirror, &Options::autoMirror},
    {&GeneralOptions::showOverview, &Options::showOverview},
    {&GeneralOptions::showHints, &Options::showHints},
    {&GeneralOptions::limitTextHeight, &Options::limitTextHeight},
    {&GeneralOptions::captureNeedsCtrl, &Options::captureNeedsCtrl},
    {&GeneralOptions::hpglSpecialFactor, &Options::hpglSpecialFactor},
    {&GeneralOptions::darkGroundPlane, &Options::darkGroundPlane},
};

// In the order of WorkFolder.
constexpr std::array<std::string Folders::*, kWorkFolderCount> kWorkFolders = {
    &Folders::layout, &Folders::gerber, &Folders::bitmap, &Folders::templates, &Folders::hpgl};

}  // namespace

GeneralOptions OptionsFromSettings(const AppSettings& settings) {
  const auto& o = settings.options;
  GeneralOptions g;
  for (const Switch& s : kSwitches) g.*s.field = o.*s.setting;
  // A depth of 0 shows as 1 operation and 49 as 50; a larger depth such as 80 also shows as 50, so
  // OK then stores 49.
  g.undoOperations = std::clamp(o.undoDepth + 1, 1, kMaxUndoOperations);
  for (std::size_t i = 0; i < kWorkFolderCount; ++i)
    g.folders[i] = settings.folders.*kWorkFolders[i];
  g.macroRoot = settings.folders.macroRoot;
  g.kicadFootprints = settings.folders.kicadFootprints;
  g.copperThickness = std::clamp(o.copperThickness, 1, kImaxFieldMax);
  g.temperatureRise = std::clamp(o.temperatureRise, 1, kImaxFieldMax);
  g.hotkeys = HotkeyTable(o.hotkeys);
  return g;
}

OptionsApplied ApplyOptions(const GeneralOptions& g, AppSettings& settings) {
  auto& o = settings.options;
  OptionsApplied applied;
  // Must be compared before the loop below copies mil into the settings, or the change would never
  // show.
  applied.unitChanged = g.mil != o.mil;
  for (const Switch& s : kSwitches) o.*s.setting = g.*s.field;
  // Takes back the + 1 of OptionsFromSettings; clamping first keeps a blank value of 0 from
  // becoming -1.
  o.undoDepth = std::clamp(g.undoOperations, 1, kMaxUndoOperations) - 1;
  for (std::size_t i = 0; i < kWorkFolderCount; ++i)
    settings.folders.*kWorkFolders[i] = g.folders[i];
  applied.macroRootChanged = g.macroRoot != settings.folders.macroRoot;
  settings.folders.macroRoot = g.macroRoot;
  applied.kicadFolderChanged = g.kicadFootprints != settings.folders.kicadFootprints;
  settings.folders.kicadFootprints = g.kicadFootprints;
  o.copperThickness = std::clamp(g.copperThickness, 1, kImaxFieldMax);
  o.temperatureRise = std::clamp(g.temperatureRise, 1, kImaxFieldMax);
  o.hotkeys = g.hotkeys.ApplyTo(o.hotkeys);
  return applied;
}

}  // namespace veltrica
