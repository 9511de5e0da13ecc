// The print and image commands: a PDF print measured after rendering it with
// pdftoppm, and every picture format read back by Qt's readers.
#include <gtest/gtest.h>

// Only builds with Qt have the commands.
#ifdef VELTRICA_CLI_RENDER

#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "cli/cli_test_files.h"
#include "cli/render/image_command.h"
#include "cli/render/print_command.h"
#include "view/colour_scheme.h"

namespace veltrica::cli {
namespace {

namespace fs = std::filesystem;
using test::RunCli;
using test::TempFolder;

// 254 dots per inch over 25.4 mm per inch gives 10, so this value and the -r argument in
// PrintAndRasterise have to change together.
constexpr double kPxPerMm = 10;  // pdftoppm at 254 dpi

// Each test starts from its own temporary folder with a freshly written board of 120 x 80 mm, 100
// units being 1 mm. The first pad serves both measurements: across with the second pad, down with
// the third.
class CliPrintTest : public ::testing::Test {
 protected:
  CliPrintTest() {
    Project p = MakeDefaultProject("Board 1");
    Board& b = p.Boards[0];
    b.Record.BoardWidth = 12000;
    b.Record.BoardHeight = 8000;
    // Pads 1 mm in radius 100 mm apart across and 50 mm down.
    b.Elements.push_back(NewPad({1000, -1000}, layer::C1, pad_shape::Round, 0, 100));
    b.Elements.push_back(NewPad({11000, -1000}, layer::C1, pad_shape::Round, 0, 100));
    b.Elements.push_back(NewPad({1000, -6000}, layer::C1, pad_shape::Round, 0, 100));
    test::WriteProject(in, p);
  }

  // The page as a grey picture; empty when pdftoppm is missing or fails.
  QImage PrintAndRasterise(std::vector<std::string> options) {
    std::vector<std::string> args = {"print", in.string(), "--pdf", pdf.string(), "--no-info"};
    args.insert(args.end(), options.begin(), options.end());
    const test::RunOutput r = RunCli(args);
    EXPECT_EQ(r.status, kExitOk) << r.err;
    // -gray selects PGM and -singlefile keeps the page number out of the name, which gives the
    // fixed page.pgm loaded below. The quotes let the paths hold spaces.
    const std::string command = "pdftoppm -r 254 -gray -singlefile '" + pdf.string() + "' '" +
                                (tmp / "page").string() + "'";
    if (std::system(command.c_str()) != 0) return {};
    QImage page;
    page.load(QString::fromStdString((tmp / "page.pgm").string()));
    return page;
  }

  // The centre of the first dark run along a row or column at or after `from`.
  static double DarkRunCentre(const QImage& page, bool row, int line, int from) {
    const int n = row ? page.width() : page.height();
    int start = -1;
    for (int i = from; i < n; ++i) {
      const bool dark = qGray(row ? page.pixel(i, line) : page.pixel(line, i)) < 128;
      if (dark && start < 0) start = i;
      // Pixel i is the first light one, so the run covers start to i - 1: dark pixels 100 to 119
      // end at i = 120 and give 109.5.
      if (!dark && start >= 0) return (start + i - 1) / 2.0;
    }
    // Reached when there is no dark pixel, and also when a run touches the page edge and so has no
    // end.
    return -1;
  }

  // Declared before the paths because members are initialised in this order and both paths are
  // built from it.
  TempFolder tmp;
  const fs::path in = tmp / "board.vel";
  const fs::path pdf = tmp / "print.pdf";
};

TEST_F(CliPrintTest, PdfPrintIsTrueToScaleAndFollowsTheCorrection) {
  struct Case {
    std::vector<std::string> options;
    double across, down;  // mm between the pad centres
  };
  // The board's 100 mm and 50 mm times the factors: 1.1 and 0.9 give 110 and 45. --scale is a
  // percentage for both directions, so 50 gives 50 and 25.
  const Case cases[] = {{{}, 100, 50},
                        {{"--scale-x", "1.1", "--scale-y", "0.9"}, 110, 45},
                        {{"--scale", "50"}, 50, 25}};
  for (const Case& c : cases) {
    const QImage page = PrintAndRasterise(c.options);
    if (page.isNull()) GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    EXPECT_NEAR(page.width(), 210 * kPxPerMm, 2);
    // The sheet position (-100, 100) puts the board corner 1 mm right of and
    // below the page corner at 1:1; the first pad is 10 mm further in.
    const double fx = c.across / 100;
    const double fy = c.down / 50;
    // The offset from the page corner scales with the drawing: at 0.9 the upper pads' centres lie
    // 9.9 mm down, in pixel row 99.
    const int row = static_cast<int>(std::lround(11 * fy * kPxPerMm));
    const double first = DarkRunCentre(page, true, row, 0);
    // The first pad reaches 10 pixels from its centre, 11 at 110 %, so starting 20 further on
    // clears it and the next run is the second pad.
    const double second = DarkRunCentre(page, true, row, static_cast<int>(first) + 20);
    // Stops here on -1, which would otherwise become an invalid pixel column below.
    ASSERT_GT(first, 0);
    EXPECT_NEAR((second - first) / kPxPerMm, c.across, 0.3);
    const int column = static_cast<int>(std::lround(first));
    const double top = DarkRunCentre(page, false, column, 0);
    const double bottom = DarkRunCentre(page, false, column, static_cast<int>(top) + 20);
    EXPECT_NEAR((bottom - top) / kPxPerMm, c.down, 0.3);
    EXPECT_NEAR(first / kPxPerMm, 11 * fx, 0.3);
  }
}

TEST_F(CliPrintTest, UsageErrorsAndUnwritablePdf) {
  EXPECT_EQ(RunCli({"print", in.string()}).status, kExitUsage);
  EXPECT_EQ(RunCli({"print", in.string(), "--pdf", pdf.string(), "--scale-x", "1.25"}).status,
            kExitUsage);
  EXPECT_EQ(RunCli({"print", in.string(), "--pdf", pdf.string(), "--scale", "15"}).status,
            kExitUsage);
  const test::RunOutput r =
      RunCli({"print", in.string(), "--pdf", (tmp / "no" / "such" / "x.pdf").string()});
  EXPECT_EQ(r.status, kExitIo);
  EXPECT_FALSE(r.err.empty());
}

class CliImageTest : public ::testing::Test {
 protected:
  CliImageTest() {
    Project p = MakeDefaultProject("Board 1");
    Board& b = p.Boards[0];
    b.Record.BoardWidth = 2540;  // 1 inch by 0.5 inch: 300 x 150 pixels at 300 dpi
    b.Record.BoardHeight = 1270;
    b.Record.ActiveLayer = layer::C1;
    // Covers 385 to 885 units each way, about pixels 45 to 105 at 300 dpi, with its centre at 635
    // / 2540 * 300 = 75.
    b.Elements.push_back(NewSmdPad({635, -635}, 500, 500, layer::C1));
    b.Elements.back().Selected = 1;  // pictures show no selection
    test::WriteProject(in, p);
  }

  // Returns the result unchecked so that failing runs can use it as well. No format is passed, so
  // the ending of the name decides it.
  test::RunOutput Image(const std::string& name, std::vector<std::string> options = {}) {
    std::vector<std::string> args = {"image", in.string(), "--out", (tmp / name).string()};
    args.insert(args.end(), options.begin(), options.end());
    return RunCli(args);
  }

  static Colour PixelAt(const QImage& image, int x, int y) {
    const QRgb p = image.pixel(x, y);
    return Rgb(static_cast<std::uint8_t>(qRed(p)), static_cast<std::uint8_t>(qGreen(p)),
               static_cast<std::uint8_t>(qBlue(p)));
  }

  TempFolder tmp;
  const fs::path in = tmp / "board.vel";
  const ColourScheme scheme = DefaultColourScheme();
};

TEST_F(CliImageTest, RasterFormatsReadBackWithTheirSizeAndColours) {
  struct Case {
    const char* name;
    std::vector<std::string> options;
    int width, height;
    bool colour;
    // Allowed difference per colour channel: 0 demands the exact colour, 40 leaves room for JPEG's
    // lossy compression.
    int tolerance;
  };
  const Case cases[] = {
      {"p.bmp", {"--colour"}, 300, 150, true, 0}, {"p.gif", {}, 300, 150, true, 0},
      {"p.jpg", {}, 300, 150, true, 40},          {"p.png", {"--dpi", "600"}, 600, 300, true, 0},
      {"bw.bmp", {}, 300, 150, false, 0},
  };
  for (const Case& c : cases) {
    const test::RunOutput r = Image(c.name, c.options);
    ASSERT_EQ(r.status, kExitOk) << c.name << ": " << r.err;
    QImage image;
    ASSERT_TRUE(image.load(QString::fromStdString((tmp / c.name).string()))) << c.name;
    EXPECT_EQ(image.width(), c.width) << c.name;
    EXPECT_EQ(image.height(), c.height) << c.name;
    // Scales the sample points with the resolution: at 600 dpi it is 2, so the pad is sampled at
    // (150, 150) instead of (75, 75).
    const double k = c.width / 300.0;
    const Colour pad = c.colour ? scheme[SchemeColour::C1] : Rgb(255, 255, 255);
    const Colour paper = c.colour ? scheme[SchemeColour::Background] : Rgb(0, 0, 0);
    const Colour inside = PixelAt(image, static_cast<int>(75 * k), static_cast<int>(75 * k));
    const Colour outside = PixelAt(image, static_cast<int>(250 * k), static_cast<int>(20 * k));
    for (const auto& [got, want] : {std::pair{inside, pad}, std::pair{outside, paper}}) {
      EXPECT_NEAR(Red(got), Red(want), c.tolerance) << c.name;
      EXPECT_NEAR(Green(got), Green(want), c.tolerance) << c.name;
      EXPECT_NEAR(Blue(got), Blue(want), c.tolerance) << c.name;
    }
  }
}

TEST_F(CliImageTest, MetafileIsAnEnhancedMetafile) {
  ASSERT_EQ(Image("p.emf", {"--zoom", "0.1"}).status, kExitOk);
  const std::vector<std::uint8_t> b = test::ReadBytes(tmp / "p.emf");
  // Guards the fixed offsets below and the one counted back from the end.
  ASSERT_GE(b.size(), 128u);
  EXPECT_EQ(b[0], 1);  // EMR_HEADER
  EXPECT_EQ(std::string(b.begin() + 41, b.begin() + 44), "EMF");
  // The closing record is 20 bytes long, so its type starts 20 bytes before the end.
  EXPECT_EQ(b[b.size() - 20], 14);  // EMR_EOF last
  // The board background is the widest thing drawn: 254 x 127 pixels at zoom
  // 0.1, the bounds inclusive.
  const auto i32 = [&](std::size_t at) {
    // The top byte is widened to unsigned first, since shifting it into the sign bit of an int
    // could overflow.
    return static_cast<std::int32_t>(b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
                                     (static_cast<std::uint32_t>(b[at + 3]) << 24));
  };
  // The header's bounds start at byte 8 with left and top, so right is at 16 and bottom at 20; 254
  // pixels counted from 0 end at 253.
  EXPECT_EQ(i32(16), 253);
  EXPECT_EQ(i32(20), 126);
}

TEST_F(CliImageTest, BadRequestsAndFailedWritesAreReported) {
  EXPECT_EQ(Image("p.tif").status, kExitUsage);
  EXPECT_EQ(Image("p.bmp", {"--dpi", "601"}).status, kExitUsage);
  EXPECT_EQ(Image("p.gif", {"--bw"}).status, kExitUsage);
  const test::RunOutput r = Image("missing/p.gif");
  EXPECT_EQ(r.status, kExitIo);
  EXPECT_NE(r.err.find("p.gif"), std::string::npos) << r.err;

  // A board too large for any picture is refused before anything is drawn.
  Project p = MakeDefaultProject("Board 1");
  // At 600 dpi this is 2000000000 / 2540 * 600, about 472 million pixels across. The refusal
  // counts as a usage error, not as a failed write.
  p.Boards[0].Record.BoardWidth = 2000000000;
  test::WriteProject(in, p);
  const test::RunOutput big = Image("big.bmp", {"--dpi", "600"});
  EXPECT_EQ(big.status, kExitUsage);
  EXPECT_NE(big.err.find("too large"), std::string::npos) << big.err;
}

}  // namespace
}  // namespace veltrica::cli

#endif
