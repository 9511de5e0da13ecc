/*
 * Turns the stored hotkey string into a table that can be edited, and back again. Row r takes its
 * character from position r - 1 of the string, and 0 in the table stands for a row without a key.
 * Assign changes one row after checking the others, and ApplyTo lays the table over a setting
 * string.
 */
#include "app/hotkeys.h"

#include "app/settings.h"

namespace veltrica {

namespace {

char Upper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool IsLetter(char c) {
  const char u = Upper(c);
  return u >= 'A' && u <= 'Z';
}

constexpr std::array<TextId, kHotkeyRowCount> kModeCaptions = {
    TextId::HotkeyModeEdit,        TextId::HotkeyModeZoom,        TextId::HotkeyModeTrack,
    TextId::HotkeyModePad,         TextId::HotkeyModeSmdPad,      TextId::HotkeyModeCircle,
    TextId::HotkeyModeZone,        TextId::HotkeyModeSpecialForm, TextId::HotkeyModeText,
    TextId::HotkeyModeConnections, TextId::HotkeyModeAutoroute,   TextId::HotkeyModeTest,
    TextId::HotkeyModeMeasure,     TextId::HotkeyModePhotoview,   TextId::HotkeyModeSolderMask,
};

}  // namespace

HotkeyTable::HotkeyTable(std::string_view setting) {
  for (std::size_t row = 1; row < kHotkeyRowCount; ++row) {
    const std::size_t position = row - 1;
    // A string shorter than 14 characters leaves the later rows without a key: "ZL" fills rows 1
    // and 2 only.
    const char c = position < setting.size() ? setting[position] : AppSettings::kNoHotkey;
    keys_[row] = c == AppSettings::kNoHotkey ? 0 : c;
  }
}

TextId HotkeyTable::ModeCaption(std::size_t row) {
  return row < kHotkeyRowCount ? kModeCaptions[row] : TextId::HotkeyModeEdit;
}

char HotkeyTable::Key(std::size_t row) const {
  return Editable(row) ? keys_[row] : 0;
}

std::string HotkeyTable::KeyText(std::size_t row) const {
  if (row == 0) return "ESC";
  const char k = Key(row);
  return k ? std::string(1, k) : std::string();
}

HotkeyTable::Result HotkeyTable::Assign(std::size_t row, char letter) {
  if (!Editable(row)) return Result::NotEditable;
  if (!IsLetter(letter)) return Result::NotALetter;
  const char key = Upper(letter);
  for (std::size_t other = 1; other < kHotkeyRowCount; ++other) {
    // The stored side is raised too, since the constructor takes characters as they come: a 'z'
    // from the setting still blocks 'Z' for other rows. The row itself is passed over, so it can
    // be given its own letter again.
    if (other != row && Upper(keys_[other]) == key) return Result::InUse;
  }
  keys_[row] = key;
  return Result::Assigned;
}

std::string HotkeyTable::ApplyTo(std::string_view setting) const {
  std::string result(setting);
  // The length is set first so that result[row - 1] exists even for row 14.
  result.resize(AppSettings::kHotkeyCount, AppSettings::kNoHotkey);
  for (std::size_t row = 1; row < kHotkeyRowCount; ++row) {
    if (keys_[row]) result[row - 1] = keys_[row];
  }
  return result;
}

std::string HotkeyInUseMessage(char letter) {
  return TrFormat(TextId::HotkeyInUse, {std::string_view(&letter, 1)});
}

}  // namespace veltrica
