// The command modules' undo steps (connections, clearance entry) obey the
// undo recorder: its depth bounds the list on a long session, and inside an
// open transaction they are part of that one compound step.
#include "editor/undo_history.h"

#include <gtest/gtest.h>

#include <functional>

#include "check/test_boards.h"
#include "editor/connection_commands.h"
#include "editor/ground_plane_commands.h"
#include "support/fake_ui.h"

namespace veltrica {
namespace {

struct EditCase {
  const char* name;
  // One edit of the board; pads 0 and 1 are selected and unconnected at first.
  std::function<void(Project&, UndoRecorder&, int step)> edit;
};

class RecordedEditTest : public ::testing::TestWithParam<EditCase> {
 protected:
  RecordedEditTest() : project(MakeDefaultProject("Board 1")) {
    Board& b = *project.CurrentBoard();
    for (float x : {100.0f, 900.0f}) {
      const std::size_t i = test::Add(b, test::RoundPad(layer::C1, {x, -100}, 40, 40));
      b.Elements[i].Selected = 1;
    }
  }
  Board& B() { return *project.CurrentBoard(); }
  Project project;
};

TEST_P(RecordedEditTest, TheDepthBoundsTheUndoListAndAnOpenTransactionTakesNoSnapshot) {
  UndoRecorder shallow(3);
  for (int step = 0; step < 20; ++step) GetParam().edit(project, shallow, step);
  // At most depth + 1, however long the session.
  EXPECT_LE(B().UndoList.size(), 4u);
  EXPECT_GE(B().UndoList.size(), 3u);
  EXPECT_TRUE(project.Modified);

  UndoRecorder undo;
  const std::size_t before = B().UndoList.size();
  {
    const UndoTransaction compound(undo, project, TextId::UndoMove);  // never committed
    GetParam().edit(project, undo, 20);
  }
  EXPECT_EQ(B().UndoList.size(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, RecordedEditTest,
    ::testing::Values(EditCase{"ConnectPads",
                               [](Project& p, UndoRecorder& u, int) { ConnectPads(p, u, 0, 1); }},
                      EditCase{"ClearanceEntry",
                               [](Project& p, UndoRecorder& u, int step) {
                                 ClearanceEntry entry;
                                 entry.Focused();
                                 entry.Changed(p, u, 0.1 * (step + 1));
                               }},
                      EditCase{"RemoveConnections",
                               [](Project& p, UndoRecorder& u, int) {
                                 // Nothing realised to remove: the command takes back only
                                 // a snapshot of its own, so seed one edit first.
                                 ConnectPads(p, u, 0, 1);
                                 test::FakeMessages messages;
                                 RemoveRealisedConnectionsCommand(p, u, messages);
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RemoveConnections, WithNothingRemovedInsideATransactionTheOlderStepsStay) {
  Project project = MakeDefaultProject("Board 1");
  Board& b = *project.CurrentBoard();
  test::Add(b, test::RoundPad(layer::C1, {100, -100}, 40, 40));
  test::Add(b, test::RoundPad(layer::C1, {900, -100}, 40, 40));
  UndoRecorder undo;
  ConnectPads(project, undo, 0, 1);  // apart: nothing realises it
  ASSERT_EQ(b.UndoList.size(), 1u);
  test::FakeMessages messages;
  {
    const UndoTransaction compound(undo, project, TextId::UndoMove);
    EXPECT_FALSE(RemoveRealisedConnectionsCommand(project, undo, messages));
  }
  EXPECT_EQ(b.UndoList.size(), 1u);  // the connection's step is not dropped
  EXPECT_EQ(b.Elements[0].Connections.size(), 1u);
}

}  // namespace
}  // namespace veltrica
