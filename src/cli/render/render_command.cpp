/*
 * Reads the render options, applies the chosen layers to the loaded board and writes its picture
 * as a PNG. A resolution is converted to a zoom during parsing, so everything after that works
 * with pixels per unit. The picture size is checked before drawing, and the output is written only
 * once all PNG bytes exist. Errors in the arguments or the size are usage errors, while drawing
 * and writing failures share one message.
 */
#include "cli/render/render_command.h"

#include <charconv>
#include <cmath>
#include <ostream>
#include <string_view>

#include "cli/area_command.h"
#include "cli/cli.h"
#include "cli/input_file.h"
#include "cli/options.h"
#include "cli/render/picture_input.h"
#include "editor/project_io.h"
#include "platform/file_io.h"

namespace veltrica::cli {

namespace {

// Ties the messages of this command to its name, for both parsing and size errors.
int UsageError(std::ostream& err, const std::string& reason) {
  return CommandUsageError(err, "render", reason);
}

// Gives the shortest text that reads back as the same number: 0.1 prints as "0.1", where
// std::to_string would give "0.100000". The buffer of 32 characters holds the shortest form of any
// double.
std::string Text(double v) {
  std::array<char, 32> buffer{};
  const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v);
  return ec == std::errc{} ? std::string(buffer.data(), end) : std::string("?");
}

}  // namespace

std::variant<RenderRequest, std::string> ParseRenderArguments(
    const std::vector<std::string>& args) {
  RenderRequest r;
  r.picture.zoom = kDefaultRenderZoom;
  // Kept apart from `r.picture.zoom`, which already holds the default and so could not show
  // whether --zoom was given.
  std::optional<double> zoom;
  std::optional<double> dpi;
  std::optional<std::string> out;
  std::vector<std::string> operands;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // A lone "-" is an operand here, and so is anything that follows "--".
    if (optionsEnded || arg.size() < 2 || arg.front() != '-') {
      operands.push_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--photo") {
      r.picture.photo = true;
    } else if (arg == "--grid") {
      r.picture.grid = true;
    } else if (IsOption(arg, "--board")) {
      const std::optional<std::string> v = OptionValue(args, i, "--board");
      if (!v) return std::string("--board needs a board number");
      r.board = ParseInt(*v);
      // ParseInt accepts zero and negative numbers, so the lower bound is tested here; the upper
      // one has to wait until the file is loaded.
      if (!r.board || *r.board < 1) return "\"" + *v + "\" is not a board number (1, 2, ...)";
    } else if (IsOption(arg, "--out")) {
      out = OptionValue(args, i, "--out");
      if (!out || out->empty()) return std::string("--out needs a file name");
    } else if (IsOption(arg, "--zoom")) {
      const std::optional<std::string> v = OptionValue(args, i, "--zoom");
      if (!v) return std::string("--zoom needs pixels per unit");
      zoom = ParsePositive(*v);
      if (!zoom) return "\"" + *v + "\" is not a zoom (pixels per 0.01 mm, e.g. 0.1)";
    } else if (IsOption(arg, "--dpi")) {
      const std::optional<std::string> v = OptionValue(args, i, "--dpi");
      if (!v) return std::string("--dpi needs dots per inch");
      dpi = ParsePositive(*v);
      if (!dpi) return "\"" + *v + "\" is not a resolution in dots per inch";
    } else if (IsOption(arg, "--scheme")) {
      const std::optional<std::string> v = OptionValue(args, i, "--scheme");
      if (!v) return std::string("--scheme needs 0, 1, 2 or 3");
      const std::optional<int> s = ParseInt(*v);
      if (!s || *s < 0 || *s > 3) return "unknown colour scheme \"" + *v + "\" (0, 1, 2 or 3)";
      r.picture.scheme = *s;
    } else if (IsOption(arg, "--layers")) {
      const std::optional<std::string> v = OptionValue(args, i, "--layers");
      if (!v) return std::string("--layers needs a list such as C1,S1");
      r.layers = ParseLayers(*v);
      // An empty `layers` means that the board's own visibility holds, so a bad list must stop
      // here or it would pass as no list at all.
      if (!r.layers) return "\"" + *v + "\" is not a list of layers (C1 S1 C2 S2 I1 I2 O)";
    } else {
      return "unknown option \"" + arg + "\"";
    }
  }
  if (operands.size() != 1) return std::string("needs exactly one FILE");
  if (!out) return std::string("--out is required");
  // Both would set the same value, and neither is given priority over the other.
  if (zoom && dpi) return std::string("--zoom and --dpi cannot both be given");
  // Units are 0.01 mm: 2540 of them to the inch.
  if (dpi) zoom = *dpi / 2540;
  if (zoom) r.picture.zoom = *zoom;
  // Checked after the conversion, so one range serves both options: 600 dpi becomes about 0.236,
  // and the limits 0.001 and 10 correspond to 2.54 and 25400 dpi.
  if (r.picture.zoom < kMinRenderZoom || r.picture.zoom > kMaxRenderZoom)
    return "a zoom of " + Text(r.picture.zoom) + " pixels per unit is outside " +
           Text(kMinRenderZoom) + " to " + Text(kMaxRenderZoom);
  r.file = operands.front();
  r.out = *out;
  return r;
}

int RunRender(const std::vector<std::string>& args, std::ostream&, std::ostream& err) {
  auto parsed = ParseRenderArguments(args);
  if (const std::string* reason = std::get_if<std::string>(&parsed))
    return UsageError(err, *reason);
  const RenderRequest& r = std::get<RenderRequest>(parsed);

  ProjectFileContent content;
  int status = kExitOk;
  // Not const, unlike in the other picture commands, because the layer choice is written into the
  // loaded board. The project file itself is not written.
  Board* loaded = LoadCommandBoard("render", r.file, r.board, content, err, status);
  if (!loaded) return status;
  Board& board = *loaded;
  // Overwrites all seven flags: with only C1 listed, the other six layers are hidden whatever the
  // board says. This has to come before drawing.
  if (r.layers)
    for (std::size_t l = 0; l < r.layers->size(); ++l)
      board.Record.LayerVisible[l] = (*r.layers)[l] ? 1 : 0;

  const PictureSize size = PictureSizeOf(board.Record, r.picture.zoom);
  // The sides are tested first, which keeps the product small enough for 64 bits. A picture of
  // 20000 x 20000 passes the side test but has 400000000 pixels, above the limit of 268435456, and
  // is refused.
  if (size.width > kMaxPictureSide || size.height > kMaxPictureSide ||
      size.width * size.height > kMaxPicturePixels)
    return UsageError(err, "a picture of " + std::to_string(size.width) + " x " +
                               std::to_string(size.height) + " pixels is too large");

  const std::optional<std::vector<std::uint8_t>> png = RenderBoardPng(board, r.picture, err);
  // Without PNG bytes the write is never tried, so a file already at that name is left as it was.
  if (!png || !WriteFileAtomically(r.out, *png).ok) {
    err << SaveFailureMessage(r.out) << '\n';
    return kExitIo;
  }
  return kExitOk;
}

}  // namespace veltrica::cli
