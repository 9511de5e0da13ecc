// The Gerber export: the dialog's option logic, the file and layer names and
// the pass order of copper, silkscreen, mask and punch layers.
#include "output/gerber_export.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "output/gerber_writer.h"

namespace veltrica {
namespace {

// Runs GerberExport from a dialog state to finished text: Chosen starts from the initial state and
// applies a layer choice, a test adjusts single options, and GerberFile turns board and state into
// a file that is compared line by line. Lengths are hundredths of a millimetre, so SmallBoard is
// 10 x 8 mm. Element y runs negative down the board while file y counts up from its lower edge: y
// -100 on the 800 high board is written as Y700. The expected texts are exact, so pass order,
// aperture numbering and CRLF endings are all part of what is checked.
std::string Lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

Board SmallBoard() {
  Board b;
  b.Record.BoardWidth = 1000;
  b.Record.BoardHeight = 800;
  return b;
}

// Goes through ChooseGerberLayer instead of setting a layer directly, because the choice also sets
// mirroring, offsets and which options are enabled.
GerberDialogState Chosen(GerberLayer l) {
  GerberDialogState s = InitialGerberDialogState();
  ChooseGerberLayer(s, l);
  return s;
}

// One state passes through four layers in turn, so a value left over from an earlier choice shows
// up: the mirror goes on, off, on and off, and the SMD offset swings from -0.10 to 0.10 mm.
TEST(GerberDialogStateTest, LayerChoiceSetsMirrorMasksAndOffsets) {
  GerberDialogState s = Chosen(GerberLayer::C2);
  EXPECT_TRUE(s.mirror);
  EXPECT_TRUE(s.punchEnabled);
  EXPECT_FALSE(s.padsEnabled || s.smdPadsEnabled || s.othersEnabled || s.invertEnabled);
  ChooseGerberLayer(s, GerberLayer::C1);
  EXPECT_FALSE(s.mirror);

  // The SMD mask switches the pads and the other elements off as well as disabling them, so a
  // hidden option cannot still add openings.
  ChooseGerberLayer(s, GerberLayer::SmdMask2);
  EXPECT_TRUE(s.mirror);
  EXPECT_DOUBLE_EQ(s.smdOffsetMm, -0.10);
  EXPECT_TRUE(s.smdPads && s.smdPadsEnabled && s.invertEnabled);
  EXPECT_FALSE(s.pads || s.padsEnabled || s.others || s.othersEnabled || s.punchEnabled);

  ChooseGerberLayer(s, GerberLayer::SolderMask1);
  EXPECT_DOUBLE_EQ(s.smdOffsetMm, 0.10);
  EXPECT_TRUE(s.pads && s.padsEnabled && s.others && s.othersEnabled && s.smdPads);
  EXPECT_FALSE(s.mirror);
}

// The mark depends on the punch. Turning the punch off must also clear a mark that was set, not
// just disable it, and a layer without punching disables both even if the punch was on before.
TEST(GerberDialogStateTest, MarkFollowsPunch) {
  GerberDialogState s = Chosen(GerberLayer::C1);
  EXPECT_FALSE(s.markEnabled);
  SetPunch(s, true);
  EXPECT_TRUE(s.markEnabled);
  s.mark = true;
  SetPunch(s, false);
  EXPECT_FALSE(s.markEnabled || s.mark);
  SetPunch(s, true);
  ChooseGerberLayer(s, GerberLayer::S1);
  EXPECT_FALSE(s.punchEnabled || s.markEnabled);
}

// The second argument picks one of three name sets, and file and layer names use it separately.
// Slot 1 gives the layer names that appear after %LN in the export tests below, which all pass 1.
// Names are compared exactly, including the two blanks in the first one.
TEST(GerberNamesTest, FileAndLayerNamesPerSlot) {
  EXPECT_EQ(GerberFileName(GerberLayer::C1, 0), "Медь  1.GBR");
  EXPECT_EQ(GerberFileName(GerberLayer::SolderMask2, 1), "Soldermask2.GBR");
  EXPECT_EQ(GerberFileName(GerberLayer::SmdMask1, 2), "SMD_Masque1.GBR");
  EXPECT_EQ(GerberFileName(GerberLayer::I2, 1), "Внутр2.GBR");
  EXPECT_EQ(GerberLayerName(GerberLayer::S2, 0), "BESTUECKUNG2");
  EXPECT_EQ(GerberLayerName(GerberLayer::Outline, 2), "OUTLINE");
  EXPECT_EQ(GerberLayerName(GerberLayer::SmdMask2, 1), "SMD_Mask2");
  EXPECT_EQ(GerberLayerNumber(GerberLayer::SmdMask2), 3);
}

// The board has no elements, so the file holds nothing but the frame: a 0.20 mm pen drawn through
// the corners and back to X0Y0. Taking its pen first is what gives it D10.
TEST(GerberExportTest, OutlineFrameComesFirstWithD10) {
  Board b = SmallBoard();
  GerberDialogState s = Chosen(GerberLayer::S1);
  s.outline = true;
  EXPECT_EQ(GerberFile(b, s, 1),
            Lines({"%FSLAX32Y32*%", "%MOMM*%", "%LNSILKSCREEN1*%", "G71*", "G01*", "%ADD10C,0.20*%",
                   "%LPD*%", "G54D10*", "X0Y0D02*", "X1000Y0D01*", "X1000Y800D01*", "X0Y800D01*",
                   "X0Y0D01*", "M02*"}));
}

TEST(GerberExportTest, CopperSkipsCutoutsAndPunchesPlatedPadsOnEveryCopperLayer) {
  Board b = SmallBoard();
  // The pad lies on C2 but is plated, so it must appear in the C1 file too, both as copper and in
  // the punch pass. Sizes are radii: 20 and 40 become a 0.40 mm punch and a 0.80 mm pad.
  Element pad = NewPad({100, -100}, layer::C2, pad_shape::Round, 20, 40);
  pad.Plated = 1;
  // Same outer size as the first pad but hole radius 0. The differing holes give the two pads
  // separate codes, D10 and D11, with equal definitions, which moves the punch to D12.
  Element noHole = NewPad({300, -100}, layer::C1, pad_shape::Round, 0, 40);
  Element cutout = NewTrack(10, layer::C1);
  cutout.Points = {{0, 0}, {50, 0}};
  cutout.Cutout = 1;
  b.Elements = {pad, noHole, cutout};
  GerberDialogState s = Chosen(GerberLayer::C1);
  SetPunch(s, true);
  const std::string text = GerberFile(b, s, 1);
  EXPECT_EQ(text,
            Lines({"%FSLAX32Y32*%", "%MOMM*%", "%LNCOPPER1*%", "G71*", "G01*", "%ADD10C,0.80*%",
                   "%ADD11C,0.80*%", "%ADD12C,0.40*%", "%LPD*%", "X100Y700D02*", "G54D10*", "D03*",
                   "X300Y700D02*", "G54D11*", "D03*",
                   // the pad without a hole is not punched
                   "%LNAUGENFREISTANZEN*%", "%LPC*%", "X100Y700D02*", "G54D12*", "D03*", "M02*"}));
  // On the inner layer the two C1 elements drop out and the plated pad alone remains, so its
  // copper takes D10 and the punch D11. The chosen layer changes but the punch set earlier stays
  // on.
  ChooseGerberLayer(s, GerberLayer::I2);
  s.mark = true;
  EXPECT_NE(GerberFile(b, s, 1).find("%LNAUGENFREISTANZEN*%\r\n%LPC*%\r\nX100Y700D02*"
                                     "\r\nG54D11*\r\nD03*"),
            std::string::npos);
  ChooseGerberLayer(s, GerberLayer::S1);  // silkscreen: never punched
  EXPECT_EQ(GerberFile(b, s, 1).find("AUGENFREISTANZEN"), std::string::npos);
}

// A shrink is limited by the shorter side, whichever argument it is: taking 10 off both edges of a
// 20 wide pad would leave nothing, so -8 is used and 4 remain. A shrink of 5 leaves 10 and passes
// unchanged, as does growth.
TEST(GerberExportTest, SmdMaskLimitKeepsAnOpening) {
  EXPECT_EQ(LimitedSmdEnlargement(-10, 20, 100), -8);
  EXPECT_EQ(LimitedSmdEnlargement(-5, 20, 100), -5);
  EXPECT_EQ(LimitedSmdEnlargement(-10, 100, 20), -8);
  EXPECT_EQ(LimitedSmdEnlargement(10, 2, 2), 10);

  Board b = SmallBoard();
  // The centre lands at X500Y400, so the limited opening spans X498 to X502 and Y358 to Y442.
  b.Elements = {NewSmdPad({500, -400}, 20, 100, layer::C1)};
  const std::string text = GerberFile(b, Chosen(GerberLayer::SmdMask1), 1);
  // 0.20 x 1.00 mm shrunk by 0.08 mm on every side: 0.04 x 0.84 mm.
  EXPECT_EQ(text, Lines({"%FSLAX32Y32*%", "%MOMM*%", "%LNSMD_Mask1*%", "G71*", "G01*", "%LPD*%",
                         "G36*", "X498Y442D02*", "X502Y442D01*", "X502Y358D01*", "X498Y358D01*",
                         "X498Y442D01*", "G37*", "M02*"}));
}

TEST(GerberExportTest, InvertedSolderMaskClearsOpeningsOutOfTheBoard) {
  Board b = SmallBoard();
  Element pad = NewPad({500, -400}, layer::C1, pad_shape::Round, 20, 40);
  // The copy sits exactly on the open pad, so a single flash in the expected file proves that it
  // was skipped.
  Element closed = pad;
  closed.MaskOpen = 0;
  Element track = NewTrack(10, layer::C1);  // MaskOpen 0: no opening
  track.Points = {{0, 0}, {1, 1}};
  b.Elements = {pad, closed, track};
  GerberDialogState s = Chosen(GerberLayer::SolderMask1);
  // Inverting fills the whole board dark first and then clears the openings. The opening is 1.40
  // mm wide: the 0.80 mm pad plus 0.30 mm all round.
  s.invert = true;
  EXPECT_EQ(GerberFile(b, s, 1),
            Lines({"%FSLAX32Y32*%", "%MOMM*%", "%LNSOLDERMASK1*%", "G71*", "G01*", "%ADD10C,1.40*%",
                   "%LPD*%", "G36*", "X0Y0D02*", "X1000Y0D01*", "X1000Y800D01*", "X0Y800D01*",
                   "X0Y0D01*", "G37*", "%LPC*%", "X500Y400D02*", "G54D10*", "D03*", "M02*"}));
}

TEST(GerberExportTest, PlaneStepComesBeforeTheDarkCopper) {
  Board b = SmallBoard();
  // Radius 60 plus clearance 40 gives the 2.00 mm clear flash, D10, and puts the end of the
  // right-hand spoke 100 from the centre, at X600. The pad's own copper comes last as the 1.20 mm
  // flash, D13.
  Element pad = NewPad({500, -400}, layer::C1, pad_shape::Round, 20, 60);
  SetPadThermal(pad, 1);
  pad.Clearance = 40;
  SetPadSpokeMask(pad, 4);
  Element cutout = NewZone(10, layer::C1);
  cutout.Cutout = 1;
  cutout.Points = {{0, 0}, {100, 0}, {100, -100}};
  b.Elements = {pad, cutout};
  // The plane refers to elements by address, so it must point into the board's own vector, and
  // that vector must not change until the file is written.
  const GerberPlane plane{
      {{&b.Elements[0], 40}, {&b.Elements[1], 0}}, {}, {&b.Elements[0]}, {}, std::nullopt};
  const std::string text = GerberFile(b, Chosen(GerberLayer::C1), 1, &plane);
  EXPECT_EQ(text, Lines({"%FSLAX32Y32*%", "%MOMM*%", "%LNCOPPER1*%", "G71*", "G01*",
                         "%ADD10C,2.00*%", "%ADD11C,0.10*%", "%ADD12C,0.40*%", "%ADD13C,1.20*%",
                         "%LPD*%", "G36*", "X0Y0D02*", "X1000Y0D01*", "X1000Y800D01*", "X0Y800D01*",
                         "X0Y0D01*", "G37*", "%LPC*%", "X500Y400D02*", "G54D10*", "D03*",
                         // the cutout zone: a clear area only, never copper
                         "G36*", "X0Y800D02*", "X100Y800D01*", "X100Y700D01*", "X0Y800D01*", "G37*",
                         "G54D11*", "X0Y800D02*", "X100Y800D01*", "X100Y700D01*", "X0Y800D01*",
                         "%LPD*%", "G54D12*", "X600Y400D02*", "X500Y400D01*", "X500Y400D02*",
                         "G54D13*", "D03*", "M02*"}));
  // Clear polygons follow the clear elements; fewer than three corners are no area.
  GerberPlane polygons;
  // The triangle is written as a region without the border stroke that the cutout zone above gets.
  // The second entry has two points and must leave no trace.
  polygons.clearRegions = {{{10, -10}, {20, -10}, {20, -20}}, {{0, 0}, {5, 5}}};
  EXPECT_NE(GerberFile(b, Chosen(GerberLayer::C1), 1, &polygons)
                .find("%LPC*%\r\nG36*\r\nX10Y790D02*\r\nX20Y790D01*\r\nX20Y780D01*\r\n"
                      "X10Y790D01*\r\nG37*\r\n%LPD*%\r\n"),
            std::string::npos);
  // A silkscreen never carries a plane.
  EXPECT_EQ(GerberFile(b, Chosen(GerberLayer::S1), 1, &plane).find("%LPC*%"), std::string::npos);
}

}  // namespace
}  // namespace veltrica
