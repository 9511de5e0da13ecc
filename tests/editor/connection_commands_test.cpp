// The Connections and Test tool entry points and "Remove connections".
#include "editor/connection_commands.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "check/test_boards.h"
#include "language/texts.h"
#include "support/fake_ui.h"

namespace veltrica {
namespace {

using namespace test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The track joins pads a and c, so a connection between those two is already made in copper; pads
// d and e have nothing between them. The tests rely on that difference.
class ConnectionCommandsTest : public ::testing::Test {
 protected:
  ConnectionCommandsTest() {
    SetLanguageSlot(1);
    project = MakeDefaultProject("Board 1");
    veltrica::Board& b = Cur();
    b.Record.BoardWidth = 2000;
    b.Record.BoardHeight = 2000;
    a = Add(b, RoundPad(layer::C1, {100, -100}, 40, 40));
    c = Add(b, RoundPad(layer::C1, {900, -100}, 40, 40));
    track = Add(b, Track(layer::C1, 20, 40, {{100, -100}, {900, -100}}));
    d = Add(b, RoundPad(layer::C1, {100, -900}, 40, 40));
    e = Add(b, RoundPad(layer::C1, {900, -900}, 40, 40));
  }
  veltrica::Board& Cur() { return *project.CurrentBoard(); }
  const Element& At(std::size_t i) { return Cur().Elements[i]; }

  Project project;
  UndoRecorder undo;
  const ViewMapping view = ViewMapping::ForZoom(0.5);
  std::size_t a = 0, c = 0, track = 0, d = 0, e = 0;
};

TEST_F(ConnectionCommandsTest, TwoClicksOnPadsConnectAndDisconnectThem) {
  // The caller keeps the first pad between clicks; ConnectionClick sets it, leaves it on a miss
  // and clears it once a pair is complete.
  std::optional<std::size_t> pending;
  EXPECT_EQ(ConnectionClick(project, undo, {110, -95}, view, pending),
            ConnectionClickResult::FirstPad);
  EXPECT_EQ(ConnectionClick(project, undo, {500, -500}, view, pending),
            ConnectionClickResult::Nothing);
  EXPECT_EQ(pending, a);
  EXPECT_FALSE(project.Modified);
  EXPECT_EQ(ConnectionClick(project, undo, {100, -900}, view, pending),
            ConnectionClickResult::Connected);
  EXPECT_FALSE(pending);
  EXPECT_THAT(At(a).Connections, ElementsAre(d));
  EXPECT_THAT(At(d).Connections, ElementsAre(a));
  EXPECT_TRUE(project.Modified);
  EXPECT_EQ(Cur().UndoList.size(), 1u);
  // Now d is chosen first and a second: the order of the clicks does not matter for finding the
  // existing connection. The first click alone records no undo step.
  ConnectionClick(project, undo, {100, -900}, view, pending);
  EXPECT_EQ(ConnectionClick(project, undo, {100, -100}, view, pending),
            ConnectionClickResult::Disconnected);
  EXPECT_THAT(At(a).Connections, IsEmpty());
  EXPECT_THAT(At(d).Connections, IsEmpty());
  EXPECT_EQ(Cur().UndoList.size(), 2u);
  // Tracks take no connections.
  EXPECT_FALSE(ConnectPads(project, undo, a, track));
  EXPECT_EQ(Cur().UndoList.size(), 2u);
}

TEST_F(ConnectionCommandsTest, TestClickMarksTheNetUnderThePoint) {
  Cur().Elements[e].Selected = 1;
  // The point lies on the middle of the track; the result lists the net in rising element index,
  // pads 0 and 1 and track 2.
  EXPECT_THAT(TestClick(Cur(), {500, -100}, view), ElementsAre(a, c, track));
  EXPECT_EQ(At(a).Selected, 1);
  EXPECT_EQ(At(e).Selected, 0);  // earlier marks are cleared
  EXPECT_FALSE(project.Modified);
  EXPECT_THAT(TestClick(Cur(), {500, -500}, view), IsEmpty());  // a miss
  EXPECT_EQ(At(a).Selected, 0);
  // A cutout area over the track, hit first, marks nothing.
  Add(Cur(), test::CutoutZone(layer::C1, {{400, -50}, {700, -50}, {700, -300}}));
  // At x = 600 the slanted edge of the triangle is at y = -50 - 250 * 200 / 300 = -217, so -100
  // lies inside it. The next point, x = 300, is left of the area, and the track is hit again.
  EXPECT_THAT(TestClick(Cur(), {600, -100}, view), IsEmpty());
  EXPECT_THAT(TestClick(Cur(), {300, -100}, view), ElementsAre(a, c, track));
  // Nor does an element off the copper layers.
  Add(Cur(), Track(layer::S1, 20, 0, {{100, -1500}, {900, -1500}}));
  EXPECT_THAT(TestClick(Cur(), {500, -1500}, view), IsEmpty());
}

TEST_F(ConnectionCommandsTest, RemoveConnectionsReportsConnectionEnds) {
  ConnectPads(project, undo, a, c);
  ConnectPads(project, undo, d, e);
  test::FakeMessages messages;
  EXPECT_TRUE(RemoveRealisedConnectionsCommand(project, undo, messages));
  ASSERT_EQ(messages.shown.size(), 1u);
  // Both ends are counted: the one band removed between a and c gives 2, and the one left between
  // d and e gives 2.
  EXPECT_EQ(messages.shown[0].text,
            "2 connections (rubberbands) removed.\n2 connections (rubberbands) remaining.");
  EXPECT_EQ(messages.shown[0].caption, "Veltrica");
  EXPECT_EQ(messages.shown[0].icon, MessageIcon::Information);
  EXPECT_THAT(At(a).Connections, IsEmpty());
  EXPECT_THAT(At(d).Connections, ElementsAre(e));
  // Two steps come from the ConnectPads calls and one from the removal.
  EXPECT_EQ(Cur().UndoList.size(), 3u);
  // Nothing more to remove: reported, but no edit.
  project.Modified = false;
  EXPECT_FALSE(RemoveRealisedConnectionsCommand(project, undo, messages));
  EXPECT_EQ(messages.shown.size(), 2u);
  EXPECT_FALSE(project.Modified);
  EXPECT_EQ(Cur().UndoList.size(), 3u);
}

}  // namespace
}  // namespace veltrica
