// The board commands: adding, copying, deleting and moving boards keep the
// tabs, the histories and the current board in step; origin and multilayer.
#include "editor/board_commands.h"

#include <gtest/gtest.h>

#include "language/texts.h"
#include "support/fake_ui.h"

namespace veltrica {
namespace {

using test::FakeMessages;

// Sets up three boards whose undo lists hold one, two and three entries, so the length of a list
// tells which board a history belongs to after a move.
class BoardCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetLanguageSlot(1);
    // Assigns into the existing member: commands was built with this project object before SetUp
    // ran and keeps working on it.
    project = MakeDefaultProject("A");
    project.Boards.emplace_back("B");
    project.Boards.emplace_back("C");
    for (Board& b : project.Boards) b.UndoList.push_back({});  // tells the histories apart
    project.Boards[1].UndoList.push_back({});
    project.Boards[2].UndoList.resize(3);
  }

  std::vector<std::string> Names() const {
    std::vector<std::string> n;
    for (const Board& b : project.Boards) n.push_back(b.Name.Text());
    return n;
  }

  Project project;
  UndoRecorder undo;
  FakeMessages messages;
  BoardCommands commands{project, undo, messages};
};

TEST_F(BoardCommandsTest, MovingBoardsTakesTheirHistoriesAndKeepsTheCurrentOne) {
  project.Current = 0;
  EXPECT_TRUE(commands.MoveCurrentRight());
  EXPECT_EQ(Names(), (std::vector<std::string>{"B", "A", "C"}));
  EXPECT_EQ(project.Current, 1);
  EXPECT_EQ(project.Boards[0].UndoList.size(), 2u);  // B's history moved with B
  EXPECT_TRUE(commands.MoveCurrentToEnd());
  EXPECT_EQ(Names(), (std::vector<std::string>{"B", "C", "A"}));
  EXPECT_EQ(project.Current, 2);
  EXPECT_FALSE(commands.MoveCurrentRight());  // the last board stays last
  EXPECT_FALSE(commands.MoveCurrentToEnd());
  // Moving another board past the current one shifts the current index.
  EXPECT_TRUE(commands.MoveBoard(0, 2));
  // B goes from the front to the end, so C and A each slide one place left and the current index
  // follows A from 2 to 1.
  EXPECT_EQ(Names(), (std::vector<std::string>{"C", "A", "B"}));
  EXPECT_EQ(project.Current, 1);
}

TEST_F(BoardCommandsTest, AddingNamesTheBoardByCountAndSelectsIt) {
  // C gets the name that the new board will take: the number is the count of boards after adding,
  // 3 + 1, and a name already in use is not avoided.
  project.Boards[2].Name.SetText("Board 4");
  const int i = commands.AddBoard();
  EXPECT_EQ(i, 3);
  EXPECT_EQ(project.Current, 3);
  EXPECT_EQ(project.Boards[3].Name.Text(), "Board 4");
  EXPECT_TRUE(project.Modified);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "A new Board named \"Board 4\" was added.");
  EXPECT_EQ(messages.shown[0].icon, MessageIcon::Information);
  // Selecting the board recorded one snapshot of it.
  EXPECT_EQ(project.Boards[3].UndoList.size(), 1u);
}

TEST_F(BoardCommandsTest, CopiedPadsAreConnectedToEachOther) {
  Board& a = project.Boards[0];
  a.Elements.push_back(NewPad({100, -100}, layer::C2, 1, 30, 90));
  a.Elements.push_back(NewTrack(80, layer::C2));
  a.Elements.push_back(NewPad({900, -100}, layer::C2, 1, 30, 90));
  // Connections hold element indices, with the track in between at index 1. The copy keeps the
  // element order, so 2 and 0 stay valid there and point at the copy's own pads.
  a.Elements[0].Connections = {2};
  a.Elements[2].Connections = {0};
  a.Elements[0].Selected = 1;
  a.Record.GridStep = 50;
  project.Current = 0;

  const int i = commands.CopyBoard();
  ASSERT_EQ(i, 3);
  // Taken after the call, because adding a board can move the others in memory; for the same
  // reason the source is read through project.Boards again and not through a.
  const Board& copy = project.Boards[3];
  EXPECT_EQ(copy.Name.Text(), "Copy of A");
  EXPECT_EQ(copy.Record.GridStep, 50);
  ASSERT_EQ(copy.Elements.size(), 3u);
  EXPECT_EQ(copy.Elements[0].Connections, std::vector<std::int32_t>{2});
  EXPECT_EQ(copy.Elements[2].Connections, std::vector<std::int32_t>{0});
  EXPECT_EQ(copy.Elements[0].Selected, 0);
  EXPECT_TRUE(copy.RedoList.empty());
  // A itself has one entry, so an inherited history plus the snapshot of the newly selected board
  // would make two.
  EXPECT_EQ(copy.UndoList.size(), 1u);
  // The source is untouched.
  EXPECT_EQ(project.Boards[0].Elements[0].Selected, 1);
}

TEST_F(BoardCommandsTest, DeletingAsksAndSelectsTheNextTab) {
  project.Current = 1;
  messages.answers = {MessageResult::Cancel, MessageResult::Ok};
  EXPECT_FALSE(commands.DeleteBoard());
  EXPECT_EQ(messages.shown.back().text, "Delete board \"B\" ?");
  EXPECT_EQ(project.Boards.size(), 3u);
  EXPECT_TRUE(commands.DeleteBoard());
  EXPECT_EQ(Names(), (std::vector<std::string>{"A", "C"}));
  EXPECT_EQ(project.Current, 1);  // C took B's place
  // Deleting the last tab selects the new last one.
  messages.answers = {MessageResult::Ok};
  EXPECT_TRUE(commands.DeleteBoard());
  // C was last at index 1, which no longer exists, so the index falls back to 0.
  EXPECT_EQ(project.Current, 0);
  messages.shown.clear();
  EXPECT_FALSE(commands.DeleteBoard());
  // With one board left the refusal is the only message; no question is asked first.
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "A project must at least contains one board.");
  EXPECT_EQ(project.Boards.size(), 1u);
}

TEST_F(BoardCommandsTest, MultilayerOffMovesAnInnerActiveLayerToC2) {
  BoardRecord& r = project.Boards[0].Record;
  project.Current = 0;
  commands.SetMultilayer(true);
  EXPECT_TRUE(r.Visible(layer::I1) && r.Visible(layer::I2));
  r.ActiveLayer = layer::I2;
  commands.SetMultilayer(false);
  EXPECT_EQ(r.ActiveLayer, layer::C2);
  EXPECT_FALSE(r.Visible(layer::I1) || r.Visible(layer::I2));
  EXPECT_EQ(r.InnerLayers, 0);
}

TEST_F(BoardCommandsTest, ResizingClampsToTheBoardPageRange) {
  project.Current = 0;
  EXPECT_TRUE(commands.ResizeCurrent(50, 40000));
  EXPECT_EQ(project.Boards[0].Record.BoardWidth, kMinBoardSize);
  EXPECT_EQ(project.Boards[0].Record.BoardHeight, kMaxBoardSize);
  // Both sides already have these values, so nothing changes and the result is false.
  EXPECT_FALSE(commands.ResizeCurrent(kMinBoardSize, kMaxBoardSize));
}

// Clicks are in board units and the expected origin in thousandths of a unit. With a grid of 127,
// 300 / 127 = 2.36 goes to 2 steps, 254000, and -200 / 127 = -1.57 to -2 steps, -254000. Ctrl
// skips the grid but still rounds to whole units, so 300.4 gives 300000.
struct OriginCase {
  FloatPoint click;
  double grid;
  bool ctrl;
  OriginValue expected;
};

class OriginAtClickTest : public ::testing::TestWithParam<OriginCase> {};

TEST_P(OriginAtClickTest, RoundsToTheGridUnlessCtrlIsHeld) {
  const OriginCase c = GetParam();
  EXPECT_EQ(OriginAtClick(c.click, c.grid, c.ctrl), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, OriginAtClickTest,
    ::testing::Values(OriginCase{{300, -200}, 127, false, {254000, -254000}},
                      OriginCase{{300, -200}, 127, true, {300000, -200000}},
                      OriginCase{{300.4f, -199.6f}, 127, true, {300000, -200000}},
                      // Far beyond any board: clamped, never wrapped.
                      OriginCase{{3e9f, -3e9f}, 127, true, {INT32_MAX, INT32_MIN}}));

TEST_F(BoardCommandsTest, SettingTheOriginDoesNotMarkTheProjectModified) {
  project.Current = 0;
  project.Boards[0].Record.GridStep = 127;
  EXPECT_TRUE(commands.SetOriginAtClick({300, -200}, false));
  EXPECT_EQ(project.Boards[0].Record.OriginX, 254000);
  // The same click gives the same origin, so false means no change; ResetOrigin then returns true
  // because 254000 goes back to 0.
  EXPECT_FALSE(commands.SetOriginAtClick({300, -200}, false));
  EXPECT_TRUE(commands.ResetOrigin());
  EXPECT_EQ(project.Boards[0].Record.OriginX, 0);
  EXPECT_FALSE(project.Modified);
}

}  // namespace
}  // namespace veltrica
