// The language of a start: SPRACHE.INI when present, else the locale; and the
// Language choice, which writes SPRACHE.INI for the next start.
#include "app/language_choice.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "app/app_session.h"
#include "language/texts.h"
#include "support/fake_ui.h"
#include "support/temp_folder.h"

namespace veltrica {
namespace {

namespace fs = std::filesystem;

// Stands in for the process environment. The returned lookup owns its map, so it stays valid after
// the caller's map is gone. A name that is not in the map gives nullopt, which is different from a
// variable set to an empty text.
EnvironmentLookup Environment(std::map<std::string, std::string> vars) {
  return [vars = std::move(vars)](std::string_view name) -> std::optional<std::string> {
    const auto it = vars.find(std::string(name));
    if (it == vars.end()) return std::nullopt;
    return it->second;
  };
}

// A file that cannot be opened gives an empty string, so the failure shows up in the caller's
// comparison.
std::string Contents(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The language part has to be exactly ru or fr, and RU_ru shows that case does not matter. Longer
// codes such as rus and fra_FR do not count as a match and get slot 1, as do the other languages
// and an empty locale.
TEST(LanguageChoiceTest, TheLocaleGivesTheSlot) {
  const struct {
    const char* locale;
    int slot;
  } cases[] = {
      {"ru_RU.UTF-8", 0}, {"ru", 0},
      {"RU_ru", 0},       {"ru_UA.KOI8-U", 0},
      {"fr_FR.UTF-8", 2}, {"fr_CA", 2},
      {"fr@euro", 2},     {"en_US.UTF-8", 1},
      {"en_GB", 1},       {"de_DE.UTF-8", 1},
      {"C", 1},           {"C.UTF-8", 1},
      {"POSIX", 1},       {"", 1},
      {"rus", 1},         {"fra_FR", 1},
  };
  for (const auto& c : cases) EXPECT_EQ(LanguageSlotForLocale(c.locale), c.slot) << c.locale;
}

// Each step adds a variable of higher rank and leaves the lower ones set, so the changed answer
// can only come from the ranking.
TEST(LanguageChoiceTest, MessagesFollowLcAllThenLcMessagesThenLang) {
  EXPECT_EQ(MessageLocale(Environment({})), "");
  EXPECT_EQ(MessageLocale(Environment({{"LANG", "fr_FR.UTF-8"}})), "fr_FR.UTF-8");
  EXPECT_EQ(MessageLocale(Environment({{"LANG", "fr_FR"}, {"LC_MESSAGES", "ru_RU"}})), "ru_RU");
  EXPECT_EQ(MessageLocale(
                Environment({{"LANG", "fr_FR"}, {"LC_MESSAGES", "ru_RU"}, {"LC_ALL", "en_US"}})),
            "en_US");
  // An empty variable counts as unset.
  EXPECT_EQ(MessageLocale(Environment({{"LANG", "ru_RU"}, {"LC_ALL", ""}})), "ru_RU");
}

// Provides a program folder and a home path inside one temporary folder. The home folder is not
// created here; a test that needs it makes it. Starting an AppSession changes the process-wide
// language slot, so TearDown sets it back to 0 for the tests that follow.
class StartupLanguageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    program = dir / "bin";
    fs::create_directories(program);
  }
  void TearDown() override { SetLanguageSlot(0); }

  // HOME points into the temporary folder, which keeps the real user's configuration out of the
  // result. A null lang leaves LANG unset altogether.
  EnvironmentLookup Env(const char* lang) const {
    std::map<std::string, std::string> vars{{"HOME", (dir / "home").string()}};
    if (lang) vars["LANG"] = lang;
    return Environment(std::move(vars));
  }
  void PutLanguageFile(const fs::path& folder, const char* text) const {
    fs::create_directories(folder);
    // The unnamed stream is closed at the end of the statement, so the text is in the file before
    // the test goes on to read it.
    std::ofstream(folder / "SPRACHE.INI") << text;
  }

  test::TempFolder dir;
  fs::path program;
};

// Without SPRACHE.INI the locale decides; a present file decides as it always
// did, whatever the locale says, also when it lacks the key.
TEST_F(StartupLanguageTest, APresentLanguageFileWinsOverTheLocale) {
  // In the rows with a file the locale alone would give another slot, so an answer taken from the
  // locale would show. A missing key or the value 7 gives slot 0, not a return to the locale:
  // fr_FR alone is 2, with an empty section it is 0.
  const struct {
    const char* lang;
    const char* file;  // nullptr: no SPRACHE.INI
    int slot;
  } cases[] = {
      {"ru_RU.UTF-8", nullptr, 0},
      {"fr_FR.UTF-8", nullptr, 2},
      {"en_US.UTF-8", nullptr, 1},
      {"de_DE.UTF-8", nullptr, 1},
      {nullptr, nullptr, 1},
      {"ru_RU.UTF-8", "[Sprache]\nSprache=1\n", 1},
      {"en_US.UTF-8", "[Sprache]\nSprache=2\n", 2},
      {"fr_FR.UTF-8", "[Sprache]\nSprache=0\n", 0},
      {"fr_FR.UTF-8", "[Sprache]\n", 0},
      {"en_US.UTF-8", "[Sprache]\nSprache=7\n", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.lang ? c.lang : "(no LANG)") + " / " + (c.file ? c.file : "none"));
    // The cases share one program folder, so the file of the case before has to go first. Removing
    // a file that is not there is no error.
    fs::remove(program / "SPRACHE.INI");
    if (c.file) PutLanguageFile(program, c.file);
    EXPECT_EQ(StartupLanguageSlot(program, Env(c.lang)), c.slot);
    test::FakeMessages messages;
    test::FakeDialogs dialogs;
    // Constructing the session selects the language slot, which LanguageSlot then reports. The
    // same rule is thus checked once as a plain function and once through a real start.
    AppSession session(program.string() + "/", messages, dialogs, nullptr, Env(c.lang));
    EXPECT_EQ(LanguageSlot(), c.slot);
    EXPECT_EQ(session.NextLanguageSlot(), c.slot);
  }
}

TEST_F(StartupLanguageTest, TheLanguageFileInTheConfigurationFolderCountsAsPresent) {
  // Env sets no XDG_CONFIG_HOME, so the configuration folder is the one below HOME. The locale
  // alone would give 0.
  PutLanguageFile(dir / "home" / ".config" / "veltrica", "[Sprache]\nSprache=2\n");
  EXPECT_EQ(StartupLanguageSlot(program, Env("ru_RU.UTF-8")), 2);
}

// The choice is written for the next start and read by it; the running slot stays.
TEST_F(StartupLanguageTest, TheChoiceIsWrittenAndTheNextStartReadsIt) {
  test::FakeMessages messages;
  test::FakeDialogs dialogs;
  const std::string folder = program.string() + "/";
  {
    // The inner scope ends the first session before the second one starts, as closing and starting
    // the program would.
    AppSession first(folder, messages, dialogs, nullptr, Env("en_US.UTF-8"));
    ASSERT_EQ(LanguageSlot(), 1);
    ASSERT_TRUE(first.ChooseLanguage(2).ok);
    EXPECT_EQ(LanguageSlot(), 1);
    EXPECT_EQ(first.NextLanguageSlot(), 2);
  }
  EXPECT_NE(Contents(program / "SPRACHE.INI").find("Sprache=2"), std::string::npos);
  AppSession second(folder, messages, dialogs, nullptr, Env("en_US.UTF-8"));
  // The environment is still en_US, which alone gives slot 1, so the 2 must come from the written
  // file.
  EXPECT_EQ(LanguageSlot(), 2);
}

// A new SPRACHE.INI goes beside the settings file; an existing one is
// rewritten in place, keeping its other lines.
TEST_F(StartupLanguageTest, TheChoiceGoesWhereTheNextStartLooks) {
  const fs::path config = dir / "home" / ".config" / "veltrica";
  fs::create_directories(config);
  // With a settings file only in the configuration folder, that folder is the place for settings,
  // and the new language file has to follow it although the program folder could be written.
  std::ofstream(config / "VELTRI50.INI") << "[Optionen]\nMIL=0\n";
  const EnvironmentLookup env = Env("en_US.UTF-8");
  const SettingsLocation settings = LocateSettingsFile(program, env);
  ASSERT_TRUE(SaveLanguageChoice(0, settings, program, env).ok);
  EXPECT_TRUE(fs::exists(config / "SPRACHE.INI"));
  EXPECT_FALSE(fs::exists(program / "SPRACHE.INI"));
  EXPECT_EQ(StartupLanguageSlot(program, env), 0);

  // A language file in the program folder is found before the one in the configuration folder. The
  // choice must now go into this copy: written to the other one, it would be passed over and the
  // next start would still read 0.
  PutLanguageFile(program, "; chosen by hand\n[Sprache]\nSprache=0\n");
  ASSERT_TRUE(SaveLanguageChoice(2, settings, program, env).ok);
  EXPECT_EQ(Contents(program / "SPRACHE.INI"), "; chosen by hand\n[Sprache]\nSprache=2\n");
  EXPECT_EQ(StartupLanguageSlot(program, env), 2);
}

}  // namespace
}  // namespace veltrica
