// Saving while elements lie wholly outside the board: the question before the
// save, each of its answers, and Undo bringing back what the save left out.
#include <gtest/gtest.h>

#include "editor/board_extent.h"
#include "editor/file_commands.h"
#include "editor_fixture.h"
#include "model/project_file.h"
#include "platform/file_io.h"
#include "support/fake_ui.h"
#include "support/temp_folder.h"

namespace veltrica {
namespace {

using test::FakeDialogs;
using test::FakeMessages;

class SaveOutsideTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    files.SetUndoRecorder(&undo);
    files.Hooks().beforeSave = [this] { editor.BeforeSave(); };
    files.Hooks().afterSave = [this] { editor.AfterSave(); };
    project.FileName = (dir / "board.vel").string();
    // Three pads across the board, then a track drawn with the Track tool.
    for (const float x : {1000.f, 5000.f, 9000.f}) AddPad(x, -1000);
    editor.SelectTool(Tool::Track);
    MoveAndClick({500, 10});
    MoveAndClick({500, 50});
    RightClick({500, 50});
    editor.SelectTool(Tool::Edit);
    // The slip: the board 30 mm wide where 160 were meant.
    board().Record.BoardWidth = 3000;
  }

  std::size_t SavedElementCount() {
    const auto bytes = ReadFileBytes(project.FileName);
    EXPECT_TRUE(bytes.has_value());
    return bytes ? ReadProjectFile(*bytes, "B").Boards[0].Elements.size() : 0;
  }

  test::TempFolder dir;
  FakeMessages messages;
  FakeDialogs dialogs;
  FileCommands files{project, messages, dialogs};
};

TEST_F(SaveOutsideTest, TheQuestionCountsWhatTheSaveWouldLeaveOut) {
  ASSERT_EQ(elements().size(), 4u);
  EXPECT_EQ(CountOutsideBoard(board()), 3u);  // the pads at 50 and 90 mm, the track at 50
  messages.answers = {MessageResult::Cancel};
  EXPECT_FALSE(files.Save());
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text,
            "3 of 4 elements lie wholly outside the board. Saving leaves them out of the file; "
            "Undo brings them back.");
  EXPECT_EQ(messages.shown[0].icon, MessageIcon::Warning);
  EXPECT_EQ(messages.shown[0].choices,
            (std::vector<std::string>{"&Save anyway", "&Enlarge the board", "&Cancel"}));
}

TEST_F(SaveOutsideTest, CancelWritesNothingAndChangesNothing) {
  const std::size_t steps = board().UndoList.size();
  messages.answers = {MessageResult::Cancel};
  EXPECT_FALSE(files.Save());
  EXPECT_FALSE(std::filesystem::exists(project.FileName));
  EXPECT_EQ(elements().size(), 4u);
  EXPECT_EQ(board().UndoList.size(), steps);
  EXPECT_EQ(board().Record.BoardWidth, 3000);
}

TEST_F(SaveOutsideTest, SaveAnywayLeavesThemOutAndOneUndoBringsEverythingBack) {
  const auto track = elements()[3].Points;
  messages.answers = {MessageResult::Yes};
  ASSERT_TRUE(files.Save());
  EXPECT_EQ(SavedElementCount(), 1u);
  ASSERT_EQ(elements().size(), 1u);
  EXPECT_FALSE(project.Modified);
  EXPECT_EQ(UndoCaption(&board()), "&Undo Save: elements outside the board");

  editor.Undo();
  ASSERT_EQ(elements().size(), 4u);  // the pads and the last drawn track
  EXPECT_EQ(elements()[3].Points, track);
  EXPECT_TRUE(project.Modified);
  editor.Undo();  // the step before the save is the track's
  EXPECT_EQ(elements().size(), 3u);
}

TEST_F(SaveOutsideTest, EnlargeGrowsTheBoardAsOneStepAndSavesEverything) {
  messages.answers = {MessageResult::No};
  ASSERT_TRUE(files.Save());
  EXPECT_EQ(messages.shown.size(), 1u);  // nothing is left outside to ask about
  EXPECT_EQ(SavedElementCount(), 4u);
  EXPECT_EQ(CountOutsideBoard(board()), 0u);
  EXPECT_EQ(board().Record.BoardWidth, 9090);  // the rightmost pad's edge
  EXPECT_EQ(UndoCaption(&board()), "&Undo Enlarge board");
}

TEST_F(SaveOutsideTest, SaveAsAsksAfterTheFileIsChosen) {
  dialogs.paths = {std::nullopt};
  EXPECT_FALSE(files.SaveAs());
  EXPECT_TRUE(messages.shown.empty());
  project.FileName.clear();
  dialogs.paths = {(dir / "as.vel").string()};
  messages.answers = {MessageResult::Cancel};
  EXPECT_FALSE(files.SaveAs());
  EXPECT_EQ(messages.shown.size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(dir / "as.vel"));
}

TEST_F(SaveOutsideTest, AFailedSaveRecordsNoStep) {
  project.FileName = (dir / "missing" / "board.vel").string();
  const std::size_t steps = board().UndoList.size();
  messages.answers = {MessageResult::Yes, MessageResult::Ok};
  EXPECT_FALSE(files.Save());
  EXPECT_EQ(elements().size(), 4u);
  EXPECT_EQ(board().UndoList.size(), steps);
}

// A save while a text waits under the pointer writes the layout without it,
// and the text still waits to be placed: board and file agree.
TEST_F(SaveOutsideTest, ATextWaitingToBePlacedStaysOutOfTheFileAndKeepsWaiting) {
  board().Record.BoardWidth = 16000;  // everything on the board
  TextParameters t;
  t.text = "R";
  host.textAnswers = {t};
  editor.SelectTool(Tool::Text);
  ASSERT_EQ(elements().size(), 5u);  // the text waits at the end of the list
  for (const bool saveAs : {false, true}) {
    SCOPED_TRACE(saveAs ? "Save As" : "Save");
    if (saveAs) dialogs.paths = {project.FileName};
    ASSERT_TRUE(saveAs ? files.SaveAs() : files.Save());
    EXPECT_EQ(SavedElementCount(), 4u);
    EXPECT_EQ(editor.CurrentTool(), Tool::Text);
    ASSERT_EQ(elements().size(), 5u);
    EXPECT_EQ(elements()[4].Text, "R");
    EXPECT_TRUE(elements()[4].Selected);
  }
  Click({300, 300});  // put down where the pointer is
  EXPECT_EQ(elements().size(), 5u);
  EXPECT_EQ(editor.CurrentTool(), Tool::Edit);  // no second text was asked for
  EXPECT_FALSE(elements()[4].Selected);
  EXPECT_TRUE(project.Modified);
  EXPECT_EQ(UndoCaption(&board()), "&Undo Place text");
}

struct GrowCase {
  const char* name;
  FloatPoint pad;  // one pad of radius 90 beside a board of 1000 x 1000
  std::int32_t width, height;
  std::int32_t shiftX, shiftY;  // of the pad and the origin, in units
};

void PrintTo(const GrowCase& c, std::ostream* os) {
  *os << c.name;
}

class GrowBoardTest : public ::testing::TestWithParam<GrowCase> {};

TEST_P(GrowBoardTest, HoldsTheElementKeepingTheGrid) {
  const GrowCase& c = GetParam();
  Board b("B");
  b.Record.BoardWidth = 1000;
  b.Record.BoardHeight = 1000;
  b.Record.GridStep = 100;
  b.Elements.push_back(NewPad(c.pad, layer::C1, pad_shape::Round, 30, 90));
  ASSERT_EQ(CountOutsideBoard(b), 1u);
  ASSERT_TRUE(GrowBoardToHold(b, 30000));
  EXPECT_EQ(CountOutsideBoard(b), 0u);
  EXPECT_EQ(b.Record.BoardWidth, c.width);
  EXPECT_EQ(b.Record.BoardHeight, c.height);
  EXPECT_EQ(b.Elements[0].X, c.pad.x + static_cast<float>(c.shiftX));
  EXPECT_EQ(b.Elements[0].Y, c.pad.y + static_cast<float>(c.shiftY));
  EXPECT_EQ(b.Record.OriginX, c.shiftX * 1000);
  EXPECT_EQ(b.Record.OriginY, c.shiftY * 1000);
  EXPECT_FALSE(GrowBoardToHold(b, 30000));  // already holds it
}

INSTANTIATE_TEST_SUITE_P(Sides, GrowBoardTest,
                         ::testing::Values(GrowCase{"Right", {2000, -500}, 2090, 1000, 0, 0},
                                           GrowCase{"Below", {500, -3000}, 1000, 3090, 0, 0},
                                           // Left and above: everything moves by whole grid steps.
                                           GrowCase{"Left", {-450, -500}, 1600, 1000, 600, 0},
                                           GrowCase{"Above", {500, 250}, 1000, 1400, 0, -400}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace veltrica
