// Macro files: written relative to the reference point without selection,
// routes or connections, read back in every version, and their text lines
// replaced without touching any other byte.
#include "model/macro_file.h"
#include "geometry/macro_origin.h"

#include <gtest/gtest.h>

#include "model/byte_io.h"
#include "model/project_file.h"
#include "support/old_file_builder.h"

namespace veltrica {
namespace {

using test::MakeOld;
using test::OldElement;
using test::RawFileBuilder;

// The origin stays at 0, so a snapped coordinate is a plain multiple of the step and the expected
// values can be worked out from the step alone.
BoardRecord Grid(double step) {
  BoardRecord r;
  r.GridStep = step;
  r.OriginX = r.OriginY = 0;
  return r;
}

// Width 20 and clearance 40 set how far the bounding rectangle reaches past the points: 20 / 2 +
// 40 = 50 on each side. Changing either one moves the reference point expected in the test without
// pads.
Element Track(std::initializer_list<FloatPoint> points, std::uint8_t l = layer::S1) {
  Element t = NewTrack(20, l);
  t.Clearance = 40;
  for (FloatPoint p : points) AppendPoint(t, p);
  return t;
}

TEST(MacroFileTest, SelectionIsWrittenRelativeToItsFirstPad) {
  ElementList list;
  list.push_back(Track({{0, 0}, {9000, 0}}));  // not selected: left out
  Element smd = NewSmdPad({-50, 70}, 40, 60, layer::C1);
  // The fractions are deliberate inputs: the reference is rounded to whole units, the pad is not,
  // so a remainder has to show up after the shift.
  Element pad = NewPad({1234.4f, -567.6f}, layer::C2, pad_shape::Round, 30, 80);
  pad.Connections = {2};
  pad.Selected = 1;
  smd.Selected = 1;
  smd.Connections = {1};
  // The order of insertion decides here, not the order of creation. The pad goes in before the SMD
  // pad, so it is the first selected pad and gives the reference; its index is 1 and the SMD pad's
  // is 2, which the connections and the route rely on.
  list.push_back(pad);
  list.push_back(smd);
  Element routed = Track({{1300, -500}, {1400, -500}}, layer::C2);
  routed.Selected = 1;
  routed.Routed = 1;
  routed.RouteFrom = 1;
  routed.RouteTo = 2;
  list.push_back(routed);

  // With a pad in the selection the grid plays no part: (1234.4, -567.6) is only rounded to (1234,
  // -568), and 1234 is no multiple of 63.5.
  const FloatPoint ref = MacroReferencePoint(list, true, Grid(63.5));
  EXPECT_EQ(ref.x, 1234);
  EXPECT_EQ(ref.y, -568);

  const std::vector<std::uint8_t> bytes = WriteMacroFile(list, true, Grid(63.5), "DIL", "8 pins");
  ASSERT_GE(bytes.size(), 8u);
  EXPECT_EQ((std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 4)),
            (std::vector<std::uint8_t>{0x05, 0x33, 0xAA, 0xFF}));
  // Four elements are in the list and three are selected; the first track must not be counted.
  EXPECT_EQ(bytes[4], 3);  // element count

  const MacroFileContent c = ReadMacroFile(bytes);
  EXPECT_EQ(c.Version, 5);
  EXPECT_EQ(c.Text1, "DIL");
  EXPECT_EQ(c.Text2, "8 pins");
  ASSERT_TRUE(c.TextOffset);
  // The two text lines close the file. Each takes 51 bytes, a length byte and room for 50
  // characters, so they start 102 bytes before the end whatever their texts are.
  EXPECT_EQ(*c.TextOffset, bytes.size() - 102);
  ASSERT_EQ(c.Elements.size(), 3u);
  const Element& p = c.Elements[0];
  EXPECT_TRUE(p.Is(ElementKind::Pad));
  // What rounding the reference leaves over: 1234.4 - 1234 = 0.4 and -567.6 + 568 = 0.4.
  EXPECT_NEAR(p.X, 0.4, 1e-3);
  EXPECT_NEAR(p.Y, 0.4, 1e-3);
  const Element& s = c.Elements[1];  // an SMD pad is placed by its corners
  // Opposite corners 0 and 2 average to the centre: -50 - 1234 = -1284, and 70 + 568 = 638 in y.
  EXPECT_NEAR((s.Points.at(0).x + s.Points.at(2).x) / 2, -1284, 1e-3);
  EXPECT_NEAR((s.Points.at(0).y + s.Points.at(2).y) / 2, 638, 1e-3);
  // 1300 - 1234 = 66 and -500 + 568 = 68.
  EXPECT_EQ(c.Elements[2].Points.at(0).x, 66);
  EXPECT_EQ(c.Elements[2].Points.at(0).y, 68);
  // Connections and routes hold indices into the board's list, which mean nothing in a file that
  // holds only part of it.
  for (const Element& e : c.Elements) {
    EXPECT_EQ(e.Selected, 0);
    EXPECT_EQ(e.Routed, 0);
    EXPECT_TRUE(e.Connections.empty());
  }
  // The board's own elements are untouched.
  EXPECT_EQ(list[1].X, 1234.4f);
  EXPECT_EQ(list[1].Connections, std::vector<std::int32_t>{2});
}

TEST(MacroFileTest, WithoutPadsTheSnappedTopLeftCornerIsTheReference) {
  // Bounding rectangle: the points grown by half the width and the
  // clearance, (50, -750) to (550, -150); its top-left corner on the grid of
  // 63.5 is (63.5, -127), rounded (64, -127).
  const ElementList list = {Track({{100, -200}, {500, -700}}), Track({{300, -300}, {400, -300}})};
  const FloatPoint ref = MacroReferencePoint(list, false, Grid(63.5));
  EXPECT_EQ(ref.x, 64);
  EXPECT_EQ(ref.y, -127);
  const MacroFileContent c = ReadMacroFile(WriteMacroFile(list, false, Grid(63.5), "", ""));
  ASSERT_EQ(c.Elements.size(), 2u);
  // Shifted by the reference (64, -127): 100 - 64 = 36, -200 + 127 = -73, and for the second track
  // 400 - 64 = 336.
  EXPECT_EQ(c.Elements[0].Points[0].x, 36);
  EXPECT_EQ(c.Elements[0].Points[0].y, -73);
  EXPECT_EQ(c.Elements[1].Points[1].x, 336);
}

TEST(MacroFileTest, ReplacingTheTextsKeepsEveryOtherByte) {
  ElementList list = {NewPad({1000.5f, -1000}, layer::C2, pad_shape::Square, 30, 80)};
  list[0].Plated = 1;
  const std::vector<std::uint8_t> before = WriteMacroFile(list, false, Grid(50), "old", "");
  const std::vector<std::uint8_t> after = ReplaceMacroTexts(before, "New name", "A description");
  // Equal sizes are asserted first because the comparison below walks both buffers with the length
  // of the first.
  ASSERT_EQ(after.size(), before.size());
  const std::size_t texts = before.size() - 102;
  EXPECT_TRUE(std::equal(before.begin(), before.begin() + static_cast<std::ptrdiff_t>(texts),
                         after.begin()));
  const MacroFileContent c = ReadMacroFile(after);
  EXPECT_EQ(c.Text1, "New name");
  EXPECT_EQ(c.Text2, "A description");
  EXPECT_EQ(c.Elements.at(0).Plated, 1);
  // Longer lines are cut to the 50 characters a line holds.
  const MacroFileContent cut = ReadMacroFile(ReplaceMacroTexts(before, std::string(70, 'x'), ""));
  EXPECT_EQ(cut.Text1, std::string(50, 'x'));
}

// An old macro file: version, element block, the connection section of its
// version, and for version 4 the two text lines.
std::vector<std::uint8_t> OldMacro(int version, const std::vector<OldElement>& elements,
                                   const std::string& text1 = "", const std::string& text2 = "") {
  RawFileBuilder f;
  test::WriteVersion(f, version);
  // The element count has 16 bits up to version 2 and 32 bits from version 3 on.
  if (version <= 2)
    f.I16(static_cast<std::int16_t>(elements.size()));
  else
    f.I32(static_cast<std::int32_t>(elements.size()));
  for (const OldElement& e : elements) e.Write(f, version);
  // Each pad (kind 2) gets an empty connection list, a lone zero count; in version 4 SMD pads
  // (kind 8) have one too.
  if (version >= 3)
    for (const OldElement& e : elements)
      if (e.kind == 2 || (version == 4 && e.kind == 8)) f.I32(0);
  // For the other versions the text arguments are dropped without notice, so callers may pass them
  // for any version.
  if (version == 4) f.ShortString(text1, 50, 0).ShortString(text2, 50, 0);
  return f.Bytes();
}

TEST(MacroFileTest, OlderVersionsReadWithTheirSidesAndInnerLayersMapped) {
  struct Case {
    int version;
    std::uint8_t fileLayer;
    std::uint8_t layer;
  };
  // The old copper sides are swapped; the inner-layer numbers meant C2 and S1.
  const Case cases[] = {{0, 1, layer::C2}, {1, 3, layer::C1}, {2, 5, layer::C2}, {3, 5, layer::C2},
                        {3, 6, layer::S1}, {4, 5, layer::C2}, {4, 2, layer::S1}};
  for (const Case& k : cases) {
    OldElement pad = MakeOld(2, 100, -200, 80, 30, k.fileLayer);
    pad.shape = pad_shape::Round;
    const MacroFileContent c = ReadMacroFile(OldMacro(k.version, {pad}, "T1", "T2"));
    EXPECT_EQ(c.Version, k.version);
    ASSERT_EQ(c.Elements.size(), 1u) << k.version;
    // For example, layer 1 in version 0 comes back as C2 and layer 3 in version 1 as C1, while
    // layer 2 in version 4 stays S1.
    EXPECT_EQ(c.Elements[0].Layer, k.layer) << k.version << " " << int(k.fileLayer);
    EXPECT_EQ(c.Elements[0].X, 100);
    EXPECT_EQ(c.TextOffset.has_value(), k.version == 4);
    EXPECT_EQ(c.Text1, k.version == 4 ? "T1" : "");
  }
}

TEST(MacroFileTest, DamagedAndForeignFilesAreRefused) {
  const std::vector<std::uint8_t> good = WriteMacroFile(
      {NewPad({0, 0}, layer::C2, pad_shape::Round, 30, 80)}, false, Grid(50), "a", "b");
  // All four bytes of the version number count.
  for (std::size_t at = 1; at < 4; ++at) {
    // Each round starts from a fresh copy, so exactly one byte differs from the good file.
    std::vector<std::uint8_t> bytes = good;
    bytes[at] ^= 0x01;
    EXPECT_THROW(ReadMacroFile(bytes), FileFormatError) << at;
  }
  std::vector<std::uint8_t> future = good;
  // One above the newest version, with the other three bytes intact.
  future[0] = 6;
  EXPECT_THROW(ReadMacroFile(future), FileFormatError);
  // Every proper prefix is tried, from the empty file to the one that lacks just its last byte.
  for (std::size_t size = 0; size < good.size(); ++size)
    EXPECT_THROW(ReadMacroFile(std::span(good).first(size)), FileFormatError) << size;
  // A version 3 file has no text lines, so there is nothing to replace and the call must throw
  // instead of adding them.
  EXPECT_THROW(ReplaceMacroTexts(OldMacro(3, {MakeOld(2, 0, 0, 80, 30, 1)}), "x", "y"),
               FileFormatError);
}

}  // namespace
}  // namespace veltrica
