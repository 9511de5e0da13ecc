/*
 * Checks where VELTRI50.INI and SPRACHE.INI are looked for and where settings are saved.
 * LocateSettingsFile examines the program folder and the user's configuration folder and returns a
 * path to read and an ordered list of paths to write; LoadSettingsFile and SaveSettingsFile work
 * from that result. A location is a snapshot, so the tests locate again after putting down new
 * files. Environment variables come from a fixed map, never from the user's own environment.
 */
#include "app/settings_location.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/program_folders.h"

namespace veltrica {
namespace {

namespace fs = std::filesystem;

// A missing name gives nullopt and a variable set to nothing gives an empty string. The
// configuration folder cases need both forms.
EnvironmentLookup FakeEnvironment(std::map<std::string, std::string> vars) {
  return [vars = std::move(vars)](std::string_view name) -> std::optional<std::string> {
    const auto it = vars.find(std::string(name));
    if (it == vars.end()) return std::nullopt;
    return it->second;
  };
}

// Builds a separate folder tree for each test, named after the test so that two tests do not meet
// in one folder. The program and home folders exist from the start; xdg_ is only a path until a
// Put or a save creates it.
class SettingsLocationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    root_ = fs::path(VELTRICA_TEST_TMP) / ("settings_location_" + name);
    program_ = root_ / "prog";
    home_ = root_ / "home";
    xdg_ = root_ / "xdg";
    // A run that was broken off may have left files here, and a leftover settings file would
    // change what LocateSettingsFile finds.
    fs::remove_all(root_);
    fs::create_directories(program_);
    fs::create_directories(home_);
  }
  void TearDown() override { fs::remove_all(root_); }

  // Creates the parent folders first. A failed ASSERT_TRUE leaves only this helper: the failure is
  // recorded, but the calling test carries on.
  static void Put(const fs::path& path, std::string_view text) {
    fs::create_directories(path.parent_path());
    ASSERT_TRUE(WriteFileAtomically(path, text).ok);
  }

  fs::path root_;
  fs::path program_;
  fs::path home_;
  fs::path xdg_;
};

TEST_F(SettingsLocationTest, ConfigFolderFollowsXdgThenHome) {
  const struct {
    const char* name;
    std::map<std::string, std::string> env;
    std::optional<fs::path> expected;
  } cases[] = {
      {"xdg wins",
       {{"XDG_CONFIG_HOME", xdg_.string()}, {"HOME", home_.string()}},
       xdg_ / "veltrica"},
      {"home without xdg", {{"HOME", home_.string()}}, home_ / ".config" / "veltrica"},
      {"empty xdg",
       {{"XDG_CONFIG_HOME", ""}, {"HOME", home_.string()}},
       home_ / ".config" / "veltrica"},
      {"relative xdg is ignored",
       {{"XDG_CONFIG_HOME", "cfg"}, {"HOME", home_.string()}},
       home_ / ".config" / "veltrica"},
      {"neither", {}, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // With neither variable set the answer is nullopt, so a caller must be ready for having no
    // configuration folder at all.
    EXPECT_EQ(UserConfigFolder(FakeEnvironment(c.env)), c.expected);
  }
}

TEST_F(SettingsLocationTest, ReadsProgramCopyFirstAndWritesBackWhereItRead) {
  const EnvironmentLookup env = FakeEnvironment({{"XDG_CONFIG_HOME", xdg_.string()}});
  const fs::path in_program = program_ / "VELTRI50.INI";
  const fs::path in_config = xdg_ / "veltrica" / "VELTRI50.INI";

  SettingsLocation none = LocateSettingsFile(program_, env);
  EXPECT_EQ(none.read_path, std::nullopt);
  // The order of the candidates matters: the program folder is tried first and the configuration
  // folder is the fallback.
  EXPECT_EQ(none.write_candidates, (std::vector<fs::path>{in_program, in_config}));

  Put(in_config, "[Optionen]\nUndo=7\n");
  SettingsLocation config_only = LocateSettingsFile(program_, env);
  EXPECT_EQ(config_only.read_path, in_config);
  // The program folder drops out once only the configuration copy exists. A save there would
  // create a second file, which the next start would read in preference to the first.
  EXPECT_EQ(config_only.write_candidates, std::vector<fs::path>{in_config});
  EXPECT_EQ(LoadSettingsFile(config_only).ReadInteger("Optionen", "Undo", 0), 7);

  Put(in_program, "[Optionen]\nUndo=9\n");
  SettingsLocation both = LocateSettingsFile(program_, env);
  EXPECT_EQ(both.read_path, in_program);
  // With both copies present the program copy is read and is also first to be written, so the
  // values read and saved stay in one file.
  EXPECT_EQ(both.write_candidates, (std::vector<fs::path>{in_program, in_config}));
  EXPECT_EQ(LoadSettingsFile(both).ReadInteger("Optionen", "Undo", 0), 9);

  const SettingsLocation no_config = LocateSettingsFile(program_, FakeEnvironment({}));
  EXPECT_EQ(no_config.write_candidates, std::vector<fs::path>{in_program});
  // A location without a read path loads as an empty IniFile, which then yields the defaults.
  EXPECT_EQ(LoadSettingsFile(SettingsLocation{}).ToText(), "");
}

TEST_F(SettingsLocationTest, SaveFallsBackToTheConfigFolder) {
  // A program "folder" that is a file cannot take the settings, whoever runs the test.
  const fs::path blocked = root_ / "blocked";
  Put(blocked, "not a folder");
  const EnvironmentLookup env = FakeEnvironment({{"HOME", home_.string()}});
  const IniFile ini = IniFile::FromText("[Optionen]\nUndo=12\n");

  // Nothing can be created below a regular file, so the save has to end in the configuration
  // folder. Its parents .config and veltrica do not exist yet and are made on the way.
  const WriteResult saved = SaveSettingsFile(ini, LocateSettingsFile(blocked, env));
  ASSERT_TRUE(saved.ok) << saved.error;
  const fs::path in_config = home_ / ".config" / "veltrica" / "VELTRI50.INI";
  EXPECT_TRUE(fs::is_regular_file(in_config));

  // Locating again has to find the fallback copy, otherwise the saved settings would be lost to
  // the next start.
  const SettingsLocation next_start = LocateSettingsFile(blocked, env);
  EXPECT_EQ(next_start.read_path, in_config);
  EXPECT_EQ(LoadSettingsFile(next_start).ReadInteger("Optionen", "Undo", 0), 12);

  // Without HOME and XDG_CONFIG_HOME there is no fallback. The failure comes back in the result,
  // together with a text for it.
  const WriteResult nowhere =
      SaveSettingsFile(ini, LocateSettingsFile(blocked, FakeEnvironment({})));
  EXPECT_FALSE(nowhere.ok);
  EXPECT_FALSE(nowhere.error.empty());
}

TEST_F(SettingsLocationTest, SaveGoesToTheProgramFolderWhenItCan) {
  const EnvironmentLookup env = FakeEnvironment({{"HOME", home_.string()}});
  ASSERT_TRUE(
      SaveSettingsFile(IniFile::FromText("[A]\nb=1\n"), LocateSettingsFile(program_, env)).ok);
  EXPECT_TRUE(fs::is_regular_file(program_ / "VELTRI50.INI"));
  // A save that succeeds in the program folder must not leave an empty configuration folder
  // behind.
  EXPECT_FALSE(fs::exists(home_ / ".config" / "veltrica"));
}

TEST_F(SettingsLocationTest, AReadOnlyProgramFolderIsNeverOffered) {
  // Permission bits do not hold root back, so taking the write permission away would have no
  // effect there.
  if (::geteuid() == 0) GTEST_SKIP() << "root may write to any folder";
  const EnvironmentLookup env = FakeEnvironment({{"HOME", home_.string()}});
  const fs::path in_config = home_ / ".config" / "veltrica" / "VELTRI50.INI";
  fs::permissions(program_, fs::perms::owner_write, fs::perm_options::remove);
  const SettingsLocation location = LocateSettingsFile(program_, env);
  // The location is already a finished value, so the permission can be given back before the
  // check.
  fs::permissions(program_, fs::perms::owner_write, fs::perm_options::add);
  EXPECT_EQ(location.write_candidates, std::vector<fs::path>{in_config});
}

// A program folder with share/veltrica beside it belongs to an installation:
// its settings are the user's, in the configuration folder only.
TEST_F(SettingsLocationTest, AnInstalledProgramKeepsItsSettingsInTheConfigFolder) {
  const fs::path bin = root_ / "usr" / "bin";
  fs::create_directories(bin);
  // An installation is recognised only by its data folder being there: the same bin gives nullopt
  // before the folder is created and its path afterwards.
  EXPECT_EQ(InstalledDataFolder(bin), std::nullopt);
  // Paths compare element by element, not by the folder they lead to, so the joined path is
  // normalised before it serves as the expected value.
  const fs::path data = (bin / DataFolderFromProgram()).lexically_normal();
  fs::create_directories(data);
  EXPECT_EQ(InstalledDataFolder(bin), data);
  EXPECT_EQ(InstalledDataFolder(bin.string() + "/"), data);
  EXPECT_EQ(InstalledDataFolder(program_), std::nullopt);

  const EnvironmentLookup env = FakeEnvironment({{"XDG_CONFIG_HOME", xdg_.string()}});
  const fs::path in_config = xdg_ / "veltrica" / "VELTRI50.INI";
  // A stray copy in the program folder is neither read nor written.
  Put(bin / "VELTRI50.INI", "[Optionen]\nUndo=9\n");
  const SettingsLocation first = LocateSettingsFile(bin, env);
  EXPECT_EQ(first.read_path, std::nullopt);
  EXPECT_EQ(first.write_candidates, std::vector<fs::path>{in_config});
  // The folder is named although it does not exist yet; the save below creates it.
  EXPECT_EQ(SettingsFolder(bin, env), xdg_ / "veltrica");

  ASSERT_TRUE(SaveSettingsFile(IniFile::FromText("[Optionen]\nUndo=7\n"), first).ok);
  const SettingsLocation next = LocateSettingsFile(bin, env);
  EXPECT_EQ(next.read_path, in_config);
  EXPECT_EQ(LoadSettingsFile(next).ReadInteger("Optionen", "Undo", 0), 7);

  Put(xdg_ / "veltrica" / "SPRACHE.INI", "[Sprache]\nSprache=2\n");
  Put(bin / "SPRACHE.INI", "[Sprache]\nSprache=1\n");
  // The two language files hold different values, so 2 shows that the copy beside an installed
  // program is ignored for the language too.
  EXPECT_EQ(ReadLanguageSlot(bin, env), 2);

  // Without any configuration folder nothing is offered: the settings are not saved.
  EXPECT_TRUE(LocateSettingsFile(bin, FakeEnvironment({})).write_candidates.empty());
}

TEST_F(SettingsLocationTest, TheSettingsFolderIsWhereTheSettingsFileGoes) {
  const EnvironmentLookup env = FakeEnvironment({{"XDG_CONFIG_HOME", xdg_.string()}});
  // With no settings file anywhere the answer is the program folder. A copy in the configuration
  // folder alone moves it there, and a program copy moves it back.
  EXPECT_EQ(SettingsFolder(program_, env), program_);
  Put(xdg_ / "veltrica" / "VELTRI50.INI", "[Optionen]\n");
  EXPECT_EQ(SettingsFolder(program_, env), xdg_ / "veltrica");
  Put(program_ / "VELTRI50.INI", "[Optionen]\n");
  EXPECT_EQ(SettingsFolder(program_, env), program_);
}

// Section and key are matched without regard to case. A missing key, a number outside 0 to 2 and a
// text that is no number all give 0, and a value under another section is not looked at.
TEST(LanguageSlotTest, OnlyZeroOneOrTwo) {
  const struct {
    const char* text;
    int slot;
  } cases[] = {
      {"", 0},
      {"[Sprache]\nSprache=1\n", 1},
      {"[sprache]\nSPRACHE=2\n", 2},
      {"[Sprache]\nSprache=0\n", 0},
      {"[Sprache]\nSprache=3\n", 0},
      {"[Sprache]\nSprache=-1\n", 0},
      {"[Sprache]\nSprache=English\n", 0},
      {"[Language]\nSprache=1\n", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ReadLanguageSlot(IniFile::FromText(c.text)), c.slot);
  }
}

// No VELTRI50.INI exists here, so the language file is searched for in its own right. Each Put
// changes the next answer, so a caller gets the state of the disk at the time of the call.
TEST_F(SettingsLocationTest, LanguageFileIsFoundLikeTheSettingsFile) {
  const EnvironmentLookup env = FakeEnvironment({{"HOME", home_.string()}});
  EXPECT_EQ(ReadLanguageSlot(program_, env), 0);
  Put(home_ / ".config" / "veltrica" / "SPRACHE.INI", "[Sprache]\r\nSprache=2\r\n");
  EXPECT_EQ(ReadLanguageSlot(program_, env), 2);
  Put(program_ / "SPRACHE.INI", "[Sprache]\r\nSprache=1\r\n");
  EXPECT_EQ(ReadLanguageSlot(program_, env), 1);
}

}  // namespace
}  // namespace veltrica
