// The footprint wizard's pad patterns against hand-computed pad centres.
#include "editor/footprint_wizard.h"

#include <gtest/gtest.h>

#include <cmath>

namespace veltrica {
namespace {

// An SMD pad is described by its corner points, and points 0 and 2 lie diagonally opposite, so
// their midpoint is the centre. Other pads carry the centre in X and Y.
FloatPoint Centre(const Element& e) {
  if (e.Is(ElementKind::Smd))
    return {(e.Points[0].x + e.Points[2].x) / 2, (e.Points[0].y + e.Points[2].y) / 2};
  return {e.X, e.Y};
}

// The type must be set before the defaults are applied, because they depend on it. Tests change
// single fields afterwards; done earlier, the defaults could overwrite them.
FootprintParameters Defaults(PackageType type, bool smd = false) {
  FootprintParameters p;
  p.type = type;
  p.smd = smd;
  ApplyFootprintDefaults(p);
  return p;
}

TEST(FootprintWizardTest, PadCentresOfEveryPackageType) {
  struct Case {
    const char* what;
    FootprintParameters p;
    std::vector<FloatPoint> centres;
  };
  FootprintParameters circle = Defaults(PackageType::SingleCircle);
  // For circles pitchMm is the diameter: 10 mm gives a radius of 500 units, and 4 pads stand 90
  // degrees apart, beginning at (500, 0).
  circle.horizontal = 4;
  circle.pitchMm = 10;
  FootprintParameters dual = Defaults(PackageType::DualCircle);
  dual.horizontal = 2;
  dual.pitchMm = 10;
  // The second ring lies 2 mm further out, at 500 + 200 = 700. Inner and outer pads alternate in
  // the list.
  dual.rowDistanceMm = 2;
  FootprintParameters quad = Defaults(PackageType::Quad);
  // One pad in each of the two rows and two in each side column. The rows lie at half of 10 mm, y
  // ±500, the columns at half of 6 mm, x ±300, and the default pitch of 2.54 mm puts the column
  // pads at y ±127.
  quad.horizontal = 1;
  quad.vertical = 2;
  quad.rowDistanceMm = 10;
  quad.columnDistanceMm = 6;
  FootprintParameters sip = Defaults(PackageType::SingleRow);
  sip.horizontal = 3.4;  // rounded to 3
  sip.pitchMm = 1.27;
  const Case cases[] = {
      {"SIP", sip, {{0, 0}, {127, 0}, {254, 0}}},
      {"circle", circle, {{500, 0}, {0, 500}, {-500, 0}, {0, -500}}},
      {"dual circle", dual, {{500, 0}, {700, 0}, {-500, 0}, {-700, 0}}},
      {"quad", quad, {{0, -500}, {0, 500}, {-300, -127}, {300, -127}, {-300, 127}, {300, 127}}},
  };
  for (const Case& k : cases) {
    const ElementList pads = GenerateFootprint(k.p, layer::C1);
    ASSERT_EQ(pads.size(), k.centres.size()) << k.what;
    // The count is also available without generating the pads, and the two must agree, including
    // where the number is rounded.
    EXPECT_EQ(FootprintPadCount(k.p), static_cast<int>(k.centres.size())) << k.what;
    for (std::size_t i = 0; i < pads.size(); ++i) {
      const FloatPoint c = Centre(pads[i]);
      // The circle positions come out of floating-point arithmetic, so a coordinate meant to be 0
      // may be off by a tiny amount.
      EXPECT_NEAR(c.x, k.centres[i].x, 0.01) << k.what << " pad " << i;
      EXPECT_NEAR(c.y, k.centres[i].y, 0.01) << k.what << " pad " << i;
    }
  }
}

TEST(FootprintWizardTest, DefaultDualRowGivesSixteenRoundPads) {
  const ElementList pads = GenerateFootprint(Defaults(PackageType::DualRow), layer::C2);
  ASSERT_EQ(pads.size(), 16u);
  for (int i = 0; i < 8; ++i) {
    for (int row = 0; row < 2; ++row) {
      // The pads are listed column by column, both rows of a column together: i = 3 and row = 1 is
      // pad 7, at (762, 254).
      const Element& p = pads[2 * i + row];
      EXPECT_TRUE(p.Is(ElementKind::Pad));
      EXPECT_EQ(p.X, 254 * i);
      EXPECT_EQ(p.Y, 254 * row);
      EXPECT_EQ(p.Layer, layer::C2);
      EXPECT_EQ(PadShape(p), pad_shape::Round);
      EXPECT_EQ(PadOuterRadius(p), 80);  // 1.6 mm outer diameter
      EXPECT_EQ(PadDrillRadius(p), 40);  // 0.8 mm drill
      EXPECT_EQ(p.Plated, 0);
      EXPECT_EQ(p.Clearance, 40);
    }
  }
}

TEST(FootprintWizardTest, DefaultQuadWithSmdPadsTurnsTheSidePads) {
  const FootprintParameters p = Defaults(PackageType::Quad, true);
  EXPECT_EQ(FootprintPadCount(p), 32);
  const ElementList pads = GenerateFootprint(p, layer::C1);
  ASSERT_EQ(pads.size(), 32u);
  for (int i = 0; i < 8; ++i) {
    for (int side = 0; side < 2; ++side) {
      const Element& row = pads[2 * i + side];
      // The pattern is centred on the origin: 8 pads span 7 × 254 = 1778 units, so they run from
      // -889 to 889.
      EXPECT_NEAR(Centre(row).x, -889 + 254 * i, 0.01);
      EXPECT_NEAR(Centre(row).y, side ? 1270 : -1270, 0.01);
      // 0.8 mm wide and 1.6 mm high as drawn.
      EXPECT_NEAR(std::abs(row.Points[2].x - row.Points[0].x), 80, 0.01);
      // The first 16 pads belong to the two rows, the side columns follow in the same alternating
      // order. The last one, i = 7 and side = 1, is pad 31.
      const Element& column = pads[16 + 2 * i + side];
      EXPECT_NEAR(Centre(column).x, side ? 1270 : -1270, 0.01);
      EXPECT_NEAR(Centre(column).y, -889 + 254 * i, 0.01);
      // Width and height are swapped against the row pads, 160 by 80 instead of 80 by 160, so the
      // long side points away from the centre.
      EXPECT_NEAR(std::abs(column.Points[2].x - column.Points[0].x), 160, 0.01);
      EXPECT_NEAR(std::abs(column.Points[2].y - column.Points[0].y), 80, 0.01);
      EXPECT_TRUE(column.Is(ElementKind::Smd));
      EXPECT_EQ(column.Clearance, 40);
    }
  }
}

// n counts the pads of one row, side or ring, and total multiplies it: by 1 for single types, 2
// for dual ones, 4 for the quad. d is the pitch, or the diameter for circles.
TEST(FootprintWizardTest, DefaultsPerTypeAndPadCounts) {
  struct Case {
    PackageType type;
    double n, d;
    int total;
  };
  const Case cases[] = {{PackageType::SingleRow, 8, 2.54, 8},
                        {PackageType::DualRow, 8, 2.54, 16},
                        {PackageType::Quad, 8, 2.54, 32},
                        {PackageType::SingleCircle, 16, 25.4, 16},
                        {PackageType::DualCircle, 16, 25.4, 32}};
  for (const Case& k : cases) {
    FootprintParameters p;
    p.type = k.type;
    // Set before the defaults are applied, so that the check at the end can tell whether a type
    // with a single row or ring left it alone.
    p.rowDistanceMm = 7;
    ApplyFootprintDefaults(p);
    EXPECT_EQ(p.horizontal, k.n);
    EXPECT_EQ(p.pitchMm, k.d);
    EXPECT_EQ(p.padOuterMm, 1.6);
    EXPECT_EQ(p.smdHeightMm, 1.6);
    EXPECT_EQ(FootprintPadCount(p), k.total);
    // Fields a type does not use keep their values.
    if (k.type == PackageType::SingleRow || k.type == PackageType::SingleCircle) {
      EXPECT_EQ(p.rowDistanceMm, 7);
    }
  }
}

}  // namespace
}  // namespace veltrica
