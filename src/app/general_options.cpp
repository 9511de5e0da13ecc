/*
 * Translates between the stored settings and the GeneralOptions record that holds the same choices
 * for editing. OptionsFromSettings brings numbers into their field ranges on the way out, and
 * ApplyOptions clamps them again on the way back. ApplyOptions also reports whether the unit or
 * the macro root changed, so the caller can react to just those.
 */
#include "app/general_options.h"

#include <algorithm>

namespace veltrica {

namespace {

// The order must match the list that fills g.folders in OptionsFromSettings, because ApplyOptions
// pairs the two by index; a swap would store folders under the wrong setting.
std::array<std::string*, kWorkFolderCount> FoldersOf(AppSettings::OrdnerSection& f) {
  return {&f.Layout, &f.Gerber, &f.Bitmap, &f.Vorlage, &f.PLT};
}

}  // namespace

GeneralOptions OptionsFromSettings(const AppSettings& settings) {
  const auto& o = settings.Optionen;
  GeneralOptions g;
  g.mil = o.MIL;
  g.whiteHoles = o.BohrungenWeiss;
  g.virtualNodes = o.VirtuelleKnoten;
  g.crosshair = o.Fadenkreuz;
  g.autoMirror = o.AutoSpiegeln;
  g.overview = o.PlatinenZoom;
  g.hints = o.Kurzhilfe;
  g.limitTextHeight = o.SchrifthoeheBegrenzen;
  g.ctrlCapture = o.StrgZumFangen;
  g.hpglFactor = o.HPGLSonderFaktor;
  g.darkGroundPlane = o.AutoMasseDunkel;
  // The setting holds one less than the field shows: a stored 0 appears as 1, and ApplyOptions
  // turns 1 back into 0.
  g.undoOperations = std::clamp(o.Undo + 1, 1, kMaxUndoOperations);
  const auto& f = settings.Ordner;
  g.folders = {f.Layout, f.Gerber, f.Bitmap, f.Vorlage, f.PLT};
  g.macroRoot = settings.Ordner.Makro;
  g.copperThickness = std::clamp(o.Imax_CU, 1, kImaxFieldMax);
  g.temperatureRise = std::clamp(o.Imax_DT, 1, kImaxFieldMax);
  g.hotkeys = HotkeyTable(o.Hotkeys);
  return g;
}

OptionsApplied ApplyOptions(const GeneralOptions& g, AppSettings& settings) {
  auto& o = settings.Optionen;
  OptionsApplied applied;
  // Compared before the assignment below, which would otherwise make the two equal; the macro root
  // follows the same order.
  applied.unitChanged = g.mil != o.MIL;
  o.MIL = g.mil;
  o.BohrungenWeiss = g.whiteHoles;
  o.VirtuelleKnoten = g.virtualNodes;
  o.Fadenkreuz = g.crosshair;
  o.AutoSpiegeln = g.autoMirror;
  o.PlatinenZoom = g.overview;
  o.Kurzhilfe = g.hints;
  o.SchrifthoeheBegrenzen = g.limitTextHeight;
  o.StrgZumFangen = g.ctrlCapture;
  o.HPGLSonderFaktor = g.hpglFactor;
  o.AutoMasseDunkel = g.darkGroundPlane;
  o.Undo = std::clamp(g.undoOperations, 1, kMaxUndoOperations) - 1;
  const auto to = FoldersOf(settings.Ordner);
  for (std::size_t i = 0; i < kWorkFolderCount; ++i) *to[i] = g.folders[i];
  applied.macroRootChanged = g.macroRoot != settings.Ordner.Makro;
  settings.Ordner.Makro = g.macroRoot;
  o.Imax_CU = std::clamp(g.copperThickness, 1, kImaxFieldMax);
  o.Imax_DT = std::clamp(g.temperatureRise, 1, kImaxFieldMax);
  // The stored hotkeys are passed in as the base that the edited table is applied to.
  o.Hotkeys = g.hotkeys.ApplyTo(o.Hotkeys);
  return applied;
}

std::string DefaultMacroRoot(const std::string& programFolder) {
  std::string folder = programFolder;
  // An empty folder gets no separator, so the result is the relative "Makros" and not "/Makros".
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder + "Makros";
}

}  // namespace veltrica
