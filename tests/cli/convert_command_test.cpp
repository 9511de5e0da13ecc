#include "cli/convert_command.h"

#include <gtest/gtest.h>

#include <string>

#include "cli/cli_test_files.h"
#include "support/old_file_builder.h"

namespace veltrica::cli {
namespace {

using test::ReadBytes;
using test::RunCli;
using test::TempFolder;

Element Grouped(Element e, std::vector<std::int32_t> groups) {
  e.Groups = std::move(groups);
  return e;
}

Element Outside() {
  return NewCircle({50000, 50000}, 100, 50, layer::C1, pad_shape::Round);
}

Element Inside(float x) {
  return NewCircle({x, -1000}, 100, 50, layer::C1, pad_shape::Round);
}

// Open followed by Save: Open drops degenerate elements on every board and
// clears the selection; Save drops the current board's elements outside the
// board and closes the gaps in its group ids. The other board keeps both.
TEST(CliConvertTest, WritesWhatOpenThenSaveWrites) {
  TempFolder tmp;
  Project in = MakeDefaultProject("First");
  Element stub = NewTrack(10, layer::C1);
  AppendPoint(stub, 0, 0);
  in.Boards[0].Elements = {stub, Outside(), Grouped(Inside(1000), {3})};
  in.Boards.emplace_back("Second");
  Element selected = Inside(2000);
  selected.Selected = 1;
  in.Boards[1].Elements = {Grouped(Inside(1000), {2}), Outside(), stub, selected,
                           Grouped(Inside(3000), {2, 5})};
  in.Current = 1;
  in.Info.Title.SetText("T");
  in.Info.Comment = "c";

  Project expected = MakeDefaultProject("First");
  expected.Boards[0].Elements = {Outside(), Grouped(Inside(1000), {3})};
  expected.Boards.emplace_back("Second");
  expected.Boards[1].Elements = {Grouped(Inside(1000), {1}), Inside(2000),
                                 Grouped(Inside(3000), {1, 2})};
  expected.Current = 1;
  expected.Info = in.Info;

  test::WriteProject(tmp / "in.vel", in);
  const test::RunOutput r =
      RunCli({"convert", (tmp / "in.vel").string(), (tmp / "out.vel").string()});
  EXPECT_EQ(r.status, kExitOk) << r.err;
  EXPECT_EQ(r.out, "");
  // What the save left out is told.
  EXPECT_EQ(r.err, "Elements left out of the file for lying wholly outside the board: 1\n");
  EXPECT_EQ(ReadBytes(tmp / "out.vel"), test::ProjectBytes(expected));
}

// Bytes without meaning (list handles, characters after a string's end) are
// carried over, so converting a current file changes nothing at all.
TEST(CliConvertTest, ReproducesACurrentFileByteForByte) {
  TempFolder tmp;
  Project p = MakeDefaultProject("Board 1");
  p.Boards[0].Elements = {Inside(1000)};
  p.Info.Title.SetText("ab");
  std::vector<std::uint8_t> bytes = test::ProjectBytes(p);
  constexpr std::size_t kRecord = 4 + 4 + 31;             // version, board count, board name
  const std::size_t kTitle = bytes.size() - 4 - 3 * 101;  // then author, company, comment ""
  ASSERT_EQ(bytes[kTitle], 2);                            // the title's length byte
  bytes[kRecord] = 0xDE;
  bytes[kRecord + 3] = 0xEF;
  bytes[kTitle + 50] = 0x55;
  test::WriteBytes(tmp / "in.vel", bytes);
  const test::RunOutput r =
      RunCli({"convert", (tmp / "in.vel").string(), (tmp / "out.vel").string()});
  ASSERT_EQ(r.status, kExitOk) << r.err;
  EXPECT_EQ(ReadBytes(tmp / "out.vel"), bytes);
}

// An old file comes out in the current version, as Open reads it: the pad
// pair is one plated pad on the swapped side, the legacy line a track.
TEST(CliConvertTest, WritesOlderVersionsInTheCurrentOne) {
  TempFolder tmp;
  veltrica::test::OldElement pad = veltrica::test::MakeOld(2, 1000, -1000, 90, 30, layer::C1);
  pad.shape = pad_shape::Round;
  pad.partner = 2;
  veltrica::test::OldElement line = veltrica::test::MakeOld(1, 100, -100, 900, -100, layer::C2);
  line.width = 40;
  veltrica::test::OldElement partner = pad;
  partner.layer = layer::C2;
  partner.partner = 0;
  veltrica::test::OldBoard board;
  board.elements = {pad, line, partner};
  board.connections = {{}, {}};
  const std::vector<std::uint8_t> old = veltrica::test::OldBoardsFile(3, {board}, 0).Bytes();
  test::WriteBytes(tmp / "old.vel", old);

  const test::RunOutput r =
      RunCli({"convert", (tmp / "old.vel").string(), (tmp / "new.vel").string()});
  ASSERT_EQ(r.status, kExitOk) << r.err;
  EXPECT_EQ(r.err, "");
  const std::vector<std::uint8_t> written = ReadBytes(tmp / "new.vel");
  EXPECT_EQ(ProjectFileVersion(written), kCurrentVersion);
  const ProjectFileContent converted = ReadProjectFile(written);
  const ElementList& list = converted.Boards.at(0).Elements;
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].Kind, ElementKind::Pad);
  EXPECT_EQ(list[0].Plated, 1);
  EXPECT_EQ(list[0].Layer, layer::C2);
  EXPECT_EQ(list[1].Kind, ElementKind::Track);
  EXPECT_EQ(list[1].Layer, layer::C1);
  EXPECT_EQ(list[1].Points, (std::vector<FloatPoint>{{100, -100}, {900, -100}}));
  const ProjectFileContent read = ReadProjectFile(old);
  EXPECT_EQ(written, WriteProjectFile(read.Boards, read.Current, read.Info));
}

}  // namespace
}  // namespace veltrica::cli
