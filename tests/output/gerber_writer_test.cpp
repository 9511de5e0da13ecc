// The Gerber writer: whole files of small boards, the aperture table, the
// mirrored transform and the plotting of each element kind.
#include "output/gerber_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/element.h"

namespace veltrica {
namespace {

// Drives GerberWriter directly, without the export's layer and option logic. Plot creates a
// writer, opens a file, plots the elements in order and returns the text from CloseFile; a few
// tests call the writer themselves to set pens or draw thermal spokes. Apertures are numbered from
// D10 as the plotting asks for them, yet their definitions stand before %LPD in the text, so the
// file can be read only after closing. Since Plot uses a new writer per call, the numbering starts
// afresh with each file.
constexpr std::int32_t kW = 10000;
// The height turns element y into file y: with 8000, a point at y -100 is written as Y7900.
constexpr std::int32_t kH = 8000;

std::string Lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

// The apertures go between G01 and %LPD in order of first use. The layer name is fixed, so an
// expected text built with this fits only a file opened as COPPER1, as Plot does.
std::string Header(const std::vector<std::string>& apertures) {
  std::string out = Lines({"%FSLAX32Y32*%", "%MOMM*%", "%LNCOPPER1*%", "G71*", "G01*"});
  return out + Lines(apertures) + "%LPD*%\r\n";
}

// The file of the elements, each plotted with enlargement e.
std::string Plot(const std::vector<Element>& elements, bool mirror = false, std::int32_t e = 0,
                 bool clearPass = false) {
  // The size is needed up front: the height flips y and the width mirrors x.
  GerberWriter f(kW, kH, mirror);
  f.OpenFile("COPPER1");
  for (const Element& el : elements) f.PlotElement(el, e, clearPass);
  return f.CloseFile();
}

Element Track(std::int32_t width, std::vector<FloatPoint> points) {
  Element t = NewTrack(width, layer::C1);
  t.Points = std::move(points);
  return t;
}

TEST(GerberFileTest, EmptyLayerIsSevenLines) {
  EXPECT_EQ(Plot({}),
            Lines({"%FSLAX32Y32*%", "%MOMM*%", "%LNCOPPER1*%", "G71*", "G01*", "%LPD*%", "M02*"}));
}

// The second track has the same width and adds no aperture, but its G54D10 is still written again.
// Its end at y -250.5 gives 7749.5, which is rounded to 7750.
TEST(GerberFileTest, FirstApertureIsD10AndReusedWithItsSelectionRepeated) {
  const std::string text =
      Plot({Track(20, {{100, -100}, {300, -100}}), Track(20, {{100, -200}, {300, -250.5f}})});
  EXPECT_EQ(text, Header({"%ADD10C,0.20*%"}) +
                      Lines({"G54D10*", "X100Y7900D02*", "X300Y7900D01*", "G54D10*",
                             "X100Y7800D02*", "X300Y7750D01*", "M02*"}));
}

TEST(GerberFileTest, ApertureSizesInMillimetresWithoutBlank) {
  GerberWriter f(kW, kH, false);
  f.OpenFile("L");
  f.SetPenwidth(5);
  f.SetPenwidth(254);
  // Zero and -7 are both raised to a width of 1 and share D12, so four calls leave three
  // apertures.
  f.SetPenwidth(0);  // a zero pen is the smallest one
  f.SetPenwidth(-7);
  const std::string text = f.CloseFile();
  EXPECT_NE(text.find("%ADD10C,0.05*%\r\n%ADD11C,2.54*%\r\n%ADD12C,0.01*%\r\n%LPD*%"),
            std::string::npos)
      << text;
  EXPECT_EQ(f.Apertures().size(), 3u);
}

// The hole radius is part of what tells apertures apart but is not written into the definition.
// Outer radius 80 therefore gives 1.60 mm twice, under two codes, and merging them would change
// the numbering.
TEST(GerberFileTest, RoundPadsWithDifferentHolesGetTwoCodesWithOneDefinition) {
  const std::string text = Plot({NewPad({1000, -1000}, layer::C1, pad_shape::Round, 40, 80),
                                 NewPad({2000, -1000}, layer::C1, pad_shape::Round, 30, 80)});
  EXPECT_EQ(text, Header({"%ADD10C,1.60*%", "%ADD11C,1.60*%"}) +
                      Lines({"X1000Y7000D02*", "G54D10*", "D03*", "X2000Y7000D02*", "G54D11*",
                             "D03*", "M02*"}));
}

TEST(GerberFileTest, MirrorWritesWMinusXAndKeepsArcsCounterClockwise) {
  // Radii 110 and 90 mean a ring 20 wide, hence the 0.20 mm pen, running along the middle radius
  // of 100.
  Element arc = NewCircle({2500, -1000}, 110, 90, layer::C1, 1);
  SetCircleStartAngle(arc, 0);
  SetCircleStopAngle(arc, 90);
  // Mirroring turns x 2500 into 7500 and reverses the sense of the arc. Exchanging the ends
  // restores it, so G03 still applies: from the top of the circle at Y7100 to its left at X7400,
  // with J-100 leading from the start to the centre.
  const std::string text = Plot({Track(10, {{2500, -100}, {3000, -100}}), arc}, true);
  EXPECT_EQ(text, Header({"%ADD10C,0.10*%", "%ADD11C,0.20*%"}) +
                      Lines({"G54D10*", "X7500Y7900D02*", "X7000Y7900D01*", "G54D11*", "G75*",
                             // start (2500,7100) and end (2600,7000) mirrored and exchanged
                             "G01X7500Y7100D02*", "G03X7400Y7000I0J-100D01*", "G01*", "M02*"}));
}

// From 90 to 450 degrees is a whole turn, so start and end coincide at X1000Y7100. Under G75 that
// is how a full circle is written, and a single G03 is enough.
TEST(GerberFileTest, FullRingEndsWhereItStarts) {
  Element ring = NewCircle({1000, -1000}, 120, 80, layer::C1, 1);
  SetCircleStartAngle(ring, 90);
  SetCircleStopAngle(ring, 450);
  EXPECT_EQ(Plot({ring}),
            Header({"%ADD10C,0.40*%"}) + Lines({"G54D10*", "G75*", "G01X1000Y7100D02*",
                                                "G03X1000Y7100I0J-100D01*", "G01*", "M02*"}));
}

// At radius 20 a gap of one degree is about 0.35 units, so both ends round to X1020Y7000. Written
// as one G03, the arc would read as a full circle; it is split at the far side, X980, into two
// arcs with distinct ends.
TEST(GerberFileTest, ShortArcWhoseEndsRoundTogetherIsNotAFullCircle) {
  Element arc = NewCircle({1000, -1000}, 30, 10, layer::C1, 1);  // middle radius 20
  SetCircleStartAngle(arc, 0);
  SetCircleStopAngle(arc, 359);  // ends 0.35 units apart
  const std::string text = Plot({arc});
  EXPECT_EQ(text,
            Header({"%ADD10C,0.20*%"}) +
                Lines({"G54D10*", "G75*", "G01X1020Y7000D02*", "G03X980Y7000I-20J0D01*", "G01*",
                       "G75*", "G01X980Y7000D02*", "G03X1020Y7000I20J0D01*", "G01*", "M02*"}));
  // The opposite case: the sweep itself is the 0.35 units. One G03 with equal ends would draw the
  // whole ring, so a draw of no length is written instead.
  SetCircleStopAngle(arc, 1);  // a tiny arc: a dot of the ring's width
  EXPECT_EQ(Plot({arc}), Header({"%ADD10C,0.20*%"}) +
                             Lines({"G54D10*", "X1020Y7000D02*", "X1020Y7000D01*", "M02*"}));
}

// The pen is as wide as the pad is high, 1.00 mm, and travels from X950 to X1050, so with its
// round ends the pad measures 2.00 x 1.00 mm.
TEST(GerberFileTest, OblongPadIsOneDrawWithARoundPen) {
  EXPECT_EQ(
      Plot({NewPad({1000, -1000}, layer::C1, pad_shape::RoundedH, 20, 50)}),
      Header({"%ADD10C,1.00*%"}) + Lines({"G54D10*", "X950Y7000D02*", "X1050Y7000D01*", "M02*"}));
}

// The two kinds are sized differently: the pad's 50 is half its side and gives X950 to X1050,
// while the SMD pad's 100 and 40 are full lengths and give X1950 to X2050 and Y5980 to Y6020.
// Regions need no aperture, so the table stays empty.
TEST(GerberFileTest, SquarePadAndSmdPadAreRegions) {
  EXPECT_EQ(Plot({NewPad({1000, -1000}, layer::C1, pad_shape::Square, 20, 50),
                  NewSmdPad({2000, -2000}, 100, 40, layer::C1)}),
            Header({}) +
                Lines({"G36*", "X950Y7050D02*", "X1050Y7050D01*", "X1050Y6950D01*", "X950Y6950D01*",
                       "X950Y7050D01*", "G37*", "G36*", "X1950Y6020D02*", "X2050Y6020D01*",
                       "X2050Y5980D01*", "X1950Y5980D01*", "X1950Y6020D01*", "G37*", "M02*"}));
}

TEST(GerberFileTest, EnlargementGrowsOnceAndLeavesTheElement) {
  const Element square = NewPad({1000, -1000}, layer::C1, pad_shape::Square, 20, 50);
  const Element round = NewPad({2000, -1000}, layer::C1, pad_shape::Round, 20, 50);
  // Kept to show that the enlargement goes into the output and is not stored in the element, which
  // would make it grow again with the next file.
  const Element before = square;
  const std::string text = Plot({square, round}, false, 10);
  // 10 on every side with round corners: the square's own outline, filled
  // and stroked with a round pen of 0.20 mm; the round pad 0.60 mm in radius.
  EXPECT_NE(text.find("G36*\r\nX950Y7050D02*\r\nX1050Y7050D01*"), std::string::npos) << text;
  // The stroke is centred on the outline, so half of its 20 width reaches outwards and gives the
  // 10 asked for.
  EXPECT_NE(text.find("%ADD10C,0.20*%"), std::string::npos) << text;
  EXPECT_NE(text.find("G37*\r\nG54D10*\r\nX950Y7050D02*"), std::string::npos) << text;
  EXPECT_NE(text.find("%ADD11C,1.20*%"), std::string::npos) << text;
  EXPECT_EQ(PadOuterRadius(square), PadOuterRadius(before));
  EXPECT_EQ(square.Points, before.Points);
}

TEST(GerberFileTest, ShrinkingPastZeroGivesTheSmallestSize) {
  // Sizes that would turn negative stop at the smallest one: width 1 for the track, and radius 1
  // for the round pad, whose 50 less 80 is -30, which makes 0.02 mm across.
  EXPECT_NE(Plot({Track(10, {{0, 0}, {10, 0}})}, false, -20).find("%ADD10C,0.01*%"),
            std::string::npos);
  EXPECT_NE(Plot({NewPad({0, 0}, layer::C1, pad_shape::Round, 10, 50)}, false, -80)
                .find("%ADD10C,0.02*%"),
            std::string::npos);
  // A square pad keeps a square of one unit about its centre, not an inverted outline.
  EXPECT_EQ(Plot({NewPad({1000, -1000}, layer::C1, pad_shape::Square, 10, 50)}, false, -80),
            Header({}) + Lines({"G36*", "X999Y7001D02*", "X1001Y7001D01*", "X1001Y6999D01*",
                                "X999Y6999D01*", "X999Y7001D01*", "G37*", "M02*"}));
}

// A solid zone is written as a filled region and then stroked along its closed border with a pen
// of its line width. A hatched one must not contain a region, except in the clear pass, where the
// full area has to be removed from the plane.
TEST(GerberFileTest, ZonesAsRegionHatchOrBorder) {
  Element zone = NewZone(10, layer::C1);
  zone.Points = {{0, 0}, {100, 0}, {100, -100}, {0, -100}};
  const std::string solid = Plot({zone});
  EXPECT_EQ(solid,
            Header({"%ADD10C,0.10*%"}) +
                Lines({"G36*", "X0Y8000D02*", "X100Y8000D01*", "X100Y7900D01*", "X0Y7900D01*",
                       "X0Y8000D01*", "G37*", "G54D10*", "X0Y8000D02*", "X100Y8000D01*",
                       "X100Y7900D01*", "X0Y7900D01*", "X0Y8000D01*", "M02*"}));
  SetZoneHatched(zone, 1);  // hatched
  SetZoneHatchFollowsLineWidth(zone, 0);
  SetZoneHatchSpacing(zone, 4);  // raised to a pitch of 10 with a pen of 5
  const std::string hatched = Plot({zone});
  EXPECT_EQ(hatched.find("G36*"), std::string::npos);
  EXPECT_NE(hatched.find("%ADD10C,0.05*%"), std::string::npos) << hatched;
  // The ground plane's clear pass writes the solid area.
  EXPECT_NE(Plot({zone}, false, 0, true).find("G36*"), std::string::npos);
  // Two vertices enclose nothing: only the border.
  SetZoneHatched(zone, 0);
  // Hatching is off again here, so the missing region is due to the vertex count alone.
  zone.Points.resize(2);
  EXPECT_EQ(Plot({zone}).find("G36*"), std::string::npos);
}

TEST(GerberFileTest, ThermalSpokesRunFromTheirEndsToTheCentre) {
  // Outer radius 60 plus clearance 40 puts the spoke ends 100 from the centre, at Y7100 and X1100.
  // Both spokes use one pen, selected once, and the pad itself is not drawn by this call.
  Element pad = NewPad({1000, -1000}, layer::C1, pad_shape::Round, 20, 60);
  pad.Clearance = 40;
  SetPadSpokeMask(pad, 1 | 4);  // up and right
  GerberWriter f(kW, kH, false);
  f.OpenFile("COPPER1");
  f.PlotThermalSpokes(pad, BoardRecord{});
  EXPECT_EQ(f.CloseFile(),
            Header({"%ADD10C,0.40*%"}) + Lines({"G54D10*", "X1000Y7100D02*", "X1000Y7000D01*",
                                                "X1100Y7000D02*", "X1000Y7000D01*", "M02*"}));
}

// A pad of shape 0 and a font text must not even leave an unused aperture in the table, so the
// file equals that of an empty layer.
TEST(GerberFileTest, UnknownShapesAndKindsWriteNothing) {
  Element font;
  font.Kind = ElementKind::FontText;
  EXPECT_EQ(Plot({NewPad({0, 0}, layer::C1, 0, 10, 20), font}), Header({}) + "M02*\r\n");
}

}  // namespace
}  // namespace veltrica
