// The colour page of the general settings dialog without its widgets: the
// scheme being edited, the live preview, saving the edits of a user scheme to
// its C_USER file, and rolling everything back on Cancel.
#pragma once

#include <array>
#include <filesystem>
#include <functional>

#include "platform/file_io.h"
#include "view/colour_scheme.h"

namespace veltrica {

class SchemeEditor {
 public:
  explicit SchemeEditor(std::filesystem::path settingsFolder);

  // The dialog opens: the active colours are kept aside for Cancel and shown
  // in the panels; `selected` is the scheme selector's entry (0..3).
  void Open(const ColourScheme& active, int selected);

  int Selected() const { return selected_; }
  // Panels and the reset button work only on a user scheme.
  bool Editable() const { return selected_ >= 1; }
  bool Changed() const { return changed_; }
  // What the panels show and, during editing, the active colours.
  const ColourScheme& Colours() const { return colours_; }

  // A panel took a new colour; ignored for the built-in scheme.
  void SetColour(SchemeColour entry, Colour colour);
  // "Reset scheme to default"; ignored for the built-in scheme.
  void ResetToDefault();

  // Another scheme is chosen. With unsaved edits `askSave` decides whether
  // they go to the file of the scheme selected until now. The chosen scheme
  // is then loaded from its file and becomes what the panels show.
  WriteResult Choose(int index, const std::function<bool()>& askSave);

  // OK: a user scheme's colours are written to its file; the built-in
  // scheme writes nothing.
  WriteResult Accept();

  // Cancel: the selector's entry and the colours the dialog opened with.
  int InitialSelection() const { return initialSelected_; }
  const ColourScheme& InitialColours() const { return initialColours_; }

 private:
  WriteResult WriteSelected() const;

  std::filesystem::path settingsFolder_;
  ColourScheme initialColours_;
  int initialSelected_ = 0;
  ColourScheme colours_;
  int selected_ = 0;
  bool changed_ = false;
};

}  // namespace veltrica
