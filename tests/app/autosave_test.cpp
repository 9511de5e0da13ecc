/*
 * Checks how autosave derives the backup's name, converts its interval and behaves on a timer
 * tick. A fake timer is fired by hand and the files go to a temporary folder, so no test waits for
 * real time. The fixture's saver works on the fixture's own project, timer and status text, which
 * the tests change and inspect directly.
 */
#include "app/autosave.h"

#include <gtest/gtest.h>

#include "editor/project_io.h"
#include "language/texts.h"
#include "support/fake_timer.h"
#include "support/fake_ui.h"
#include "support/temp_folder.h"

namespace veltrica {
namespace {

namespace fs = std::filesystem;

// Only the last extension is replaced, whatever its case, and one is added when there is none. An
// empty path stays empty, so an untitled project gets no backup name.
TEST(BackupPathTest, OnlyTheFileNamesExtensionChanges) {
  const struct {
    const char* project;
    const char* backup;
  } cases[] = {
      {"/pcb/board.vel", "/pcb/board.bak"},
      {"/pcb/board.VEL", "/pcb/board.bak"},
      {"/my.projects/board", "/my.projects/board.bak"},  // a dot in a folder stays
      {"/my.projects/board.vel", "/my.projects/board.bak"},
      {"/pcb/board.tar.vel", "/pcb/board.tar.bak"},
      {"relative/x.vel", "relative/x.bak"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(BackupPathOf(c.project).string(), c.backup) << c.project;
}

// Part minutes are dropped: 90000 ms is one and a half minutes and reads as 1. The other way, 12
// minutes are 12 * 60000 = 720000 ms.
TEST(BackupPathTest, DialogIntervalIsInWholeMinutes) {
  EXPECT_EQ(IntervalMinutes(300000), 5);
  EXPECT_EQ(IntervalMinutes(90000), 1);
  EXPECT_EQ(IntervalMilliseconds(12), 720000);
}

class AutoSaverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The status text "Autosave..." expected below depends on this language slot.
    SetLanguageSlot(1);
    project = MakeDefaultProject("Board 1");
    project.Boards[0].Elements.push_back(NewCircle({100, -100}, 50, 40, layer::C1, 1));
    project.Modified = true;
  }
  void TearDown() override { SetLanguageSlot(0); }

  test::TempFolder dir;
  test::FakeTimer timer;
  test::FakeMessages messages;
  Project project;
  std::vector<std::string> statusShown;
  std::string status = "Ready";
  // Declared last so that everything it is given exists before it and outlives it. SetUp fills the
  // project only after the saver was built, so the saver has to refer to it and not hold a copy.
  AutoSaver saver{timer, project, messages, nullptr,
                  StatusLine{[this] { return status; },
                             [this](const std::string& s) {
                               status = s;
                               statusShown.push_back(s);
                             }}};
};

TEST_F(AutoSaverTest, TickWritesTheBackupAndLeavesTheProjectAlone) {
  project.FileName = (dir / "board.vel").string();
  saver.Configure(true, 300000);
  EXPECT_EQ(timer.interval, 300000);
  timer.Fire();
  ASSERT_TRUE(fs::exists(dir / "board.bak"));
  EXPECT_FALSE(fs::exists(dir / "board.vel"));
  EXPECT_EQ(project.FileName, (dir / "board.vel").string());
  // A backup does not count as saving, so the project must stay modified and still ask to be
  // saved.
  EXPECT_TRUE(project.Modified);
  EXPECT_EQ(statusShown, (std::vector<std::string>{"Autosave...", "Ready"}));
  const LoadResult back = LoadProjectFile(dir / "board.bak");
  ASSERT_TRUE(back.Ok());
  EXPECT_EQ(back.content->Boards.at(0).Elements.size(), 1u);
}

TEST_F(AutoSaverTest, UntitledProjectsAndBackupsAreNotSaved) {
  saver.Configure(true, 60000);
  EXPECT_FALSE(saver.Tick());
  // The upper-case extension shows that a backup is recognised regardless of case.
  project.FileName = (dir / "board.BAK").string();
  EXPECT_FALSE(saver.Tick());
  EXPECT_TRUE(fs::is_empty(dir.Path()));
  EXPECT_TRUE(statusShown.empty());
}

TEST_F(AutoSaverTest, AFailedWriteIsReportedWithTheTimerPaused) {
  project.FileName = (dir / "missing folder" / "board.vel").string();
  saver.Configure(true, 60000);
  // Starts as true so that the check below also fails if the message never appears.
  bool enabledWhileShown = true;
  // Records the timer's state at the moment the message is shown, which cannot be seen once Tick
  // has returned.
  struct Probe : test::FakeMessages {
    std::function<void()> onShow;
    MessageResult Show(const std::string& t, const std::string& c, MessageIcon i,
                       MessageButtons b) override {
      if (onShow) onShow();
      return FakeMessages::Show(t, c, i, b);
    }
  } probe;
  probe.onShow = [&] { enabledWhileShown = timer.enabled; };
  AutoSaver failing(timer, project, probe, nullptr);
  failing.Configure(true, 60000);
  EXPECT_FALSE(failing.Tick());
  ASSERT_EQ(probe.shown.size(), 1u);
  EXPECT_EQ(probe.shown[0].text,
            SaveFailureMessage(dir / "missing folder" / "board.bak", "No such file or directory"));
  EXPECT_FALSE(enabledWhileShown);
  EXPECT_TRUE(timer.enabled);  // ticking resumes afterwards
}

TEST_F(AutoSaverTest, ANonPositiveIntervalCannotMakeTheTimerSpin) {
  saver.Configure(true, 0);
  EXPECT_GE(timer.interval, 1000);
}

}  // namespace
}  // namespace veltrica
