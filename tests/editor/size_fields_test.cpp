// The size fields bound to the selection: typed values applied to the
// matching elements with one undo step per focus, the remembered values,
// loading the fields from the selection, and choosing a preset.
#include "editor/size_fields.h"

#include <gtest/gtest.h>

#include "check/test_boards.h"
#include "geometry/pad_geometry.h"

namespace veltrica {
namespace {

class SizeFieldsTest : public ::testing::Test {
 protected:
  SizeFieldsTest() : project(MakeDefaultProject("Board 1")), fields(project, undo, params) {
    fields.SetStartValues({});
  }
  Board& B() { return *project.CurrentBoard(); }
  Element& E(std::size_t i) { return B().Elements[i]; }
  std::size_t AddSelected(Element e) {
    e.Selected = 1;
    return test::Add(B(), std::move(e));
  }
  std::size_t Snapshots() { return B().UndoList.size(); }
  // Typing into a field: the focus enters, every keystroke runs the handler.
  void Type(SizeField f, std::initializer_list<double> values) {
    fields.Entered(f);
    for (const double v : values) fields.Changed(f, v, true);
    fields.Left();
  }

  Project project;
  UndoRecorder undo;
  ToolParameters params;
  SizeFieldCoupling fields;
};

TEST_F(SizeFieldsTest, TypedWidthChangesOnlyTracksWithOneSnapshotAndIsRemembered) {
  const auto track = AddSelected(test::Track(layer::C1, 80, 40, {{0, 0}, {1000, 0}}));
  const auto pad = AddSelected(test::RoundPad(layer::C1, {500, -500}, 90, 40));
  const Element padBefore = E(pad);

  // Typing 0.45 applies 0, 0.4 and 0.45 in turn.
  fields.Entered(SizeField::TrackWidth);
  fields.Changed(SizeField::TrackWidth, 0, true);
  EXPECT_EQ(LineWidth(E(track)), 0);
  fields.Changed(SizeField::TrackWidth, 0.4, true);
  EXPECT_EQ(LineWidth(E(track)), 40);
  fields.Changed(SizeField::TrackWidth, 0.45, true);
  fields.Left();

  EXPECT_EQ(LineWidth(E(track)), 45);
  EXPECT_EQ(PadOuterRadius(E(pad)), PadOuterRadius(padBefore));
  EXPECT_EQ(E(pad).Width, padBefore.Width);  // untouched, though a track keeps its width there
  EXPECT_EQ(Snapshots(), 1u);
  // The snapshot holds the old width.
  EXPECT_EQ(LineWidth(B().UndoList.back().elements[track]), 80);
  EXPECT_TRUE(project.Modified);
  EXPECT_EQ(fields.Remembered().trackWidth, 45);
  EXPECT_EQ(params.trackWidth, 45);

  // A new focus records a new step; the program writing the field records none
  // and leaves the remembered value alone.
  Type(SizeField::TrackWidth, {0.5});
  EXPECT_EQ(Snapshots(), 2u);
  fields.Changed(SizeField::TrackWidth, 0.6, false);
  EXPECT_EQ(Snapshots(), 2u);
  EXPECT_EQ(fields.Remembered().trackWidth, 50);
}

TEST_F(SizeFieldsTest, NoSnapshotWhenTheValueIsUnchangedOrNothingMatches) {
  AddSelected(test::RoundPad(layer::C1, {500, -500}, 90, 40));
  Type(SizeField::TrackWidth, {0.3});  // a pad is not a track
  EXPECT_EQ(Snapshots(), 0u);
  const auto track = AddSelected(test::Track(layer::C1, 30, 40, {{0, 0}, {1000, 0}}));
  Type(SizeField::TrackWidth, {0.3});  // the current value again
  EXPECT_EQ(Snapshots(), 0u);
  Type(SizeField::TrackWidth, {0.31});
  EXPECT_EQ(Snapshots(), 1u);
  EXPECT_EQ(LineWidth(E(track)), 31);
}

TEST_F(SizeFieldsTest, CircleKeepsItsMiddleRadiusAndNeverGetsANegativeInnerRadius) {
  const auto c = AddSelected(NewCircle({0, 0}, 100, 60, layer::C1, 1));
  Type(SizeField::TrackWidth, {0.2});
  EXPECT_FLOAT_EQ(CircleOuterRadius(E(c)), 90);
  EXPECT_FLOAT_EQ(CircleInnerRadius(E(c)), 70);
  Type(SizeField::TrackWidth, {3.0});  // wider than twice the middle radius of 80
  EXPECT_GE(CircleInnerRadius(E(c)), 0);
  EXPECT_FLOAT_EQ(CircleOuterRadius(E(c)) - CircleInnerRadius(E(c)), 300);
}

TEST_F(SizeFieldsTest, PadDiametersKeepTheDrillWithinTheOuterDiameter) {
  const auto pad = AddSelected(test::RoundPad(layer::C1, {0, 0}, 90, 40));
  fields.Entered(SizeField::PadDrill);
  // The drill typed beyond the outer diameter drags the outer field along.
  EXPECT_EQ(fields.Changed(SizeField::PadDrill, 2.5, true), SizeField::PadOuter);
  fields.Left();
  EXPECT_DOUBLE_EQ(params.padOuterRadius, 125);
  EXPECT_FLOAT_EQ(PadOuterRadius(E(pad)), 125);
  EXPECT_FLOAT_EQ(PadDrillRadius(E(pad)), 125);
  EXPECT_EQ(Snapshots(), 1u);
  EXPECT_DOUBLE_EQ(fields.Remembered().padOuter, 250);
  EXPECT_DOUBLE_EQ(fields.Remembered().padDrill, 250);

  // An outer diameter typed below the drill pulls the drill down with it.
  fields.Entered(SizeField::PadOuter);
  EXPECT_EQ(fields.Changed(SizeField::PadOuter, 1.0, true), SizeField::PadDrill);
  fields.Left();
  EXPECT_FLOAT_EQ(PadOuterRadius(E(pad)), 50);
  EXPECT_FLOAT_EQ(PadDrillRadius(E(pad)), 50);
  EXPECT_DOUBLE_EQ(params.padDrillRadius, 50);
}

TEST_F(SizeFieldsTest, ShapeAndPlatingReachTheSelectedPads) {
  const auto copper = AddSelected(test::RoundPad(layer::C1, {0, 0}, 90, 40));
  Element silk = test::RoundPad(layer::S1, {500, 0}, 90, 40);
  silk.Plated = 1;  // a flag from an older file
  const auto onSilk = AddSelected(silk);
  params.padShape = pad_shape::Square;
  EXPECT_TRUE(fields.ApplyToolValue(ToolValue::PadShape));
  EXPECT_EQ(PadShape(E(copper)), pad_shape::Square);
  EXPECT_TRUE(fields.ApplyToolValue(ToolValue::Plating, true));
  EXPECT_EQ(E(copper).Plated, 1);
  EXPECT_EQ(E(onSilk).Plated, 1);  // left alone
  E(onSilk).Plated = 0;
  fields.ApplyToolValue(ToolValue::Plating, true);
  EXPECT_EQ(E(onSilk).Plated, 0);  // never plated off copper
  fields.ApplyToolValue(ToolValue::Plating, false);
  EXPECT_EQ(E(copper).Plated, 0);
}

TEST_F(SizeFieldsTest, SmdSidesAndHiddenLayers) {
  const auto smd = AddSelected(NewSmdPad({0, 0}, 90, 180, layer::C1));
  const auto hidden = AddSelected(NewSmdPad({500, 0}, 90, 180, layer::C2));
  B().Record.LayerVisible[layer::C2 - 1] = 0;
  Type(SizeField::SmdWidth, {1.2});
  Type(SizeField::SmdHeight, {0.5});
  EXPECT_NEAR(SmdWidth(E(smd)), 120, 0.01);
  EXPECT_NEAR(SmdHeight(E(smd)), 50, 0.01);
  EXPECT_NEAR(SmdWidth(E(hidden)), 90, 0.01);  // elements of hidden layers stay
  EXPECT_EQ(Snapshots(), 2u);
  EXPECT_EQ(fields.Remembered().smdWidth, 120);
  EXPECT_EQ(fields.Remembered().smdHeight, 50);
}

TEST_F(SizeFieldsTest, ClearanceGoesToEverySelectedElementWithOneSnapshot) {
  const auto track = AddSelected(test::Track(layer::S1, 80, 40, {{0, 0}, {1000, 0}}));
  const auto pad = AddSelected(test::RoundPad(layer::C1, {500, -500}, 90, 40));
  Type(SizeField::Clearance, {0.5, 0.6});
  EXPECT_EQ(E(track).Clearance, 60);
  EXPECT_EQ(E(pad).Clearance, 60);
  EXPECT_EQ(params.clearance, 60);
  EXPECT_EQ(Snapshots(), 1u);
}

TEST_F(SizeFieldsTest, FieldsFollowTheSelection) {
  const auto a = test::Add(B(), test::Track(layer::C1, 30, 40, {{0, 0}, {1000, 0}}));
  const auto b = test::Add(B(), test::Track(layer::C1, 40, 40, {{0, 100}, {1000, 100}}));
  const auto c = test::Add(B(), test::Track(layer::C1, 40, 40, {{0, 200}, {1000, 200}}));
  fields.SetStartValues({.trackWidth = 25});

  E(a).Selected = E(b).Selected = 1;
  FieldValues v = fields.LoadValuesFromSelection(false, true);
  EXPECT_FALSE(v[SizeField::TrackWidth]);  // differing widths leave the field alone
  EXPECT_EQ(params.trackWidth, 25);
  EXPECT_DOUBLE_EQ(*v[SizeField::Clearance], 0.4);  // common to both

  E(a).Selected = 0;
  E(c).Selected = 1;
  v = fields.LoadValuesFromSelection(false, true);
  EXPECT_DOUBLE_EQ(*v[SizeField::TrackWidth], 0.4);
  EXPECT_EQ(params.trackWidth, 40);
  // Without Ctrl the remembered width is kept, and comes back with an empty selection.
  EXPECT_EQ(fields.Remembered().trackWidth, 25);
  E(b).Selected = E(c).Selected = 0;
  v = fields.LoadValuesFromSelection(false, true);
  EXPECT_DOUBLE_EQ(*v[SizeField::TrackWidth], 0.25);
  EXPECT_EQ(params.trackWidth, 25);

  // With Ctrl held (or catching switched off) the remembered value follows.
  E(b).Selected = 1;
  fields.LoadValuesFromSelection(true, true);
  EXPECT_EQ(fields.Remembered().trackWidth, 40);
}

TEST_F(SizeFieldsTest, PadsLoadTheirRadiiShapeAndPlating) {
  Element p1 = NewPad({0, 0}, layer::C1, pad_shape::Square, 30.2f, 90.4f);
  p1.Plated = 1;
  Element p2 = NewPad({500, 0}, layer::C1, pad_shape::Square, 29.8f, 89.6f);
  p2.Plated = 1;
  AddSelected(p1);
  AddSelected(p2);
  const FieldValues v = fields.LoadValuesFromSelection(false, false);
  // Compared in whole units, the first pad's exact radius is taken.
  EXPECT_DOUBLE_EQ(params.padOuterRadius, 90.4f);
  EXPECT_NEAR(*v.mm[static_cast<int>(SizeField::PadOuter)], 90.4 / 50, 1e-6);
  EXPECT_EQ(params.padShape, pad_shape::Square);
  EXPECT_TRUE(v.padShapeChanged);
  EXPECT_EQ(v.throughPad, true);
  EXPECT_NEAR(fields.Remembered().padDrill, 2 * 30.2, 1e-4);
}

TEST_F(SizeFieldsTest, WidthPresetOnACircleIsOneUndoStep) {
  const auto c = AddSelected(NewCircle({0, 0}, 100, 60, layer::C1, 1));
  fields.Entered(SizeField::TrackWidth);  // a focused field must not add a second step
  EXPECT_TRUE(fields.ChoosePreset(PresetKind::TrackWidth, 20));
  EXPECT_FLOAT_EQ(CircleOuterRadius(E(c)) - CircleInnerRadius(E(c)), 20);
  EXPECT_EQ(Snapshots(), 1u);
  EXPECT_EQ(fields.Remembered().trackWidth, 20);
}

TEST_F(SizeFieldsTest, PadPresetSetsBothDiametersWithOneStep) {
  const auto pad = AddSelected(test::RoundPad(layer::C1, {0, 0}, 90, 40));
  EXPECT_TRUE(fields.ChoosePreset(PresetKind::Pad, 2000100));
  EXPECT_FLOAT_EQ(PadOuterRadius(E(pad)), 100);
  EXPECT_FLOAT_EQ(PadDrillRadius(E(pad)), 50);
  EXPECT_EQ(Snapshots(), 1u);
  EXPECT_DOUBLE_EQ(fields.Remembered().padOuter, 200);
  EXPECT_DOUBLE_EQ(fields.Remembered().padDrill, 100);
  // Nothing the list acts on: no step, but the values still become current.
  E(pad).Selected = 0;
  EXPECT_FALSE(fields.ChoosePreset(PresetKind::Smd, 1200050));
  EXPECT_EQ(Snapshots(), 1u);
  EXPECT_EQ(params.smdWidth, 120);
  EXPECT_EQ(params.smdHeight, 50);
}

}  // namespace
}  // namespace veltrica
