// The render command: its usage errors, unreadable input and unwritable
// output, and pictures checked at chosen pixels.
#include <gtest/gtest.h>

// Only builds with Qt have the command.
#ifdef VELTRICA_CLI_RENDER

#include <QImage>
#include <algorithm>
#include <filesystem>

#include "cli/cli_test_files.h"
#include "cli/render/render_command.h"
#include "view/colour_scheme.h"
#include "view/grid_painter.h"

namespace veltrica::cli {
namespace {

namespace fs = std::filesystem;
using test::RunCli;
using test::TempFolder;

Colour PixelAt(const QImage& image, int x, int y) {
  const QRgb p = image.pixel(x, y);
  return Rgb(static_cast<std::uint8_t>(qRed(p)), static_cast<std::uint8_t>(qGreen(p)),
             static_cast<std::uint8_t>(qBlue(p)));
}

// Writes a fresh two-board project for each test. The first board is 2000 x 1000 units with one
// pad on each side; the second keeps the default size and is there for --board.
class CliRenderTest : public ::testing::Test {
 protected:
  CliRenderTest() {
    Project p = MakeDefaultProject("Board 1");
    p.Boards.emplace_back("Second");
    Board& b = p.Boards[0];
    b.Record.BoardWidth = 2000;
    b.Record.BoardHeight = 1000;
    b.Record.ActiveLayer = layer::C1;
    // A round pad on C1 (ring from 20 to 200 units) and an SMD pad on C2.
    b.Elements.push_back(NewPad({500, -500}, layer::C1, pad_shape::Round, 20, 200));
    b.Elements.push_back(NewSmdPad({1500, -500}, 300, 300, layer::C2));
    b.Elements.back().Selected = 1;  // pictures show no selection
    p.Current = 0;
    test::WriteProject(in, p);
  }

  // Runs the command and reads the picture it wrote.
  QImage Render(std::vector<std::string> options) {
    // Each call overwrites the same file; pictures from earlier calls stay usable because they are
    // already loaded into memory.
    std::vector<std::string> args = {"render", in.string(), "--out", out.string()};
    args.insert(args.end(), options.begin(), options.end());
    const test::RunOutput r = RunCli(args);
    // Non-fatal, because gtest's ASSERT macros cannot be used in a function that returns a value.
    EXPECT_EQ(r.status, kExitOk) << r.err;
    EXPECT_EQ(r.out, "");
    QImage image;
    EXPECT_TRUE(image.load(QString::fromStdString(out.string()), "PNG"));
    return image;
  }

  // Has to come before the two paths: members are initialised in order of declaration and the
  // paths are built from it.
  TempFolder tmp;
  const fs::path in = tmp / "board.vel";
  const fs::path out = tmp / "board.png";
  const ColourScheme scheme = DefaultColourScheme();
};

TEST_F(CliRenderTest, PictureIsTheWholeBoardInItsLayerColours) {
  const QImage image = Render({});  // zoom 0.1
  EXPECT_EQ(image.width(), 201);    // round(2000 * 0.1 + 1)
  EXPECT_EQ(image.height(), 101);
  // 650 is 150 units from the pad's centre at 500, between the hole's 20 and the rim's 200.
  EXPECT_EQ(PixelAt(image, 65, 50), scheme[SchemeColour::C1]);          // the pad's ring at x = 650
  EXPECT_EQ(PixelAt(image, 50, 50), scheme[SchemeColour::Background]);  // its hole
  // The selected SMD pad in its layer colour, not the selection colour.
  EXPECT_EQ(PixelAt(image, 150, 50), scheme[SchemeColour::C2]);
  EXPECT_EQ(PixelAt(image, 10, 90), scheme[SchemeColour::Background]);
  EXPECT_EQ(PixelAt(image, 200, 100), scheme[SchemeColour::Background]);  // the last pixel
}

// 2540 units make an inch, so 508 dpi is 508 / 2540 = 0.2; the same ring point at 650 units moves
// from pixel 65 to 130.
TEST_F(CliRenderTest, ResolutionSetsTheScale) {
  const QImage image = Render({"--dpi", "508"});  // 0.2 pixels per unit
  EXPECT_EQ(image.width(), 401);
  EXPECT_EQ(image.height(), 201);
  EXPECT_EQ(PixelAt(image, 130, 100), scheme[SchemeColour::C1]);
  // Also covers the form with an equals sign; 2000 * 0.05 + 1 is 101.
  const QImage zoomed = Render({"--zoom=0.05"});
  EXPECT_EQ(zoomed.width(), 101);
  EXPECT_EQ(zoomed.height(), 51);
}

TEST_F(CliRenderTest, LayersGridSchemeAndBoardChoice) {
  // Layer names need not be in upper case: o is accepted.
  QImage image = Render({"--layers", "C2,o"});
  EXPECT_EQ(PixelAt(image, 65, 50), scheme[SchemeColour::Background]);  // C1 hidden
  EXPECT_EQ(PixelAt(image, 150, 50), scheme[SchemeColour::C2]);

  // The grid's line through the zero point runs along the board's left edge.
  EXPECT_EQ(PixelAt(Render({}), 0, 95), scheme[SchemeColour::Background]);
  // The same pixel was background in the run without --grid, so this colour can only come from the
  // grid.
  EXPECT_EQ(PixelAt(Render({"--grid"}), 0, 95), ZeroLineColour(scheme[SchemeColour::Grid]));

  // A user scheme without its file is the built-in one.
  EXPECT_EQ(PixelAt(Render({"--scheme", "2"}), 65, 50), scheme[SchemeColour::C1]);

  image = Render({"--board", "2"});  // a new board of 160 x 100 mm
  EXPECT_EQ(image.width(), 1601);
  EXPECT_EQ(image.height(), 1001);
}

TEST_F(CliRenderTest, PhotoViewOfTheActiveSide) {
  QImage image = Render({"--photo"});
  EXPECT_EQ(PixelAt(image, 10, 90), fixed_colour::PhotoBoard);
  // Only the difference is checked; the exact photo colour of the pad is left open.
  EXPECT_NE(PixelAt(image, 65, 50), scheme[SchemeColour::C1]);

  // Side 2 is seen from below: mirrored, so the SMD pad shows on the left.
  Project p = MakeDefaultProject("Board 1");
  test::WriteProject(in, p);
  // The file is read back to get the boards and the Info block that WriteProjectFile takes, before
  // the board is changed and written again.
  ProjectFileContent content = ReadProjectFile(test::ReadBytes(in));
  Board& b = content.Boards[0];
  b.Record.BoardWidth = 2000;
  b.Record.BoardHeight = 1000;
  b.Record.ActiveLayer = layer::C2;
  // Centred at 1500 of 2000 units, so mirroring puts it at 500, pixel 50, and leaves plain board
  // at pixel 150.
  b.Elements.push_back(NewSmdPad({1500, -500}, 300, 300, layer::C2));
  test::WriteBytes(in, WriteProjectFile(content.Boards, 0, content.Info));
  image = Render({"--photo"});
  EXPECT_NE(PixelAt(image, 50, 50), fixed_colour::PhotoBoard);
  EXPECT_EQ(PixelAt(image, 150, 50), fixed_colour::PhotoBoard);
}

TEST_F(CliRenderTest, WrongArgumentsAreUsageErrorsAndWriteNothing) {
  const std::string i = in.string();
  const std::string o = out.string();
  const struct {
    std::vector<std::string> args;
    const char* reason;
  } cases[] = {
      {{"render", i}, "--out is required"},
      {{"render", "--out", o}, "needs exactly one FILE"},
      {{"render", i, i, "--out", o}, "needs exactly one FILE"},
      {{"render", i, "--out"}, "--out needs a file name"},
      {{"render", i, "--out", o, "--zoom", "0"}, "\"0\" is not a zoom"},
      {{"render", i, "--out", o, "--zoom", "fast"}, "\"fast\" is not a zoom"},
      {{"render", i, "--out", o, "--zoom", "20"}, "a zoom of 20 pixels per unit is outside"},
      {{"render", i, "--out", o, "--dpi", "-300"}, "\"-300\" is not a resolution"},
      {{"render", i, "--out", o, "--zoom", "0.1", "--dpi", "300"},
       "--zoom and --dpi cannot both be given"},
      {{"render", i, "--out", o, "--scheme", "4"}, "unknown colour scheme \"4\""},
      {{"render", i, "--out", o, "--layers", "C1,,S1"}, "\"C1,,S1\" is not a list of layers"},
      {{"render", i, "--out", o, "--layers", "C3"}, "\"C3\" is not a list of layers"},
      {{"render", i, "--out", o, "--board", "0"}, "\"0\" is not a board number"},
      {{"render", i, "--out", o, "--board", "3"}, "there is no board 3 (the file has 2)"},
      {{"render", i, "--out", o, "--scale", "2"}, "unknown option \"--scale\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    const test::RunOutput r = RunCli(c.args);
    EXPECT_EQ(r.status, kExitUsage);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind(std::string("veltrica-cli: render: ") + c.reason, 0), 0u) << r.err;
    EXPECT_NE(r.err.find(kUsage), std::string::npos);
    EXPECT_FALSE(fs::exists(out));
  }
  EXPECT_NE(kUsage.find("render FILE [--board N] --out PICTURE.png"), std::string_view::npos);
}

TEST_F(CliRenderTest, UnreadableInputAndUnwritableOutputAreFileErrors) {
  const fs::path missing = tmp / "missing.vel";
  test::RunOutput r = RunCli({"render", missing.string(), "--out", out.string()});
  EXPECT_EQ(r.status, kExitIo);
  EXPECT_EQ(r.err, "\"" + missing.string() + "\": File not found!\n");
  EXPECT_FALSE(fs::exists(out));

  const fs::path nowhere = tmp / "no folder" / "board.png";
  r = RunCli({"render", in.string(), "--out", nowhere.string()});
  EXPECT_EQ(r.status, kExitIo);
  EXPECT_EQ(r.err, "The file \"" + nowhere.string() +
                       "\" can not be written. (No such file or directory)\n");

  // A failed write leaves an existing picture as it was.
  test::WriteBytes(out, {1, 2, 3});
  const fs::path folder = tmp / "folder.png";
  fs::create_directory(folder);
  r = RunCli({"render", in.string(), "--out", folder.string()});
  EXPECT_EQ(r.status, kExitIo);
  EXPECT_EQ(test::ReadBytes(out), (std::vector<std::uint8_t>{1, 2, 3}));
}

// The board's size is the file's: a board too large for a picture is a data
// error in one line, not a usage error with the usage text.
TEST_F(CliRenderTest, BoardTooLargeForAPictureIsADataError) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"render", in.string(), "--out", out.string(), "--board", "2",
                                 "--zoom", "5"},
        std::vector<std::string>{"render", in.string(), "--out", out.string(), "--board", "2"}}) {
    if (args.size() == 6) {
      // A board 671 m wide at the default zoom.
      ProjectFileContent content = ReadProjectFile(test::ReadBytes(in));
      content.Boards[1].Record.BoardWidth = 67'100'000;
      test::WriteBytes(in, WriteProjectFile(content.Boards, 0, content.Info));
    }
    const test::RunOutput r = RunCli(args);
    EXPECT_EQ(r.status, kExitIo);
    EXPECT_EQ(r.err.rfind("veltrica-cli: render: the board is too large for a picture", 0), 0u)
        << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_FALSE(fs::exists(out));
  }
}

TEST_F(CliRenderTest, TemplateThatCannotBeLoadedIsLeftOutWithANote) {
  ProjectFileContent content = ReadProjectFile(test::ReadBytes(in));
  // The template is switched on but its file was never made, so loading it has to fail.
  content.Boards[0].Record.Template1On = 1;
  content.Boards[0].Record.Template1File.SetText((tmp / "gone.bmp").string());
  test::WriteBytes(in, WriteProjectFile(content.Boards, 0, content.Info));
  // Run directly and not through Render, which does not hand back the error text.
  const test::RunOutput r = RunCli({"render", in.string(), "--out", out.string()});
  // A lost template is no failure: the picture is still written and the note goes to the error
  // output.
  EXPECT_EQ(r.status, kExitOk);
  EXPECT_NE(r.err.find("gone.bmp"), std::string::npos) << r.err;
  EXPECT_TRUE(fs::exists(out));
}

}  // namespace
}  // namespace veltrica::cli

#endif  // VELTRICA_CLI_RENDER
