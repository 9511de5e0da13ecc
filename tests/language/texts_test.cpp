/*
 * Checks the lookup of user-visible texts by id and language slot, the filling of placeholders,
 * and the translation tables behind the lookup. The slot is shared state: a test sets it first and
 * then asks for texts, so the last slot set decides the language. Some checks walk the table rows
 * directly, others go through the lookup. Both take the English text of slot 1 as the pattern that
 * the Russian text of slot 0 and the French text of slot 2 must follow.
 */
#include "language/texts.h"

#include "language/text_translations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace veltrica {
namespace {

// The slot is process-wide; every test leaves it as it found it.
class TextsTest : public ::testing::Test {
 protected:
  // GoogleTest runs TearDown even when a fatal assertion has left the test body early, so a failed
  // test does not hand its slot on to the next one.
  void TearDown() override { SetLanguageSlot(0); }
};

TEST_F(TextsTest, EveryTextExistsInEverySlotAndProductNamesStay) {
  for (int slot = 0; slot < kLanguageSlotCount; ++slot) {
    SetLanguageSlot(slot);
    EXPECT_EQ(LanguageSlot(), slot);
    // Product names have no row in the language tables.
    EXPECT_EQ(Tr(TextId::ProductName), "Veltrica");
    EXPECT_EQ(Tr(TextId::AppTitle), "Veltrica 5.0");
    for (int id = 0; id < static_cast<int>(TextId::Count); ++id) {
      EXPECT_FALSE(Tr(static_cast<TextId>(id)).empty()) << "slot " << slot << " id " << id;
    }
  }
}

TEST_F(TextsTest, SlotOutsideTheThreeSelectsThePrimary) {
  for (const int bad : {3, -1, 255}) {
    // Slot 1 is set first so that the fallback shows. If the bad value were simply ignored, the
    // slot would stay 1 and the check would fail.
    SetLanguageSlot(1);
    SetLanguageSlot(bad);
    EXPECT_EQ(LanguageSlot(), 0) << bad;
  }
}

// Texts that other code and the user see verbatim; the two filters differ on purpose.
TEST_F(TextsTest, EnglishTextsAreExact) {
  SetLanguageSlot(1);
  // The two filters differ in one letter, "All files" against "All Files", so sharing one text
  // between them would break a case here.
  const struct {
    TextId id;
    const char* text;
  } cases[] = {
      {TextId::AppTitle, "Veltrica 5.0"},
      {TextId::WindowCaption, "Veltrica 6.0"},
      {TextId::FileNotFound, "File not found!"},
      {TextId::DefaultBoardName, "Board 1"},
      {TextId::LayoutFilter, "Layout files (*.vel)|*.VEL|All files (*.*)|*.*"},
      {TextId::LayoutFilterSave, "Layout files (*.vel)|*.VEL|All Files (*.*)|*.*"},
      {TextId::MenuFileSaveAs, "S&ave as..."},
      {TextId::MenuBoardImport, "&Import boards from file..."},
  };
  for (const auto& c : cases) EXPECT_EQ(Tr(c.id), c.text);
}

TEST_F(TextsTest, TrFormatFillsTheMessage) {
  SetLanguageSlot(1);
  EXPECT_EQ(TrFormat(TextId::NotAVeltricaFile, {"a.vel"}), "\"a.vel\" is not a Veltrica file.");
  EXPECT_EQ(TrFormat(TextId::DamagedFile, {"b.vel", "board 2 is cut short"}),
            "\"b.vel\" is damaged and could not be read: board 2 is cut short");
}

TEST(TextsPlaceholderTest, FillsInOnePass) {
  // A number that has no argument leaves its placeholder as it is. "%10" means the tenth argument
  // when there are ten; with one argument it is read as "%1" followed by a plain 0, giving "a0".
  // In "%%1" the first percent sign has no digit after it and stays, giving "%a".
  const struct {
    const char* pattern;
    std::vector<std::string_view> args;
    const char* expected;
  } cases[] = {
      {"%2 before %1", {"a", "b"}, "b before a"},
      {"%1%1", {"x"}, "xx"},
      {"%1", {"50%2", "b"}, "50%2"},  // arguments are not searched again
      {"%3 stays", {"a", "b"}, "%3 stays"},
      {"%0 stays", {"a"}, "%0 stays"},
      {"100% sure, 100%", {"a"}, "100% sure, 100%"},
      {"%%1", {"a"}, "%a"},
      {"%10", {"a"}, "a0"},
      {"%10", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "ten"}, "ten"},
      {"", {"a"}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pattern);
    EXPECT_EQ(FillPlaceholders(c.pattern, c.args), c.expected);
  }
}

// A translator's slip that would show wrongly or lose a value: a row twice,
// an empty row, or a placeholder or access key that the English text has and
// the translation lacks.
TEST(LanguageTablesTest, RowsAreUniqueAndKeepPlaceholdersAndAccessKeys) {
  // English has to be the current slot, because the lookup in the loop supplies the text that each
  // row is compared with.
  SetLanguageSlot(1);
  // A multiset ignores order, which may change between languages, but keeps repeats: "%1 %1" does
  // not equal "%1". Writing i + 1 < size also copes with an empty text, where size - 1 would wrap
  // around.
  const auto placeholders = [](std::string_view s) {
    std::multiset<std::string> found;
    for (std::size_t i = 0; i + 1 < s.size(); ++i)
      if (s[i] == '%' && s[i + 1] >= '1' && s[i + 1] <= '9')
        found.insert(std::string(s.substr(i, 2)));
    return found;
  };
  const struct {
    const char* language;
    std::span<const Translation> rows;
  } tables[] = {{"primary", PrimaryTranslations()}, {"French", FrenchTranslations()}};
  for (const auto& table : tables) {
    std::set<int> seen;
    for (const Translation& t : table.rows) {
      const int id = static_cast<int>(t.id);
      SCOPED_TRACE(std::string(table.language) + " id " + std::to_string(id));
      // The id is checked before it is used for a lookup below.
      ASSERT_LT(id, static_cast<int>(TextId::Count));
      // insert reports false in second when the id is already in the set, which is how a repeated
      // row shows.
      EXPECT_TRUE(seen.insert(id).second) << "listed twice";
      EXPECT_FALSE(t.text.empty());
      const std::string& english = Tr(t.id);
      EXPECT_EQ(placeholders(t.text), placeholders(english));
      // This compares whether an ampersand is present, not which letter follows it, since the
      // letter depends on the word. A translation that adds an access key fails as well.
      EXPECT_EQ(english.find('&') != std::string::npos, t.text.find('&') != std::string::npos);
    }
  }
  // A plain TEST has no fixture to restore the slot, so it is done by hand.
  SetLanguageSlot(0);
}

// The whole table, id by id: each language table has exactly one row for
// every id, and what a translator can slip on shows as a failure here.
class TextTableTest : public ::testing::Test {
 protected:
  void TearDown() override { SetLanguageSlot(0); }

  // Looking at lead bytes is enough: UTF-8 continuation bytes lie in 80..BF and cannot be taken
  // for one. The French "é" is C3 A9 and does not match.
  static bool HasCyrillic(std::string_view s) {
    // U+0400..U+04FF are D0 80..D3 BF in UTF-8.
    for (std::size_t i = 0; i + 1 < s.size(); ++i) {
      // Plain char may be signed, and then bytes from 80 up would be negative and fall outside the
      // range tested below.
      const auto lead = static_cast<unsigned char>(s[i]);
      if (lead >= 0xD0 && lead <= 0xD3) return true;
    }
    return false;
  }
  // %1..%9 and {0}..{9}, as a multiset.
  static std::multiset<std::string> Placeholders(std::string_view s) {
    std::multiset<std::string> found;
    for (std::size_t i = 0; i + 1 < s.size(); ++i) {
      if (s[i] == '%' && s[i + 1] >= '1' && s[i + 1] <= '9')
        found.insert(std::string(s.substr(i, 2)));
      // The length is tested before s[i + 2] is read, because the loop condition guarantees just
      // two characters.
      if (s[i] == '{' && i + 2 < s.size() && s[i + 1] >= '0' && s[i + 1] <= '9' && s[i + 2] == '}')
        found.insert(std::string(s.substr(i, 3)));
    }
    return found;
  }
  static std::size_t Count(std::string_view s, char c) {
    return static_cast<std::size_t>(std::count(s.begin(), s.end(), c));
  }
  // Switches the shared slot and leaves it switched. The text is returned by value, so a caller
  // can hold the texts of several slots side by side.
  static std::string Text(int slot, int id) {
    SetLanguageSlot(slot);
    return Tr(static_cast<TextId>(id));
  }
};

TEST_F(TextTableTest, EachLanguageTableHasOneRowForEveryId) {
  const struct {
    const char* language;
    std::span<const Translation> rows;
  } tables[] = {{"Russian", PrimaryTranslations()}, {"French", FrenchTranslations()}};
  for (const auto& table : tables) {
    SCOPED_TRACE(table.language);
    // Counting rows per id finds both mistakes at once: 0 means a missing row, 2 or more a
    // repeated one.
    std::vector<int> rows(static_cast<std::size_t>(TextId::Count), 0);
    for (const Translation& t : table.rows) {
      const int id = static_cast<int>(t.id);
      // Both bounds are fatal checks because the id is used as an index next; a negative one would
      // turn into a huge unsigned number.
      ASSERT_GE(id, 0);
      ASSERT_LT(id, static_cast<int>(TextId::Count));
      ++rows[static_cast<std::size_t>(id)];
      EXPECT_FALSE(t.text.empty()) << "id " << id;
    }
    for (std::size_t id = 0; id < rows.size(); ++id) EXPECT_EQ(rows[id], 1) << "id " << id;
  }
}

// Every id in its three slots: none empty, no Cyrillic letter in English or
// French, the same placeholders, the same "short|long" and filter structure
// and an access key wherever the English text has one.
TEST_F(TextTableTest, TheThreeSlotsOfEveryTextAgree) {
  for (int id = 0; id < static_cast<int>(TextId::Count); ++id) {
    SCOPED_TRACE("id " + std::to_string(id));
    const std::string russian = Text(0, id);
    const std::string english = Text(1, id);
    const std::string french = Text(2, id);
    EXPECT_FALSE(russian.empty());
    EXPECT_FALSE(english.empty());
    EXPECT_FALSE(french.empty());
    EXPECT_FALSE(HasCyrillic(english)) << english;
    EXPECT_FALSE(HasCyrillic(french)) << french;
    for (const std::string* other : {&russian, &french}) {
      EXPECT_EQ(Placeholders(*other), Placeholders(english)) << *other;
      // The bars separate the parts of a text. A filter such as "Layout files (*.vel)|*.VEL|All
      // files (*.*)|*.*" has three in each language, and losing one would shift the pairs of
      // description and pattern.
      EXPECT_EQ(Count(*other, '|'), Count(english, '|')) << *other;
      EXPECT_EQ(Count(*other, '&') > 0, Count(english, '&') > 0) << *other;
    }
  }
}

// A row copied from English instead of translated: Russian texts hold
// Cyrillic letters and French ones differ from English, except for the texts
// that read the same in that language.
TEST_F(TextTableTest, TranslationsAreNotCopiesOfTheEnglish) {
  // An id belongs here when its text in slot 0 has no Cyrillic letter at all, which is what the
  // check below tests; equality with the English is not compared.
  const std::set<TextId> sameInRussian = {
      TextId::AppTitle,          TextId::WindowCaption,      TextId::ProductName,
      TextId::DefaultBoardName,  TextId::BoardNamePrefix,    TextId::CopyOfPrefix,
      TextId::DialogOk,          TextId::CoordinateXCaption, TextId::CoordinateYCaption,
      TextId::OptionsPageImax,   TextId::FolderBrowseButton, TextId::MenuFileExportBmp,
      TextId::MenuFileExportJpg, TextId::MenuFileExportGif,  TextId::MenuFileExportEmf,
      TextId::MeasureDx,         TextId::MeasureDy,          TextId::TileCountX,
      TextId::TileCountY,        TextId::WizardPitch,        TextId::WizardX,
      TextId::WizardY,           TextId::PanelImax,          TextId::MillingFormatHpgl,
      TextId::KicadTreeRoot,
  };
  // This list is about equality with the English text. DefaultBoardName is therefore absent, as
  // the French has "Carte 1" for "Board 1".
  const std::set<TextId> sameInFrench = {
      TextId::AppTitle,
      TextId::WindowCaption,
      TextId::ProductName,
      TextId::MenuHelpIndex,
      TextId::AboutVersion,
      TextId::DialogOk,
      TextId::ToolZoom,
      TextId::ToolZone,
      TextId::ToolTest,
      TextId::OptionsPageImax,
      TextId::UnitMm,
      TextId::UnitMil,
      TextId::UnitAmpere,
      TextId::FolderBrowseButton,
      TextId::HotkeyColumnMode,
      TextId::HotkeyModeZoom,
      TextId::HotkeyModeTest,
      TextId::AutoSaveMinutes,
      TextId::PadShapeRectangleH,
      TextId::PadShapeRectangleV,
      TextId::TextDialogNormal,
      TextId::TextDialogStyle,
      TextId::TextDialogHorizontal,
      TextId::TextDialogVertical,
      TextId::TextDialogOrientation,
      TextId::PrintOptionsButton,
      TextId::TileTitle,
      TextId::PrintOptionsTitle,
      TextId::MenuFileExportBmp,
      TextId::MenuFileExportJpg,
      TextId::MenuFileExportGif,
      TextId::MenuFileExportEmf,
      TextId::ExportFormatGroup,
      TextId::GerberOptionsGroup,
      TextId::ExcellonInchFormat,
      TextId::ExcellonMillimetreFormat,
      TextId::TileDistanceGroup,
      TextId::FontTextOrientation,
      TextId::DrcDistance,
      TextId::DrcGroupMinMax,
      TextId::AutorouteDistance,
      TextId::PanelWordZones,
      TextId::PanelHeaderZone,
      TextId::PanelHeaderSelection,
      TextId::PanelCentre,
      TextId::PanelAngle,
      TextId::PanelHorizontal,
      TextId::PanelVertical,
      TextId::PanelStyle,
      TextId::PanelNormal,
      TextId::MillingOptionsGroup,
      TextId::MillingFormatHpgl,
      TextId::MillingFormatGCode,
      TextId::MenuZoom,
      TextId::KicadTreeRoot,
  };
  for (int id = 0; id < static_cast<int>(TextId::Count); ++id) {
    SCOPED_TRACE("id " + std::to_string(id));
    const auto text = static_cast<TextId>(id);
    const std::string russian = Text(0, id);
    const std::string english = Text(1, id);
    const std::string french = Text(2, id);
    // Both checks work in two directions: an untranslated text missing from its list fails, and so
    // does a listed text that has since been translated. The lists must change together with the
    // tables.
    EXPECT_EQ(HasCyrillic(russian), !sameInRussian.contains(text)) << russian;
    EXPECT_EQ(french == english, sameInFrench.contains(text)) << french;
  }
}

// A sample of menus, dialog captions and messages in each slot.
TEST_F(TextsTest, TheSlotChoosesTheLanguageOfMenusDialogsAndMessages) {
  const struct {
    TextId id;
    const char* primary;
    const char* english;
    const char* french;
  } cases[] = {
      {TextId::MenuFile, "&Файл", "&File", "&Fichier"},
      {TextId::MenuFileAutoSave, "&Автосохранение...", "&AutoSave...",
       "Sauvegarde &automatique..."},
      {TextId::MenuOptionsGeneralSettings, "Общие настройки...", "General settings...",
       "Paramètres généraux..."},
      {TextId::ProjectInfoTitle, "Сведения о проекте", "Project info",
       "Informations sur le projet"},
      {TextId::AutoSaveTitle, "Автосохранение", "AutoSave", "Sauvegarde automatique"},
      {TextId::SaveChanges, "Сохранить изменения?", "Save changes?",
       "Enregistrer les modifications ?"},
      {TextId::CaptionOpen, "Открыть", "Open", "Ouvrir"},
      {TextId::DefaultBoardName, "Board 1", "Board 1", "Carte 1"},
  };
  for (const auto& c : cases) {
    // The order here is the slot order, so the slot number serves as the index. The loop relies on
    // there being no more than three slots.
    const char* expected[] = {c.primary, c.english, c.french};
    for (int slot = 0; slot < kLanguageSlotCount; ++slot) {
      SetLanguageSlot(slot);
      EXPECT_EQ(Tr(c.id), expected[slot]) << "slot " << slot;
    }
  }
}

}  // namespace
}  // namespace veltrica
