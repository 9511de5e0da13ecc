// Which layers an element is on and shown on, plated pads, drill-only pads,
// solder-mask openings and the visibility of drill holes.
#include "geometry/layer_predicates.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace veltrica {
namespace {

// Checks, on single elements and small boards, which layers an element belongs to, when it has
// copper, a solder-mask opening or a hole, and when it is shown. The builder below gives pads a
// ring of 50 around a drill of 20, so they carry copper unless a test passes other sizes.
// Visibility and ground planes come from the board, whose arrays hold layer n at index n - 1. The
// mask cases run as one parameterized table, while the hole tests change one board field at a time
// so that each answer has a single cause.
Element Pad(std::uint8_t layerNo, bool plated, float ring = 50, float drill = 20) {
  Element pad = NewPad({0, 0}, layerNo, pad_shape::Round, drill, ring);
  pad.Plated = plated ? 1 : 0;
  return pad;
}

TEST(LayerPredicateTest, PlatedPadsAreOnEveryCopperLayer) {
  const Element plated = Pad(layer::C2, true);
  const Element plain = Pad(layer::C2, false);
  Element platedTrack = NewTrack(10, layer::C2);
  platedTrack.Plated = 1;  // the flag means nothing outside pads
  for (int l = 0; l <= 8; ++l) {
    SCOPED_TRACE(l);
    EXPECT_EQ(OnLayer(plated, l), layer::IsCopper(l));
    EXPECT_EQ(OnLayer(plain, l), l == layer::C2);
    EXPECT_EQ(OnLayer(platedTrack, l), l == layer::C2);
  }
  // On a silkscreen the pad is where it is, whatever the flag.
  EXPECT_TRUE(OnLayer(Pad(layer::S1, true), layer::S1));
  // A plated pad reaches C1 even when its own layer is a silkscreen. IsPlatedCopperPad and
  // HoleShown are stricter and want the pad's own layer to be copper.
  EXPECT_TRUE(OnLayer(Pad(layer::S1, true), layer::C1));
}

TEST(LayerPredicateTest, ShownOnlyOnVisibleLayers) {
  BoardRecord board;
  board.LayerVisible = {0, 1, 1, 1, 1, 0, 1};  // C1 and I2 hidden
  const Element plated = Pad(layer::C2, true);
  EXPECT_FALSE(ShownOnLayer(plated, board, layer::C1));
  EXPECT_TRUE(ShownOnLayer(plated, board, layer::C2));
  EXPECT_TRUE(ShownOnLayer(plated, board, layer::I1));
  EXPECT_FALSE(ShownOnLayer(plated, board, layer::I2));
  // S1 is visible on this board; the answer is false because a plated pad spreads over copper
  // layers and not over silkscreens.
  EXPECT_FALSE(ShownOnLayer(plated, board, layer::S1));
  const Element onC1 = Pad(layer::C1, false);
  EXPECT_FALSE(ShownOnLayer(onC1, board, layer::C1));
  EXPECT_FALSE(ShownOnLayer(onC1, board, layer::C2));
}

TEST(LayerPredicateTest, PlatedCopperAndDrillOnlyPads) {
  EXPECT_TRUE(IsPlatedCopperPad(Pad(layer::I1, true)));
  EXPECT_FALSE(IsPlatedCopperPad(Pad(layer::S1, true)));
  EXPECT_FALSE(IsPlatedCopperPad(Pad(layer::C1, false)));
  Element smd = NewSmdPad({0, 0}, 20, 40, layer::C1);
  // The plated flag is set on purpose: the kind must be a pad with a hole, so the flag alone does
  // not qualify an SMD pad.
  smd.Plated = 1;
  EXPECT_FALSE(IsPlatedCopperPad(smd));

  // A ring equal to the drill already leaves no copper, so the limit is inclusive: 20 against 20
  // is drill-only, 20.5 against 20 is not.
  EXPECT_TRUE(IsDrillOnly(Pad(layer::C1, false, 20, 20)));
  EXPECT_TRUE(IsDrillOnly(Pad(layer::C1, false, 15, 20)));
  EXPECT_FALSE(IsDrillOnly(Pad(layer::C1, false, 20.5f, 20)));
  EXPECT_FALSE(IsDrillOnly(smd));  // width 20 <= height 40, but no hole
}

// The name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores.
struct MaskCase {
  std::string name;
  Element e;
  bool opening;
};

void PrintTo(const MaskCase& c, std::ostream* os) {
  *os << c.name;
}

class MaskOpeningTest : public testing::TestWithParam<MaskCase> {};

TEST_P(MaskOpeningTest, Opening) {
  EXPECT_EQ(HasMaskOpening(GetParam().e), GetParam().opening);
}

Element WithMask(Element e, std::uint8_t open) {
  e.MaskOpen = open;
  return e;
}

INSTANTIATE_TEST_SUITE_P(
    LayerPredicateTest, MaskOpeningTest,
    testing::Values(MaskCase{"PadOnTopCopper", Pad(layer::C1, false), true},
                    MaskCase{"PadOnBottomCopper", Pad(layer::C2, false), true},
                    MaskCase{"MaskClosed", WithMask(Pad(layer::C1, false), 0), false},
                    MaskCase{"InnerPad", Pad(layer::I1, false), false},
                    MaskCase{"PlatedInnerPad", Pad(layer::I1, true), true},
                    MaskCase{"PadOnSilkscreen", Pad(layer::S1, true), false},
                    MaskCase{"DrillOnly", Pad(layer::C1, true, 20, 20), false},
                    MaskCase{"SmdOnBottom", NewSmdPad({0, 0}, 100, 40, layer::C2), true},
                    MaskCase{"SmdOnSilkscreen", NewSmdPad({0, 0}, 100, 40, layer::S1), false},
                    MaskCase{"TrackWithOpening", WithMask(NewTrack(10, layer::C1), 1), true},
                    MaskCase{"TrackWithoutOpening", NewTrack(10, layer::C1), false}),
    [](const auto& info) { return info.param.name; });

TEST(LayerPredicateTest, HoleShownOnAVisibleLayer) {
  BoardRecord board;
  board.LayerVisible = {0, 1, 0, 1, 0, 0, 1};  // every copper layer hidden
  EXPECT_FALSE(HoleShown(Pad(layer::C2, true), board));
  EXPECT_TRUE(HoleShown(Pad(layer::S1, false), board));
  board.LayerVisible[layer::I2 - 1] = 1;
  EXPECT_TRUE(HoleShown(Pad(layer::C2, true), board));  // through I2
  // I2 is visible now, but without plating this pad exists on C2 alone, which is still hidden.
  EXPECT_FALSE(HoleShown(Pad(layer::C2, false), board));
  board.LayerVisible[layer::S1 - 1] = 0;
  EXPECT_FALSE(HoleShown(Pad(layer::S1, true), board));  // not a copper pad
  EXPECT_FALSE(HoleShown(NewSmdPad({0, 0}, 100, 40, layer::I2), board));
}

TEST(LayerPredicateTest, CutoutHoleNeedsActiveLayerWithGroundPlane) {
  // A cutout's hole needs three things together: its layer is active, has a ground plane and is
  // visible. The steps below break them in that order, restoring the plane before hiding the
  // layer.
  BoardRecord board;
  Element cutout = Pad(layer::C1, false);
  cutout.Cutout = 1;
  board.ActiveLayer = layer::C2;
  board.GroundPlane[layer::C1 - 1] = 1;
  EXPECT_FALSE(HoleShown(cutout, board));
  board.ActiveLayer = layer::C1;
  EXPECT_TRUE(HoleShown(cutout, board));
  board.GroundPlane[layer::C1 - 1] = 0;
  EXPECT_FALSE(HoleShown(cutout, board));
  board.GroundPlane[layer::C1 - 1] = 1;
  board.LayerVisible[layer::C1 - 1] = 0;
  EXPECT_FALSE(HoleShown(cutout, board));
}

}  // namespace
}  // namespace veltrica
