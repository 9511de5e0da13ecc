/*
 * Turns the arguments of the image command into a request, loads the board it names and writes one
 * picture file. Parsing gives either a complete request or a reason text, and no project is loaded
 * until it succeeds. The format, taken from the extension of the output name, decides the path:
 * EMF is drawn at a zoom straight to bytes, while the other formats are painted to pixels at a
 * resolution and then encoded. Both paths end in one write result, so a failed save is reported in
 * a single place.
 */
#include "cli/render/image_command.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <ostream>

#include "cli/cli.h"
#include "cli/options.h"
#include "cli/render/board_picture.h"
#include "cli/render/picture_input.h"
#include "editor/project_io.h"
#include "platform/qt/qt_picture.h"
#include "view/board_painter.h"
#include "view/element_painter.h"

namespace veltrica::cli {

// Only the last extension counts, in either case: "Board.JPG" gives Jpg, "a.png.bak" gives
// nothing. A bare ".png" has no extension for std::filesystem and gives nothing too.
std::optional<PictureFormat> PictureFormatOf(const std::string& path) {
  std::string ext = std::filesystem::path(path).extension().string();
  // The character goes in as unsigned char because std::tolower is undefined for negative values,
  // which plain char can hold.
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (ext == ".bmp") return PictureFormat::Bmp;
  if (ext == ".gif") return PictureFormat::Gif;
  if (ext == ".jpg" || ext == ".jpeg") return PictureFormat::Jpg;
  if (ext == ".emf") return PictureFormat::Emf;
  if (ext == ".png") return PictureFormat::Png;
  return std::nullopt;
}

std::variant<ImageRequest, std::string> ParseImageArguments(const std::vector<std::string>& args) {
  ImageRequest r;
  std::vector<std::string> operands;
  std::optional<std::string> out;
  std::optional<bool> colour;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // An empty argument or a lone "-" is too short to be an option and counts as an operand. After
    // "--" everything does, so a file whose name begins with a dash can be given.
    if (optionsEnded || arg.size() < 2 || arg.front() != '-') {
      operands.push_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--colour" || arg == "--color") {
      colour = true;
    } else if (arg == "--bw") {
      colour = false;
    } else if (IsOption(arg, "--board")) {
      const std::optional<std::string> v = OptionValue(args, i, "--board");
      // An empty board number would later mean the current board, so a missing or malformed value
      // has to be refused here.
      r.board = v ? ParseInt(*v) : std::nullopt;
      if (!r.board || *r.board < 1) return std::string("--board needs a board number (1, 2, ...)");
    } else if (IsOption(arg, "--out")) {
      out = OptionValue(args, i, "--out");
      if (!out || out->empty()) return std::string("--out needs a file name");
    } else if (IsOption(arg, "--dpi")) {
      const std::optional<std::string> v = OptionValue(args, i, "--dpi");
      const std::optional<int> dpi = v ? ParseInt(*v) : std::nullopt;
      if (!dpi || *dpi < kMinExportDpi || *dpi > kMaxExportDpi)
        return "--dpi needs " + std::to_string(kMinExportDpi) + " to " +
               std::to_string(kMaxExportDpi);
      r.dpi = *dpi;
    } else if (IsOption(arg, "--zoom")) {
      const std::optional<std::string> v = OptionValue(args, i, "--zoom");
      // Read by the EMF branch of RunImage; the raster formats take their size from the dpi.
      r.zoom = v ? ParsePositive(*v) : std::nullopt;
      if (!r.zoom || *r.zoom > 10) return std::string("--zoom needs pixels per unit up to 10");
    } else if (IsOption(arg, "--scheme")) {
      const std::optional<std::string> v = OptionValue(args, i, "--scheme");
      const std::optional<int> s = v ? ParseInt(*v) : std::nullopt;
      if (!s || *s < 0 || *s > 3) return std::string("--scheme needs 0, 1, 2 or 3");
      r.scheme = *s;
    } else {
      return "unknown option \"" + arg + "\"";
    }
  }
  // These checks wait for the end of the loop because options and operands may come in any order.
  if (operands.size() != 1) return std::string("needs exactly one FILE");
  if (!out) return std::string("--out is required");
  const std::optional<PictureFormat> format = PictureFormatOf(*out);
  if (!format) return std::string("--out needs a .bmp, .gif, .jpg, .emf or .png file");
  r.format = *format;
  // `colour` has three states: not given, on and off. An explicit --bw is refused for other
  // formats, while --colour is accepted there since it matches what they get anyway.
  if (colour && !*colour && r.format != PictureFormat::Bmp)
    return std::string("--bw is only for BMP pictures");
  r.colour = r.format == PictureFormat::Bmp ? colour.value_or(false) : true;
  r.file = operands.front();
  r.out = *out;
  return r;
}

int RunImage(const std::vector<std::string>& args, std::ostream&, std::ostream& err) {
  auto parsed = ParseImageArguments(args);
  if (const std::string* reason = std::get_if<std::string>(&parsed))
    return CommandUsageError(err, "image", *reason);
  // `r` points into `parsed`, and the board found below points into `content`, so both stay alive
  // to the end of the run.
  const ImageRequest& r = std::get<ImageRequest>(parsed);
  ProjectFileContent content;
  int status = kExitOk;
  const Board* board = LoadCommandBoard("image", r.file, r.board, content, err, status);
  if (!board) return status;

  // Must exist before templates are loaded and anything is drawn. Being declared before
  // `prepared`, it is also destroyed after it, so the images are released while Qt still runs.
  const OffscreenApplication app;
  PictureOptions picture;
  picture.scheme = r.scheme;
  PreparedBoard prepared;
  PrepareBoard(*board, picture, err, prepared);
  const Board& shown = prepared.shown;

  PictureWriteResult written;
  if (r.format == PictureFormat::Emf) {
    written = WritePictureBytes(
        r.out,
        RenderPicture(shown, prepared.render, r.zoom.value_or(shown.Record.Zoom), 0, 0, false));
  } else {
    const ExportInfo info = ExportInfoOf(shown.Record, r.dpi, r.colour);
    // The size is checked before painting, so an oversized picture ends as a usage error and no
    // pixel memory is requested for it.
    if (!PictureSizeAllowed(info))
      return CommandUsageError(err, "image",
                               "a picture of " + PixelLabel(info) + " pixels is too large");
    const RenderOptions options = RasterExportOptions(prepared.render);
    // Taken from the export options, not from `prepared.render`, so that the background matches
    // what PaintBoard draws on it.
    const Colour paper = PlaneColour(shown.Record, options);
    const std::optional<RgbImage> image = PaintRgbImage(
        static_cast<int>(info.width), static_cast<int>(info.height), paper, [&](Canvas& canvas) {
          canvas.SetMapping(RasterExportMapping(shown.Record, info.width, false));
          PaintBoard(canvas, shown, options);
        });
    if (!image) {
      err << "veltrica-cli: image: there is not enough memory for a picture of " << PixelLabel(info)
          << " pixels\n";
      return kExitIo;
    }
    if (r.format == PictureFormat::Png) {
      // A failed encoding is turned into a write result of its own, so the check below reports it
      // just like a failed write.
      const std::optional<std::vector<std::uint8_t>> png = EncodePng(*image);
      written = png ? WritePictureBytes(r.out, *png)
                    : PictureWriteResult{PictureWriteStatus::EncodeFailed, {}, 0};
    } else {
      written = WriteRasterPicture(r.out, r.format, *image, r.dpi, !r.colour, paper);
    }
  }
  if (written.status != PictureWriteStatus::Ok) {
    err << SaveFailureMessage(r.out) << '\n';
    return kExitIo;
  }
  return kExitOk;
}

}  // namespace veltrica::cli
