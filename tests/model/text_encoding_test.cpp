#include "model/text_encoding.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace veltrica {
namespace {

using namespace std::string_literals;

TEST(TextEncodingTest, ConvertsWindows1252ToUtf8) {
  const struct {
    std::string in;
    std::string out;
  } cases[] = {
      {"", ""},
      {"Board 1", "Board 1"},
      {"a\0b"s, "a\0b"s},        // a NUL is a character like any other
      {"\x7F", "\x7F"},          // last one-byte code point
      {"\x80", "\xE2\x82\xAC"},  // euro sign
      {"\x8A", "\xC5\xA0"},      // S with caron, two bytes
      {"\x92", "\xE2\x80\x99"},  // right single quotation mark
      {"\x9F", "\xC5\xB8"},      // Y with diaeresis, end of the special range
      {"\xA0", "\xC2\xA0"},      // no-break space, Latin-1 from here on
      {"\xE9", "\xC3\xA9"},      // e acute
      {"\xFF", "\xC3\xBF"},      // y with diaeresis
      {"\x81", "\xEF\xBF\xBD"},  // undefined
      {"Caf\xE9 \x80 5", "Caf\xC3\xA9 \xE2\x82\xAC 5"},
      {"\x8D\x8F", "\xEF\xBF\xBD\xEF\xBF\xBD"},
  };
  for (const auto& c : cases) EXPECT_EQ(Windows1252ToUtf8(c.in), c.out) << c.in;
}

// Decodes one well-formed UTF-8 sequence, or nothing.
std::optional<char32_t> DecodeSingle(const std::string& s) {
  const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const auto cont = [&](std::size_t i) { return (b(i) & 0xC0) == 0x80; };
  if (s.size() == 1 && b(0) < 0x80) return b(0);
  if (s.size() == 2 && (b(0) & 0xE0) == 0xC0 && cont(1)) {
    const char32_t c = ((b(0) & 0x1Fu) << 6) | (b(1) & 0x3Fu);
    return c >= 0x80 ? std::optional<char32_t>(c) : std::nullopt;
  }
  if (s.size() == 3 && (b(0) & 0xF0) == 0xE0 && cont(1) && cont(2)) {
    const char32_t c = ((b(0) & 0x0Fu) << 12) | ((b(1) & 0x3Fu) << 6) | (b(2) & 0x3Fu);
    return c >= 0x800 ? std::optional<char32_t>(c) : std::nullopt;
  }
  return std::nullopt;
}

// Every byte becomes exactly one well-formed character; outside 0x80..0x9F it
// is the code point of the same number, inside it is never a C1 control, and
// exactly the five undefined bytes become the replacement character.
TEST(TextEncodingTest, EveryByteBecomesOneCharacter) {
  int replaced = 0;
  for (int byte = 0; byte < 256; ++byte) {
    const std::optional<char32_t> c = DecodeSingle(Windows1252ToUtf8(std::string(1, char(byte))));
    ASSERT_TRUE(c.has_value()) << byte;
    if (byte < 0x80 || byte > 0x9F) {
      EXPECT_EQ(*c, static_cast<char32_t>(byte)) << byte;
      continue;
    }
    EXPECT_GE(*c, 0x100u) << byte;
    if (*c == 0xFFFD) {
      ++replaced;
      EXPECT_TRUE(byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D)
          << byte;
    }
  }
  EXPECT_EQ(replaced, 5);
}

// Typed text goes back into the stored 8-bit form: every defined byte comes
// back as itself, and what the code page lacks becomes '?'.
TEST(TextEncodingTest, Utf8BackToWindows1252) {
  for (int byte = 0; byte < 256; ++byte) {
    const std::string one(1, char(byte));
    const bool undefined =
        byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
    EXPECT_EQ(Utf8ToWindows1252(Windows1252ToUtf8(one)), undefined ? "?" : one) << byte;
  }
  EXPECT_EQ(Utf8ToWindows1252("\xD0\x9F\xD0\xBB 1"), "?? 1");  // Cyrillic
  EXPECT_EQ(Utf8ToWindows1252("a\xC3"), "a?");                 // cut short
  EXPECT_EQ(Utf8ToWindows1252("\xFF\x80x"), "??x");            // not UTF-8
  EXPECT_EQ(Utf8ToWindows1252("\xF0\x9F\x98\x80!"), "?!");     // beyond the BMP
}

// The same bytes in both code pages: Windows-1251 gives Cyrillic where
// Windows-1252 gives Latin letters; ASCII is the same in both.
TEST(TextEncodingTest, BothCodePagesReadEveryByte) {
  const struct {
    std::string bytes;
    const char* cp1251;
    const char* cp1252;
  } cases[] = {
      {"Board 1", "Board 1", "Board 1"},
      {"\xCF\xEB\xE0\xF2\xE0", "Плата", "Ïëàòà"},
      {"\xC0\xDF\xE0\xFF", "АЯая", "Àßàÿ"},  // the ends of the Cyrillic block
      {"\xA8\xB8", "Ёё", "¨¸"},
      {"\xB9", "№", "¹"},
      {"\x80\x88", "Ђ€", "€ˆ"},
      {"\x98", "\xEF\xBF\xBD", "˜"},                         // undefined in Windows-1251
      {"\x81", "Ѓ", "\xEF\xBF\xBD"},                         // undefined in Windows-1252
      {"\xA0\xAD", "\xC2\xA0\xC2\xAD", "\xC2\xA0\xC2\xAD"},  // no-break space, soft hyphen
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cp1251);
    EXPECT_EQ(ToUtf8(c.bytes, CodePage::Windows1251), c.cp1251);
    EXPECT_EQ(ToUtf8(c.bytes, CodePage::Windows1252), c.cp1252);
  }
}

// Typed text goes back into the bytes of its code page; what the page lacks
// becomes '?', and every defined byte comes back as itself.
TEST(TextEncodingTest, Utf8BackToEitherCodePage) {
  for (const CodePage page : {CodePage::Windows1251, CodePage::Windows1252}) {
    int undefined = 0;
    for (int byte = 0; byte < 256; ++byte) {
      const std::string one(1, char(byte));
      const std::string back = FromUtf8(ToUtf8(one, page), page);
      if (back != one) {
        ++undefined;
        EXPECT_EQ(back, "?") << byte;
      }
    }
    EXPECT_EQ(undefined, page == CodePage::Windows1251 ? 1 : 5);
  }
  EXPECT_EQ(FromUtf8("Плата Ё №1", CodePage::Windows1251),
            "\xCF\xEB\xE0\xF2\xE0 \xA8 \xB9"
            "1");
  EXPECT_EQ(FromUtf8("Platine \xC3\xBC", CodePage::Windows1251), "Platine ?");  // no ü
  EXPECT_EQ(FromUtf8("\xEF\xBF\xBD", CodePage::Windows1251), "?");
}

TEST(TextEncodingTest, ThePrimaryLanguageReadsWindows1251) {
  const struct {
    int slot;
    CodePage page;
  } slots[] = {{0, CodePage::Windows1251}, {1, CodePage::Windows1252}, {2, CodePage::Windows1252}};
  for (const auto& s : slots) {
    EXPECT_EQ(CodePageOfLanguageSlot(s.slot), s.page) << s.slot;
    SetFileCodePage(s.page);
    EXPECT_EQ(FileTextToUtf8("\xCF"), s.page == CodePage::Windows1251 ? "П" : "Ï");
    EXPECT_EQ(Utf8ToFileText(FileTextToUtf8("\xCF")), "\xCF");
  }
  SetFileCodePage(CodePage::Windows1252);
}

}  // namespace
}  // namespace veltrica
