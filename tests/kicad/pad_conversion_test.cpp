#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "geometry/pad_geometry.h"
#include "kicad/footprint_conversion.h"
#include "kicad_test_files.h"
#include "model/macro_file.h"

namespace veltrica::kicad {
namespace {

using test::Fixture;
using test::PolygonArea;

const Element* PadNamed(const ElementList& list, const std::string& name) {
  for (const Element& e : list)
    if (e.IsPadOrSmd() && e.Name == name) return &e;
  return nullptr;
}

void ExpectPoints(const Element& e, const std::vector<FloatPoint>& want) {
  ASSERT_EQ(e.Points.size(), want.size()) << e.Name;
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_NEAR(e.Points[i].x, want[i].x, 1e-3) << e.Name << " point " << i;
    EXPECT_NEAR(e.Points[i].y, want[i].y, 1e-3) << e.Name << " point " << i;
  }
}

// The pads of pads.kicad_mod, worked out by hand from the format: units of
// 0.01 mm, y up, so KiCad's (2.54, 2.54) is (254, -254).
TEST(PadConversionTest, EachPadFormBecomesTheNearestElement) {
  const LoadedFootprint loaded = Fixture("pads.kicad_mod");
  const ElementList& pads = loaded.converted.elements;
  struct Case {
    std::string name;
    ElementKind kind;
    std::uint8_t shape;  // pads only
    FloatPoint centre;
    float outer;  // pad radius, or SMD width
    float drill;  // pad drill radius, or SMD height
    std::uint8_t layer;
    bool plated;
    std::vector<FloatPoint> points;  // empty: not checked here
  };
  const Case cases[] = {
      {"1",
       ElementKind::Pad,
       pad_shape::Square,
       {0, 0},
       85,
       50,
       layer::C1,
       true,
       {{-85, 85}, {85, 85}, {85, -85}, {-85, -85}}},
      // Oval, taller than wide: stroked between two end centres.
      {"2",
       ElementKind::Pad,
       pad_shape::RoundedV,
       {254, 0},
       85,
       50,
       layer::C1,
       true,
       {{254, 15}, {254, -15}}},
      {"3", ElementKind::Pad, pad_shape::Round, {508, 0}, 85, 50, layer::C1, true, {}},
      // 2:1 is the program's own rectangle.
      {"4",
       ElementKind::Pad,
       pad_shape::RectangleH,
       {0, -254},
       50,
       30,
       layer::C1,
       true,
       {{-100, -204}, {100, -204}, {100, -304}, {-100, -304}}},
      // 3:1 is not: the outline points hold it, a 2:1 rectangle covering it
      // stands for it when it is resized.
      {"5",
       ElementKind::Pad,
       pad_shape::RectangleH,
       {254, -254},
       75,
       30,
       layer::C1,
       true,
       {{104, -204}, {404, -204}, {404, -304}, {104, -304}}},
      // Turned by 90 degrees anticlockwise; the oval hole drilled round at
      // its smaller size.
      {"6",
       ElementKind::Pad,
       pad_shape::RoundedH,
       {508, -254},
       50,
       30,
       layer::C1,
       true,
       {{508, -304}, {508, -204}}},
      {"7",
       ElementKind::Smd,
       0,
       {1000, 0},
       100,
       200,
       layer::C1,
       false,
       {{900, -50}, {900, 50}, {1100, 50}, {1100, -50}}},
      // Corners of radius 0.1 mm cost 0.9 % of the area: a sharp SMD pad.
      {"8",
       ElementKind::Smd,
       0,
       {1000, -300},
       100,
       100,
       layer::C1,
       false,
       {{950, -250}, {1050, -250}, {1050, -350}, {950, -350}}},
      // Left side 2.4 mm, right side 1.6 mm: no rectangle, so outline points.
      {"10",
       ElementKind::Pad,
       pad_shape::RectangleV,
       {1400, 0},
       60,
       0,
       layer::C1,
       false,
       {{1350, 120}, {1450, 80}, {1450, -80}, {1350, -120}}},
      // A non-plated hole: drill only.
      {"", ElementKind::Pad, pad_shape::Round, {1600, 0}, 150, 150, layer::C1, false, {}},
      {"12", ElementKind::Pad, pad_shape::Round, {1800, 0}, 50, 0, layer::C2, false, {}},
      // A stadium is an oval.
      {"14",
       ElementKind::Pad,
       pad_shape::RoundedH,
       {0, -600},
       50,
       30,
       layer::C1,
       true,
       {{-50, -600}, {50, -600}}},
      // A square with its corners cut by 0.2929 of its side is the program's octagon.
      {"15", ElementKind::Pad, pad_shape::Octagon, {300, -600}, 50, 25, layer::C1, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("pad \"" + c.name + "\"");
    const Element* e = PadNamed(pads, c.name);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Kind, c.kind);
    EXPECT_EQ(e->Layer, c.layer);
    EXPECT_EQ(e->Plated != 0, c.plated);
    EXPECT_EQ(e->Clearance, kDefaultClearance);
    if (c.kind == ElementKind::Pad) {
      EXPECT_EQ(veltrica::PadShape(*e), c.shape);
      EXPECT_FLOAT_EQ(e->X, c.centre.x);
      EXPECT_FLOAT_EQ(e->Y, c.centre.y);
      EXPECT_FLOAT_EQ(PadOuterRadius(*e), c.outer);
      EXPECT_FLOAT_EQ(PadDrillRadius(*e), c.drill);
    } else {
      EXPECT_NEAR(SmdCentre(*e).x, c.centre.x, 1e-3);
      EXPECT_NEAR(SmdCentre(*e).y, c.centre.y, 1e-3);
      EXPECT_FLOAT_EQ(SmdStoredWidth(*e), c.outer);
      EXPECT_FLOAT_EQ(SmdStoredHeight(*e), c.drill);
    }
    if (!c.points.empty()) ExpectPoints(*e, c.points);
  }
  // The paste-only aperture has neither copper nor a hole.
  EXPECT_EQ(
      std::count_if(pads.begin(), pads.end(), [](const Element& e) { return e.IsPadOrSmd(); }), 16);
  EXPECT_EQ(loaded.converted.elements.size(), 16u);
  // The one warning: the oval hole, named by its pad and line.
  ASSERT_EQ(loaded.converted.warnings.size(), 1u);
  const Warning& w = loaded.converted.warnings[0];
  EXPECT_EQ(w.kind, WarningKind::OvalDrill);
  EXPECT_EQ(w.line, 10);
  EXPECT_EQ(w.text, "pad 6: oval hole 0.6 x 1.2 mm drilled round, 0.6 mm");
}

// Pads whose copper no regular shape holds keep it in their outline points:
// the area the program fills is KiCad's.
TEST(PadConversionTest, OutlinePadsCarryKicadsCopper) {
  const ElementList pads = Fixture("pads.kicad_mod").converted.elements;
  struct Case {
    std::string name;
    FloatPoint centre;
    double area;  // square units, from the format
    double half;  // half the side of the bounding square
  };
  const double pi = std::numbers::pi;
  const Case cases[] = {
      // 1 x 1 mm with corners of radius 0.25 mm: 5.7 % less than the square.
      {"9", {1200, -300}, 10000 - (4 - pi) * 25 * 25, 50},
      // A 2 x 2 mm polygon around a small anchor.
      {"13", {2200, 0}, 200.0 * 200, 100},
      // A disc of 0.5 mm and, apart from it, a ring from 1.25 to 1.75 mm.
      {"16", {600, -600}, pi * (175.0 * 175 - 125.0 * 125 + 50.0 * 50), 175},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("pad " + c.name);
    const Element* e = PadNamed(pads, c.name);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Kind, ElementKind::Pad);
    EXPECT_EQ(pad_shape::FormOf(veltrica::PadShape(*e)), pad_shape::Form::Polygon);
    EXPECT_EQ(PadDrillRadius(*e), 0);
    EXPECT_FLOAT_EQ(e->X, c.centre.x);
    EXPECT_FLOAT_EQ(e->Y, c.centre.y);
    EXPECT_NEAR(PolygonArea(*e), c.area, c.area * 0.002);
    float x0 = e->Points[0].x, x1 = x0, y0 = e->Points[0].y, y1 = y0;
    for (FloatPoint p : e->Points) {
      x0 = std::min(x0, p.x);
      x1 = std::max(x1, p.x);
      y0 = std::min(y0, p.y);
      y1 = std::max(y1, p.y);
    }
    EXPECT_NEAR(x0, c.centre.x - c.half, 0.1);
    EXPECT_NEAR(x1, c.centre.x + c.half, 0.1);
    EXPECT_NEAR(y0, c.centre.y - c.half, 0.1);
    EXPECT_NEAR(y1, c.centre.y + c.half, 0.1);
  }
}

// Roundrect pads either side of the 2 % rule, and pads turned by angles
// that are no quarter turns.
TEST(PadConversionTest, RoundedCornersAndTurns) {
  const LoadedFootprint loaded = LoadFootprintText(
      "(footprint t\n"
      " (pad 1 smd roundrect (at 0 0) (size 2 1) (roundrect_rratio 0.2) (layers F.Cu))\n"
      " (pad 2 smd roundrect (at 0 0) (size 2 1) (roundrect_rratio 0.23) (layers F.Cu))\n"
      " (pad 3 smd rect (at 5 5 30) (size 2 1) (layers F.Cu))\n"
      " (pad 4 thru_hole oval (at 0 0 -45) (size 3 1) (drill 0.5) (layers *.Cu))\n"
      " (pad 5 thru_hole roundrect (at 0 0 45) (size 1.2 1.2) (drill 0.6) (layers *.Cu)"
      " (roundrect_rratio 0.208)))",
      "t.kicad_mod");
  const ElementList& e = loaded.converted.elements;
  ASSERT_EQ(e.size(), 5u);
  // r = 0.2 mm: the sharp corners add (4 - pi) r^2, 1.7 % of the rounded
  // area; 0.23 mm: 2.3 %.
  EXPECT_EQ(e[0].Kind, ElementKind::Smd);
  EXPECT_EQ(e[1].Kind, ElementKind::Pad);
  EXPECT_NEAR(PolygonArea(e[1]), 20000 - (4 - std::numbers::pi) * 23 * 23, 10);
  // 30 degrees anticlockwise about (500, -500): the first corner (-1, 0.5) mm.
  const double a = std::numbers::pi / 6;
  ExpectPoints(e[2], {{static_cast<float>(500 + (-100 * std::cos(a) - 50 * std::sin(a))),
                       static_cast<float>(-500 + (-100 * std::sin(a) + 50 * std::cos(a)))},
                      e[2].Points[1],
                      e[2].Points[2],
                      e[2].Points[3]});
  EXPECT_NEAR(SmdWidth(e[2]), 200, 1e-3);
  EXPECT_NEAR(SmdHeight(e[2]), 100, 1e-3);
  // -45 degrees: the ends of the oblong run down to the right.
  const float d = static_cast<float>(100 * std::sqrt(0.5));
  ExpectPoints(e[3], {{-d, d}, {d, -d}});
  EXPECT_NEAR(PadAngle(e[3]), 45, 1e-3);  // the program counts clockwise
  // Turned by 45 degrees, a rounded square reaches furthest in the middle of
  // its corners: (0.6 - r) * sqrt(2) + r from the centre, r = 0.2496 mm.
  const double reach = (60 - 24.96) * std::sqrt(2.0) + 24.96;
  float x0 = 0, x1 = 0;
  for (FloatPoint p : e[4].Points) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
  }
  EXPECT_NEAR(x1, reach, 0.05);
  EXPECT_NEAR(x0, -reach, 0.05);
}

TEST(PadConversionTest, ConvertedFootprintSurvivesTheMacroFile) {
  const LoadedFootprint loaded = Fixture("pads.kicad_mod");
  const MacroFileContent back = ReadMacroFile(FootprintMacroFile(loaded));
  EXPECT_EQ(back.Text1, "Pad_Forms");
  EXPECT_EQ(back.Text2, std::string("Every pad form the converter knows, written for the tests")
                            .substr(0, kMacroTextCapacity));
  ASSERT_EQ(back.Elements.size(), loaded.converted.elements.size());
  for (std::size_t i = 0; i < back.Elements.size(); ++i) {
    const Element& a = loaded.converted.elements[i];
    const Element& b = back.Elements[i];
    EXPECT_EQ(a.Kind, b.Kind);
    EXPECT_EQ(a.Name, b.Name);
    EXPECT_EQ(a.Points, b.Points);
    EXPECT_EQ(a.SizeA, b.SizeA);
    EXPECT_EQ(a.SizeB, b.SizeB);
    EXPECT_EQ(a.Plated, b.Plated);
  }
}

}  // namespace
}  // namespace veltrica::kicad
