/*
 * Checks what is read from older and newer KiCad footprint forms, how malformed text is reported,
 * and what is passed over. The two form tests load fixture files and look only at the parsed
 * footprint, which keeps KiCad's millimetres with y down. The other two pass text straight to the
 * loader, with a file name that serves for messages. The last one also compares the parsed
 * footprint with the elements converted from it, since an unknown pad is kept in the first and
 * dropped from the second.
 */
#include <gtest/gtest.h>

#include <string>

#include "kicad/footprint.h"
#include "kicad/footprint_library.h"
#include "kicad_test_files.h"

namespace veltrica::kicad {
namespace {

using test::Fixture;

TEST(FootprintReaderTest, KicadFiveForm) {
  const Footprint fp = Fixture("kicad5.kicad_mod").footprint;
  EXPECT_EQ(fp.name, "Old_Format");
  EXPECT_EQ(fp.version, 0);
  // ASSERT rather than EXPECT: a wrong count must end the test before the indexing below runs past
  // the end.
  ASSERT_EQ(fp.texts.size(), 1u);
  EXPECT_EQ(fp.texts[0].kind, Text::Kind::Reference);
  EXPECT_EQ(fp.texts[0].text, "REF**");
  // "(at 0 -2 unlocked)": the word is no angle.
  EXPECT_EQ(fp.texts[0].angle, 0);
  EXPECT_EQ(fp.texts[0].at, (Vec{0, -2}));
  ASSERT_EQ(fp.graphics.size(), 2u);
  // Centre (0, 0), from (1, 0), 90 degrees clockwise on screen (y down): as
  // KiCad 6 reads it, to (0, 1) through (0.707, 0.707).
  const Graphic& arc = fp.graphics[0];
  EXPECT_EQ(arc.kind, Graphic::Kind::Arc);
  EXPECT_EQ(arc.start, (Vec{1, 0}));
  EXPECT_NEAR(arc.mid.x, 0.7071068, 1e-6);
  EXPECT_NEAR(arc.mid.y, 0.7071068, 1e-6);
  // The end is computed by turning the start about the centre, and the cosine of 90 degrees is not
  // exactly 0 in floating point, hence a tolerance where the start is compared exactly.
  EXPECT_NEAR(arc.end.x, 0, 1e-12);
  EXPECT_NEAR(arc.end.y, 1, 1e-12);
  EXPECT_DOUBLE_EQ(arc.width, 0.12);
  // KiCad 5 polygons are always filled.
  EXPECT_TRUE(fp.graphics[1].filled);
  ASSERT_EQ(fp.pads.size(), 2u);
  EXPECT_EQ(fp.pads[0].number, "1");
  EXPECT_EQ(fp.pads[0].type, PadType::ThroughHole);
  // The drill is a size in x and y; equal values mean a round hole.
  EXPECT_EQ(fp.pads[0].drill, (Vec{0.8, 0.8}));
  EXPECT_EQ(fp.pads[1].angle, 45);
  EXPECT_EQ(fp.pads[1].layers, (std::vector<std::string>{"F.Cu", "F.Paste", "F.Mask"}));
}

TEST(FootprintReaderTest, KicadEightForm) {
  const Footprint fp = Fixture("kicad8.kicad_mod").footprint;
  EXPECT_EQ(fp.version, 20240108);
  EXPECT_EQ(fp.description, "The KiCad 8 form, written for the tests");
  // Reference, value and the description as properties; only the first is shown.
  ASSERT_EQ(fp.texts.size(), 3u);
  EXPECT_EQ(fp.texts[0].kind, Text::Kind::Reference);
  EXPECT_FALSE(fp.texts[0].hidden);
  EXPECT_EQ(fp.texts[1].kind, Text::Kind::Value);
  EXPECT_TRUE(fp.texts[1].hidden);
  EXPECT_TRUE(fp.texts[2].hidden);
  ASSERT_EQ(fp.graphics.size(), 2u);
  EXPECT_DOUBLE_EQ(fp.graphics[0].width, 0.12);  // from (stroke (width ...))
  EXPECT_EQ(fp.graphics[0].layer, "F.Silkscreen");
  // An arc among the points: its middle point is marked.
  const Graphic& poly = fp.graphics[1];
  EXPECT_EQ(poly.points.size(), 5u);
  // arcMids holds indices into points: the arc runs from points[0] over points[1] to points[2],
  // and the other points are plain corners.
  EXPECT_EQ(poly.arcMids, (std::vector<std::size_t>{1}));
  EXPECT_EQ(poly.points[1], (Vec{0, -2}));
  EXPECT_TRUE(poly.filled);
  ASSERT_EQ(fp.pads.size(), 1u);
  EXPECT_EQ(fp.pads[0].shape, PadShape::RoundRect);
  // The ratio is the corner radius divided by the shorter side, so 0.25 on a side of 1 mm gives a
  // radius of 0.25 mm.
  EXPECT_DOUBLE_EQ(fp.pads[0].roundRectRatio, 0.25);
}

TEST(FootprintReaderTest, MalformedFootprintsNameFileLineAndReason) {
  struct Case {
    std::string text;
    std::string says;
  };
  const Case cases[] = {
      {"(kicad_pcb (version 1))", "bad.kicad_mod: line 1: not a footprint"},
      {"(footprint)", "line 1: (footprint) lacks the footprint name"},
      {"(footprint x\n (pad 1 smd rect (size 1 1)))", "line 2: pad \"1\" lacks (at x y)"},
      {"(footprint x\n\n (pad 1 smd rect (at a 0) (size 1 1)))",
       "line 3: (at): x is not a number: \"a\""},
      {"(footprint x\n (pad 1 smd rect (at 0) (size 1 1)))", "line 2: (at) lacks y"},
      {"(footprint x (pad 1 smd rect (at 0 0) (size -1 1)))", "negative size"},
      // Lengths a float cannot hold in units never reach the conversion.
      {"(footprint x (pad 1 smd rect (at 1e300 0) (size 1 1)))", "(at): x out of range"},
      {"(footprint x (fp_line (start 0 0) (end 1 1) (width 2e5)))", "the width out of range"},
      {"(footprint x (pad 1 thru_hole circle (at 0 0) (size 1 1) (drill -1)))", "negative drill"},
      {"(footprint x\n (pad 1))", "line 2: (pad) lacks the pad type"},
      {"(footprint x\n (fp_line (start 0 0) (layer F.SilkS)))",
       "line 2: (fp_line) lacks (end x y)"},
      {"(footprint x (fp_arc (start 0 0) (end 1 0)))", "(fp_arc) lacks (mid x y)"},
      {"(footprint x (fp_poly (layer F.SilkS)))", "(fp_poly) lacks (pts ...)"},
      {"(footprint x (fp_text reference (at 0 0)))", "(fp_text): the text expected, found a list"},
      {"(footprint x\n (pad 1 smd rect (at 0 0) (size 1 1))", "line 1: the list \"(footprint\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Only FootprintFileError is caught; another exception type leaves the loop and fails the test
    // with the later cases not run.
    try {
      LoadFootprintText(c.text, "bad.kicad_mod");
      ADD_FAILURE() << "no error";
    } catch (const FootprintFileError& e) {
      const std::string what = e.what();
      // rfind from position 0 can match only at the start, so this checks the prefix for every
      // case, including those whose expected text leaves out file and line.
      EXPECT_EQ(what.rfind("bad.kicad_mod: line ", 0), 0u) << what;
      EXPECT_NE(what.find(c.says), std::string::npos) << what;
    }
  }
}

TEST(FootprintReaderTest, UnknownItemsAndAttributesAreSkipped) {
  const LoadedFootprint loaded = LoadFootprintText(
      "(footprint x (version 20990101) (new_item (deep (er 1)))\n"
      " (fp_curve (pts (xy 0 0) (xy 1 1) (xy 2 2) (xy 3 3)) (layer F.SilkS) (width 0.1))\n"
      " (pad 1 smd rect (at 0 0) (size 1 1) (layers F.Cu) (future_option 7) (die_length 1))\n"
      " (pad 2 smd hexagon (at 1 0) (size 1 1) (layers F.Cu))\n"
      " (pad 3 wire_bond rect (at 2 0) (size 1 1) (layers F.Cu)))",
      "new.kicad_mod");
  // Reading keeps all three pads, even those whose shape or type it does not know; leaving them
  // out is up to the conversion.
  ASSERT_EQ(loaded.footprint.pads.size(), 3u);
  // The curve is dropped without a warning, as the two warnings counted below both belong to pads.
  EXPECT_TRUE(loaded.footprint.graphics.empty());
  // The unknown pad shape and type are left out, each with a warning.
  ASSERT_EQ(loaded.converted.elements.size(), 1u);
  ASSERT_EQ(loaded.converted.warnings.size(), 2u);
  EXPECT_EQ(loaded.converted.warnings[0].kind, WarningKind::UnknownPad);
  EXPECT_EQ(loaded.converted.warnings[0].line, 4);
  EXPECT_NE(loaded.converted.warnings[0].text.find("pad 2"), std::string::npos);
  EXPECT_NE(loaded.converted.warnings[1].text.find("wire_bond"), std::string::npos);
}

}  // namespace
}  // namespace veltrica::kicad
