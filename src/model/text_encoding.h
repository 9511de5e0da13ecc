// Conversion between the 8-bit strings stored in project files and the UTF-8
// the command-line tool prints and the window system shows. The bytes are
// stored as they are; which characters they stand for is the code page of
// the run: Windows-1251 with the primary (Russian) language, Windows-1252
// with English and French.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace veltrica {

enum class CodePage : std::uint8_t { Windows1251, Windows1252 };

// Every byte becomes one character; a byte the code page leaves undefined
// becomes U+FFFD.
std::string ToUtf8(std::string_view bytes, CodePage page);
// The inverse, for text the user types into a stored field: a character the
// code page lacks, or a malformed UTF-8 sequence, becomes '?'.
std::string FromUtf8(std::string_view utf8, CodePage page);

inline std::string Windows1252ToUtf8(std::string_view bytes) {
  return ToUtf8(bytes, CodePage::Windows1252);
}
inline std::string Utf8ToWindows1252(std::string_view utf8) {
  return FromUtf8(utf8, CodePage::Windows1252);
}

// The code page of a language slot: 0 (the primary language) Windows-1251,
// the others Windows-1252.
CodePage CodePageOfLanguageSlot(int slot);

// The code page the program shows and types project-file strings in; set
// once at start-up with the language slot (Windows-1252 until then).
void SetFileCodePage(CodePage page);
CodePage FileCodePage();
std::string FileTextToUtf8(std::string_view bytes);
std::string Utf8ToFileText(std::string_view utf8);

}  // namespace veltrica
