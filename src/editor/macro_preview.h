// The macro panel's preview list: the elements of the selected macro file
// relative to its reference point with the panel's toggles (mirror, change
// side, through-plate) applied, the two text lines and the automatic side
// choice that turns a macro to the side being worked on.
#pragma once

#include <filesystem>
#include <string>

#include "model/element.h"

namespace veltrica {

struct MacroToggles {
  bool mirror = false;        // SB_MakroSpiegeln
  bool changeSide = false;    // SB_MakroLayerChange
  bool throughPlate = false;  // SB_MakroDurchkontaktieren
};

// Left-right mirror about x = 0, the reference point.
void MirrorMacro(ElementList& list);
// C1 and C2, S1 and S2 trade places.
void ChangeMacroSide(ElementList& list);
// On: every pad on a copper layer plated. Off: every pad unplated.
void ThroughPlateMacro(ElementList& list, bool on);

// Turns a macro that lies on the other side than the active layer (1 to 4)
// over: mirrored and side changed. Returns whether it did, in which case the
// mirror and change-side toggles flip. A macro on both copper or both
// silkscreen sides is left alone.
bool ChooseMacroSide(ElementList& list, int activeLayer, MacroToggles& toggles);

// Whether a path names a macro file (extension ".vmk" in any letter case).
bool IsMacroFileName(const std::filesystem::path& path);

class MacroPreview {
 public:
  struct LoadResult {
    bool loaded = false;  // false: the preview is as it was (or empty, see error)
    std::string error;    // why a macro file could not be read; the preview is then empty
  };

  // Loads the macro file into the preview. A folder, a missing file or a
  // file of another kind loads nothing. `autoSide`: the automatic side choice
  // runs for the active layer.
  LoadResult Load(const std::filesystem::path& path, int activeLayer, bool autoSide);
  // Shows elements that come from another kind of file (a KiCad footprint,
  // converted), relative to their reference point, with the toggles and the
  // side choice applied as after loading a macro. The text lines are shown
  // but cannot be stored. Edited text lines of the macro shown before are
  // saved first; the error text says when that failed.
  std::string Show(ElementList elements, std::string text1, std::string text2,
                   const std::filesystem::path& source, int activeLayer, bool autoSide);

  const ElementList& Elements() const { return elements_; }
  const std::filesystem::path& Path() const { return path_; }
  const MacroToggles& Toggles() const { return toggles_; }
  // Whether the loaded file can hold text lines (versions 4 and 5).
  bool TextsStorable() const { return textsStorable_; }

  // The toggle handlers: the transformation is applied (or undone) at once.
  void SetMirror(bool on);
  void SetChangeSide(bool on);
  void SetThroughPlate(bool on);

  const std::string& Text1() const { return text1_; }  // UTF-8
  const std::string& Text2() const { return text2_; }
  bool TextsEdited() const { return edited_; }
  // A text line was edited; the file keeps the old text until SaveTexts.
  void SetTexts(std::string text1, std::string text2);
  // Writes edited text lines into the loaded file, replacing only their
  // bytes. Returns an error text, empty on success or when nothing was edited.
  std::string SaveTexts();

 private:
  // The steps after reading: normalise, toggles, side choice, through-plate.
  void Present(int activeLayer, bool autoSide);

  ElementList elements_;
  std::filesystem::path path_;
  MacroToggles toggles_;
  std::string text1_;
  std::string text2_;
  bool edited_ = false;
  bool textsStorable_ = false;
};

}  // namespace veltrica
