#include "language/texts.h"

#include "language/text_translations.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace veltrica {
namespace {

// The slot is process-wide; every test leaves it as it found it.
class TextsTest : public ::testing::Test {
 protected:
  void TearDown() override { SetLanguageSlot(0); }
};

TEST_F(TextsTest, EveryTextExistsInEverySlotAndUntranslatedOnesFallBackToEnglish) {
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
    SetLanguageSlot(1);
    SetLanguageSlot(bad);
    EXPECT_EQ(LanguageSlot(), 0) << bad;
  }
}

// Texts that other code and the user see verbatim; the two filters differ on purpose.
TEST_F(TextsTest, EnglishTextsAreExact) {
  SetLanguageSlot(1);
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
  SetLanguageSlot(1);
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
      ASSERT_LT(id, static_cast<int>(TextId::Count));
      EXPECT_TRUE(seen.insert(id).second) << "listed twice";
      EXPECT_FALSE(t.text.empty());
      const std::string& english = Tr(t.id);
      EXPECT_EQ(placeholders(t.text), placeholders(english));
      EXPECT_EQ(english.find('&') != std::string::npos, t.text.find('&') != std::string::npos);
    }
  }
  SetLanguageSlot(0);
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
    const char* expected[] = {c.primary, c.english, c.french};
    for (int slot = 0; slot < kLanguageSlotCount; ++slot) {
      SetLanguageSlot(slot);
      EXPECT_EQ(Tr(c.id), expected[slot]) << "slot " << slot;
    }
  }
}

}  // namespace
}  // namespace veltrica
