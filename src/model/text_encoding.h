// Conversion between the 8-bit Windows-1252 strings stored in project files
// and the UTF-8 the command-line tool prints and the window system shows.
#pragma once

#include <string>
#include <string_view>

namespace veltrica {

// Every byte becomes one character; the five bytes the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) become U+FFFD.
std::string Windows1252ToUtf8(std::string_view bytes);

// The inverse, for text the user types into a stored field: a character the
// code page lacks, or a malformed UTF-8 sequence, becomes '?'.
std::string Utf8ToWindows1252(std::string_view utf8);

}  // namespace veltrica
