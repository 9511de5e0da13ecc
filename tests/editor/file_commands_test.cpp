// The file commands as a user meets them: dialogs, questions, messages, and
// that a failed command leaves the open project as it was.
#include "editor/file_commands.h"

#include <gtest/gtest.h>

#include <fstream>

#include "language/texts.h"
#include "support/fake_ui.h"
#include "support/temp_folder.h"

namespace veltrica {
namespace {

using test::FakeDialogs;
using test::FakeMessages;

// Each test scripts the fakes first (dialogs.paths for the file dialogs, messages.answers for the
// questions), runs one command through files, then checks project and what the fakes and hooks
// recorded. The commands work on the fixture's own project, so a test can prepare it directly and
// read the result from it.
class FileCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The expectations compare literal English texts, so the language has to be chosen before any
    // command runs.
    SetLanguageSlot(1);
    // files was constructed with this object already; assigning into it changes its contents but
    // not its identity, so the commands see the new project.
    project = MakeDefaultProject("Board 1");
    files.Hooks().captionChanged = [this] { ++captionChanges; };
    files.Hooks().fileEntered = [this](const std::string& f) { entered.push_back(f); };
  }

  // A saved project with two boards under `name`.
  std::string SavedProject(const std::string& name) {
    // A separate object, written without going through files: the fixture's project, entered and
    // captionChanges stay as they were, and a test can call this at any point.
    Project other = MakeDefaultProject("First");
    other.Boards.emplace_back("Second");
    other.Boards[1].Elements.push_back(NewCircle({100, -100}, 50, 40, layer::C1, 1));
    // Current counts from zero, so 1 is "Second", the board holding the circle. A load that
    // ignored the stored selection would show up as 0.
    other.Current = 1;
    other.Info.Title.SetText("Other");
    const std::string path = (dir / name).string();
    // ASSERT_TRUE can't be used here, because it returns without a value and this function returns
    // a string.
    EXPECT_TRUE(SaveProjectFile(other, path, SaveMode::Normal).ok);
    return path;
  }

  // Sets both things SavePrompt looks for, an element on a board and the Modified flag. Either one
  // alone brings no question. Each call adds one more circle.
  void MakeModified() {
    project.Boards[0].Elements.push_back(NewCircle({100, -100}, 50, 40, layer::C1, 1));
    project.Modified = true;
  }

  test::TempFolder dir;
  Project project;
  FakeMessages messages;
  FakeDialogs dialogs;
  // Members are initialized in declaration order, so this has to stay below project, messages and
  // dialogs, which it is built from.
  FileCommands files{project, messages, dialogs};
  int captionChanges = 0;
  std::vector<std::string> entered;
};

TEST_F(FileCommandsTest, OpenReplacesTheProjectAndNamesTheWindow) {
  const std::string path = SavedProject("other.vel");
  dialogs.paths = {path};
  ASSERT_TRUE(files.Open());
  ASSERT_EQ(project.Boards.size(), 2u);
  EXPECT_EQ(project.Current, 1);
  EXPECT_EQ(project.Info.Title.Text(), "Other");
  EXPECT_FALSE(project.Modified);
  EXPECT_EQ(files.WindowCaption(), "Veltrica 6.0 - [" + path + "]");
  // The folder is the chosen path without the file name, with the closing slash kept.
  EXPECT_EQ(files.LastLayoutFolder(), dir.Path().string() + "/");
  EXPECT_EQ(entered, std::vector<std::string>{path});
  EXPECT_TRUE(messages.shown.empty());  // an unmodified project is not asked about
  EXPECT_EQ(dialogs.requests[0].filter, "Layout files (*.vel)|*.VEL|All files (*.*)|*.*");
  EXPECT_EQ(dialogs.requests[0].defaultExtension, "VEL");
}

// Selecting the board the file names records one step, as selecting any
// board does; only that board, and the flag stays as the load left it.
TEST_F(FileCommandsTest, OpenAndImportRecordTheSelectedBoardOnce) {
  UndoRecorder undo;
  files.SetUndoRecorder(&undo);
  const std::string path = SavedProject("other.vel");
  // The order matters. Open runs first, on an unmodified project, and so asks nothing. Import then
  // adds to the two boards Open left and sets Modified; run the other way round, Open would meet a
  // modified project and ask to save it.
  for (const bool import : {false, true}) {
    SCOPED_TRACE(import ? "Import" : "Open");
    dialogs.paths = {path};
    ASSERT_TRUE(import ? files.Import() : files.Open());
    const Board& current = *project.CurrentBoard();
    ASSERT_EQ(current.UndoList.size(), 1u);
    EXPECT_EQ(current.UndoList[0].elements.size(), 1u);  // the circle of "Second"
    // The board before the current one is "First" of the same file. The index is valid in both
    // passes because the file selects its second board, so Current is at least 1.
    EXPECT_TRUE(project.Boards[project.Current - 1].UndoList.empty());
    // Open leaves the flag clear and Import sets it, so recording the step must change it in
    // neither case.
    EXPECT_EQ(project.Modified, import);
    EXPECT_EQ(UndoCaption(&current), "&Undo Select board");
  }
}

struct BadFile {
  const char* name;
  std::string contents;  // empty: the file does not exist
  const char* message;   // expected start of the message
  MessageIcon icon;
};

// GoogleTest finds this by argument-dependent lookup and uses it to describe a failing case;
// otherwise it would print the raw bytes of the struct.
void PrintTo(const BadFile& b, std::ostream* os) {
  *os << b.name;
}

// FileCommandsTest already derives from ::testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class OpenBadFileTest : public FileCommandsTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(OpenBadFileTest, ReportsAndLeavesTheProjectUntouched) {
  // A modified project with an element would normally bring the save question. That only the
  // report appears shows that the file is read before the user is asked about the old project.
  MakeModified();
  project.FileName = "/mine.vel";
  const std::string path = (dir / "bad.vel").string();
  if (!GetParam().contents.empty()) {
    std::ofstream f(path, std::ios::binary);
    f << GetParam().contents;
  }
  dialogs.paths = {path};
  EXPECT_FALSE(files.Open());
  ASSERT_EQ(messages.shown.size(), 1u);  // the report only: no save question
  // rfind with position 0 can only match at the very start, which makes this a "starts with"
  // check. Details may follow the expected part of the message.
  EXPECT_EQ(messages.shown[0].text.rfind(GetParam().message, 0), 0u) << messages.shown[0].text;
  EXPECT_EQ(messages.shown[0].caption, "Open");
  EXPECT_EQ(messages.shown[0].icon, GetParam().icon);
  EXPECT_EQ(project.Boards.size(), 1u);
  EXPECT_EQ(project.Boards[0].Elements.size(), 1u);
  EXPECT_TRUE(project.Modified);
  EXPECT_EQ(project.FileName, "/mine.vel");
  EXPECT_EQ(captionChanges, 0);
}

// The byte strings carry an explicit length because they contain zero bytes; without it the string
// would end at the first one, after 5 bytes instead of 8. The lambda turns each name into part of
// the test name, so names must be unique and use only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, OpenBadFileTest,
    ::testing::Values(
        BadFile{"Missing", "", "File not found!", MessageIcon::Warning},
        BadFile{"TooShort", "ab", "\"bad.vel\" is not a Veltrica file.", MessageIcon::Error},
        BadFile{"WrongVersion", std::string("\x06\x33\xAA\xFF\x01\x00\x00\x00", 8),
                "\"bad.vel\" is not a Veltrica file.", MessageIcon::Error},
        BadFile{"Truncated", std::string("\x05\x33\xAA\xFF\x01\x00\x00\x00\x03Top", 12),
                "\"bad.vel\" is damaged", MessageIcon::Error}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileCommandsTest, OpenAsksToSaveAModifiedProject) {
  const std::string path = SavedProject("other.vel");
  MakeModified();

  dialogs.paths = {path};
  messages.answers = {MessageResult::Cancel};
  EXPECT_FALSE(files.Open());
  // at() throws if no message was shown, so a missing question fails the test instead of reading
  // past the end.
  EXPECT_EQ(messages.shown.at(0).text, "Save changes?");
  EXPECT_EQ(messages.shown.at(0).caption, "Veltrica");
  EXPECT_EQ(messages.shown.at(0).buttons, MessageButtons::YesNoCancel);
  EXPECT_EQ(project.Boards.size(), 1u);

  // Cancel left the project modified, so the second attempt meets the same question. No gives up
  // the changes and lets the load go on.
  dialogs.paths = {path};
  messages.answers = {MessageResult::No};
  EXPECT_TRUE(files.Open());
  EXPECT_EQ(project.Boards.size(), 2u);
}

TEST_F(FileCommandsTest, YesWithACancelledSaveAsKeepsTheProject) {
  MakeModified();
  messages.answers = {MessageResult::Yes};
  dialogs.paths = {std::nullopt};  // Save As cancelled
  // False tells the caller not to go on. Yes alone is not enough: the changes are still unsaved
  // when the dialog is cancelled.
  EXPECT_FALSE(files.SavePrompt());
  EXPECT_TRUE(project.Modified);
}

TEST_F(FileCommandsTest, EmptyOrUnchangedProjectsAreNotAskedAbout) {
  project.Modified = true;  // one board without elements
  EXPECT_TRUE(files.SavePrompt());
  MakeModified();
  // Clears only the flag and leaves the circle, the reverse of the first half, where the flag is
  // set but no board has an element.
  project.Modified = false;
  EXPECT_TRUE(files.SavePrompt());
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(FileCommandsTest, ImportKeepsTheFileNameAndAsksNothing) {
  const std::string path = SavedProject("other.vel");
  // In this state Open would ask to save. Import only adds boards, so nothing is lost and no
  // question is due.
  MakeModified();
  project.FileName = "/mine.vel";
  dialogs.paths = {path};
  ASSERT_TRUE(files.Import());
  EXPECT_TRUE(messages.shown.empty());
  ASSERT_EQ(project.Boards.size(), 3u);
  // The imported boards go behind the existing one: 1 + 2 gives 3 boards, and the file's selected
  // index 1 moves up by 1 to 2.
  EXPECT_EQ(project.Current, 2);
  EXPECT_EQ(project.Boards[2].Name.Text(), "Second");
  EXPECT_EQ(project.FileName, "/mine.vel");
  EXPECT_TRUE(project.Modified);
}

TEST_F(FileCommandsTest, SaveAsKeepsLongNamesWhole) {
  MakeModified();
  // Each turn adds 41 characters, so a folder of 20 characters ends at 307 after 7 turns. Single
  // names stay at 40, because file systems limit those separately from the whole path.
  std::string deep = dir.Path().string();
  while (deep.size() < 300) deep += "/" + std::string(40, 'd');
  std::filesystem::create_directories(deep);
  const std::string path = deep + "/board.vel";
  dialogs.paths = {path};
  ASSERT_TRUE(files.SaveAs());
  EXPECT_EQ(project.FileName, path);
  EXPECT_FALSE(project.Modified);
  EXPECT_EQ(entered, std::vector<std::string>{path});
  // Save goes back to the same file without a dialog.
  MakeModified();
  EXPECT_TRUE(files.Save());
  // The one request is still the one from SaveAs; Save added none.
  EXPECT_EQ(dialogs.requests.size(), 1u);
  EXPECT_FALSE(project.Modified);
}

TEST_F(FileCommandsTest, FailedSaveAsReportsAndKeepsTheOldName) {
  MakeModified();
  project.FileName = (dir / "old.vel").string();
  // The folder "missing" is never created, so opening the file for writing fails, and the system's
  // reason ends up in the message.
  const std::string path = (dir / "missing" / "new.vel").string();
  dialogs.paths = {path};
  EXPECT_FALSE(files.SaveAs());
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text,
            "The file \"" + path + "\" can not be written. (No such file or directory)");
  EXPECT_EQ(messages.shown[0].caption, "Veltrica");
  EXPECT_EQ(messages.shown[0].icon, MessageIcon::Information);
  // The new name may be taken over only after a successful write; otherwise the next Save would go
  // to a path that never worked.
  EXPECT_EQ(project.FileName, (dir / "old.vel").string());
  EXPECT_TRUE(project.Modified);
}

TEST_F(FileCommandsTest, ARecentFileThatIsGoneIsReported) {
  EXPECT_FALSE(files.OpenRecent((dir / "gone.vel").string()));
  ASSERT_EQ(messages.shown.size(), 1u);
  // This text has no exclamation mark, unlike the one Open shows for a missing file, so the two
  // can't share one expectation.
  EXPECT_EQ(messages.shown[0].text, "File not found");
  EXPECT_EQ(messages.shown[0].caption, "Open");
  EXPECT_EQ(messages.shown[0].icon, MessageIcon::Warning);

  const std::string path = SavedProject("other.vel");
  EXPECT_TRUE(files.OpenRecent(path));
  EXPECT_EQ(project.FileName, path);
  // Only the file that loaded was entered; the failed attempt before it left no entry.
  EXPECT_EQ(entered, std::vector<std::string>{path});
}

TEST_F(FileCommandsTest, NewStartsOverWithOneDefaultBoard) {
  const std::string path = SavedProject("other.vel");
  dialogs.paths = {path};
  // Opening a file first gives New something to clear: a file name, a second board and a caption
  // with a path.
  ASSERT_TRUE(files.Open());
  files.New();
  ASSERT_EQ(project.Boards.size(), 1u);
  EXPECT_EQ(project.Boards[0].Name.Text(), "Board 1");
  EXPECT_TRUE(project.FileName.empty());
  EXPECT_EQ(files.WindowCaption(), "Veltrica 6.0");
  EXPECT_FALSE(project.Modified);
}

}  // namespace
}  // namespace veltrica
