// What the print draws: the sheet fill of negative and ground-plane prints
// (never left over from an earlier print), layer colours, copies, solder
// masks and the drill plan.
#include "print/print_render.h"

#include <gtest/gtest.h>

#include "platform/recording_canvas.h"

namespace veltrica {
namespace {

class PrintRenderTest : public ::testing::Test {
 protected:
  PrintRenderTest() {
    board.Record.BoardWidth = 5000;
    board.Record.BoardHeight = 3000;
    Element track = NewTrack(100, layer::C1);
    AppendPoint(track, 500, -500);
    AppendPoint(track, 2500, -500);
    board.Elements.push_back(track);
    Element pad = NewPad({1000, -1500}, layer::C1, pad_shape::Round, 40, 100);
    pad.MaskOpen = 1;
    board.Elements.push_back(pad);
  }

  RecordingCanvas Render() {
    RecordingCanvas canvas;
    const PrintJobInput input{board, templates, settings, view, false};
    RenderPrint(canvas, input, [](int row, int column) {
      return CanvasMapping{0.1, -0.1, 600.0 * (column - 1), 400.0 * (row - 1)};
    });
    return canvas;
  }

  Board board;
  TemplateImages templates;
  PrintSettings settings;
  RenderOptions view;
};

TEST_F(PrintRenderTest, PositivePrintDrawsCopperInTheLayerColourOnPaper) {
  settings.layerColour[0] = Rgb(10, 20, 30);
  const RecordingCanvas canvas = Render();
  EXPECT_EQ(canvas.Count(CanvasOp::FillRect), 0u);
  const auto lines = canvas.CallsOf(CanvasOp::Polyline);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].pen.colour, Rgb(10, 20, 30));
}

TEST_F(PrintRenderTest, NegativePrintFillsTheBoardAndDrawsCopperWhite) {
  settings.invert = true;
  settings.layerColour[0] = Rgb(10, 20, 30);
  const RecordingCanvas canvas = Render();
  const auto fills = canvas.CallsOf(CanvasOp::FillRect);
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_EQ(fills[0].brush.colour, Rgb(10, 20, 30));
  EXPECT_EQ(fills[0].points[1], (CanvasPoint{5000, -3000}));
  EXPECT_EQ(canvas.CallsOf(CanvasOp::Polyline)[0].pen.colour, fixed_colour::White);
}

TEST_F(PrintRenderTest, SheetColourIsWorkedOutForEveryPrint) {
  settings.invert = true;
  ASSERT_EQ(Render().Count(CanvasOp::FillRect), 1u);  // sheet in the C1 colour
  // Now every ticked copper layer has its plane on: an inverted plane is
  // paper white, so nothing may be filled with the colour of the last print.
  board.Record.GroundPlane.fill(1);
  EXPECT_EQ(SheetColour(board, settings), std::nullopt);
  EXPECT_EQ(Render().Count(CanvasOp::FillRect), 0u);
  // A negative of the silkscreen alone: the sheet in its colour, the print white.
  board.Record.GroundPlane.fill(0);
  settings.layerTicked = {false, true, false, false, false, false, false};
  EXPECT_EQ(SheetColour(board, settings), settings.layerColour[1]);
  // A positive plane print fills with the plane layer's colour.
  board.Record.GroundPlane.fill(1);
  settings.invert = false;
  settings.layerTicked = {true, false, false, false, false, false, false};
  EXPECT_EQ(SheetColour(board, settings), settings.layerColour[0]);
}

TEST_F(PrintRenderTest, EveryCopyIsDrawn) {
  settings.copiesAcross = 3;
  settings.copiesDown = 2;
  const auto lines = Render().CallsOf(CanvasOp::Polyline);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[5].mapping.originX, 1200.0);
  EXPECT_EQ(lines[5].mapping.originY, 400.0);
}

TEST_F(PrintRenderTest, SolderMaskGrowsPadsAndTracks) {
  settings.layerTicked.fill(false);
  settings.mask1 = true;
  settings.mask1Colour = Rgb(0, 0, 200);
  board.Elements[0].MaskOpen = 1;
  const RecordingCanvas canvas = Render();
  const auto pads = canvas.CallsOf(CanvasOp::Ellipse);
  ASSERT_EQ(pads.size(), 1u);
  EXPECT_EQ(pads[0].points[0], (CanvasPoint{1000 - 130, -1500 + 130}));  // radius 100 + LS_LA 30
  EXPECT_EQ(pads[0].brush.colour, Rgb(0, 0, 200));
  const auto tracks = canvas.CallsOf(CanvasOp::Polyline);
  ASSERT_EQ(tracks.size(), 1u);
  EXPECT_EQ(tracks[0].pen.width, 102);  // 100 + 2 x LS_Sonstige

  settings.maskPads = false;
  EXPECT_EQ(Render().Count(CanvasOp::Ellipse), 0u);
}

TEST_F(PrintRenderTest, DrillPlanMarksAndLabelsEveryHole) {
  settings.layerTicked.fill(false);
  settings.drillPlan = true;
  const RecordingCanvas canvas = Render();
  const auto texts = canvas.CallsOf(CanvasOp::Text);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "0.80");
  EXPECT_EQ(texts[0].points[0].y, -1500 + 100 + 20);
  EXPECT_EQ(canvas.Count(CanvasOp::Line), 2u);
}

TEST_F(PrintRenderTest, MirroredPrintAnchorsTextsAtTheirOtherCorner) {
  settings.mirror = true;
  settings.drillPlan = true;
  Element text;
  text.Kind = ElementKind::FontText;
  text.Layer = layer::C1;
  text.X = 100;
  text.Y = -200;
  SetFontTextCorner(text, {900, -400});
  SetFontTextNegativeHeight(text, -150);
  text.Text = "R1";
  board.Elements.push_back(text);
  const auto texts = Render().CallsOf(CanvasOp::Text);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].points[0].x, 900);  // the font text from x2
  EXPECT_EQ(texts[0].points[0].y, -200);
  // The drill label's anchor is its right end in world terms, centred over the pad.
  RecordingCanvas probe;
  CanvasFont font;
  font.height = settings.drillPlanTextHeight;
  EXPECT_DOUBLE_EQ(texts[1].points[0].x, 1000 + probe.TextWidth("0.80", font) / 2);
}

TEST_F(PrintRenderTest, ScannedCopyInThePrintColourOrWhiteOnItWhenInverted) {
  MonoImage image{2, 2, {1, 0, 0, 1}};
  templates.Set(1, image);
  TemplateSettings t = GetTemplate(board.Record, 1);
  t.shown = true;
  SetTemplate(board.Record, 1, t);
  settings.scannedCopy = true;
  settings.layerColour[0] = Rgb(9, 9, 9);
  auto drawn = Render().CallsOf(CanvasOp::StretchMonoImage);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].foreground, Rgb(9, 9, 9));
  EXPECT_EQ(drawn[0].background, fixed_colour::White);
  settings.invert = true;
  drawn = Render().CallsOf(CanvasOp::StretchMonoImage);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].foreground, fixed_colour::White);
  EXPECT_EQ(drawn[0].background, Rgb(9, 9, 9));
}

TEST(DrillPlanLabel, MillimetreAndMil) {
  EXPECT_EQ(DrillPlanLabel(40, false), "0.80");
  EXPECT_EQ(DrillPlanLabel(40, true), "31.5");
  EXPECT_EQ(DrillPlanLabel(1e9f, false).size(), 10u);
}

TEST(PrintJobTitle, NamesTheProject) {
  EXPECT_EQ(PrintJobTitle("/a/b.vel"), "Veltrica 5.0 - [/a/b.vel]");
}

}  // namespace
}  // namespace veltrica
