/*
 * Writes the whole of one board as a PNG file at a zoom given directly or through a resolution.
 * DeclareRender fills a shared RenderArguments from the options; Render checks them, works out the
 * zoom, loads the board, applies the chosen layers and measures the picture before RenderBoardPng
 * draws it. The bytes are complete in memory before the output file is written. Bad arguments,
 * including a zoom out of range, throw CommandUsage, while an unreadable board, a picture too
 * large or a failed write returns kExitIo.
 */
#include "cli/render/render_command.h"

#include <array>
#include <charconv>
#include <memory>
#include <optional>
#include <ostream>

#include "cli/cli.h"
#include "cli/input_file.h"
#include "cli/option_values.h"
#include "cli/render/board_picture.h"
#include "editor/project_io.h"
#include "platform/file_io.h"

namespace veltrica::cli {

namespace {

constexpr UsageForm kRenderForms[] = {
    {"render FILE [--board N] --out PICTURE.png [--zoom Z | --dpi D]\n"
     "         [--scheme 0..3] [--layers C1,S1,...] [--photo] [--grid]",
     "The picture of board N (default: the current board) as\n"
     "the drawing area shows it, whole, without selection,\n"
     "crosshair or rulers, written as PNG. --zoom is pixels\n"
     "per 0.01 mm (default 0.1); --dpi D is zoom D / 2540.\n"
     "--scheme picks the colour scheme, --layers the layers\n"
     "shown; --photo shows the photo view, --grid the grid."},
};

struct RenderArguments {
  std::vector<std::string> operands;
  std::optional<std::string> out;
  std::optional<int> board;  // 1-based; the current board when not given
  std::optional<double> zoom;
  std::optional<double> dpi;
  PictureOptions picture;
  // Layers shown, by number 1..7; every layer as the board says when empty.
  std::optional<std::array<bool, 7>> layers;
};

// Gives the shortest text that reads back as the same number, whatever the locale, so 0.1 shows as
// "0.1" in messages and help.
std::string Text(double v) {
  std::array<char, 32> buffer{};
  const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v);
  return ec == std::errc{} ? std::string(buffer.data(), end) : std::string("?");
}

// The zoom of --zoom or --dpi, or the default; a usage error when it is out of range.
double Zoom(const RenderArguments& a) {
  if (a.zoom && a.dpi) throw CommandUsage("render", "--zoom and --dpi cannot both be given");
  // Units are 0.01 mm: 2540 of them to the inch.
  const double zoom = a.dpi ? *a.dpi / 2540 : a.zoom.value_or(kDefaultRenderZoom);
  // The limits hold for both options: 0.001 to 10 pixels per unit is 2.54 to 25400 dots per inch.
  // --dpi 254 gives 0.1, the same as the default.
  if (zoom < kMinRenderZoom || zoom > kMaxRenderZoom)
    throw CommandUsage("render", "a zoom of " + Text(zoom) + " pixels per unit is outside " +
                                     Text(kMinRenderZoom) + " to " + Text(kMaxRenderZoom));
  return zoom;
}

int Render(RenderArguments& a, std::ostream& err) {
  if (a.operands.size() != 1) throw CommandUsage("render", "needs exactly one FILE");
  if (!a.out) throw CommandUsage("render", "--out is required");
  // Worked out before the file is read, so a bad zoom is reported even when the file cannot be
  // loaded.
  a.picture.zoom = Zoom(a);
  std::optional<ChosenBoard> chosen = LoadBoard(a.operands.front(), a.board, "render", err);
  if (!chosen) return kExitIo;
  Board& board = chosen->board();
  // Changes the board in memory, so it comes before the drawing; the project file is not written.
  // Index 0 stands for layer 1, and without --layers the board's own flags remain.
  if (a.layers)
    for (std::size_t l = 0; l < a.layers->size(); ++l)
      board.Record.LayerVisible[l] = (*a.layers)[l] ? 1 : 0;

  const PictureSize size = PictureSizeOf(board.Record, a.picture.zoom);
  // Both limits are needed: 32767 x 32767 passes the side limit but is over a thousand million
  // pixels, against 268435456 allowed. 16384 x 16384 is exactly at the limit and passes.
  if (size.width > kMaxPictureSide || size.height > kMaxPictureSide ||
      size.width * size.height > kMaxPicturePixels) {
    // The board's size comes from the file: a data error, not a usage error.
    err << "veltrica-cli: render: the board is too large for a picture at this zoom ("
        << std::to_string(size.width) << " x " << std::to_string(size.height) << " pixels; at most "
        << kMaxPictureSide << " a side and " << kMaxPicturePixels << " in all)\n";
    return kExitIo;
  }

  const std::optional<std::vector<std::uint8_t>> png = RenderBoardPng(board, a.picture, err);
  if (!png) {
    err << SaveFailureMessage(*a.out) << '\n';
    return kExitIo;
  }
  // Reached only with a complete PNG, so a picture that could not be made leaves an existing
  // output file untouched.
  if (const WriteResult written = WriteFileAtomically(*a.out, *png); !written.ok) {
    err << SaveFailureMessage(*a.out, written.error) << '\n';
    return kExitIo;
  }
  return kExitOk;
}

std::optional<int> ParseScheme(const std::string& text) {
  const std::optional<int> s = ParseInt(text);
  if (!s || *s < 0 || *s > 3) return std::nullopt;
  return s;
}

CommandWork DeclareRender(CommandLine& line) {
  // The setters fill this object by reference; the returned work owns a share of it, so it
  // outlives this call.
  auto a = std::make_shared<RenderArguments>();
  line.Operands(a->operands);
  DeclareBoardOption(line, a->board, BoardIsNoNumber());
  DeclareOutputOption(line, {"--out", "PICTURE.png", "the picture to write (required)", ""},
                      a->out);
  line.Value(
      {"--zoom", "Z", "pixels per 0.01 mm", Text(kDefaultRenderZoom)}, ParsePositive, a->zoom,
      {"--zoom needs pixels per unit", "\"{}\" is not a zoom (pixels per 0.01 mm, e.g. 0.1)"});
  line.Value({"--dpi", "D", "dots per inch instead of --zoom: zoom D / 2540", ""}, ParsePositive,
             a->dpi, {"--dpi needs dots per inch", "\"{}\" is not a resolution in dots per inch"});
  line.Value({"--scheme", "0..3", "the colour scheme: 0 built in, 1 to 3 the user's", "0"},
             ParseScheme, [&scheme = a->picture.scheme](int s) { scheme = s; },
             {"--scheme needs 0, 1, 2 or 3", "unknown colour scheme \"{}\" (0, 1, 2 or 3)"});
  line.Value({"--layers", "C1,S1,...", "the layers shown", "as the board shows them"},
             ParseLayerList, a->layers,
             {"--layers needs a list such as C1,S1",
              "\"{}\" is not a list of layers (C1 S1 C2 S2 I1 I2 O)"});
  line.Switch({"--photo", "", "the photo view of the active layer's side", ""}, a->picture.photo);
  line.Switch({"--grid", "", "show the grid", ""}, a->picture.grid);
  return [a](std::ostream&, std::ostream& err) { return Render(*a, err); };
}

}  // namespace

constexpr Command kRenderCommand{"render", kRenderForms, DeclareRender};

}  // namespace veltrica::cli
