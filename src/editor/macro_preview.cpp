/*
 * Prepares a macro's elements and its two text lines for preview. Load reads them from a macro
 * file and Show takes them ready-made; both then run Present, which normalises the elements and
 * applies the toggles and the side choice. The elements are changed in place, so toggles_ records
 * how they currently differ from their source, and the setters apply only the difference. Edited
 * texts wait behind edited_ until SaveTexts writes them to path_, which is why Load and Show save
 * before they change path_.
 */
#include "editor/macro_preview.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "editor/font_text_conversion.h"
#include "geometry/transforms.h"
#include "language/texts.h"
#include "model/board.h"
#include "model/byte_io.h"
#include "model/element_list.h"
#include "model/macro_file.h"
#include "model/text_encoding.h"
#include "platform/file_io.h"

namespace veltrica {

void MirrorMacro(ElementList& list) {
  for (Element& e : list) MirrorElementX(e, 0);
}

void ChangeMacroSide(ElementList& list) {
  for (Element& e : list) e.Layer = layer::OtherSide(e.Layer);
}

// The two directions are not mirror images: switching on touches only pads on copper, switching
// off clears every pad whatever its layer. Present therefore calls this only for "on", so pads
// keep the plating from their source while the toggle is off.
void ThroughPlateMacro(ElementList& list, bool on) {
  for (Element& e : list) {
    if (!e.Is(ElementKind::Pad)) continue;
    if (!on)
      e.Plated = 0;
    else if (layer::IsCopper(e.Layer))
      e.Plated = 1;
  }
}

bool ChooseMacroSide(ElementList& list, int activeLayer, MacroToggles& toggles) {
  if (activeLayer < layer::C1 || activeLayer > layer::S2) return false;
  bool c1 = false, c2 = false, s1 = false, s2 = false;
  for (const Element& e : list) {
    c1 |= e.Layer == layer::C1;
    c2 |= e.Layer == layer::C2;
    s1 |= e.Layer == layer::S1;
    s2 |= e.Layer == layer::S2;
  }
  // Elements on both sides of the same kind leave no single side to turn from.
  if ((c1 && c2) || (s1 && s2)) return false;
  // Copper decides before silkscreen. Pads on C2 with a text on S1 give c2 and s1, so bottom is
  // true and top is false. With nothing on these four layers both stay false and the macro is not
  // turned.
  const bool bottom = c2 || (!c1 && s2);
  const bool top = c1 || (!c2 && s1);
  const bool activeTop = activeLayer == layer::C1 || activeLayer == layer::S1;
  // With S1 active and a macro on C2, activeTop selects bottom, which is true, so the macro is
  // turned over. With C2 active the same macro stays as it is.
  if (!(activeTop ? bottom : top)) return false;
  MirrorMacro(list);
  ChangeMacroSide(list);
  // Flipped, not set: if the user had already mirrored the macro, this second mirror cancels the
  // first and the toggle must go off.
  toggles.mirror = !toggles.mirror;
  toggles.changeSide = !toggles.changeSide;
  return true;
}

bool IsMacroFileName(const std::filesystem::path& path) {
  std::string ext = path.extension().string();
  // The parameter is unsigned char because std::tolower is undefined for negative values other
  // than EOF, which a plain char can hold.
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == ".vmk";
}

MacroPreview::LoadResult MacroPreview::Load(const std::filesystem::path& path, int activeLayer,
                                            bool autoSide) {
  std::error_code ec;
  // Leaves before anything is touched, so the old preview and its unsaved text edits survive a
  // click on a folder or another kind of file.
  if (!IsMacroFileName(path) || !std::filesystem::is_regular_file(path, ec)) return {};
  LoadResult result;
  // Edited text lines go into their own file before another one is shown.
  if (edited_ && std::filesystem::exists(path_, ec)) result.error = SaveTexts();
  // Cleared whether or not the save worked. Left set, it would make the next SaveTexts write the
  // old macro's pending state into the new path.
  edited_ = false;
  path_ = path;
  // Emptied before reading, so a file that fails to read leaves an empty preview under its own
  // path instead of the previous macro's elements.
  elements_.clear();
  text1_.clear();
  text2_.clear();
  textsStorable_ = false;
  const std::optional<std::vector<std::uint8_t>> bytes = ReadFileBytes(path);
  MacroFileContent content;
  try {
    // Thrown so that an unreadable file and a malformed one share the message handling below.
    if (!bytes) throw FileFormatError(Tr(TextId::ReasonCannotOpen));
    content = ReadMacroFile(*bytes);
  } catch (const FileFormatError& err) {
    // A failed save of the previous macro's texts may already be reported here; both messages are
    // kept, one per line. That error can also accompany loaded = true.
    if (!result.error.empty()) result.error += "\n";
    result.error += path.filename().string() + ": " + err.what();
    return result;
  }
  // ReplaceFontTexts works on a board, so the elements are moved into a temporary one and back
  // out.
  Board holder;
  holder.Elements = std::move(content.Elements);
  NewTextSettings textSettings;
  ReplaceFontTexts(holder, textSettings);
  elements_ = std::move(holder.Elements);
  textsStorable_ = content.TextOffset.has_value();
  text1_ = FileTextToUtf8(content.Text1);
  text2_ = FileTextToUtf8(content.Text2);
  Present(activeLayer, autoSide);
  result.loaded = true;
  return result;
}

// The order matters. Mirroring is about x = 0, so normalising comes first, and the side choice
// must see the elements after the toggles. For example, a C1 macro with both toggles on lies on
// C2; with C1 active the choice turns it back and both toggles go off.
void MacroPreview::Present(int activeLayer, bool autoSide) {
  Normalise(elements_);
  if (toggles_.mirror) MirrorMacro(elements_);
  if (toggles_.changeSide) ChangeMacroSide(elements_);
  if (autoSide) ChooseMacroSide(elements_, activeLayer, toggles_);
  if (toggles_.throughPlate) ThroughPlateMacro(elements_, true);
}

std::string MacroPreview::Show(ElementList elements, std::string text1, std::string text2,
                               const std::filesystem::path& source, int activeLayer,
                               bool autoSide) {
  std::error_code ec;
  std::string error;
  if (edited_ && std::filesystem::exists(path_, ec)) error = SaveTexts();
  edited_ = false;
  path_ = source;
  elements_ = std::move(elements);
  text1_ = std::move(text1);
  text2_ = std::move(text2);
  // These elements did not come from a macro file, so there is no place in the source for the text
  // lines.
  textsStorable_ = false;
  Present(activeLayer, autoSide);
  return error;
}

void MacroPreview::SetMirror(bool on) {
  // The transformation is a flip, so applying it for an unchanged value would undo it.
  if (on == toggles_.mirror) return;
  toggles_.mirror = on;
  MirrorMacro(elements_);
}

void MacroPreview::SetChangeSide(bool on) {
  if (on == toggles_.changeSide) return;
  toggles_.changeSide = on;
  ChangeMacroSide(elements_);
}

// Needs no check for an unchanged value, since plating is set and not flipped.
void MacroPreview::SetThroughPlate(bool on) {
  toggles_.throughPlate = on;
  ThroughPlateMacro(elements_, on);
}

void MacroPreview::SetTexts(std::string text1, std::string text2) {
  // Unchanged lines do not count as an edit, so the file is not rewritten for them.
  if (text1 == text1_ && text2 == text2_) return;
  text1_ = std::move(text1);
  text2_ = std::move(text2);
  edited_ = true;
}

std::string MacroPreview::SaveTexts() {
  if (!edited_) return {};
  edited_ = false;
  const std::string name = path_.filename().string();
  const std::optional<std::vector<std::uint8_t>> bytes = ReadFileBytes(path_);
  if (!bytes) return name + ": " + Tr(TextId::ReasonCannotOpen);
  try {
    // Starts from the file's current bytes, not from elements_, which have been normalised and
    // possibly turned for display and must not reach the file.
    const std::vector<std::uint8_t> updated =
        ReplaceMacroTexts(*bytes, Utf8ToFileText(text1_), Utf8ToFileText(text2_));
    const WriteResult written = WriteFileAtomically(path_, updated);
    if (!written.ok) return name + ": " + written.error;
  } catch (const FileFormatError& err) {
    return name + ": " + err.what();
  }
  return {};
}

}  // namespace veltrica
