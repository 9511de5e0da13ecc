/*
 * Converts between single-byte code-page strings and UTF-8 by way of Unicode code points. Towards
 * UTF-8, each byte is looked up and then encoded; in the other direction, each decoded character
 * is matched against the same byte lookup, so one pair of tables serves both ways. The functions
 * without a page argument read one process-wide code page, so it has to be set before text is
 * converted with them.
 */
#include "model/text_encoding.h"

#include <array>
#include <cstdint>
#include <optional>

namespace veltrica {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// 0x80..0x9F; every other byte is the code point of the same value.
constexpr std::array<char32_t, 32> kWindows1252High = {
    0x20AC,       kReplacement, 0x201A, 0x0192, 0x201E, 0x2026,       0x2020, 0x2021,
    0x02C6,       0x2030,       0x0160, 0x2039, 0x0152, kReplacement, 0x017D, kReplacement,
    kReplacement, 0x2018,       0x2019, 0x201C, 0x201D, 0x2022,       0x2013, 0x2014,
    0x02DC,       0x2122,       0x0161, 0x203A, 0x0153, kReplacement, 0x017E, 0x0178,
};

// 0x80..0xBF; 0xC0..0xFF are the Cyrillic letters U+0410..U+044F in order.
constexpr std::array<char32_t, 64> kWindows1251High = {
    0x0402, 0x0403, 0x201A,       0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409,
    0x2039, 0x040A, 0x040C,       0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, kReplacement, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0,
    0x040E, 0x045E, 0x0408,       0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB,
    0x00AC, 0x00AD, 0x00AE,       0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6,
    0x00B7, 0x0451, 0x2116,       0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

// For example, byte 0xE0 gives U+0430 in Windows-1251 (0x0410 + 0x20) but U+00E0 in Windows-1252.
char32_t CodePointOf(std::uint8_t b, CodePage page) {
  if (b < 0x80) return b;
  if (page == CodePage::Windows1251)
    return b >= 0xC0 ? 0x0410 + (b - 0xC0) : kWindows1251High[b - 0x80];
  return b <= 0x9F ? kWindows1252High[b - 0x80] : char32_t{b};
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    // U+0410 becomes the bytes D0 90: 0xC0 | 0x10, then 0x80 | 0x10.
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    // The code page reaches no further than the Basic Multilingual Plane.
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The code point of the UTF-8 sequence at `i`, advancing `i`; nothing for a
// malformed sequence (one byte is then skipped).
std::optional<char32_t> NextCodePoint(std::string_view s, std::size_t& i) {
  // Needs `i` below the size. The first byte is consumed before any test, so a caller's loop
  // advances even on malformed input.
  const auto b = static_cast<std::uint8_t>(s[i++]);
  if (b < 0x80) return b;
  int extra = 0;
  char32_t c = 0;
  if ((b & 0xE0) == 0xC0) {
    extra = 1;
    c = b & 0x1F;
  } else if ((b & 0xF0) == 0xE0) {
    extra = 2;
    c = b & 0x0F;
  } else if ((b & 0xF8) == 0xF0) {
    extra = 3;
    c = b & 0x07;
  } else {
    return std::nullopt;
  }
  for (int k = 0; k < extra; ++k) {
    // The byte that breaks a sequence is left for the next call, while continuation bytes already
    // taken stay consumed: E2 82 41 gives one failure and then 'A'.
    if (i >= s.size() || (static_cast<std::uint8_t>(s[i]) & 0xC0) != 0x80) return std::nullopt;
    c = (c << 6) | (static_cast<std::uint8_t>(s[i++]) & 0x3F);
  }
  return c;
}

// The byte of the code page for `c`, or '?'.
char ByteOf(char32_t c, CodePage page) {
  if (c < 0x80) return static_cast<char>(c);
  // Without this test U+FFFD would match the first undefined byte of the page, 0x81 in
  // Windows-1252 or 0x98 in Windows-1251.
  if (c == kReplacement) return '?';
  for (int b = 0x80; b <= 0xFF; ++b)
    if (CodePointOf(static_cast<std::uint8_t>(b), page) == c) return static_cast<char>(b);
  return '?';
}

CodePage g_fileCodePage = CodePage::Windows1252;

}  // namespace

std::string FromUtf8(std::string_view utf8, CodePage page) {
  std::string out;
  // Enough for the whole result, since each sequence consumes at least one byte and yields exactly
  // one.
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const std::optional<char32_t> c = NextCodePoint(utf8, i);
    out += c ? ByteOf(*c, page) : '?';
  }
  return out;
}

std::string ToUtf8(std::string_view bytes, CodePage page) {
  std::string out;
  // Only a lower bound: a byte from 0x80 up grows to two or three.
  out.reserve(bytes.size());
  for (const char ch : bytes) AppendUtf8(out, CodePointOf(static_cast<std::uint8_t>(ch), page));
  return out;
}

CodePage CodePageOfLanguageSlot(int slot) {
  return slot == 0 ? CodePage::Windows1251 : CodePage::Windows1252;
}

void SetFileCodePage(CodePage page) {
  g_fileCodePage = page;
}

CodePage FileCodePage() {
  return g_fileCodePage;
}

std::string FileTextToUtf8(std::string_view bytes) {
  return ToUtf8(bytes, g_fileCodePage);
}

std::string Utf8ToFileText(std::string_view utf8) {
  return FromUtf8(utf8, g_fileCodePage);
}

}  // namespace veltrica
