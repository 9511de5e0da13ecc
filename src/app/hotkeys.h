// The tool hotkeys as the settings dialog edits them: fifteen rows (row 0,
// the edit mode, is fixed to ESC; rows 1..14 are the positions of the
// `Hotkeys` setting) and the rule that a letter belongs to one row at most.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "language/texts.h"

namespace veltrica {

inline constexpr std::size_t kHotkeyRowCount = 15;

class HotkeyTable {
 public:
  // Rows 1..14 from the setting's positions; "_" or a missing position is no key.
  explicit HotkeyTable(std::string_view setting);

  static bool Editable(std::size_t row) { return row >= 1 && row < kHotkeyRowCount; }
  static TextId ModeCaption(std::size_t row);

  // The key of an editable row, or 0 when it has none.
  char Key(std::size_t row) const;
  // What the list shows: "ESC" for row 0, the letter, or nothing.
  std::string KeyText(std::size_t row) const;

  enum class Result { Assigned, NotEditable, NotALetter, InUse };
  // Gives `letter` (A..Z, either case) to `row` unless another row has it.
  Result Assign(std::size_t row, char letter);

  // The setting with every row that has a key written into its position; a
  // row without key leaves its position as it was.
  std::string ApplyTo(std::string_view setting) const;

  friend bool operator==(const HotkeyTable&, const HotkeyTable&) = default;

 private:
  std::array<char, kHotkeyRowCount> keys_{};  // [0] unused
};

// "The hotkey "Z" is already in use." in the current language slot.
std::string HotkeyInUseMessage(char letter);

}  // namespace veltrica
