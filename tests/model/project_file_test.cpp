// The project file of the current version: files built byte by byte load
// with the right values and save back unchanged; damaged files are refused.
#include "model/project_file.h"

#include <gtest/gtest.h>

#include "support/raw_file_builder.h"

namespace veltrica {
namespace {

using test::PatchI32;
using test::RawFileBuilder;

// One saved element head with recognisable handle and reserved bytes, which
// a load and save must carry through unchanged.
struct RawHead {
  std::uint8_t kind = 2;
  float x = 0, y = 0, a = 0, b = 0;
  std::int32_t width = 0;
  std::uint8_t layer = 1, shape = 1;
  std::int32_t angle = 85, param = 100;
  std::int32_t clearance = 40;
  std::uint8_t routed = 0, flagA = 0, plated = 0, maskOpen = 1;
  std::uint32_t marker = 123456789;

  // The head is always 77 bytes, and tests patch or read it by offset: kind takes 1 byte, the four
  // floats 16 and the width 4, which puts the selected flag at 21. The angle lies at 31 and the
  // marker at 62. Adding, dropping or resizing a field here shifts the offsets used further down.
  void Write(RawFileBuilder& f) const {
    f.U8(kind).F32(x).F32(y).F32(a).F32(b).I32(width);
    f.U8(0).U8(layer).U8(shape);
    f.Fill(4, 0xA1);                  // point list handle
    f.I16(-3).U8(0).I32(angle);       // old group, mark, angle
    f.Fill(4, 0xA2);                  // group list handle
    f.U8(0x5A).U8(0).I32(clearance);  // reserved, filled, clearance
    f.Fill(4, 0xA3);                  // connection list handle
    f.U8(routed).U8(flagA).U8(0).U8(0).I32(param);
    f.U8(plated).U8(maskOpen).Fill(3, 0xB2);
    f.I32(static_cast<std::int32_t>(marker)).Fill(11, 0xB3);
  }
};

// Every record comes to 499 bytes whatever its values, because the two file names take a length
// byte plus 200 characters each. The tests add this 499 to reach the element count that follows.
void WriteRecord(RawFileBuilder& f, std::int32_t width, std::int32_t height) {
  f.Fill(4, 0xEE);  // element list handle
  f.I32(width).I32(height);
  f.U8(1).Fill(6, 0);  // ground plane on C1
  f.F64(63.5).F64(0.25);
  f.I32(-12).I32(34).I32(1);  // scroll, active layer
  f.Fill(7, 1).U8(1).U8(0);
  f.ShortString("top.bmp", 200, 0x77).ShortString("", 200, 0);
  f.I32(300).I32(600).I32(-5).I32(0).I32(7).I32(0).I32(0xFF).I32(65280);
  f.I32(254000).I32(-127000).U8(1);
}

// The builder is kept beside the bytes for its marks. A test patches its own copy of the bytes at
// the offset the builder gives for a name, which stays right because a patch overwrites in place
// and never moves later fields.
struct SampleFile {
  std::vector<std::uint8_t> bytes;
  RawFileBuilder builder;
};

// Two boards: the first with a pad, an SMD pad, a routed track and a text,
// the pads connected; the second empty.
SampleFile BuildSample() {
  // The characters behind short strings are filled with odd values such as 0xCC and 0xDD instead
  // of zeros, so a save that cleared the unused tail of a string would differ from the input.
  RawFileBuilder f;
  f.Mark("version").U8(5).U8(0x33).U8(0xAA).U8(0xFF);
  f.Mark("boardCount").I32(2);
  f.Mark("boardName").ShortString("Main", 30, 0xCC);
  WriteRecord(f, 20000, 15000);
  f.Mark("elementCount").I32(4);

  RawHead pad;
  pad.x = 1000;
  pad.y = -1000;
  pad.a = 90;
  pad.b = 30;
  pad.shape = 3;
  pad.plated = 1;
  pad.Write(f);
  // Behind the head come the variable parts in fixed order: text, name, groups, points, each led
  // by a 32-bit count. Each mark stands on the count and not on the data, so a patch there changes
  // how much the reader expects to follow.
  f.Mark("padText")
      .I32(0)
      .Mark("padName")
      .I32(2)
      .Chars("J1")
      .Mark("padGroups")
      .I32(2)
      .I32(1)
      .I32(2);
  f.Mark("padPoints")
      .I32(4)
      .F32(910)
      .F32(-910)
      .F32(1090)
      .F32(-910)
      .F32(1090)
      .F32(-1090)
      .F32(910)
      .F32(-1090);

  RawHead smd;
  smd.kind = 8;
  smd.a = 90;
  smd.b = 180;
  smd.Write(f);
  f.I32(0).I32(0).I32(0);
  f.I32(4).F32(1955).F32(-910).F32(2045).F32(-910).F32(2045).F32(-1090).F32(1955).F32(-1090);

  RawHead track;
  track.kind = 6;
  track.width = 80;
  track.routed = 1;
  track.maskOpen = 0;
  track.Write(f);
  f.I32(0).I32(0).I32(0);
  f.I32(2).F32(1000).F32(-1000).F32(2000).F32(-1000);

  RawHead text;
  text.kind = 7;
  text.layer = 2;
  text.a = 200;
  text.b = 1;
  text.width = 1;
  text.param = 90;
  text.maskOpen = 0;
  text.Write(f);
  // A text has its stroke count where the other kinds here have their points. Each stroke is then
  // a full head followed by its points alone, without the text, name and group counts of a listed
  // element.
  f.Mark("textLength").I32(2).Chars("R1").I32(0).I32(0);
  f.Mark("strokeCount").I32(1);
  RawHead stroke;
  stroke.kind = 6;
  stroke.layer = 2;
  stroke.width = 20;
  stroke.maskOpen = 0;
  stroke.Write(f);
  f.I32(2).F32(1500).F32(-500).F32(1500).F32(-300);

  // Connections follow only after the last element of the board, one entry for each pad and SMD
  // pad in list order, so pad 0 names element 1 and SMD pad 1 names element 0. After them comes a
  // from and to pair for the routed track; its -1 stands for no element.
  f.Mark("padConnections").I32(1).Mark("padConnection").I32(1);
  f.I32(1).I32(0);
  f.Mark("routeFrom").I32(0).Mark("routeTo").I32(-1);

  // With no elements there are no connection or route entries either, so the next field after the
  // count is already the index of the current board.
  f.ShortString("Spare", 30, 0);
  WriteRecord(f, 5000, 5000);
  f.I32(0);

  f.Mark("current").I32(0);
  f.Mark("title").ShortString("Amp", 100, 0xDD);
  f.ShortString("Ann", 100, 0);
  f.ShortString("", 100, 0x01);
  f.Mark("commentLength").I32(5).Chars("hello");
  return {f.Bytes(), f};
}

TEST(ProjectFileTest, ReadsEveryFieldOfAHandBuiltFile) {
  const SampleFile sample = BuildSample();
  const ProjectFileContent p = ReadProjectFile(sample.bytes);

  ASSERT_EQ(p.Boards.size(), 2u);
  EXPECT_EQ(p.Current, 0);
  EXPECT_EQ(p.Info.Title.Text(), "Amp");
  EXPECT_EQ(p.Info.Author.Text(), "Ann");
  EXPECT_EQ(p.Info.Comment, "hello");

  const Board& b = p.Boards[0];
  EXPECT_EQ(b.Name.Text(), "Main");
  EXPECT_EQ(b.Record.BoardWidth, 20000);
  EXPECT_EQ(b.Record.BoardHeight, 15000);
  EXPECT_TRUE(b.Record.GroundPlaneOn(layer::C1));
  EXPECT_DOUBLE_EQ(b.Record.GridStep, 63.5);
  EXPECT_DOUBLE_EQ(b.Record.Zoom, 0.25);
  EXPECT_EQ(b.Record.ScrollX, -12);
  EXPECT_EQ(b.Record.ActiveLayer, 1);
  EXPECT_EQ(b.Record.Template1File.Text(), "top.bmp");
  EXPECT_EQ(b.Record.Template1Dpi, 300);
  EXPECT_EQ(b.Record.Template1OffsetX, -5);
  EXPECT_EQ(b.Record.OriginX, 254000);
  EXPECT_EQ(b.Record.OriginY, -127000);
  EXPECT_EQ(b.Record.InnerLayers, 1);

  ASSERT_EQ(b.Elements.size(), 4u);
  const Element& pad = b.Elements[0];
  EXPECT_EQ(pad.Kind, ElementKind::Pad);
  EXPECT_FLOAT_EQ(pad.X, 1000);
  EXPECT_FLOAT_EQ(PadOuterRadius(pad), 90);
  EXPECT_EQ(PadShape(pad), 3);
  EXPECT_EQ(pad.Plated, 1);
  // The old group and the reserved byte below have recognisable values that no default would give
  // by chance, so these checks show that they were read from their own places in the head.
  EXPECT_EQ(pad.OldGroup, -3);
  EXPECT_EQ(pad.Reserved1, 0x5A);
  EXPECT_EQ(pad.Name, "J1");
  EXPECT_EQ(pad.Groups, (std::vector<std::int32_t>{1, 2}));
  ASSERT_EQ(pad.Points.size(), 4u);
  EXPECT_EQ(pad.Points[2], (FloatPoint{1090, -1090}));
  EXPECT_EQ(pad.Connections, std::vector<std::int32_t>{1});
  EXPECT_EQ(b.Elements[1].Connections, std::vector<std::int32_t>{0});
  EXPECT_EQ(b.Elements[2].RouteFrom, 0);
  EXPECT_EQ(b.Elements[2].RouteTo, kNoElement);
  const Element& text = b.Elements[3];
  EXPECT_EQ(text.Text, "R1");
  ASSERT_EQ(text.Strokes.size(), 1u);
  EXPECT_EQ(text.Strokes[0].Points.size(), 2u);
  EXPECT_TRUE(p.Boards[1].Elements.empty());
}

TEST(ProjectFileTest, SavesAHandBuiltFileBackByteForByte) {
  const SampleFile sample = BuildSample();
  const ProjectFileContent p = ReadProjectFile(sample.bytes);
  // Equality covers the handles, reserved bytes and string tails as well, so anything the reader
  // drops or the writer normalises in this sample shows up here.
  EXPECT_EQ(WriteProjectFile(p.Boards, p.Current, p.Info), sample.bytes);
}

// A board of many elements, built byte by byte: every third a pad joined to
// the SMD pad after it, an autorouted track between them, and every tenth
// triple a text with a stroke; ids that point past the list are dropped on
// the way out, so the file holds only good ones.
std::vector<std::uint8_t> LargeFile(int triples) {
  RawFileBuilder f;
  f.U8(5).U8(0x33).U8(0xAA).U8(0xFF);
  f.I32(1);
  f.ShortString("Large", 30, 0);
  WriteRecord(f, 2'000'000, 2'000'000);
  // Each full ten triples add one text to their thirty elements, so 4000 triples give 12,000 + 400
  // = 12,400. This must match what the loop writes, since the reader takes the count as given.
  const int count = 3 * triples + triples / 10;
  f.I32(count);
  std::vector<int> pads;
  std::vector<int> tracks;
  int index = 0;
  for (int t = 0; t < triples; ++t) {
    const float x = 1000.0f + static_cast<float>(t % 500) * 400;
    const float y = -1000.0f - static_cast<float>(t / 500) * 400;
    RawHead pad;
    pad.x = x;
    pad.y = y;
    pad.a = 90;
    pad.b = 30;
    pad.shape = static_cast<std::uint8_t>(1 + t % 9);
    pad.plated = 1;
    pad.Write(f);
    f.I32(0).I32(0).I32(t % 4 == 0 ? 1 : 0);
    if (t % 4 == 0) f.I32(1 + t / 4);  // group ids 1 .. k in order
    f.I32(2).F32(x - 90).F32(y + 90).F32(x + 90).F32(y - 90);
    // The index is noted because it can't be computed as three times the triple: the text after
    // triple 9 moves the pad of triple 10 from 30 to 31.
    pads.push_back(index++);

    RawHead smd;
    smd.kind = 8;
    smd.x = x + 200;
    smd.y = y;
    smd.Write(f);
    f.I32(0).I32(2).Chars("U" + std::to_string(t % 10)).I32(0);
    f.I32(4).F32(x + 150).F32(y + 40).F32(x + 250).F32(y + 40).F32(x + 250).F32(y - 40);
    f.F32(x + 150).F32(y - 40);
    ++index;

    RawHead track;
    track.kind = 6;
    track.width = 30 + t % 7;
    track.routed = t % 2 == 0 ? 1 : 0;
    track.Write(f);
    f.I32(0).I32(0).I32(0);
    f.I32(2).F32(x).F32(y).F32(x + 200).F32(y);
    // Only routed tracks get a route entry at the end, so only they are noted. With routing on
    // even triples, that is half of them.
    if (track.routed) tracks.push_back(index);
    ++index;

    if (t % 10 == 9) {
      RawHead text;
      text.kind = 7;
      text.layer = 2;
      text.a = 200;
      text.b = 1;
      text.width = 1;
      text.Write(f);
      f.I32(2).Chars("R9").I32(0).I32(0);
      f.I32(1);
      RawHead stroke;
      stroke.kind = 6;
      stroke.layer = 2;
      stroke.width = 20;
      stroke.Write(f);
      f.I32(2).F32(x).F32(y - 200).F32(x + 50).F32(y - 300);
      ++index;
    }
  }
  // Connections of every pad and SMD pad in list order: pad 3t with 3t + 1.
  for (int t = 0; t < triples; ++t) {
    const int pad = pads[static_cast<std::size_t>(t)];
    f.I32(1).I32(pad + 1);
    f.I32(1).I32(pad);
  }
  for (std::size_t k = 0; k < tracks.size(); ++k) {
    // Entry k belongs to triple 2k, as only even triples are routed. The third routed track, k =
    // 2, therefore joins the pad of triple 4 to the SMD pad after it. Changing the routing
    // condition in the loop above means changing this step too.
    const int pad = pads[k * 2];
    f.I32(pad).I32(pad + 1);
  }
  f.I32(0);
  f.ShortString("", 100, 0).ShortString("", 100, 0).ShortString("", 100, 0);
  f.I32(0);
  return f.Bytes();
}

// A board large enough to be written in many runs on several threads comes
// out byte for byte as it was built, and a filter refusing one element far
// into it still stops the whole write.
TEST(ProjectFileTest, ALargeBoardSavesBackByteForByte) {
  const std::vector<std::uint8_t> bytes = LargeFile(4000);
  const ProjectFileContent p = ReadProjectFile(bytes);
  ASSERT_EQ(p.Boards[0].Elements.size(), 12'400u);
  // Thirty-one elements per ten triples place the pad of triple 3871 at 12,000: 387 * 31 = 11,997,
  // plus the three elements of triple 3870. Its partner is the next element.
  EXPECT_EQ(p.Boards[0].Elements[12'000].Connections, std::vector<std::int32_t>{12'001});
  EXPECT_EQ(WriteProjectFile(p.Boards, p.Current, p.Info), bytes);
  // The filter recognises the element by address, so it must be taken from the same board that is
  // passed to the write. The filter keeps no state, which matters when elements are visited from
  // several threads.
  const Element* refused = &p.Boards[0].Elements[11'111];
  EXPECT_FALSE(WriteProjectFileIf(p.Boards, p.Current, p.Info,
                                  [&](const Element& e) { return &e != refused; }));
  EXPECT_TRUE(WriteProjectFileIf(p.Boards, p.Current, p.Info, [](const Element&) { return true; }));
}

TEST(ProjectFileTest, EmptyProjectLayout) {
  std::vector<Board> boards(1);
  boards[0].Name.SetText("Board 1");
  const auto bytes = WriteProjectFile(boards, 0, ProjectInfo{});
  // version, count, name, record, element count, index, three short strings, comment.
  ASSERT_EQ(bytes.size(), 4u + 4 + 31 + 499 + 4 + 4 + 3 * 101 + 4);
  EXPECT_EQ((std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 4)),
            (std::vector<std::uint8_t>{0x05, 0x33, 0xAA, 0xFF}));
  EXPECT_EQ(bytes[8], 7);  // name length
  // Version and board count take 8 bytes, then come the name with 31 and the record with 499,
  // which puts the count at 538.
  const std::size_t elementCount = 8 + 31 + 499;
  EXPECT_EQ(bytes[elementCount], 0);
  // New fields are written with zeros after their characters.
  EXPECT_EQ(bytes[8 + 1 + 7], 0);
  const ProjectFileContent back = ReadProjectFile(bytes);
  EXPECT_EQ(back.Boards[0].Record.BoardWidth, 16000);
  EXPECT_DOUBLE_EQ(back.Boards[0].Record.GridStep, 127.0);
  EXPECT_EQ(back.Boards[0].Record.Template1Colour, 65280);
}

TEST(ProjectFileTest, LongStringsAreCutAndSelectionIsNotRestored) {
  std::vector<Board> boards(1);
  // A board name holds 30 characters and an element name 255. Both inputs are longer, and the
  // checks below expect the first 30 and 255 characters back instead of a refusal.
  boards[0].Name.SetText(std::string(35, 'b'));
  Element circle = NewCircle({0, 0}, 100, 50, layer::C1, 1);
  circle.Name = std::string(300, 'n');
  circle.Selected = 1;
  boards[0].Elements.push_back(circle);
  Element pad = NewPad({0, 0}, layer::C1, 1, 30, 90);
  boards[0].Elements.push_back(pad);

  const auto bytes = WriteProjectFile(boards, 0, ProjectInfo{});
  // The selected flag is stored as it is ...
  const std::size_t firstHead = 8 + 31 + 499 + 4;
  // Kind, four floats and width fill the first 1 + 16 + 4 = 21 bytes of the head, so the selected
  // flag is the byte at 21.
  EXPECT_EQ(bytes[firstHead + 21], 1);
  const ProjectFileContent back = ReadProjectFile(bytes);
  EXPECT_EQ(back.Boards[0].Name.Text(), std::string(30, 'b'));
  EXPECT_EQ(back.Boards[0].Elements[0].Name, std::string(255, 'n'));
  // ... and comes back unselected; a circle has no point section, a pad
  // without connections still has its (empty) connection entry.
  EXPECT_EQ(back.Boards[0].Elements[0].Selected, 0);
  EXPECT_TRUE(back.Boards[0].Elements[1].Connections.empty());
}

TEST(ProjectFileTest, PadsWithoutThermalMarkerGetDefaultThermals) {
  SampleFile sample = BuildSample();
  // From the board count the sum steps over the count itself, the name, the record and the element
  // count to the first head, then 62 bytes into it to the marker.
  const std::size_t markerAt = sample.builder.At("boardCount") + 4 + 31 + 499 + 4 + 62;
  PatchI32(sample.bytes, markerAt, 0);
  // The sample's own mask is 85, the same as the default expected below. Writing 3 first makes
  // sure that an 85 after loading comes from the reader and not from the file.
  PatchI32(sample.bytes, markerAt - 62 + 31, 3);  // spoke mask
  const ProjectFileContent p = ReadProjectFile(sample.bytes);
  const Element& pad = p.Boards[0].Elements[0];
  EXPECT_EQ(pad.PadMarker, kPadMarkerValid);
  EXPECT_EQ(PadSpokeMask(pad), 85);
  EXPECT_EQ(PadSpokeWidthPercent(pad), 100);
}

TEST(ProjectFileVersionTest, AcceptsOffsetsZeroToFiveOnly) {
  using Bytes = std::vector<std::uint8_t>;
  EXPECT_EQ(ProjectFileVersion(Bytes{5, 0x33, 0xAA, 0xFF}), 5);
  EXPECT_EQ(ProjectFileVersion(Bytes{0, 0x33, 0xAA, 0xFF}), 0);
  EXPECT_FALSE(ProjectFileVersion(Bytes{6, 0x33, 0xAA, 0xFF}));
  // Read as a little-endian number this is exactly one below the version with offset 0, so it
  // tests the lower end of the range as the 6 above tests the upper end.
  EXPECT_FALSE(ProjectFileVersion(Bytes{0xFF, 0x32, 0xAA, 0xFF}));
  EXPECT_FALSE(ProjectFileVersion(Bytes{5, 0x33, 0xAA}));
  EXPECT_FALSE(ProjectFileVersion(Bytes{}));
}

TEST(DamagedProjectFileTest, EveryTruncationIsRefused) {
  const SampleFile sample = BuildSample();
  // The loop stops one short of the full size, since the whole file is valid. The last round lacks
  // only the final letter of the comment and must still be refused.
  for (std::size_t length = 0; length < sample.bytes.size(); ++length) {
    const std::vector<std::uint8_t> cut(sample.bytes.begin(), sample.bytes.begin() + length);
    EXPECT_THROW(ReadProjectFile(cut), FileFormatError) << "truncated to " << length;
  }
}

// One damaged field: the field must be a name marked in BuildSample, and the value replaces the
// four bytes there. At a short string this covers the length byte and three characters, so 31 on
// "Main" leaves a length of 31, one more than the name can hold.
struct Damage {
  const char* name;
  const char* field;
  std::int32_t value;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in place of the raw
// bytes of the struct.
void PrintTo(const Damage& d, std::ostream* os) {
  *os << d.name;
}

class DamagedFieldTest : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedFieldTest, IsRefusedWithAReason) {
  SampleFile sample = BuildSample();
  PatchI32(sample.bytes, sample.builder.At(GetParam().field), GetParam().value);
  try {
    // Only FileFormatError is caught, so a reader that fails with another exception, such as a
    // failed allocation for a huge count, fails the test too.
    ReadProjectFile(sample.bytes);
    FAIL() << "accepted";
  } catch (const FileFormatError& e) {
    EXPECT_GT(std::string(e.what()).size(), 10u);
  }
}

// Many values sit just past a limit: the first board has elements 0 to 3, so index 4 is refused,
// and the comment has 5 bytes left, so 6 is too many. Others aim at overflow: 0x20000000 points of
// 8 bytes make 2^32, which wraps to 0 in 32 bits. The names become test names, so they must be
// unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedFieldTest,
    ::testing::Values(
        Damage{"WrongVersion", "version", 0x06 | (0x33 << 8) | (0xAA << 16) | (0xFF << 24)},
        Damage{"NoBoards", "boardCount", 0}, Damage{"NegativeBoardCount", "boardCount", -1},
        Damage{"HugeBoardCount", "boardCount", 0x7FFFFFFF},
        Damage{"BoardNameTooLong", "boardName", 31},
        Damage{"NegativeElementCount", "elementCount", -5},
        Damage{"HugeElementCount", "elementCount", 100000000},
        Damage{"NameLongerThan255", "padName", 300},
        Damage{"TextLengthTooLarge", "textLength", 256},
        Damage{"TextLengthHuge", "textLength", 0x7FFFFFF0},
        Damage{"NegativeGroupCount", "padGroups", -2},
        Damage{"HugePointCount", "padPoints", 0x20000000},
        Damage{"NegativePointCount", "padPoints", -1},
        Damage{"HugeStrokeCount", "strokeCount", 1000000},
        Damage{"ConnectionIndexPastEnd", "padConnection", 4},
        Damage{"ConnectionIndexNegative", "padConnection", -1},
        Damage{"ConnectionIndexLargest", "padConnection", 0x7FFFFFFF},
        Damage{"HugeConnectionCount", "padConnections", 1 << 30},
        Damage{"RouteIndexPastEnd", "routeFrom", 4}, Damage{"CurrentBoardNegative", "current", -1},
        Damage{"CurrentBoardPastEnd", "current", 2}, Damage{"TitleTooLong", "title", 101},
        Damage{"NegativeCommentLength", "commentLength", -1},
        Damage{"CommentPastEnd", "commentLength", 6}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace veltrica
