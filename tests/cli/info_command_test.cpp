/*
 * Runs the info command on project files written to a temporary folder and compares its JSON and
 * text output with whole expected strings, so key order, spacing and line ends are checked too.
 * The counts come from the project as loaded from disk, not from the one built in memory. Both
 * output formats are tested on the same RichProject, so a change there alters the expected strings
 * of two tests. The comment layout is tested apart, by handing a ProjectSummary straight to
 * FormatInfoText.
 */
#include "cli/info_command.h"

#include <gtest/gtest.h>

#include <string>

#include "cli/cli_test_files.h"

namespace veltrica::cli {
namespace {

using test::RunCli;
using test::TempFolder;

// Two points are the least that keep a track: the one-point stub in RichProject is dropped on
// load.
Element TwoPointTrack(std::uint8_t layerNo) {
  Element t = NewTrack(30, layerNo);
  AppendPoint(t, 1000, -1000);
  AppendPoint(t, 2000, -1000);
  return t;
}

// Two boards holding every kind, on every layer, with strings that need
// converting and escaping. Board 1 starts with elements that Open discards,
// so the file's indices differ from the loaded ones.
Project RichProject() {
  Project p = MakeDefaultProject("Main");
  ElementList& a = p.Boards[0].Elements;
  Element stub = NewTrack(30, layer::C1);  // one point: removed on load
  AppendPoint(stub, 10, -10);
  a.push_back(stub);
  a.push_back(NewPad({1000, -1000}, layer::C1, pad_shape::Round, 40, 80));
  // Connections hold zero-based positions in this list, counting the stub at 0. This pad is
  // element 1 and names elements 2 and 3; once the stub is gone they become 1 and 2. The link to
  // element 2 is listed at both ends and the link to 3 at one end only, and the output must count
  // two connections.
  a.back().Connections = {2, 3};
  a.push_back(NewPad({2000, -1000}, layer::C2, pad_shape::Square, 40, 80));
  a.back().Plated = 1;
  a.back().Connections = {1};
  a.push_back(NewSmdPad({3000, -1000}, 100, 60, layer::C1));  // the other end lists nothing
  a.push_back(TwoPointTrack(layer::C2));
  Element zone = NewZone(20, layer::S1);
  AppendPoint(zone, 0, 0);
  AppendPoint(zone, 500, 0);
  AppendPoint(zone, 500, -500);
  a.push_back(zone);
  a.push_back(NewCircle({4000, -4000}, 100, 80, layer::S1, pad_shape::Round));
  Element text = NewText({100, -100}, "T", layer::S2, 200, 1, 1, 0, false, false);
  // The stroke is part of the text, not an element of its own: S2 is expected to count 1, and the
  // board's only track is the one on C2.
  text.Strokes.push_back(TwoPointTrack(layer::S2));
  a.push_back(text);
  Element fontText;
  fontText.Kind = ElementKind::FontText;
  fontText.Layer = layer::O;
  fontText.Text = "F";
  SetFontTextNegativeHeight(fontText, -200);
  a.push_back(fontText);
  a.push_back(NewPad({5000, -1000}, 0, pad_shape::Round, 40, 80));  // no layer: removed

  // The bytes are Windows-1252, where E4 is an a with diaeresis and 80 the euro sign; the output
  // must hold them as UTF-8. Nothing below uses the reference a, which growing Boards could
  // invalidate.
  Board& second = p.Boards.emplace_back("Pl\xE4tine \x80");
  second.Record.BoardWidth = 5000;
  second.Record.BoardHeight = 3000;
  second.Record.InnerLayers = 1;
  // A step that is not a whole number shows that the grid is printed with its fraction, while
  // board 1 keeps the default 127.
  second.Record.GridStep = 50.8;
  ElementList& b = second.Elements;
  b.push_back(TwoPointTrack(layer::I1));
  b.push_back(NewSmdPad({500, -500}, 100, 60, layer::I2));
  // Elements 1 and 2 name each other, which must count as one connection, not two.
  b.back().Connections = {2};
  b.push_back(NewPad({1000, -500}, layer::I1, pad_shape::Round, 40, 80));
  b.back().Connections = {1};

  // Zero-based: JSON prints it as "current":1, while the text output marks "Board 2 (current)".
  p.Current = 1;
  p.Info.Title.SetText(R"(Say "hi" \ ok)");
  p.Info.Author.SetText("\x93quoted\x94");
  p.Info.Company.SetText("Caf\xE9");
  // Holds a CR LF pair, a tab and a control character, which the two formats treat differently:
  // JSON escapes all of them, while the text output breaks the line, keeps the tab and prints a
  // question mark for the 01 byte.
  p.Info.Comment = "line1\r\nline2\tend\x01";
  return p;
}

// GoogleTest builds a new fixture for each test, so the two tests that write rich.vel do not share
// a folder.
class CliInfoTest : public ::testing::Test {
 protected:
  TempFolder tmp;
};

// Kinds and layers without elements must still be listed with a zero, so a reader of the JSON
// finds the same keys for an empty board.
TEST_F(CliInfoTest, JsonOfAFreshProject) {
  const auto file = tmp / "fresh.vel";
  test::WriteProject(file, MakeDefaultProject("Board 1"));
  const test::RunOutput r = RunCli({"info", "--json", file.string()});
  EXPECT_EQ(r.status, kExitOk);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out,
            R"({"version":5,"current":0,"title":"","author":"","company":"","comment":"",)"
            R"("boards":[{"name":"Board 1","width":16000,"height":10000,"multilayer":false,)"
            R"("grid":127,"elements":0,)"
            R"("kinds":{"pad":0,"smd":0,"track":0,"zone":0,"circle":0,"text":0,"fonttext":0},)"
            R"("layers":{"C1":0,"S1":0,"C2":0,"S2":0,"I1":0,"I2":0,"O":0},"connections":0}]})"
            "\n");
}

// Counts are those of the loaded boards: the two discarded elements are gone
// and the pads' connections follow them to their new indices.
TEST_F(CliInfoTest, JsonReportsWhatOpenShows) {
  const auto file = tmp / "rich.vel";
  test::WriteProject(file, RichProject());
  const test::RunOutput r = RunCli({"info", "--json", file.string()});
  EXPECT_EQ(r.status, kExitOk);
  EXPECT_EQ(r.err, "");
  // Ten elements were written to Main and eight are left after the stub and the pad without a
  // layer go. C1 counts 2, the round pad and the SMD pad; the discarded elements add to neither
  // the kinds nor the layers.
  EXPECT_EQ(
      r.out,
      R"({"version":5,"current":1,"title":"Say \"hi\" \\ ok",)"
      "\"author\":\"\xE2\x80\x9Cquoted\xE2\x80\x9D\",\"company\":\"Caf\xC3\xA9\","
      R"("comment":"line1\u000d\u000aline2\u0009end\u0001","boards":[)"
      R"({"name":"Main","width":16000,"height":10000,"multilayer":false,"grid":127,"elements":8,)"
      R"("kinds":{"pad":2,"smd":1,"track":1,"zone":1,"circle":1,"text":1,"fonttext":1},)"
      R"("layers":{"C1":2,"S1":2,"C2":2,"S2":1,"I1":0,"I2":0,"O":1},"connections":2},)"
      "{\"name\":\"Pl\xC3\xA4tine \xE2\x82\xAC\","
      R"("width":5000,"height":3000,"multilayer":true,"grid":50.8,"elements":3,)"
      R"("kinds":{"pad":1,"smd":1,"track":1,"zone":0,"circle":0,"text":0,"fonttext":0},)"
      R"("layers":{"C1":0,"S1":0,"C2":0,"S2":0,"I1":2,"I2":1,"O":0},"connections":1}]})"
      "\n");
}

TEST_F(CliInfoTest, TextSummary) {
  const auto file = tmp / "rich.vel";
  test::WriteProject(file, RichProject());
  const test::RunOutput r = RunCli({"info", file.string()});
  EXPECT_EQ(r.status, kExitOk);
  EXPECT_EQ(r.err, "");
  // A unit is 0.01 mm. Sizes have two decimals, so 16000 gives 160.00, while the grid has only the
  // digits it needs: 127 gives 1.27 and 50.8 gives 0.508. The second comment line is indented nine
  // columns, the width of "Comment: ".
  EXPECT_EQ(r.out,
            "Format version: 5\n"
            "Title: Say \"hi\" \\ ok\n"
            "Author: \xE2\x80\x9Cquoted\xE2\x80\x9D\n"
            "Company: Caf\xC3\xA9\n"
            "Comment: line1\n"
            "         line2\tend?\n"
            "Boards: 2\n"
            "Board 1: \"Main\"\n"
            "  Size: 160.00 x 100.00 mm (16000 x 10000 units)\n"
            "  Multilayer: no\n"
            "  Grid: 1.27 mm (127 units)\n"
            "  Elements: 8\n"
            "  By kind: pad 2, smd 1, track 1, zone 1, circle 1, text 1, fonttext 1\n"
            "  By layer: C1 2, S1 2, C2 2, S2 1, I1 0, I2 0, O 1\n"
            "  Connections: 2\n"
            "Board 2 (current): \"Pl\xC3\xA4tine \xE2\x82\xAC\"\n"
            "  Size: 50.00 x 30.00 mm (5000 x 3000 units)\n"
            "  Multilayer: yes\n"
            "  Grid: 0.508 mm (50.8 units)\n"
            "  Elements: 3\n"
            "  By kind: pad 1, smd 1, track 1, zone 0, circle 0, text 0, fonttext 0\n"
            "  By layer: C1 0, S1 0, C2 0, S2 0, I1 2, I2 1, O 0\n"
            "  Connections: 1\n");
}

// Sizes are exact hundredths of a millimetre, also below one and below zero.
TEST_F(CliInfoTest, TextSizesAndEmptyFields) {
  Project p = MakeDefaultProject("B");
  // Below one millimetre the hundredths need their leading zero: 5 units are 0.05, not 0.5.
  p.Boards[0].Record.BoardWidth = 5;
  // In C++ -1250 / 100 is -12 and -1250 % 100 is -50, so printing the two parts as they are would
  // show the sign twice. The expected text is -12.50.
  p.Boards[0].Record.BoardHeight = -1250;
  p.Boards[0].Record.GridStep = 2.54;
  const auto file = tmp / "small.vel";
  test::WriteProject(file, p);
  const test::RunOutput r = RunCli({"info", file.string()});
  ASSERT_EQ(r.status, kExitOk) << r.err;
  // An empty field ends at its colon, with no space after it.
  EXPECT_NE(r.out.find("Title:\nAuthor:\nCompany:\nComment:\nBoards: 1\n"), std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("  Size: 0.05 x -12.50 mm (5 x -1250 units)\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("  Grid: 0.0254 mm (2.54 units)\n"), std::string::npos) << r.out;
}

// Every kind of line break starts a new, aligned line; empty lines stay
// empty and a final break adds none.
TEST(CliInfoTextTest, CommentLines) {
  // CR LF counts as one break but CR CR as two, so "a\r\rb" has an empty line in the middle,
  // written without indent. A leading break leaves "Comment:" bare and puts the text on the next
  // line.
  const struct {
    std::string comment;
    std::string lines;
  } cases[] = {
      {"", "Comment:\n"},
      {"one", "Comment: one\n"},
      {"a\nb", "Comment: a\n         b\n"},
      {"a\r\nb\r\n", "Comment: a\n         b\n"},
      {"a\r\rb", "Comment: a\n\n         b\n"},
      {"\r\na\x07", "Comment:\n         a?\n"},
  };
  for (const auto& c : cases) {
    // Only the comment is set, so the rest of the expected text is what a default summary gives:
    // version 0, empty fields and no boards.
    ProjectSummary s;
    s.comment = c.comment;
    EXPECT_EQ(FormatInfoText(s),
              "Format version: 0\nTitle:\nAuthor:\nCompany:\n" + c.lines + "Boards: 0\n")
        << c.comment;
  }
}

}  // namespace
}  // namespace veltrica::cli
