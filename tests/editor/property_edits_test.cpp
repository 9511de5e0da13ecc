// The properties panel's model: the page of a selection, the summary, each
// page's values read and written back with the corrections that keep an
// element sound, the track read-out, and the binding to one element.
#include "editor/property_edits.h"

#include <gtest/gtest.h>

#include "check/test_boards.h"
#include "geometry/pad_geometry.h"
#include "geometry/vector_font.h"
#include "language/texts.h"

namespace veltrica {
namespace {

// Checks the model behind the properties panel. An element is built in board units, read into a
// struct of panel values, altered and written back, and the assertions then look at the element
// and often at the corrected values the write returned. One panel unit is 100 board units, and
// pads show diameters where the element holds radii. Around this cycle, other tests derive the
// page and the summary from a counted selection, measure a track during a gesture, and bind an
// editor to an element by index and kind.
Element TwoPointTrack() {
  return test::Track(layer::C1, 40, 40, {{0, 0}, {300, -400}});
}

TEST(PanelPages, FollowTheSelection) {
  struct Case {
    Element element;
    std::optional<PanelPage> page;
  };
  const Case cases[] = {
      {test::RoundPad(layer::C1, {0, 0}, 90, 40), PanelPage::Pad},
      {TwoPointTrack(), PanelPage::Track},
      {test::CutoutZone(layer::C1, {{0, 0}, {100, 0}, {100, -100}}), PanelPage::Zone},
      {NewText({0, 0}, "A", layer::S1, 200, 1, 1, 0, false, false), PanelPage::Text},
      {NewSmdPad({0, 0}, 90, 180, layer::C1), PanelPage::Smd},
      {NewCircle({0, 0}, 100, 60, layer::C1, 1), PanelPage::Circle},
  };
  for (const Case& c : cases) {
    Board b;
    Element e = c.element;
    e.Selected = 1;
    // This pad takes index 0 and the tested element index 1, so choosing the page from the first
    // element instead of the selected one would fail for the kinds other than a pad.
    test::Add(b, test::RoundPad(layer::C1, {500, 0}, 90, 40));  // not selected
    test::Add(b, e);
    const SelectionCounts n = CountSelection(b);
    EXPECT_EQ(n.single, 1);
    EXPECT_EQ(PageFor(b, n), c.page) << static_cast<int>(e.Kind);
  }
  Board b;
  EXPECT_EQ(PageFor(b, CountSelection(b)), PanelPage::Board);
  // A lone element of this kind has no page of its own, so the answer is empty and not the Board
  // page. It still counts as selected: adding one track makes two elements, which gives the
  // Selection page.
  Element font = TwoPointTrack();
  font.Kind = ElementKind::FontText;
  font.Selected = 1;
  test::Add(b, font);
  EXPECT_EQ(PageFor(b, CountSelection(b)), std::nullopt);  // the page shown before stays
  Element t = TwoPointTrack();
  t.Selected = 1;
  test::Add(b, t);
  EXPECT_EQ(PageFor(b, CountSelection(b)), PanelPage::Selection);
}

TEST(PanelPages, SummaryListsKindsPresentThenTheTotal) {
  // The language slot is state that outlives the test, so it is set before the first captions are
  // built and put back at the end for the tests that run later.
  SetLanguageSlot(1);
  Board b;
  for (Element e :
       {test::RoundPad(layer::C1, {0, 0}, 90, 40), test::RoundPad(layer::C1, {200, 0}, 90, 40),
        TwoPointTrack(), NewCircle({0, 0}, 100, 60, layer::C1, 1)}) {
    e.Selected = 1;
    test::Add(b, e);
  }
  Element font = TwoPointTrack();
  font.Kind = ElementKind::FontText;
  font.Selected = 1;
  test::Add(b, font);  // only in the total
  const auto lines = SelectionSummary(CountSelection(b));
  // The circle is listed as a segment. The rows add up to 4 while the total says 5, because the
  // font text has no row.
  EXPECT_EQ(lines, (std::vector<std::string>{"2\tPads", "1\tTracks", "1\tSegments",
                                             std::string(40, '-'), "5\tElements"}));
  SetLanguageSlot(2);
  EXPECT_EQ(SelectionSummary(CountSelection(b)).front(), "2\tPastilles");
  SetLanguageSlot(1);
}

class PanelWrite : public ::testing::Test {
 protected:
  // Neither coordinate is zero and they differ, so a conversion that forgets the origin or swaps
  // the axes gives wrong numbers.
  PanelOrigin origin{1000, -500};  // units
};

TEST_F(PanelWrite, PadShowsCentreFromTheOriginAndKeepsTheDrillInside) {
  Element pad = test::RoundPad(layer::C1, {1500, -1000}, 90, 10);
  PadValues v = ReadPad(pad, origin);
  EXPECT_DOUBLE_EQ(v.x, 5);
  EXPECT_DOUBLE_EQ(v.y, 5);  // Y grows downwards
  EXPECT_DOUBLE_EQ(v.outer, 1.8);
  v.x = 1.5;
  v.y = -2;
  v.drill = 2.2;  // beyond the outer diameter
  v.thermal = true;
  v = WritePad(pad, v, origin);
  EXPECT_DOUBLE_EQ(v.outer, 2.2);  // raised to the drill
  EXPECT_FLOAT_EQ(PadOuterRadius(pad), 110);
  EXPECT_FLOAT_EQ(PadDrillRadius(pad), 110);
  // X is 1000 + 1.5 * 100 = 1150. Y is subtracted because the panel counts downwards: -500 - (-2 *
  // 100) = -300.
  EXPECT_FLOAT_EQ(pad.X, 1150);
  EXPECT_FLOAT_EQ(pad.Y, -300);
  EXPECT_EQ(PadThermal(pad), 1);
  EXPECT_EQ(pad.Clearance, 40);  // a thermal pad gets a ring its spokes can cross
  // Negative input never gives negative sizes.
  v.outer = -1;
  v.drill = -1;
  WritePad(pad, v, origin);
  EXPECT_GE(PadOuterRadius(pad), 0);
  EXPECT_GE(PadDrillRadius(pad), 0);
}

TEST_F(PanelWrite, ZonePitchNeverExceedsTwiceTheOutlineWidth) {
  Element z = test::CutoutZone(layer::S1, {{0, 0}, {100, 0}, {100, -100}});
  ZoneValues v = ReadZone(z);
  v.width = 0.3;
  v.pitch = 1.0;
  v.hatched = true;
  v.cutout = false;  // not a copper layer: the cutout flag stays
  v = WriteZone(z, v);
  // The width of 0.3 allows a pitch of at most 0.6, so the 1.0 asked for is cut down and stored as
  // 60 units.
  EXPECT_DOUBLE_EQ(v.pitch, 0.6);
  EXPECT_EQ(ZoneHatchSpacing(z), 60);
  EXPECT_EQ(LineWidth(z), 30);
  EXPECT_EQ(ZoneHatched(z), 1);
  EXPECT_EQ(z.Cutout, 1);
}

TEST_F(PanelWrite, TextHeightRaisedToItsStrokesMinimumAndStrokesRebuilt) {
  Element t = NewText({0, 0}, "A", layer::C1, 300, 1, 1, 0, false, false);
  BuildTextStrokes(t);
  TextValues v = ReadText(t);
  v.thickness = 0;
  v.height = 1.0;
  // Longer than the panel's text field holds, so the write has to cut it to kPanelTextCapacity.
  v.text = std::string(60, 'W');
  v.angle = 90;
  v.cutout = true;
  v = WriteText(t, v, true);
  // With thickness 0 and the last argument true, the height of 1.0 is raised to 2.5. The two
  // writes at the end change one condition each, and either change lets 1.0 stand.
  EXPECT_DOUBLE_EQ(v.height, 2.5);
  EXPECT_FLOAT_EQ(TextHeight(t), 250);
  EXPECT_EQ(t.Text.size(), kPanelTextCapacity);
  EXPECT_EQ(TextAngle(t), 90);
  EXPECT_EQ(t.Cutout, 1);
  EXPECT_FALSE(t.Strokes.empty());
  v.height = 1.0;
  v.thickness = 2;
  EXPECT_DOUBLE_EQ(WriteText(t, v, true).height, 1.0);
  v.thickness = 0;
  EXPECT_DOUBLE_EQ(WriteText(t, v, false).height, 1.0);  // the option off
}

TEST_F(PanelWrite, SmdMovesAndResizesAroundItsCentre) {
  Element s = NewSmdPad({2000, -2000}, 90, 180, layer::C1);
  SmdValues v = ReadSmd(s, origin);
  EXPECT_DOUBLE_EQ(v.x, 10);
  EXPECT_DOUBLE_EQ(v.width, 0.9);
  v.x = 0;
  v.y = 0;
  v.width = 1.2;
  v.height = -1;
  WriteSmd(s, v, origin);
  // Panel position (0, 0) is the origin itself, so the centre lands on (1000, -500) although the
  // size changes in the same write.
  EXPECT_NEAR(SmdCentre(s).x, 1000, 0.01);
  EXPECT_NEAR(SmdCentre(s).y, -500, 0.01);
  EXPECT_NEAR(SmdWidth(s), 120, 0.01);
  EXPECT_GE(SmdHeight(s), 0);
}

TEST_F(PanelWrite, CircleFromDiameterAndRingWidth) {
  Element c = NewCircle({1000, -500}, 100, 60, layer::C1, 1);
  CircleValues v = ReadCircle(c, origin);
  EXPECT_DOUBLE_EQ(v.width, 0.4);
  // The diameter is measured through the middle of the ring: radii 100 and 60 give 100 + 60 = 160
  // units, and the width is their difference of 40.
  EXPECT_DOUBLE_EQ(v.diameter, 1.6);
  v.width = 0.2;
  v.diameter = 3;
  v.start = 45;
  v.stop = 180;
  v.filled = true;
  WriteCircle(c, v, origin);
  // A diameter of 3 puts the middle radius at 150, and half the width of 0.2 is 10 units, hence
  // 160 outside and 140 inside.
  EXPECT_FLOAT_EQ(CircleOuterRadius(c), 160);
  EXPECT_FLOAT_EQ(CircleInnerRadius(c), 140);
  EXPECT_EQ(CircleStartAngle(c), 45);
  EXPECT_EQ(CircleStopAngle(c), 180);
  EXPECT_EQ(CircleFilled(c), 1);
  // Half of this width is 200 units against a middle radius of 150, which would put the inner
  // radius at -50 without the limit.
  v.width = 4;  // wider than the diameter: no negative inner radius
  WriteCircle(c, v, origin);
  EXPECT_GE(CircleInnerRadius(c), 0);
}

TEST(TrackMeasure, CountsTheDraggedNodeAndTheRubberBand) {
  const Element t = TwoPointTrack();
  EXPECT_DOUBLE_EQ(MeasureTrack(t).length, 500);
  EXPECT_EQ(MeasureTrack(t).nodes, 2);
  // The dragged end counts at the pointer, not where the track stores it: from (0, 0) to (0, -100)
  // is 100 instead of 500.
  EXPECT_DOUBLE_EQ(MeasureTrack(t, {.draggedNode = 1, .dragPoint = {0, -100}}).length, 100);

  Element drawn = test::Track(layer::C1, 40, 40, {{0, 0}});
  // One vertex is placed; the bend and the pointer add two legs of 100 and two nodes. When the two
  // coincide they count as one node.
  TrackGesture g{.drawing = true, .bend = {100, 0}, .cursor = {100, 100}};
  EXPECT_DOUBLE_EQ(MeasureTrack(drawn, g).length, 200);
  EXPECT_EQ(MeasureTrack(drawn, g).nodes, 3);
  g.bend = g.cursor;  // no bend: the leg goes straight to the pointer
  EXPECT_NEAR(MeasureTrack(drawn, g).length, 141.42, 0.01);
  EXPECT_EQ(MeasureTrack(drawn, g).nodes, 2);
}

TEST(PropertyEditor, EditsOnlyItsElementWhileItIsOnTheBoard) {
  Project project = MakeDefaultProject("Board 1");
  UndoRecorder undo;
  PropertyEditor editor(project, undo);
  Board& b = *project.CurrentBoard();
  test::Add(b, TwoPointTrack());
  // The binding is an index plus a kind, and both are checked again at each lookup. That is why an
  // emptied list and a pad at index 0 both yield null below instead of the wrong element.
  editor.Bind(0, ElementKind::Track);
  EXPECT_NE(editor.BoundElement(ElementKind::Track), nullptr);
  EXPECT_EQ(editor.BoundElement(ElementKind::Pad), nullptr);  // a handler of another page
  editor.RecordUndo();
  EXPECT_EQ(b.UndoList.size(), 1u);
  EXPECT_TRUE(project.Modified);
  b.Elements.clear();  // deleted behind the panel's back
  EXPECT_EQ(editor.BoundElement(ElementKind::Track), nullptr);
  test::Add(b, test::RoundPad(layer::C1, {0, 0}, 90, 40));  // another kind at that index
  EXPECT_EQ(editor.BoundElement(ElementKind::Track), nullptr);
  editor.Unbind();
  EXPECT_EQ(editor.BoundElement(ElementKind::Pad), nullptr);
}

}  // namespace
}  // namespace veltrica
