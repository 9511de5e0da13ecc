// The Autoroute tool's entry points: picking a band or an autorouted track,
// routing with one undo step (none for a failed route), resolving back.
#include "editor/autoroute_commands.h"

#include <gtest/gtest.h>

#include "check/connections.h"
#include "check/test_boards.h"

namespace veltrica {
namespace {

using namespace test;

class AutorouteCommandsTest : public ::testing::Test {
 protected:
  AutorouteCommandsTest() {
    project = MakeDefaultProject("Board 1");
    veltrica::Board& b = Cur();
    b.Record.BoardWidth = 4000;
    b.Record.BoardHeight = 4000;
    b.Record.ActiveLayer = layer::C1;
    a = Add(b, Smd(layer::C1, {1000, -1000}, 40));
    c = Add(b, Smd(layer::C1, {3000, -1000}, 40));
    other = Add(b, Smd(layer::C1, {1000, -3000}, 40));
    ToggleConnection(b.Elements, a, c);
  }
  veltrica::Board& Cur() { return *project.CurrentBoard(); }
  const Element& At(std::size_t i) { return Cur().Elements[i]; }
  // A view of 0.1 pixel per unit: world (x, y) is pixel (x / 10, -y / 10).
  RubberBandPick Pick(IntPoint world) {
    return PickRubberBand(Cur(), {world.x / 10, -world.y / 10}, world, view);
  }

  Project project;
  UndoRecorder undo;
  const ViewMapping view = ViewMapping::ForZoom(0.1);
  const AutorouteSettings settings{40, 20, 40};
  std::size_t a = 0, c = 0, other = 0;
};

TEST_F(AutorouteCommandsTest, PickSelectsTheBandsPadsOrNothing) {
  // Tolerance round(0.1 * 60) = 6 pixels, i.e. 60 units here.
  struct Case {
    IntPoint world;
    RubberBandPick result;
  };
  for (const Case& k :
       {Case{{2000, -1000}, RubberBandPick::Connection},
        Case{{2000, -1050}, RubberBandPick::Connection},
        Case{{2000, -1100}, RubberBandPick::Nothing}, Case{{3100, -1000}, RubberBandPick::Nothing},
        Case{{1000, -3000}, RubberBandPick::Nothing}}) {
    for (Element& e : Cur().Elements) e.Selected = 0;
    Cur().Elements[other].Selected = 1;
    EXPECT_EQ(Pick(k.world), k.result) << k.world.x << "," << k.world.y;
    const bool band = k.result == RubberBandPick::Connection;
    EXPECT_EQ(At(a).Selected != 0, band);
    EXPECT_EQ(At(c).Selected != 0, band);
    EXPECT_FALSE(At(other).Selected);
  }
  // A band whose ends are both selected already leaves the selection alone.
  for (const std::size_t i : {a, c, other}) Cur().Elements[i].Selected = 1;
  EXPECT_EQ(Pick({2000, -1000}), RubberBandPick::Connection);
  EXPECT_TRUE(At(other).Selected);
}

TEST_F(AutorouteCommandsTest, RouteThenResolveWithOneUndoStepEach) {
  EXPECT_EQ(RouteSelected(project, undo, settings), std::nullopt);  // nothing selected
  ASSERT_EQ(Pick({2000, -1000}), RubberBandPick::Connection);
  ASSERT_EQ(RouteSelected(project, undo, settings), TextId::AutorouteSuccessful);
  EXPECT_EQ(Cur().UndoList.size(), 1u);
  EXPECT_TRUE(project.Modified);
  EXPECT_FALSE(Connected(Cur().Elements, a, c));
  const std::size_t track = Cur().Elements.size() - 1;
  ASSERT_TRUE(At(track).Routed);

  // A click on the track picks it; resolving brings the band back.
  const FloatPoint on = At(track).Points[1];
  ASSERT_EQ(Pick({Round(on.x), Round(on.y)}), RubberBandPick::Autoroute);
  EXPECT_TRUE(At(track).Selected);
  ASSERT_EQ(ResolveSelectedAutoroute(project, undo), TextId::AutorouteResolved);
  EXPECT_EQ(Cur().UndoList.size(), 2u);
  EXPECT_EQ(Cur().Elements.size(), 3u);
  EXPECT_TRUE(Connected(Cur().Elements, a, c));
  EXPECT_EQ(ResolveSelectedAutoroute(project, undo), std::nullopt);
}

TEST_F(AutorouteCommandsTest, FailedRouteLeavesNoUndoStep) {
  // A foreign ring around pad c.
  Add(Cur(), NewCircle({3000, -1000}, 400, 250, layer::C1, 1));
  ASSERT_EQ(Pick({2000, -1000}), RubberBandPick::Connection);
  const ElementList before = Cur().Elements;
  EXPECT_EQ(RouteSelected(project, undo, settings), TextId::AutorouteNotFound);
  EXPECT_TRUE(Cur().UndoList.empty());
  EXPECT_FALSE(project.Modified);
  EXPECT_EQ(Cur().Elements.size(), before.size());
  EXPECT_TRUE(Connected(Cur().Elements, a, c));
}

}  // namespace
}  // namespace veltrica
