// Template images: their settings in the board record, their place on the
// board, the resolution read from a BMP, loading and reloading, and drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <vector>

#include "language/texts.h"
#include "model/project.h"
#include "model/project_file.h"
#include "platform/recording_canvas.h"
#include "support/temp_folder.h"
#include "view/board_painter.h"
#include "view/drawing_aids.h"
#include "view/element_painter.h"
#include "view/template_image.h"

namespace veltrica {
namespace {

using test::TempFolder;

// The first 54 bytes of a BMP file stating `ppm` pixels per metre.
std::vector<std::uint8_t> BmpHead(std::int32_t ppm, std::uint32_t infoSize = 40) {
  // A BMP starts with a 14-byte file header followed by the info header, whose first field at
  // offset 14 is its own size. With the usual 40-byte info header the pixels per metre lie at 38
  // (horizontal) and 42 (vertical), and the head ends at byte 54.
  std::vector<std::uint8_t> b(54, 0);
  b[0] = 'B';
  b[1] = 'M';
  // BMP numbers are little-endian, so the lowest byte goes first whatever the host's byte order:
  // 11811 is 0x2E23 and is stored as 0x23, 0x2E, 0, 0.
  auto put = [&](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
  };
  put(14, infoSize);
  put(38, static_cast<std::uint32_t>(ppm));
  put(42, static_cast<std::uint32_t>(ppm));
  return b;
}

// Binary mode keeps bytes equal to a line feed from being expanded on Windows, which would shift
// the header fields. The stream closes on return, so the file is complete when the code under test
// opens it.
void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// Makes a w x h picture with one entry per pixel, only the first one set. Both sizes must be at
// least 1, or there is no first pixel to set.
MonoImage Image(int w, int h) {
  MonoImage m;
  m.width = w;
  m.height = h;
  m.pixels.assign(static_cast<std::size_t>(w * h), 0);
  m.pixels[0] = 1;
  return m;
}

// Hands out the images it was given for a path; anything else fails.
class FakeLoader final : public MonoImageLoader {
 public:
  std::optional<MonoImage> Load(const std::string& path) override {
    // Recorded before the lookup, so failed requests count as well; the reload test relies on this
    // to see which paths were asked for.
    requested.push_back(path);
    const auto it = images.find(path);
    if (it == images.end()) return std::nullopt;
    return it->second;
  }
  std::map<std::string, MonoImage> images;
  std::vector<std::string> requested;
};

// GoogleTest builds a new fixture for each test, so board record, images and loader start out
// empty every time.
class TemplateTest : public ::testing::Test {
 protected:
  // The message for a failed load is compared with a literal text below, so the language has to be
  // fixed first.
  void SetUp() override { SetLanguageSlot(1); }

  // Sets up both halves of a loadable template under one path: the head on disk, from which the
  // resolution is read, and the picture that the fake loader returns. The head has no pixel data
  // and its width and height stay 0, so w and h reach the code only through the loader.
  std::string Bmp(const std::string& name, std::int32_t ppm, int w = 8, int h = 4) {
    const std::string path = (tmp / name).string();
    WriteFile(path, BmpHead(ppm));
    loader.images[path] = Image(w, h);
    return path;
  }

  TempFolder tmp;
  FakeLoader loader;
  BoardRecord board;
  // The loaded pictures by side. They are kept apart from the settings in the board record, so one
  // can be present without the other.
  TemplateImages images;
};

TEST_F(TemplateTest, PlacementFollowsResolutionAndOffsets) {
  TemplateSettings s;
  s.dpi = 300;
  // One board unit is 0.01 mm, so an inch is 2540 units: 600 pixels at 300 dpi are 2 inches or
  // 5080 units. Board y grows upwards, so the picture hangs from y = 0 down to -2540.
  EXPECT_EQ(TemplatePlacement(600, 300, s), IntRect::Normalised(0, -2540, 5080, 0));
  s.offsetX = 15;   // 1.5 mm to the right
  s.offsetY = -20;  // 2 mm up
  // Offsets count tenths of a millimetre, ten units each. A positive y offset moves the picture
  // down, so -20 raises its top edge to +200.
  EXPECT_EQ(TemplatePlacement(600, 300, s), IntRect::Normalised(150, 200 - 2540, 5230, 200));
  s.offsetX = 0;
  s.offsetY = 0;
  s.dpi = 600;
  // Edges are rounded to the nearest unit and not cut: 3 pixels at 600 dpi give 12.7, which
  // becomes 13.
  EXPECT_EQ(TemplatePlacement(1, 3, s), IntRect::Normalised(0, -13, 4, 0));  // 4.23, 12.7
  // Resolutions no template can have are shown at 600 dpi.
  for (const std::int32_t dpi : {0, -300, 19, 2401}) {
    // 19 and 2401 lie just outside the accepted range of 20 to 2400. At 600 dpi the 600 pixels are
    // exactly one inch, hence 2540 for each value.
    s.dpi = dpi;
    EXPECT_EQ(TemplatePlacement(600, 600, s), IntRect::Normalised(0, -2540, 2540, 0)) << dpi;
  }
}

TEST_F(TemplateTest, ResolutionFromPixelsPerMetre) {
  const struct {
    std::int64_t ppm;
    std::int32_t dpi;
  } cases[] = {
      {11811, 300}, {23622, 600},  {3780, 96}, {94488, 2400}, {788, 20},
      {0, 600},     {-11811, 600}, {760, 600}, {94510, 600},
  };
  // The conversion is ppm x 0.0254, rounded, and the range is checked on the result: 788 gives
  // 20.02 and passes as 20, 760 gives 19.3 and falls back to 600, 94510 gives 2400.55, rounds to
  // 2401 and falls back too. A negative value is not made positive.
  for (const auto& c : cases) EXPECT_EQ(DpiFromPixelsPerMetre(c.ppm), c.dpi) << c.ppm;
}

TEST_F(TemplateTest, BmpHeaderGivesTheHorizontalResolution) {
  EXPECT_EQ(BmpPixelsPerMetreX(BmpHead(11811)), 11811);
  // A stated 0 comes back as a value and is not the same as no answer; turning it into a usable
  // resolution is left to DpiFromPixelsPerMetre.
  EXPECT_EQ(BmpPixelsPerMetreX(BmpHead(0)), 0);
  EXPECT_EQ(BmpPixelsPerMetreX(BmpHead(11811, 124)), 11811);  // a version 5 header
  // The 11811 is still in the bytes here, so it is the header size of 12 that has to rule it out.
  // In a real core header other data would lie at that offset.
  EXPECT_FALSE(BmpPixelsPerMetreX(BmpHead(11811, 12)));       // core header: none stated
  std::vector<std::uint8_t> notBmp = BmpHead(11811);
  notBmp[0] = 'P';
  EXPECT_FALSE(BmpPixelsPerMetreX(notBmp));
  std::vector<std::uint8_t> cut = BmpHead(11811);
  // The resolution field ends at byte 41 and is still complete, but a head shorter than 54 bytes
  // is refused as a whole.
  cut.resize(53);
  EXPECT_FALSE(BmpPixelsPerMetreX(cut));
}

TEST_F(TemplateTest, SettingsLiveInTheBoardRecordPerSide) {
  EXPECT_EQ(GetTemplate(board, 1), TemplateSettings{});  // a new board: 600 dpi, green, off
  const TemplateSettings two{"scan.bmp", true, 300, -15, 25, Rgb(1, 2, 3)};
  SetTemplate(board, 2, two);
  EXPECT_EQ(GetTemplate(board, 2), two);
  EXPECT_EQ(GetTemplate(board, 1), TemplateSettings{});
  EXPECT_EQ(board.Template2File.Text(), "scan.bmp");
  EXPECT_EQ(board.Template2On, 1);
  EXPECT_EQ(board.Template2OffsetX, -15);
  // Red is the lowest byte of a colour: Rgb(1, 2, 3) is 0x030201.
  EXPECT_EQ(board.Template2Colour, 0x030201);

  // Out of range values are kept within the fields' ranges.
  SetTemplate(board, 1, {"", false, 5000, -4000, 3001, 0xFF123456u});
  // Each number is clamped by itself: 5000 dpi to 2400, the offsets to -3000 and 3000 (300 mm
  // either way). The colour loses its top byte.
  EXPECT_EQ(GetTemplate(board, 1), (TemplateSettings{"", false, 2400, -3000, 3000, 0x123456u}));
  SetTemplate(board, 3, two);  // no such side
  // Reading a side that does not exist gives the defaults, so callers get usable settings for any
  // number.
  EXPECT_EQ(GetTemplate(board, 3), TemplateSettings{});

  EXPECT_EQ(TemplateSideOf(layer::C1), 1);
  EXPECT_EQ(TemplateSideOf(layer::S1), 1);
  EXPECT_EQ(TemplateSideOf(layer::C2), 2);
  EXPECT_EQ(TemplateSideOf(layer::S2), 2);
  // 0 means that the layer has no template side; PaintTemplate draws nothing for such layers in
  // the test further down.
  for (const int l : {0, 5, 6, 7, 8}) EXPECT_EQ(TemplateSideOf(l), 0) << l;
}

TEST_F(TemplateTest, LoadingTakesTheFileItsResolutionAndShowsIt) {
  const std::string path = Bmp("scan.bmp", 11811, 600, 300);
  // Starts from a new board, whose template is off and at 600 dpi, so file, resolution and shown
  // flag must all have been set by the load.
  ASSERT_TRUE(LoadTemplate(board, images, 2, path, loader));
  const TemplateSettings s = GetTemplate(board, 2);
  EXPECT_EQ(s.file, path);
  EXPECT_EQ(s.dpi, 300);
  EXPECT_TRUE(s.shown);
  EXPECT_EQ(images.Image(2).width, 600);
  EXPECT_TRUE(images.Empty(1));
  EXPECT_EQ(GetTemplate(board, 1), TemplateSettings{});
}

TEST_F(TemplateTest, ResolutionsThatCannotBeRightBecome600Dpi) {
  for (const std::int32_t ppm : {0, 393, 100000}) {
    SCOPED_TRACE(ppm);
    TemplateSettings s = GetTemplate(board, 1);
    // A resolution that is valid but not the default: a load that merely left the old value alone
    // would show up as 150.
    s.dpi = 150;
    SetTemplate(board, 1, s);
    // 0 states nothing, 393 gives 10 dpi and 100000 gives 2540 dpi, the last two outside 20 to
    // 2400. The odd resolution does not make the load fail.
    ASSERT_TRUE(LoadTemplate(board, images, 1, Bmp("odd.bmp", ppm), loader));
    EXPECT_EQ(GetTemplate(board, 1).dpi, 600);
  }
  // A picture that is no BMP states no resolution either.
  const std::string png = (tmp / "scan.png").string();
  WriteFile(png, {0x89, 'P', 'N', 'G'});
  loader.images[png] = Image(2, 2);
  ASSERT_TRUE(LoadTemplate(board, images, 1, png, loader));
  EXPECT_EQ(GetTemplate(board, 1).dpi, 600);
}

TEST_F(TemplateTest, FailedLoadKeepsThePreviousTemplate) {
  const std::string good = Bmp("good.bmp", 11811);
  ASSERT_TRUE(LoadTemplate(board, images, 1, good, loader));
  const TemplateSettings before = GetTemplate(board, 1);
  // Neither written to disk nor known to the loader, so Load returns nothing for it.
  const std::string missing = (tmp / "missing.bmp").string();
  EXPECT_FALSE(LoadTemplate(board, images, 1, missing, loader));
  EXPECT_EQ(GetTemplate(board, 1), before);
  EXPECT_EQ(images.Image(1).width, 8);
  EXPECT_EQ(TemplateLoadMessage(missing), "Error loading scanned-copy-bitmap: " + missing);
  // An image without pixels is no image.
  loader.images[missing] = MonoImage{};
  // The loader now reports success with an empty picture, so the result has to be checked for
  // pixels as well, before the board record is touched.
  EXPECT_FALSE(LoadTemplate(board, images, 1, missing, loader));
  EXPECT_EQ(GetTemplate(board, 1), before);
}

TEST_F(TemplateTest, DeletingEmptiesTheSide) {
  ASSERT_TRUE(LoadTemplate(board, images, 1, Bmp("a.bmp", 11811), loader));
  ASSERT_TRUE(LoadTemplate(board, images, 2, Bmp("b.bmp", 11811), loader));
  DeleteTemplate(board, images, 1);
  EXPECT_EQ(GetTemplate(board, 1).file, "");
  EXPECT_FALSE(GetTemplate(board, 1).shown);
  // Still the 300 that loading read from the file.
  EXPECT_EQ(GetTemplate(board, 1).dpi, 300);  // the other fields stay
  EXPECT_TRUE(images.Empty(1));
  EXPECT_FALSE(images.Empty(2));
}

// A board whose file has gone: shown off, the path kept, and kept by saving.
TEST_F(TemplateTest, ReloadSwitchesOffWhatCannotBeLoadedButKeepsItsPath) {
  const std::string there = Bmp("there.bmp", 11811, 5, 7);
  // Written straight into the record, as if the board had just been read from a project file: the
  // settings are there but no picture has been loaded.
  SetTemplate(board, 1, {there, true, 300, 0, 0, kDefaultTemplateColour});
  SetTemplate(board, 2, {"/nowhere/gone.bmp", true, 300, 4, 5, kDefaultTemplateColour});
  images.Set(2, Image(3, 3));  // left over from the board shown before

  // Must also empty a side that fails to load, or the 3 x 3 picture of the former board would stay
  // on side 2.
  ReloadTemplates(board, images, loader);
  EXPECT_EQ(images.Image(1).height, 7);
  EXPECT_TRUE(GetTemplate(board, 1).shown);
  EXPECT_TRUE(images.Empty(2));
  EXPECT_EQ(GetTemplate(board, 2),
            (TemplateSettings{"/nowhere/gone.bmp", false, 300, 4, 5, kDefaultTemplateColour}));

  Project p = MakeDefaultProject("Board 1");
  p.Boards[0].Record = board;
  // Writes the project and reads it back, to show that the path of a file that cannot be found
  // survives saving.
  const ProjectFileContent back = ReadProjectFile(WriteProjectFile(p.Boards, 0, p.Info));
  ASSERT_EQ(back.Boards.size(), 1u);
  EXPECT_EQ(back.Boards[0].Record.Template2File.Text(), "/nowhere/gone.bmp");

  // A side without a file is not asked for.
  SetTemplate(board, 2, {"", true, 300, 0, 0, kDefaultTemplateColour});
  // Drops the requests of the first reload, so the list below holds those of the second one alone.
  loader.requested.clear();
  ReloadTemplates(board, images, loader);
  EXPECT_EQ(loader.requested, std::vector<std::string>{there});
}

TEST_F(TemplateTest, HoldButtonFlipsBothShownFlagsAndBack) {
  SetTemplate(board, 1, {"a.bmp", true, 600, 0, 0, 0});
  // Each flag is inverted on its own: side 1 starts on and side 2 off by default, so they swap. A
  // second call restores any combination, which setting both to one value would not.
  ToggleTemplatesShown(board);
  EXPECT_FALSE(GetTemplate(board, 1).shown);
  EXPECT_TRUE(GetTemplate(board, 2).shown);
  ToggleTemplatesShown(board);
  EXPECT_TRUE(GetTemplate(board, 1).shown);
  EXPECT_FALSE(GetTemplate(board, 2).shown);
}

TEST_F(TemplateTest, ActiveSidesShownTemplateIsDrawnUnderTheBoard) {
  // The sides differ in resolution, offset, colour and picture size, so a call that mixed the
  // settings of one with the picture of the other would not match.
  SetTemplate(board, 1, {"top.bmp", true, 300, 10, 20, Rgb(0, 255, 0)});
  SetTemplate(board, 2, {"bottom.bmp", true, 600, 0, 0, Rgb(255, 0, 0)});
  images.Set(1, Image(600, 300));
  images.Set(2, Image(60, 60));
  constexpr Colour kBackground = Rgb(9, 9, 9);

  const struct {
    const char* name;
    int active;
    bool photo;
    bool hideSide;  // switch the active side's template off
    int drawnSide;  // 0: nothing drawn
  } cases[] = {
      {"C1", layer::C1, false, false, 1},        {"S1", layer::S1, false, false, 1},
      {"C2", layer::C2, false, false, 2},        {"S2", layer::S2, false, false, 2},
      {"I1", layer::I1, false, false, 0},        {"O", layer::O, false, false, 0},
      {"photo view", layer::C1, true, false, 0}, {"not shown", layer::C2, false, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A copy for each case, so that switching a side off does not reach the cases after it.
    BoardRecord b = board;
    b.ActiveLayer = c.active;
    if (c.hideSide) {
      TemplateSettings s = GetTemplate(b, TemplateSideOf(c.active));
      s.shown = false;
      SetTemplate(b, TemplateSideOf(c.active), s);
    }
    RecordingCanvas canvas;
    PaintTemplate(canvas, b, images, kBackground, c.photo);
    if (c.drawnSide == 0) {
      EXPECT_TRUE(canvas.Calls().empty());
      continue;
    }
    ASSERT_EQ(canvas.Count(CanvasOp::StretchMonoImage), 1u);
    // Together with the count above: the one call recorded is the picture, with nothing drawn
    // around it.
    ASSERT_EQ(canvas.Calls().size(), 1u);
    const CanvasCall& call = canvas.Calls()[0];
    EXPECT_EQ(call.background, kBackground);
    if (c.drawnSide == 1) {
      // 50.8 x 25.4 mm, 1 mm right and 2 mm down; from the top-left corner.
      EXPECT_EQ(call.points, (std::vector<CanvasPoint>{{100, -200}, {5180, -2740}}));
      EXPECT_EQ(call.foreground, Rgb(0, 255, 0));
      EXPECT_EQ(call.image.width, 600);
    } else {
      // 60 pixels at 600 dpi are a tenth of an inch, 254 units.
      EXPECT_EQ(call.points, (std::vector<CanvasPoint>{{0, 0}, {254, -254}}));
      EXPECT_EQ(call.foreground, Rgb(255, 0, 0));
    }
  }

  // Shown but not loaded: nothing to draw.
  images.Clear(1);
  board.ActiveLayer = layer::C1;
  RecordingCanvas canvas;
  PaintTemplate(canvas, board, images, kBackground, false);
  EXPECT_TRUE(canvas.Calls().empty());
}

// Through the board painter: the template over the board fill (the ground
// plane's colour when it is on), the grid after it, the crosshair last and
// only on the board.
TEST_F(TemplateTest, DrawingAidsTakeTheirStepsInTheBoardPicture) {
  Board b;
  b.Record.BoardWidth = 2000;
  b.Record.BoardHeight = 1000;
  b.Record.ActiveLayer = layer::C1;
  // GroundPlane is indexed from 0 while layers count from 1.
  b.Record.GroundPlane[layer::C1 - 1] = 1;
  SetTemplate(b.Record, 1, {"top.bmp", true, 600, 0, 0, Rgb(0, 255, 0)});
  images.Set(1, Image(60, 30));
  RenderOptions options;
  const GridOptions grid;
  Crosshair crosshair;
  {
    // The crosshair gets its position on a canvas of its own, so the lines drawn by the move do
    // not turn up among the calls checked below.
    RecordingCanvas screen;
    screen.SetMapping({0.1, -0.1, 0, 0});
    crosshair.Move(screen, {500, -400}, IntRect::Normalised(-5000, -5000, 5000, 5000));
  }
  // Puts the template, grid and crosshair into the hooks of the options, from which PaintBoard
  // calls them. Grid and crosshair are passed by address and are declared outside the block above,
  // so they are still alive during painting.
  InstallDrawingAids(options, b.Record, images, &grid, &crosshair);

  RecordingCanvas canvas;
  canvas.SetMapping({0.1, -0.1, 0, 0});
  PaintBoard(canvas, b, options, PaintClip::Everything());
  const std::vector<CanvasCall>& calls = canvas.Calls();
  const auto image = std::find_if(calls.begin(), calls.end(), [](const CanvasCall& c) {
    return c.op == CanvasOp::StretchMonoImage;
  });
  ASSERT_NE(image, calls.end());
  EXPECT_EQ(image->background, PlaneColour(b.Record, options));
  // Without this difference the check before it could not tell the plane's colour from the plain
  // background.
  EXPECT_NE(image->background, options.scheme[SchemeColour::Background]);
  const auto fill = std::find_if(calls.begin(), calls.end(),
                                 [](const CanvasCall& c) { return c.op == CanvasOp::FillRect; });
  const auto firstGridLine = std::find_if(calls.begin(), calls.end(), [&](const CanvasCall& c) {
    return c.op == CanvasOp::Line && c.pen.colour == grid.colour;
  });
  ASSERT_NE(firstGridLine, calls.end());
  // The iterators point into one vector, so comparing them compares drawing order. Had no fill
  // been found, fill would be the end of the list and this would fail.
  EXPECT_LT(fill, image);
  EXPECT_LT(image, firstGridLine);

  // The last two calls are the crosshair, across the board surface only.
  ASSERT_GE(calls.size(), 2u);
  const CanvasCall& horizontal = calls[calls.size() - 2];
  const CanvasCall& vertical = calls.back();
  EXPECT_EQ(horizontal.pen, CrosshairPen());
  EXPECT_EQ(vertical.pen, CrosshairPen());
  // The crosshair was moved with bounds of -5000 to 5000, but the lines run from the board's edge
  // at 0 to 10 units beyond the far edge, which is one pixel at scale 0.1.
  EXPECT_EQ(horizontal.points, (std::vector<CanvasPoint>{{0, -400}, {2010, -400}}));
  EXPECT_EQ(vertical.points, (std::vector<CanvasPoint>{{500, 0}, {500, -1010}}));
  EXPECT_TRUE(crosshair.Visible());

  // A repaint beside the board leaves the crosshair's lines alone.
  RecordingCanvas beside;
  beside.SetMapping({0.1, -0.1, 0, 0});
  // The clip starts at x = 3000, right of the 2000 units wide board, so the hook has nothing to
  // draw.
  options.hooks.crosshair(beside, PaintClip::Of(IntRect::Normalised(3000, -500, 4000, 0)));
  EXPECT_TRUE(beside.Calls().empty());
}

}  // namespace
}  // namespace veltrica
