/*
 * Checks the INI reader and writer mostly in memory: FromText parses a text, the Read and Write
 * calls query or change it by section and key, and ToText gives back text that is compared whole.
 * That comparison shows that comments, blanks and odd lines come through untouched. Values are
 * read with a default, which is what a missing or unreadable entry must give. The last test sends
 * the same text through a file on disk.
 */
#include "platform/ini_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace veltrica {
namespace {

namespace fs = std::filesystem;

// Written as the program's files look after other subsystems and users have
// been at them: comments, blanks, spacing, a section the shell never reads.
constexpr const char* kMixedLines[] = {
    "; written by hand",
    "stray=before any section",
    "[Window]",
    "WindowMax=1",
    "  WindowX = 12 ",
    "",
    "[DRC]",
    "Abstand=20",
    "; keep me",
    "Path=C:\\a=b",
    "no equals sign here",
    "",
    "[Optionen]",
    "Undo=50",
};

std::string Join(std::string_view newline) {
  std::string text;
  for (const char* line : kMixedLines) {
    text += line;
    text += newline;
  }
  return text;
}

TEST(IniFileTest, TextRoundTripsUnchangedWithEitherLineBreak) {
  for (const std::string_view newline : {"\r\n", "\n"}) {
    SCOPED_TRACE(newline.size() == 2 ? "CRLF" : "LF");
    const std::string text = Join(newline);
    EXPECT_EQ(IniFile::FromText(text).ToText(), text);
  }
  // The first three bytes are the UTF-8 byte order mark. It has to survive the round trip, yet
  // must not count as part of the first line, or [A] would not be seen as a section and k would
  // read as the empty default.
  const std::string with_bom = "\xEF\xBB\xBF[A]\r\nk=v\r\n";
  EXPECT_EQ(IniFile::FromText(with_bom).ToText(), with_bom);
  EXPECT_EQ(IniFile::FromText(with_bom).ReadString("A", "k", ""), "v");
}

TEST(IniFileTest, LookupIgnoresCaseAndFirstNameWins) {
  const IniFile ini =
      IniFile::FromText("[ Window ]\r\nWindowMax=0\r\nwindowmax=1\r\n[WINDOW]\r\nWindowW=900\r\n");
  EXPECT_TRUE(ini.SectionExists("window"));
  EXPECT_TRUE(ini.ValueExists("WINDOW", "WINDOWMAX"));
  EXPECT_EQ(ini.ReadString("window", "WindowMax", "x"), "0");
  // The second section of the same name is never reached, as in Windows.
  EXPECT_FALSE(ini.ValueExists("Window", "WindowW"));
  EXPECT_FALSE(ini.SectionExists("Windo"));
}

TEST(IniFileTest, ValuesKeepEverythingAfterTheFirstEquals) {
  const IniFile ini = IniFile::FromText(Join("\r\n"));
  // Blanks are trimmed from the key but kept in the value, so the line "  WindowX = 12 " yields "
  // 12 "; ReadInteger below does its own trimming and gets 12.
  EXPECT_EQ(ini.ReadString("Window", "WindowX", ""), " 12 ");
  EXPECT_EQ(ini.ReadString("DRC", "Path", ""), "C:\\a=b");
  EXPECT_EQ(ini.ReadInteger("Window", "WindowX", 0), 12);
  // Neither comments, nor lines before the first section, nor lines without '=' are keys.
  EXPECT_FALSE(ini.ValueExists("DRC", "; keep me"));
  EXPECT_FALSE(ini.ValueExists("", "stray"));
  EXPECT_FALSE(ini.ValueExists("DRC", "no equals sign here"));
  EXPECT_EQ(ini.ReadString("DRC", "missing", "fallback"), "fallback");
}

TEST(IniFileTest, WritesChangeInPlaceAndAppendWhatIsNew) {
  IniFile ini = IniFile::FromText("[Window]\r\nWindowMax=1\r\n\r\n[DRC]\r\nAbstand=20\r\n");
  // The key is found whatever its case and keeps its spelling in the file; false is stored as 0.
  // The new WindowW goes behind the last key of its section, ahead of the blank line, and a new
  // section goes to the end after a blank line.
  ini.WriteBool("window", "WINDOWMAX", false);
  ini.WriteInteger("Window", "WindowW", -800);
  ini.WriteString("Ordner", "Layout", "/home/u/");
  EXPECT_EQ(ini.ToText(),
            "[Window]\r\nWindowMax=0\r\nWindowW=-800\r\n\r\n"
            "[DRC]\r\nAbstand=20\r\n\r\n"
            "[Ordner]\r\nLayout=/home/u/\r\n");
}

TEST(IniFileTest, ValueWithLineBreakCannotAddLines) {
  IniFile ini;
  // Written as it stands, this value would come back as a new section with its own key; the value
  // is cut at its first line break instead.
  ini.WriteString("History", "D1", "/a.vel\r\n[Evil]\r\nx=1");
  const IniFile reread = IniFile::FromText(ini.ToText());
  EXPECT_EQ(reread.ReadString("History", "D1", ""), "/a.vel");
  EXPECT_FALSE(reread.SectionExists("Evil"));
}

TEST(IniFileTest, EraseSectionRemovesEveryCopyAndKeepsTheRest) {
  IniFile ini = IniFile::FromText(
      "; top\n[LA_POPUP]\nS0=1\nS1=2\n[Drucken]\nX=1\n[la_popup]\nS5=9\n[R_POPUP]\nT8=50\n");
  // Both LA_POPUP sections must go: were the second left, it would become the first of its name
  // and S5 would be found again.
  ini.EraseSection("La_Popup");
  EXPECT_FALSE(ini.SectionExists("LA_POPUP"));
  ini.WriteInteger("LA_POPUP", "S0", 7);
  EXPECT_EQ(ini.ToText(), "; top\n[Drucken]\nX=1\n[R_POPUP]\nT8=50\n\n[LA_POPUP]\nS0=7\n");
  ini.EraseSection("");  // the lines before the first section are not a section
  EXPECT_TRUE(ini.ToText().starts_with("; top\n"));
}

struct IntegerCase {
  const char* stored;
  std::optional<int> expected;  // nothing: the default
};

TEST(IniFileTest, ReadIntegerAcceptsWholeNumbersOnly) {
  // Decimal text must fit an int, while hexadecimal digits fill 32 bits and are read as two's
  // complement: $FFFFFFFF is -1, but $100000000 needs a 33rd bit and gives the default. The lowest
  // int is written as a subtraction because 2147483648 alone does not fit an int.
  const IntegerCase cases[] = {
      {"42", 42},
      {"-7", -7},
      {"+7", 7},
      {"  12 ", 12},
      {"0", 0},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"$1F", 31},
      {"$ff", 255},
      {"0x10", 16},
      {"-$10", -16},
      {"$FFFFFFFF", -1},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"$100000000", std::nullopt},
      {"1.5", std::nullopt},
      {"12abc", std::nullopt},
      {"1 2", std::nullopt},
      {"", std::nullopt},
      {"-", std::nullopt},
      {"$", std::nullopt},
      {"0x", std::nullopt},
      {"true", std::nullopt},
  };
  for (const IntegerCase& c : cases) {
    SCOPED_TRACE(c.stored);
    IniFile ini;
    ini.WriteString("S", "K", c.stored);
    // -99 is not among the expected numbers, so a default cannot pass for a parsed value.
    EXPECT_EQ(ini.ReadInteger("S", "K", -99), c.expected.value_or(-99));
  }
  EXPECT_EQ(IniFile().ReadInteger("S", "K", 5), 5);
}

TEST(IniFileTest, ReadBoolIsNonZeroIntegerOrTheDefault) {
  const struct {
    const char* stored;
    std::optional<bool> expected;
  } cases[] = {
      {"1", true},   {"0", false},           {"2", true},        {"-1", true},
      {"$0", false}, {"true", std::nullopt}, {"", std::nullopt},
  };
  for (const auto& c : cases) {
    for (const bool default_value : {false, true}) {
      SCOPED_TRACE(std::string(c.stored) + (default_value ? " default true" : " default false"));
      IniFile ini;
      ini.WriteString("S", "K", c.stored);
      EXPECT_EQ(ini.ReadBool("S", "K", default_value), c.expected.value_or(default_value));
    }
  }
}

TEST(IniFileTest, StrayCarriageReturnsSurviveRepeatedSaves) {
  // A CR that ends a line of an LF file, or a second one before a CRLF, is
  // kept: the file saved twice is the file saved once, and values lose only
  // the CR of their own line break.
  const struct {
    const char* name;
    std::string_view text;
    std::string_view value;
  } kCases[] = {
      {"LF file, line ending in CR", "[A]\nk=v\r\r\n[B]\n", "v\r"},
      {"LF file, CR-only line", "[A]\n\r\r\nk=v\n", "v"},
      {"CRLF file, CR before CRLF", "[A]\r\nk=v\r\r\n", "v\r"},
      {"no line break, trailing CR", "[A]\r", ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // The first save is not compared with the input here; what must hold is that a second pass
    // changes nothing more.
    const std::string once = IniFile::FromText(c.text).ToText();
    const IniFile reread = IniFile::FromText(once);
    EXPECT_EQ(reread.ToText(), once);
    EXPECT_EQ(reread.ReadString("A", "k", ""), c.value);
  }
  EXPECT_EQ(IniFile::FromText("[A]\nk=v\r\r\n").ToText(), "[A]\nk=v\r\r\n");
}

TEST(IniFileTest, SaveAndLoadThroughTheDisk) {
  const fs::path folder = fs::path(VELTRICA_TEST_TMP) / "ini_file_test";
  // Leftovers of a broken-off run would otherwise decide whether the missing paths below are
  // missing.
  fs::remove_all(folder);
  fs::create_directories(folder);
  const fs::path path = folder / "VELTRI50.INI";

  const IniFile original = IniFile::FromText(Join("\r\n"));
  ASSERT_TRUE(original.Save(path).ok);
  // Starts with other content, which Load must replace and not merge.
  IniFile loaded = IniFile::FromText("[Old]\r\nx=1\r\n");
  ASSERT_TRUE(loaded.Load(path));
  EXPECT_EQ(loaded.ToText(), original.ToText());

  EXPECT_FALSE(loaded.Load(folder / "missing.ini"));
  // A failed load leaves the object empty, not with its earlier content.
  EXPECT_EQ(loaded.ToText(), "");

  const WriteResult failed = original.Save(folder / "no such folder" / "x.ini");
  EXPECT_FALSE(failed.ok);
  EXPECT_FALSE(failed.error.empty());
  fs::remove_all(folder);
}

}  // namespace
}  // namespace veltrica
