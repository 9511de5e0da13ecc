// The macro file (.vmk): a version number, an element block relative to the
// macro's reference point and two text lines. Reads versions 0 to 5 and
// writes the current one; the text lines can be replaced without touching
// the elements.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "model/board.h"
#include "model/element.h"

namespace veltrica {

// Characters of each text line (a short string of this capacity).
inline constexpr std::size_t kMacroTextCapacity = 50;
// Versions before this one carry no text lines.
inline constexpr int kFirstMacroVersionWithTexts = 4;

struct MacroFileContent {
  // In the current model: older versions have their copper sides swapped and
  // plated pads merged as in older project files, and their inner-layer
  // elements moved to the outer sides (I1 to C2, I2 to S1). Not normalised.
  ElementList Elements;
  std::string Text1;  // Windows-1252, at most kMacroTextCapacity bytes
  std::string Text2;
  int Version = 5;
  // Where the two text lines begin in the file; nothing for versions 0 to 3.
  std::optional<std::size_t> TextOffset;
};

// Throws FileFormatError for a file that is not a macro file or is damaged.
MacroFileContent ReadMacroFile(std::span<const std::uint8_t> bytes);

// The file of these elements as they are (already relative to the macro's
// reference point; see geometry/macro_origin.h).
std::vector<std::uint8_t> WriteMacroFile(const ElementList& elements, const std::string& text1,
                                         const std::string& text2);

// The same file with other text lines; every other byte stays. Throws
// FileFormatError when the file is damaged or its version has no text lines.
std::vector<std::uint8_t> ReplaceMacroTexts(std::span<const std::uint8_t> bytes,
                                            const std::string& text1, const std::string& text2);

}  // namespace veltrica
