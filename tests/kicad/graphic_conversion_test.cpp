#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "geometry/vector_font.h"
#include "kicad/footprint_conversion.h"
#include "kicad/kicad_geometry.h"
#include "kicad_test_files.h"

namespace veltrica::kicad {
namespace {

using test::Fixture;

std::vector<FloatPoint> Points(std::initializer_list<FloatPoint> p) {
  return p;
}

// graphics.kicad_mod, worked out by hand: units of 0.01 mm, y up.
TEST(GraphicConversionTest, SilkscreenAndCopperDrawings) {
  const ConvertedFootprint c = Fixture("graphics.kicad_mod").converted;
  const ElementList& e = c.elements;
  // Fabrication, courtyard and the outline are left out; the hidden user
  // text and the value on F.Fab too.
  ASSERT_EQ(e.size(), 12u);

  EXPECT_EQ(e[0].Kind, ElementKind::Track);
  EXPECT_EQ(e[0].Layer, layer::S1);
  EXPECT_EQ(LineWidth(e[0]), 12);
  EXPECT_EQ(e[0].Points, Points({{-200, 100}, {200, 100}}));
  EXPECT_EQ(e[1].Layer, layer::S2);
  EXPECT_EQ(LineWidth(e[1]), 15);
  // Copper drawings keep the ground plane's distance.
  EXPECT_EQ(e[2].Layer, layer::C1);
  EXPECT_EQ(e[2].Clearance, kDefaultClearance);
  EXPECT_EQ(e[0].Clearance, 0);

  // The arc from (1, 0) over (0, -1) to (-1, 0): the upper half circle.
  EXPECT_EQ(e[3].Kind, ElementKind::Circle);
  EXPECT_EQ(e[3].X, 0);
  EXPECT_EQ(e[3].Y, 0);
  EXPECT_FLOAT_EQ(CircleOuterRadius(e[3]), 110);
  EXPECT_FLOAT_EQ(CircleInnerRadius(e[3]), 90);
  EXPECT_EQ(CircleStartAngle(e[3]), 0);
  EXPECT_EQ(CircleStopAngle(e[3]), 180);

  EXPECT_EQ(e[4].Kind, ElementKind::Circle);
  EXPECT_EQ(e[4].X, 500);
  EXPECT_FLOAT_EQ(CircleOuterRadius(e[4]), 105);
  EXPECT_FLOAT_EQ(CircleInnerRadius(e[4]), 95);
  EXPECT_EQ(CircleStartAngle(e[4]), CircleStopAngle(e[4]));
  EXPECT_FALSE(CircleFilled(e[4]));
  EXPECT_TRUE(CircleFilled(e[5]));

  EXPECT_EQ(e[6].Kind, ElementKind::Track);
  EXPECT_EQ(e[6].Points,
            Points({{1000, 100}, {1200, 100}, {1200, -100}, {1000, -100}, {1000, 100}}));
  EXPECT_EQ(e[7].Kind, ElementKind::Zone);
  EXPECT_EQ(e[7].Points, Points({{1400, 100}, {1600, 100}, {1600, -100}, {1400, -100}}));
  EXPECT_EQ(LineWidth(e[7]), 10);
  EXPECT_EQ(e[8].Kind, ElementKind::Zone);
  EXPECT_EQ(e[8].Points, Points({{1800, 100}, {2000, 100}, {1900, -100}}));
  EXPECT_EQ(e[9].Kind, ElementKind::Track);
  EXPECT_EQ(e[9].Points.size(), 4u);
  EXPECT_EQ(e[9].Points.front(), e[9].Points.back());

  // The reference, 1 mm capitals centred on KiCad's (0, -3).
  const Element& ref = e[10];
  EXPECT_EQ(ref.Kind, ElementKind::Text);
  EXPECT_EQ(ref.Text, "REF**");
  EXPECT_EQ(ref.Layer, layer::S1);
  EXPECT_FLOAT_EQ(TextHeight(ref), 112.5f);
  EXPECT_EQ(ThicknessOf(TextThicknessClass(ref)), TextThickness::Normal);
  float x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
  for (const Element& s : ref.Strokes)
    for (FloatPoint p : s.Points) {
      x0 = std::min(x0, p.x);
      x1 = std::max(x1, p.x);
      y0 = std::min(y0, p.y);
      y1 = std::max(y1, p.y);
    }
  EXPECT_NEAR((x0 + x1) / 2, 0, 0.5);
  EXPECT_NEAR(y0, 250, 0.5);
  EXPECT_NEAR(y1, 350, 0.5);
  // "${REFERENCE}" on the bottom silkscreen reads as the reference,
  // mirrored as KiCad shows it from above, and turned by 90 degrees.
  EXPECT_EQ(e[11].Text, "REF**");
  EXPECT_EQ(e[11].Layer, layer::S2);
  EXPECT_TRUE(TextMirroredX(e[11]));
  EXPECT_EQ(TextAngle(e[11]), 270);  // the program counts clockwise

  ASSERT_EQ(c.warnings.size(), 1u);
  EXPECT_EQ(c.warnings[0].kind, WarningKind::EdgeCutsDrawing);
  EXPECT_EQ(c.warnings[0].line, 18);
}

TEST(GraphicConversionTest, OlderAndNewerForms) {
  // KiCad 5: 90 degrees clockwise on screen from (1, 0) about (0, 0), which
  // with y up runs anticlockwise from 270 to 360 degrees.
  const ElementList old = Fixture("kicad5.kicad_mod").converted.elements;
  const auto arc = std::find_if(old.begin(), old.end(),
                                [](const Element& e) { return e.Is(ElementKind::Circle); });
  ASSERT_NE(arc, old.end());
  EXPECT_EQ(CircleStartAngle(*arc), 270);
  EXPECT_EQ(CircleStopAngle(*arc), 0);
  // KiCad 8: an arc among a polygon's points is followed within 5 micrometres.
  const ElementList now = Fixture("kicad8.kicad_mod").converted.elements;
  const auto zone = std::find_if(now.begin(), now.end(),
                                 [](const Element& e) { return e.Is(ElementKind::Zone); });
  ASSERT_NE(zone, now.end());
  EXPECT_GT(zone->Points.size(), 8u);
  for (FloatPoint p : zone->Points)
    if (p.y > 100.5f) {
      EXPECT_NEAR(std::hypot(p.x, p.y - 100), 100, 0.5);
    }
  EXPECT_EQ(std::count_if(now.begin(), now.end(),
                          [](const Element& e) { return e.Is(ElementKind::Text); }),
            1);
}

TEST(GraphicConversionTest, ArcsWhoseEndsAreNoWholeDegreesArePolylines) {
  // Radius 10 mm from 0.3 degrees: a whole degree would move the end by
  // 0.05 mm, so the arc is followed by a polyline from the exact point.
  const double a = 0.3 * std::numbers::pi / 180;
  Graphic g;
  g.kind = Graphic::Kind::Arc;
  g.start = {10 * std::cos(a), -10 * std::sin(a)};
  g.mid = {0, -10};
  g.end = {-10, 0};
  g.width = 0.1;
  ElementList out;
  ConvertGraphic(g, layer::S1, out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].Kind, ElementKind::Track);
  EXPECT_NEAR(out[0].Points.front().x, 1000 * std::cos(a), 1e-3);
  EXPECT_NEAR(out[0].Points.back().x, -1000, 1e-3);
  for (FloatPoint p : out[0].Points) EXPECT_NEAR(std::hypot(p.x, p.y), 1000, 0.51);
}

TEST(GraphicConversionTest, ArcThroughThreePointsKeepsItsDirection) {
  struct Case {
    Vec start, mid, end;
    double startDeg, sweepDeg;
  };
  // KiCad's frame, y down; the answers with y up.
  const Case cases[] = {
      {{1, 0}, {0, -1}, {-1, 0}, 0, 180},   // over the top
      {{1, 0}, {0, 1}, {-1, 0}, 180, 180},  // under the bottom: from the end
      {{0, -1}, {1, 0}, {0, 1}, 270, 180},  // the right half
  };
  for (const Case& c : cases) {
    const std::optional<ArcCircle> arc = ArcThrough(c.start, c.mid, c.end);
    ASSERT_TRUE(arc.has_value());
    EXPECT_NEAR(arc->startDeg, c.startDeg, 1e-9);
    EXPECT_NEAR(arc->sweepDeg, c.sweepDeg, 1e-9);
  }
  EXPECT_FALSE(ArcThrough({0, 0}, {1, 1}, {2, 2}).has_value());
}

}  // namespace
}  // namespace veltrica::kicad
