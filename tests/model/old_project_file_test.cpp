// Project files of versions 0 to 4, built byte by byte, load as the boards
// the current model would hold for them; damaged ones are refused.
#include "model/old_project_file.h"

#include <gtest/gtest.h>

#include "model/byte_io.h"
#include "model/element_head.h"
#include "model/old_element_block.h"
#include "model/pad_outline.h"
#include "model/project_file.h"
#include "support/old_file_builder.h"

namespace veltrica {
namespace {

using test::MakeOld;
using test::OldBoard;
using test::OldElement;
using test::PatchI32;

// Every saved field, the strings, groups and points of one element.
std::vector<std::uint8_t> Saved(const Element& e) {
  // Connections are indices into the whole list and would point outside a list of one. They are
  // cleared here, and ExpectElements compares them on their own.
  ElementList one{e};
  one.front().Connections.clear();
  ByteWriter out;
  WriteElementBlock(one, out);
  return out.Take();
}

// Comparing the written bytes covers the saved fields without naming them. Connections and route
// ends are compared separately. The size assertion keeps the loop in range, but when it fails it
// leaves only this helper; the calling test goes on.
void ExpectElements(const ElementList& actual, const ElementList& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) {
    EXPECT_EQ(Saved(actual[i]), Saved(expected[i])) << "element " << i;
    EXPECT_EQ(actual[i].Connections, expected[i].Connections) << "element " << i;
    EXPECT_EQ(actual[i].RouteFrom, expected[i].RouteFrom) << "element " << i;
    EXPECT_EQ(actual[i].RouteTo, expected[i].RouteTo) << "element " << i;
  }
}

// All pads share y = -1000, so two pads with the same x lie on top of each other, as the two
// halves of a pair do. A partner of -1 means none; otherwise it is the index of the other pad in
// the element list.
OldElement Pad(std::int32_t x, std::uint8_t layerNo, std::int32_t partner = -1) {
  OldElement e = MakeOld(2, x, -1000, 90, 30, layerNo);
  e.shape = pad_shape::Square;
  e.angle = 7;  // replaced by the default thermal spokes
  e.partner = partner;
  return e;
}

// NewPad supplies the default thermal spokes, so an angle of 7 carried over from the old pad would
// show up as a difference. Plated is set either way, because only a pad merged from a pair is
// expected to be plated. The two sizes go in the opposite order to MakeOld: 30, 90 here for 90, 30
// there.
Element ExpectedPad(float x, std::uint8_t layerNo, bool plated, std::int32_t clearance = 40) {
  Element p = NewPad({x, -1000}, layerNo, pad_shape::Square, 30, 90);
  p.Plated = plated ? 1 : 0;
  p.Clearance = clearance;
  return p;
}

// The start and stop angles describe an arc from 45 to 90, which lets the version 0 test tell a
// full ring from angles taken over by mistake.
OldElement Circle(std::int16_t oldGroup = 0) {
  OldElement e = MakeOld(5, 2000, -2000, 100, 80, layer::S1);
  e.width = 90;  // stop angle
  e.angle = 45;  // start angle
  e.filled = 1;
  e.oldGroup = oldGroup;
  return e;
}

// The name passed in is used for files that store no board name; version 3 and 4 files bring their
// own. Only the first board's elements are returned, and out, when given, receives the whole
// content with all boards.
ElementList Read(const std::vector<std::uint8_t>& bytes, ProjectFileContent* out = nullptr) {
  ProjectFileContent c = ReadProjectFile(bytes, "Platine 1");
  if (out) *out = c;
  return c.Boards.at(0).Elements;
}

TEST(OldProjectFileTest, VersionZeroBoardAndEveryKind) {
  OldElement pad = Pad(1000, layer::C1);
  pad.selected = 1;
  pad.reserved1 = 0x5A;
  OldElement line = MakeOld(1, 0, 0, 100, 0, layer::C2);
  line.width = 40;
  line.oldGroup = 3;
  line.clearance = 99;  // versions 0 to 2 store none: 40
  OldElement smd = MakeOld(8, 500, -500, 81, 40, layer::C1);
  OldElement zone;
  zone.kind = 4;
  zone.width = 20;
  zone.layer = layer::O;
  zone.points = {{0, 0}, {100, 0}, {100, -100}};
  // For a font text the last two numbers are the opposite corner, (400, -300), not a size.
  OldElement font = MakeOld(3, 100, -100, 400, -300, layer::S2);
  font.width = -1333;
  font.angle = 90;
  font.fontText = "R12";
  OldElement stub;  // one point: dropped by normalisation
  stub.kind = 6;
  stub.points = {{5, 5}};

  // Seven elements go in and six are expected, in the same order: the stub with its single point
  // is the one that disappears.
  ProjectFileContent c;
  const ElementList list =
      Read(test::OldSingleBoardFile(0, 12000, 8000, {pad, Circle(), line, smd, zone, font, stub})
               .Bytes(),
           &c);
  EXPECT_EQ(c.Version, 0);
  ASSERT_EQ(c.Boards.size(), 1u);
  EXPECT_EQ(c.Boards[0].Name.Text(), "Platine 1");
  EXPECT_EQ(c.Boards[0].Record.BoardWidth, 12000);
  EXPECT_EQ(c.Boards[0].Record.BoardHeight, 8000);
  EXPECT_EQ(c.Boards[0].Record.OriginX, 0);
  EXPECT_EQ(c.Current, 0);

  Element ePad = ExpectedPad(1000, layer::C2, false);
  ePad.Reserved1 = 0x5A;
  Element eCircle = NewCircle({2000, -2000}, 100, 80, layer::S1, 0);  // a full ring
  eCircle.Clearance = 40;
  // The old line has its end points in its position and size fields; it becomes a track with the
  // two points (0, 0) and (100, 0).
  Element eLine = NewTrack(40, layer::C1);  // the copper sides are swapped
  AppendPoint(eLine, 0, 0);
  AppendPoint(eLine, 100, 0);
  eLine.Clearance = 40;
  // In version 0 the number 3 stays as it is and no group list is made from it, unlike in version
  // 1.
  eLine.OldGroup = 3;
  Element eSmd = NewSmdPad({500, -500}, 81, 40, layer::C2);
  eSmd.Clearance = 40;
  Element eZone = NewZone(20, layer::O);
  eZone.Points = {{0, 0}, {100, 0}, {100, -100}};
  // The old zone is given no hatch spacing, and 60 is expected in its place. It does not follow
  // the width: the zone of width 10 in version 4 gets 60 as well.
  SetZoneHatchSpacing(eZone, 60);
  eZone.Clearance = 40;
  Element eFont;
  eFont.Kind = ElementKind::FontText;
  eFont.X = 100;
  eFont.Y = -100;
  SetFontTextCorner(eFont, {400, -300});
  SetFontTextNegativeHeight(eFont, -1333);
  SetFontTextRotation(eFont, 90);
  eFont.Layer = layer::S2;
  eFont.Text = "R12";
  eFont.Clearance = 40;
  ExpectElements(list, {ePad, eCircle, eLine, eSmd, eZone, eFont});
}

// The three vectors run in parallel, one entry for each element: the number in the file, the group
// list expected for it and the number expected to remain.
struct OldGroupCase {
  const char* name;
  std::vector<std::int16_t> oldGroups;
  std::vector<std::vector<std::int32_t>> groups;
  std::vector<std::int16_t> oldGroupsAfter;
};

// GoogleTest finds this by argument lookup and prints the case's name in messages instead of the
// raw bytes of the struct.
void PrintTo(const OldGroupCase& c, std::ostream* os) {
  *os << c.name;
}

class OldGroupTest : public ::testing::TestWithParam<OldGroupCase> {};

// The cases pin one rule: a nonzero number met before the last element opens the next group,
// counted from 1, and later elements with the same number join it. Members lose their number,
// except the last element, which keeps its own even when it joins.
TEST_P(OldGroupTest, VersionOneNumbersBecomeGroups) {
  std::vector<OldElement> elements;
  for (std::int16_t g : GetParam().oldGroups) elements.push_back(Circle(g));
  const ElementList list = Read(test::OldSingleBoardFile(1, 16000, 10000, elements).Bytes());
  ASSERT_EQ(list.size(), GetParam().groups.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    EXPECT_EQ(list[i].Groups, GetParam().groups[i]) << i;
    EXPECT_EQ(list[i].OldGroup, GetParam().oldGroupsAfter[i]) << i;
  }
}

// In TwoGroups, 5 opens group 1 and the first 9 opens group 2; the last 9 joins group 2 but keeps
// its number. In OnlyTheLastCarriesANumber the 7 opens nothing, since no element follows it. A 3
// on the first of two elements does open a group, though nobody joins.
INSTANTIATE_TEST_SUITE_P(
    Cases, OldGroupTest,
    ::testing::Values(
        OldGroupCase{"TwoGroups", {5, 5, 5, 9, 9}, {{1}, {1}, {1}, {2}, {2}}, {0, 0, 0, 0, 9}},
        OldGroupCase{"UngroupedBetween", {0, 4, 0, 4}, {{}, {1}, {}, {1}}, {0, 0, 0, 4}},
        OldGroupCase{"OnlyTheLastCarriesANumber", {0, 0, 7}, {{}, {}, {}}, {0, 0, 7}},
        OldGroupCase{"SingleEarlierMember", {3, 0}, {{1}, {}}, {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OldProjectFileTest, VersionTwoReadsSixteenBitGroupLists) {
  OldElement c = Circle();
  // As 16 bits, -1 is 0xFFFF; it must widen to -1 and not to 65535.
  c.groups = {2, -1};
  OldElement track;
  track.kind = 6;
  track.width = 25;
  track.layer = layer::S2;
  // The two ends of the signed 16-bit range, which a float holds exactly.
  track.points = {{-32768, 32767}, {10, -10}};
  track.groups = {1};
  const ElementList list = Read(test::OldSingleBoardFile(2, 16000, 10000, {c, track}).Bytes());
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].Groups, (std::vector<std::int32_t>{2, -1}));
  EXPECT_EQ(list[1].Groups, (std::vector<std::int32_t>{1}));
  EXPECT_EQ(list[1].Points, (std::vector<FloatPoint>{{-32768, 32767}, {10, -10}}));
}

// A pair A (C1) and B (C2) naming each other, a pad C naming B (which names
// A), a pad D naming itself, an SMD pad and a font text. Connections:
// A-B, A-D, B-C.
OldBoard VersionThreeBoard() {
  OldBoard b;
  b.name = "Top";
  b.width = 10000;
  b.height = 9000;
  // Set for C1 in the file, but expected on C2 after loading, because the copper sides swap up to
  // version 3.
  b.groundPlaneC1 = 1;
  b.activeLayer = 1;
  OldElement smd = MakeOld(8, 3000, -3000, 60, 120, layer::C2);
  smd.clearance = 15;
  OldElement font;
  font.kind = 3;
  font.fontText = "AB";
  font.width = -200;
  font.layer = layer::S1;
  font.clearance = 10;
  // Indices: A 0, B 1, C 2, D 3, SMD pad 4, font text 5. The last argument of Pad names the
  // partner, so C points to B without B pointing back, and D points to itself; neither makes a
  // pair.
  b.elements = {Pad(1000, layer::C1, 1),
                Pad(1000, layer::C2, 0),
                Pad(2000, layer::C1, 1),
                Pad(4000, layer::C2, 3),
                smd,
                font};
  // Only the four pads; the SMD pad and the font text have been given 15 and 10 above, so a
  // mixed-up clearance would be noticed.
  for (std::size_t i = 0; i < 4; ++i) b.elements[i].clearance = 30;
  // One list for each of the four pads, in element order. The SMD pad has none, since version 3
  // stores connections for plain pads only.
  b.connections = {{1, 3}, {2, 0}, {1}, {0}};
  return b;
}

TEST(OldProjectFileTest, VersionThreeMergesPadPairsAndSwapsSides) {
  ProjectFileContent c;
  const ElementList list = Read(test::OldBoardsFile(3, {VersionThreeBoard()}, 0).Bytes(), &c);
  EXPECT_EQ(c.Version, 3);
  const BoardRecord& r = c.Boards[0].Record;
  EXPECT_EQ(c.Boards[0].Name.Text(), "Top");
  EXPECT_EQ(r.BoardWidth, 10000);
  EXPECT_EQ(r.BoardHeight, 9000);
  EXPECT_FALSE(r.GroundPlaneOn(layer::C1));  // swapped with C2
  EXPECT_TRUE(r.GroundPlaneOn(layer::C2));
  // The board in the file sets no grid here; the values from this line on are what the reader is
  // expected to end up with for such a board.
  EXPECT_DOUBLE_EQ(r.GridStep, 63.5);
  EXPECT_EQ(r.ActiveLayer, 1);
  EXPECT_EQ(r.LayerVisible, (std::array<std::uint8_t, 7>{1, 1, 1, 1, 1, 1, 1}));
  EXPECT_EQ(r.Template1On, 1);
  EXPECT_EQ(r.Template1File.Text(), "side1.bmp");
  EXPECT_EQ(r.Template2OffsetX, 6);
  EXPECT_EQ(r.Template2Colour, 65280);
  EXPECT_EQ(r.OriginX, 0);
  EXPECT_EQ(r.InnerLayers, 0);
  EXPECT_TRUE(c.Info.Title.Text().empty());

  // A survives plated on C2; B is gone, its connection to C now A's; C and
  // D stay single and unplated, D not merged with itself.
  Element a = ExpectedPad(1000, layer::C2, true, 30);
  // With B gone the indices close up: A 0, C 1, D 2. A's old list {1, 3} loses B and turns D from
  // 3 into 2; then B's link to C is added as 1, which gives {2, 1}. The order counts, because the
  // lists are compared entry by entry.
  a.Connections = {2, 1};
  Element cPad = ExpectedPad(2000, layer::C2, false, 30);
  // C was connected to B, index 1, and now names A, which took B's place.
  cPad.Connections = {0};
  Element d = ExpectedPad(4000, layer::C1, false, 30);
  d.Connections = {0};
  Element smd = NewSmdPad({3000, -3000}, 60, 120, layer::C1);
  smd.Clearance = 15;
  Element font;
  font.Kind = ElementKind::FontText;
  SetFontTextNegativeHeight(font, -200);
  font.Layer = layer::S1;
  font.Text = "AB";
  font.Clearance = 10;
  ExpectElements(list, {a, cPad, d, smd, font});
}

TEST(OldProjectFileTest, PartnerIndicesOutsideTheListLeavePadsSingle) {
  OldBoard b;
  // One index lies past the list of two and one is negative but not the usual -1. Both pads must
  // load as single pads, without an exception.
  b.elements = {Pad(1000, layer::C1, 7), Pad(2000, layer::C1, -3)};
  b.connections = {{}, {}};
  const ElementList list = Read(test::OldBoardsFile(3, {b}, 0).Bytes());
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].Plated, 0);
  EXPECT_EQ(list[1].Plated, 0);
}

// Pads A (C1) and B (C2) a pair, an SMD pad S; a track routed from B to S;
// a text turned twice; a cutout zone. Connections A-S, S-B.
OldBoard VersionFourBoard() {
  OldBoard b;
  // Entries 1 and 3 of the seven visibility flags; they come back at the same places in
  // LayerVisible.
  b.visible[1] = 0;
  b.visible[3] = 0;
  // Origins in the file are whole units, in the board record thousandths: 12 becomes 12000 and -34
  // becomes -34000.
  b.originX = 12;
  b.originY = -34;
  b.groundPlaneC1 = 1;
  OldElement smd = MakeOld(8, 3000, -3000, 60, 120, layer::C1);
  OldElement track;
  track.kind = 6;
  track.width = 30;
  track.layer = layer::C1;
  track.routed = 1;
  track.flagA = 1;  // only texts keep their flags
  track.points = {{1000, -1000}, {3000, -3000}};
  track.groups = {4};
  OldElement text = MakeOld(7, 500, -600, 250, 1, layer::S1);
  text.width = 1;
  text.angle = 2;
  text.flagA = 1;
  text.text = "X";
  OldElement stroke;
  stroke.kind = 6;
  stroke.width = 20;
  stroke.layer = layer::S1;
  stroke.points = {{500, -600}, {700, -400}};
  text.strokes = {stroke};
  OldElement zone;
  zone.kind = 4;
  zone.width = 10;
  zone.layer = layer::C2;
  zone.cutout = 1;
  zone.points = {{0, 0}, {50, 0}, {50, -50}};
  // Indices: A 0, S 1, track 2, B 3, text 4, zone 5. The halves of the pair stand apart, so
  // removing B shifts only the text and the zone.
  b.elements = {Pad(1000, layer::C1, 3), smd, track, Pad(1000, layer::C2, 0), text, zone};
  // Version 4 keeps lists for SMD pads too, so these belong to A, S and B in element order; the
  // other elements have none.
  b.connections = {{1}, {0, 3}, {1}};
  // One entry for the single routed track: from B at 3 to S at 1.
  b.routes = {{3, 1}};
  return b;
}

TEST(OldProjectFileTest, VersionFourMovesConnectionsAndRoutesOfMergedPads) {
  OldBoard second;
  second.name = "Far";
  second.originX = 3000000;  // 3e9 in 1/1000 unit: beyond 32 bits
  second.originY = -3000000;
  ProjectFileContent c;
  const ElementList list =
      Read(test::OldBoardsFile(4, {VersionFourBoard(), second}, 1, "Amp").Bytes(), &c);
  EXPECT_EQ(c.Version, 4);
  ASSERT_EQ(c.Boards.size(), 2u);
  EXPECT_EQ(c.Current, 1);
  EXPECT_EQ(c.Info.Title.Text(), "Amp");
  EXPECT_EQ(c.Info.Author.Text(), "Ann");
  EXPECT_EQ(c.Info.Comment, "old");
  const BoardRecord& r = c.Boards[0].Record;
  EXPECT_EQ(r.OriginX, 12000);
  EXPECT_EQ(r.OriginY, -34000);
  EXPECT_TRUE(r.GroundPlaneOn(layer::C1));  // no swap from version 4 on
  EXPECT_EQ(r.PlaneEdgeClearance, 0);       // the plane up to the edge, as it was made
  EXPECT_EQ(r.LayerVisible, (std::array<std::uint8_t, 7>{1, 0, 1, 0, 1, 1, 1}));
  // 3000000 * 1000 does not fit into 32 bits, so the origin stops at the limit instead of wrapping
  // round to some other place.
  EXPECT_EQ(c.Boards[1].Record.OriginX, std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(c.Boards[1].Record.OriginY, std::numeric_limits<std::int32_t>::min());

  Element a = ExpectedPad(1000, layer::C1, true);
  // A and B were both connected to S. After the merge S appears once in A's list, and S's own list
  // {0, 3} shrinks to {0}: duplicates are removed on both sides.
  a.Connections = {1};
  Element smd = NewSmdPad({3000, -3000}, 60, 120, layer::C1);
  smd.Clearance = 40;
  smd.Connections = {0};
  Element track = NewTrack(30, layer::C1);
  track.Points = {{1000, -1000}, {3000, -3000}};
  track.Clearance = 40;
  track.Routed = 1;
  track.Groups = {4};
  track.RouteFrom = 0;  // was B
  track.RouteTo = 1;
  // The old angle counts quarter turns, so 2 becomes a rotation of 180, while the Angle field is
  // still expected to hold the 2.
  Element text = NewText({500, -600}, "X", layer::S1, 250, 1, 1, 180, true, false);
  text.Angle = 2;
  text.Clearance = 40;
  Element stroke = NewTrack(20, layer::S1);
  stroke.Points = {{500, -600}, {700, -400}};
  stroke.Clearance = 40;
  // Strokes are elements nested in the text. They stay inside it and take no index of their own in
  // the board's list.
  text.Strokes = {stroke};
  Element zone = NewZone(10, layer::C2);
  zone.Points = {{0, 0}, {50, 0}, {50, -50}};
  SetZoneHatchSpacing(zone, 60);
  zone.Cutout = 1;
  zone.Clearance = 40;
  ExpectElements(list, {a, smd, track, text, zone});
}

// Macro files of these versions hold one such block inside a frame of their
// own: the block reads alone and stops where the frame goes on.
TEST(OldElementBlockTest, ReadsOneBlockAndStopsAtItsEnd) {
  for (int version : {3, 4}) {
    const test::RawFileBuilder f =
        test::OldBoardsFile(version, {version == 3 ? VersionThreeBoard() : VersionFourBoard()}, 0);
    // The span starts at the element count and runs on to the end of the file, so a reader that
    // went too far would find more bytes and not fail by itself. Only the position check, against
    // the "current" field that follows the block, shows it.
    const std::vector<std::uint8_t> bytes = f.Bytes();
    ByteReader in{std::span(bytes).subspan(f.At("elementCount0"))};
    ElementList list;
    ReadOldElementBlock(in, version, list);
    EXPECT_EQ(in.Position(), f.At("current") - f.At("elementCount0")) << version;
    // The block read alone must give the same elements as the whole file, merged pads and moved
    // connections included.
    ExpectElements(list, Read(bytes));
  }
  const test::RawFileBuilder f = test::OldSingleBoardFile(2, 100, 100, {Circle(), Pad(5, 1)});
  const std::vector<std::uint8_t> bytes = f.Bytes();
  ByteReader in{std::span(bytes).subspan(f.At("elementCount"))};
  ElementList list;
  ReadOldElementBlock(in, 2, list);
  // A version 2 file ends with its last element, so here the end of the block is the end of the
  // data.
  EXPECT_EQ(in.Remaining(), 0u);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1].Layer, layer::C2);  // swapped
  // Nothing is left to read and 5 lies above the old versions, so the call has to throw and not
  // return an empty block.
  EXPECT_THROW(ReadOldElementBlock(in, 5, list), FileFormatError);
}

TEST(OldProjectFileTest, ConvertedFilesSaveAndReadBackUnchanged) {
  // The braced list keeps its byte vectors alive for the whole loop, so binding a reference to
  // each is fine.
  for (const std::vector<std::uint8_t>& bytes :
       {test::OldSingleBoardFile(0, 100, 100, {Circle(), Pad(10, 1)}).Bytes(),
        test::OldBoardsFile(3, {VersionThreeBoard()}, 0).Bytes(),
        test::OldBoardsFile(4, {VersionFourBoard()}, 0).Bytes()}) {
    const ProjectFileContent c = ReadProjectFile(bytes);
    const std::vector<std::uint8_t> written = WriteProjectFile(c.Boards, c.Current, c.Info);
    EXPECT_EQ(ProjectFileVersion(written), kCurrentVersion);
    const ProjectFileContent back = ReadProjectFile(written);
    // The second write must match the first byte for byte. A value that the conversion left in a
    // form the writer or the reader changes again would show up here.
    EXPECT_EQ(WriteProjectFile(back.Boards, back.Current, back.Info), written);
  }
}

// The damage table addresses these samples by position: in versions 0 to 2 element1 is the font
// text, and in version 4 element0.4 is the text of board 0. Reordering the elements would aim the
// damage at other fields.
test::RawFileBuilder SampleOfVersion(int version) {
  if (version <= 2) {
    OldElement font;
    font.kind = 3;
    font.fontText = "T";
    OldElement track;
    track.kind = 6;
    track.points = {{0, 0}, {1, 1}};
    track.groups = {1};
    return test::OldSingleBoardFile(version, 100, 100, {Circle(), font, track});
  }
  return test::OldBoardsFile(version, {version == 3 ? VersionThreeBoard() : VersionFourBoard()}, 0);
}

TEST(DamagedOldProjectFileTest, EveryTruncationIsRefused) {
  for (int version = 0; version <= 4; ++version) {
    const std::vector<std::uint8_t> bytes = SampleOfVersion(version).Bytes();
    // The whole sample must load first; otherwise the refusals below could come from a fault in
    // the sample and not from the cut.
    ASSERT_NO_THROW(ReadProjectFile(bytes)) << "version " << version;
    // Versions 0 to 2 end with their last element; a file cut inside it is damaged.
    for (std::size_t length = 4; length < bytes.size(); ++length) {
      const std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + length);
      EXPECT_THROW(ReadProjectFile(cut), FileFormatError)
          << "version " << version << " truncated to " << length;
    }
  }
}

// One value written over one field of a good sample. The field is looked up by the name the
// builder recorded for it, and sixteenBits chooses between overwriting two bytes and four.
struct OldDamage {
  const char* name;
  int version;
  const char* field;
  std::size_t offset;  // from the field's start
  std::int32_t value;
  bool sixteenBits;
};

void PrintTo(const OldDamage& d, std::ostream* os) {
  *os << d.name;
}

class DamagedOldFieldTest : public ::testing::TestWithParam<OldDamage> {};

TEST_P(DamagedOldFieldTest, IsRefusedWithAReason) {
  const OldDamage& d = GetParam();
  const test::RawFileBuilder f = SampleOfVersion(d.version);
  std::vector<std::uint8_t> bytes = f.Bytes();
  const std::size_t at = f.At(d.field) + d.offset;
  if (d.sixteenBits) {
    bytes.at(at) = static_cast<std::uint8_t>(d.value);
    // The conversion to unsigned comes before the shift, so -1 gives 0xFF for the high byte as
    // well as for the low one.
    bytes.at(at + 1) = static_cast<std::uint8_t>(static_cast<std::uint32_t>(d.value) >> 8);
  } else {
    PatchI32(bytes, at, d.value);
  }
  // Only FileFormatError counts as a refusal. A std::bad_alloc from reserving memory for a huge
  // count would pass this handler by and fail the test.
  try {
    ReadProjectFile(bytes);
    FAIL() << "accepted";
  } catch (const FileFormatError& e) {
    EXPECT_GT(std::string(e.what()).size(), 10u);
  }
}

// The bad indices sit just outside the range: both sample boards have six elements, so 6 is the
// first invalid one, and with one board the current index 1 is. Offset 4 steps over a list's count
// to its first entry, or over a route's start to its end. In HugeStrokeCount, 75 + 4 + 1 + 4
// passes the text's length, its one character and four more bytes.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedOldFieldTest,
    ::testing::Values(OldDamage{"NegativeElementCount", 0, "elementCount", 0, -1, true},
                      OldDamage{"ElementCountPastEnd", 1, "elementCount", 0, 4, true},
                      OldDamage{"FontTextTooLong", 0, "element1", 14, 16, true},
                      OldDamage{"NoBoards", 3, "boardCount", 0, 0, false},
                      OldDamage{"HugeBoardCount", 4, "boardCount", 0, 0x7FFFFFFF, false},
                      OldDamage{"HugeElementCount", 3, "elementCount0", 0, 1 << 28, false},
                      OldDamage{"ConnectionPastEnd", 3, "connections0.0", 4, 6, false},
                      OldDamage{"ConnectionNegative", 4, "connections0.1", 4, -1, false},
                      OldDamage{"HugeConnectionCount", 3, "connections0.2", 0, 1 << 29, false},
                      OldDamage{"RoutePastEnd", 4, "route0.0", 4, 6, false},
                      OldDamage{"TextTooLong", 4, "element0.4", 75, 256, false},
                      OldDamage{"HugeStrokeCount", 4, "element0.4", 75 + 4 + 1 + 4, 1 << 24, false},
                      OldDamage{"HugeGroupCount", 3, "element0.0", 74, 1 << 26, false},
                      OldDamage{"CurrentBoardPastEnd", 3, "current", 0, 1, false},
                      OldDamage{"CurrentBoardNegative", 4, "current", 0, -1, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace veltrica
