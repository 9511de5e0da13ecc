// Start-up and closing of a session: the settings file, the language slot and
// the project named on the command line.
#include "app/app_session.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <optional>

#include "app/autosave.h"
#include "language/texts.h"
#include "support/fake_ui.h"
#include "support/temp_folder.h"

namespace veltrica {
namespace {

// Gives each test a temporary folder with its own program folder and home, plus fake messages and
// dialogs. A test writes its INI files and queues its answers first and then calls Start, because
// the session already has its settings and language slot once it is constructed.
class AppSessionTest : public ::testing::Test {
 protected:
  AppSessionTest() {
    // The trailing slash lets tests append a file name directly, as in program + "VELTRI50.INI".
    program = (dir / "bin").string() + "/";
    std::filesystem::create_directories(program);
    // Only HOME is answered. Every other variable reads as unset, so the locale and folders of the
    // machine running the tests cannot change a result.
    env = [this](std::string_view name) -> std::optional<std::string> {
      if (name == "HOME") return (dir / "home").string();
      return std::nullopt;
    };
  }

  // The language slot outlives the session, so it is put back to 0 for the tests that run
  // afterwards.
  ~AppSessionTest() override { SetLanguageSlot(0); }

  // Passes the value program has at the time of the call, so a test that wants another program
  // folder must assign it before calling this.
  std::unique_ptr<AppSession> Start() {
    return std::make_unique<AppSession>(program, messages, dialogs, nullptr, env);
  }

  test::TempFolder dir;
  std::string program;
  EnvironmentLookup env;
  test::FakeMessages messages;
  test::FakeDialogs dialogs;
};

// A path with a blank that was split into two parameters becomes one path again;
// OpenStartupProject is tested with such a pair below.
TEST(CommandLineTest, ParametersAreJoinedWithBlanks) {
  EXPECT_EQ(JoinCommandLineParameters({"My", "Board.vel"}), "My Board.vel");
  EXPECT_EQ(JoinCommandLineParameters({}), "");
}

TEST_F(AppSessionTest, WithoutSettingsFileTheDefaultsApply) {
  auto s = Start();
  EXPECT_TRUE(s->InitialWindowBounds().maximised);
  EXPECT_EQ(s->Settings().options.undoDepth, 50);
  EXPECT_EQ(s->Settings().sizes.trackWidth, 80);
  EXPECT_EQ(s->CurrentProject().Boards.size(), 1u);
  EXPECT_EQ(s->CurrentProject().Boards[0].Name.Text(), "Board 1");
  // Neither SPRACHE.INI nor a locale: English.
  EXPECT_EQ(LanguageSlot(), 1);
}

TEST_F(AppSessionTest, ClosingWritesTheSettingsBackWhereTheyWereRead) {
  {
    // The enclosing block closes the stream, so the text is on disk before Start reads it. Keep
    // stands for a key the session does not use, which must survive the rewrite.
    std::ofstream ini(program + "VELTRI50.INI");
    ini << "[Optionen]\nRotWinkel=300\n[DRC]\nKeep=me\n";
  }
  auto s = Start();
  EXPECT_EQ(s->Settings().options.rotationAngleTenths, 300);
  ASSERT_TRUE(s->WriteSettingsOnClose({20, 30, 800, 600, false}).ok);
  IniFile back;
  ASSERT_TRUE(back.Load(program + "VELTRI50.INI"));
  // The fallback values differ from the expected ones here and below, so a key that was not
  // written fails the test instead of passing by default.
  EXPECT_EQ(back.ReadInteger("Optionen", "RotWinkel", 0), 300);
  EXPECT_EQ(back.ReadString("DRC", "Keep", ""), "me");
  EXPECT_FALSE(back.ReadBool("Window", "WindowMax", true));
  EXPECT_EQ(back.ReadInteger("Window", "WindowW", 0), 800);
  EXPECT_EQ(back.ReadString("Settings", "Track", ""), "80");
}

// Installed under a prefix, the program finds its data under share/veltrica
// and keeps everything it writes in the user's configuration folder.
TEST_F(AppSessionTest, AnInstalledProgramUsesThePrefixAndTheConfigFolder) {
  const std::filesystem::path prefix = dir / "usr";
  // Replaces the folder set by the fixture before the session starts. It stays without a settings
  // file, which is what sends the session to the configuration folder.
  program = (prefix / "bin").string() + "/";
  const std::filesystem::path macros = prefix / "share" / "veltrica" / "macros";
  std::filesystem::create_directories(macros);
  std::filesystem::create_directories(program);
  const std::filesystem::path config = dir / "home" / ".config" / "veltrica";

  auto s = Start();
  EXPECT_EQ(s->Settings().folders.macroRoot, macros.string());
  EXPECT_EQ(DefaultMacroRoot(program), macros.string());
  EXPECT_EQ(s->Settings().folders.layout, (dir / "home").string() + "/");
  EXPECT_EQ(s->Settings().folders.gerber, (dir / "home").string() + "/");
  EXPECT_EQ(std::filesystem::path(s->SettingsFolder()), config);
  ASSERT_TRUE(s->WriteSettingsOnClose({20, 30, 800, 600, false}).ok);
  EXPECT_TRUE(std::filesystem::is_regular_file(config / "VELTRI50.INI"));
  // Together with the check above this shows that closing wrote to the configuration folder and
  // put nothing beside the program.
  EXPECT_TRUE(std::filesystem::is_empty(program));
}

TEST_F(AppSessionTest, TheProjectOnTheCommandLineIsOpened) {
  Project saved = MakeDefaultProject("Main");
  // The second board tells the loaded project from the default one, which has a single board.
  saved.Boards.emplace_back("Second");
  const std::string path = (dir / "My Board.vel").string();
  ASSERT_TRUE(SaveProjectFile(saved, path, SaveMode::Normal).ok);

  auto s = Start();
  const std::string folder = dir.Path().string();
  // The two parameters are the halves of "My Board.vel" and only name the saved file once they are
  // joined with a blank.
  EXPECT_TRUE(s->OpenStartupProject({folder + "/My", "Board.vel"}));
  EXPECT_EQ(s->CurrentProject().Boards.size(), 2u);
  EXPECT_EQ(s->CurrentProject().FileName, path);

  // A path that does not exist is ignored without a word.
  EXPECT_FALSE(s->OpenStartupProject({folder + "/nothing.vel"}));
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(AppSessionTest, RecentFilesAreWrittenToTheSettingsFileAtOnce) {
  auto s = Start();
  Project& p = s->CurrentProject();
  p.Boards[0].Elements.push_back(NewCircle({100, -100}, 50, 40, layer::C1, 1));
  const std::string first = (dir / "first.vel").string();
  const std::string second = (dir / "second.vel").string();
  for (const std::string& path : {first, second}) {
    // One path is queued for each SaveAs, which takes it as the user's choice in the dialog.
    dialogs.paths.push_back(path);
    ASSERT_TRUE(s->Files().SaveAs());
  }
  // An autosave backup never enters the list.
  s->EnterRecentFile((dir / "second.bak").string());
  // The file is read back while the session is still open and without WriteSettingsOnClose, so the
  // entries can only come from the saves themselves. The newest file is D1.
  IniFile written;
  ASSERT_TRUE(written.Load(program + "VELTRI50.INI"));
  EXPECT_EQ(written.ReadString("History", "D1", "?"), second);
  EXPECT_EQ(written.ReadString("History", "D2", "?"), first);
  // The fallback "?" would show a missing key, so an unused entry has to be present and empty.
  EXPECT_EQ(written.ReadString("History", "D3", "?"), "");

  // Opening the second entry again leaves the order alone.
  ASSERT_TRUE(s->Files().OpenRecent(first));
  EXPECT_EQ(s->Settings().recentFiles[0], second);
  EXPECT_EQ(s->Settings().recentFiles[1], first);
}

TEST_F(AppSessionTest, AHostileSettingsFileGivesUsableValues) {
  {
    std::ofstream ini(program + "VELTRI50.INI");
    // Each value is out of range and is replaced on its own: an undo depth of -5 becomes 50, an
    // autosave time of 0 becomes 300000 ms, or five minutes, and colour scheme 99 becomes 0.
    ini << "[Optionen]\nUndo=-5\nAutoSaveTime=0\nFarbschema=99\nImax_CU=-1\nHotkeys=\n";
    std::ofstream language(program + "SPRACHE.INI");
    language << "[Sprache]\nSprache=7\n";
  }
  auto s = Start();
  const auto& o = s->Settings().options;
  EXPECT_EQ(o.undoDepth, 50);
  EXPECT_EQ(o.autoSaveInterval, 300000);
  EXPECT_EQ(o.colourSchemeIndex, 0);
  EXPECT_EQ(o.copperThickness, 35);
  EXPECT_EQ(o.hotkeys, "______________");
  // An unknown language number selects slot 0, unlike a missing language file, which gives slot 1
  // when there is no locale either.
  EXPECT_EQ(LanguageSlot(), 0);
}

TEST_F(AppSessionTest, LanguageSlotIsReadFirst) {
  {
    std::ofstream f(program + "SPRACHE.INI");
    f << "[Sprache]\nSprache=1\n";
  }
  auto s = Start();
  EXPECT_EQ(LanguageSlot(), 1);
  SetLanguageSlot(0);
}

// Start-up after autosave wrote a backup the project file never caught up with.
struct RecoveryCase {
  const char* name;
  bool onCommandLine;  // else the project is only the newest recent file
  bool backupNewer;
  std::optional<MessageResult> answer;  // nothing: no offer expected
  std::size_t boards;                   // 2: the backup's boards, 1: the file's, 0: nothing opened
};

// Adds the case parameter to the session fixture, so every case runs with a fresh folder and fresh
// fakes.
class StartupRecoveryTest : public AppSessionTest,
                            public ::testing::WithParamInterface<RecoveryCase> {};

TEST_P(StartupRecoveryTest, ANewerBackupIsOfferedBeforeTheProjectOpens) {
  const RecoveryCase& c = GetParam();
  const std::string path = (dir / "work.vel").string();
  Project saved = MakeDefaultProject("Main");
  ASSERT_TRUE(SaveProjectFile(saved, path, SaveMode::Normal).ok);
  // Added after the project file was saved, so only the backup has two boards. The number of
  // boards later tells which of the two files was opened.
  saved.Boards.emplace_back("Unsaved work");
  const std::filesystem::path backup = BackupPathOf(path);
  ASSERT_TRUE(SaveProjectFile(saved, backup, SaveMode::Autosave).ok);
  const auto now = std::filesystem::last_write_time(path);
  // Both files were written moments apart, so the backup's time is set explicitly, five seconds to
  // either side of the project file's. The order then does not depend on the file system's time
  // resolution.
  std::filesystem::last_write_time(
      backup, c.backupNewer ? now + std::chrono::seconds(5) : now - std::chrono::seconds(5));
  if (!c.onCommandLine) {
    std::ofstream ini(program + "VELTRI50.INI");
    // Must be written before Start, which reads the recent files along with the other settings.
    ini << "[History]\nD1=" << path << "\n";
  }
  if (c.answer) messages.answers.push_back(*c.answer);

  auto s = Start();
  // With no parameters the session falls back to the newest recent file. That file is opened only
  // through an accepted backup; declined or without an offer, the session keeps its untitled
  // project.
  const bool opened = s->OpenStartupProject(c.onCommandLine ? std::vector<std::string>{path}
                                                            : std::vector<std::string>{});
  const Project& p = s->CurrentProject();
  EXPECT_EQ(opened, c.boards > 0);
  if (c.answer) {
    // ASSERT stops the test here when no message was shown, since the next lines index the first
    // one.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, TrFormat(TextId::RecoverBackup, {"work.bak", "work.vel"}));
    EXPECT_EQ(messages.shown[0].buttons, MessageButtons::YesNo);
  } else {
    EXPECT_TRUE(messages.shown.empty());
  }
  if (c.boards == 0) {
    EXPECT_TRUE(p.FileName.empty());
    return;
  }
  EXPECT_EQ(p.Boards.size(), c.boards);
  // Recovered work keeps the project's name and waits to be saved there.
  EXPECT_EQ(p.FileName, path);
  // Only recovered work counts as modified, because its second board is not in the project file
  // yet.
  EXPECT_EQ(p.Modified, c.boards == 2);
  EXPECT_EQ(s->Settings().recentFiles[0], path);
  // The project file itself is untouched until the user saves.
  LoadResult onDisk = LoadProjectFile(path);
  ASSERT_TRUE(onDisk.Ok());
  EXPECT_EQ(onDisk.content->Boards.size(), 1u);
}

// The last argument names each test after its case. GoogleTest needs these names to be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartupRecoveryTest,
    ::testing::Values(RecoveryCase{"AcceptedFromTheCommandLine", true, true, MessageResult::Yes, 2},
                      RecoveryCase{"DeclinedOpensTheFile", true, true, MessageResult::No, 1},
                      RecoveryCase{"AnOlderBackupIsNotOffered", true, false, std::nullopt, 1},
                      RecoveryCase{"AcceptedForTheLastFile", false, true, MessageResult::Yes, 2},
                      RecoveryCase{"DeclinedForTheLastFileOpensNothing", false, true,
                                   MessageResult::No, 0},
                      RecoveryCase{"NoOfferForAnUpToDateLastFile", false, false, std::nullopt, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace veltrica
