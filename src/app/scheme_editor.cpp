/*
 * Keeps the colours being edited apart from those the dialog opened with. Open fills both copies,
 * edits touch only the working one and set a flag, and Choose or Accept can write it to the file
 * of the selected scheme. Scheme 0 is neither edited nor written.
 */
#include "app/scheme_editor.h"

namespace veltrica {

namespace {

int ValidScheme(int index) {
  return index >= 0 && index <= kUserSchemeCount ? index : 0;
}

}  // namespace

SchemeEditor::SchemeEditor(std::filesystem::path settingsFolder)
    : settingsFolder_(std::move(settingsFolder)),
      initialColours_(DefaultColourScheme()),
      colours_(initialColours_) {}

void SchemeEditor::Open(const ColourScheme& active, int selected) {
  initialColours_ = active;
  colours_ = active;
  initialSelected_ = selected_ = ValidScheme(selected);
  changed_ = false;
}

void SchemeEditor::SetColour(SchemeColour entry, Colour colour) {
  if (!Editable()) return;
  colours_[entry] = colour;
  changed_ = true;
}

void SchemeEditor::ResetToDefault() {
  if (!Editable()) return;
  colours_ = DefaultColourScheme();
  changed_ = true;
}

WriteResult SchemeEditor::WriteSelected() const {
  // Nothing to write counts as success, so Accept needs no case for the built-in scheme.
  if (!Editable()) return {true, {}};
  return WriteColourSchemeFile(ColourSchemePath(settingsFolder_, selected_), colours_);
}

WriteResult SchemeEditor::Choose(int index, const std::function<bool()>& askSave) {
  WriteResult written{true, {}};
  // Saving must come before selected_ and colours_ change, because WriteSelected takes the file
  // and its content from them.
  if (changed_ && Editable() && askSave && askSave()) written = WriteSelected();
  changed_ = false;
  selected_ = ValidScheme(index);
  colours_ = LoadColourSchemes(settingsFolder_)[static_cast<std::size_t>(selected_)];
  return written;
}

WriteResult SchemeEditor::Accept() {
  return WriteSelected();
}

}  // namespace veltrica
