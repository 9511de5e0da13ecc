/*
 * Turns one board of a project file into a picture file, in a format chosen by the output name's
 * extension. DeclareImage binds the options to a shared ImageArguments and returns the work that
 * later runs Image with them. Image checks the arguments, loads the board, prepares it under an
 * offscreen Qt application and then splits: EMF is written from a metafile at a zoom, while BMP,
 * GIF, JPG and PNG go through WriteRaster, which paints pixels at a resolution. Wrong arguments
 * throw CommandUsage; failures to read, paint or write end in kExitIo.
 */
#include "cli/render/image_command.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <ostream>

#include "cli/cli.h"
#include "cli/input_file.h"
#include "cli/option_values.h"
#include "cli/render/board_picture.h"
#include "cli/render/offscreen_application.h"
#include "editor/project_io.h"
#include "platform/qt/qt_picture.h"
#include "view/board_painter.h"
#include "view/element_painter.h"

namespace veltrica::cli {

// Upper-case names match too, and the last extension decides: "A.PNG" is PNG and "a.png.bmp" is
// BMP. A file called just ".png" has no extension for std::filesystem, so it gives nothing.
std::optional<PictureFormat> PictureFormatOf(const std::string& path) {
  std::string ext = std::filesystem::path(path).extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (ext == ".bmp") return PictureFormat::Bmp;
  if (ext == ".gif") return PictureFormat::Gif;
  if (ext == ".jpg" || ext == ".jpeg") return PictureFormat::Jpg;
  if (ext == ".emf") return PictureFormat::Emf;
  if (ext == ".png") return PictureFormat::Png;
  return std::nullopt;
}

namespace {

constexpr UsageForm kImageForms[] = {
    {"image FILE [--board N] --out PICTURE.bmp|.gif|.jpg|.emf|.png [--dpi N]\n"
     "        [--colour | --bw] [--scheme 0..3] [--zoom Z]",
     "The picture export of board N: --dpi 100 to 600\n"
     "(default 300), BMP black and white unless --colour,\n"
     "the other formats in colour; --zoom sets the EMF scale."},
};

struct ImageArguments {
  std::vector<std::string> operands;
  std::optional<std::string> out;
  std::optional<int> board;  // 1-based; the current board when not given
  int dpi = kDefaultExportDpi;
  // BMP pictures are black and white unless asked otherwise, as in the
  // export window; the other raster formats are always in colour.
  std::optional<bool> colour;
  int scheme = 0;
  std::optional<double> zoom;  // EMF: pixels per unit, the board's zoom when not given
};

// Nothing when there is no memory for the picture (the reason is on `err`).
std::optional<PictureWriteResult> WriteRaster(const Board& shown, const RenderOptions& render,
                                              const ImageArguments& a, PictureFormat format,
                                              bool colour, std::ostream& err) {
  // The pixel size follows from the board and --dpi, so it is checked before a buffer is asked
  // for; nothing is painted for a refused size.
  const ExportInfo info = ExportInfoOf(shown.Record, a.dpi, colour);
  if (!PictureSizeAllowed(info))
    throw CommandUsage("image", "a picture of " + PixelLabel(info) + " pixels is too large");
  // The paper colour and the painting both use these adjusted options, so that the background
  // matches what is drawn on it.
  const RenderOptions options = RasterExportOptions(render);
  const Colour paper = PlaneColour(shown.Record, options);
  const std::optional<RgbImage> image = PaintRgbImage(
      static_cast<int>(info.width), static_cast<int>(info.height), paper, [&](Canvas& canvas) {
        canvas.SetMapping(RasterExportMapping(shown.Record, info.width, false));
        PaintBoard(canvas, shown, options);
      });
  if (!image) {
    err << "veltrica-cli: image: there is not enough memory for a picture of " << PixelLabel(info)
        << " pixels\n";
    return std::nullopt;
  }
  if (format == PictureFormat::Png) {
    // A failed encoding is returned as a status for Image to report, unlike the missing memory
    // above, which has already been reported and returns nothing.
    const std::optional<std::vector<std::uint8_t>> png = EncodePng(*image);
    return png ? WritePictureBytes(*a.out, *png)
               : PictureWriteResult{PictureWriteStatus::EncodeFailed, {}, 0};
  }
  // colour is false here for BMP only, since Image sets it to true for the other formats and
  // refuses --bw with them.
  return WriteRasterPicture(*a.out, format, *image, a.dpi, !colour, paper);
}

int Image(const ImageArguments& a, std::ostream& err) {
  if (a.operands.size() != 1) throw CommandUsage("image", "needs exactly one FILE");
  if (!a.out) throw CommandUsage("image", "--out is required");
  const std::optional<PictureFormat> format = PictureFormatOf(*a.out);
  if (!format) throw CommandUsage("image", "--out needs a .bmp, .gif, .jpg, .emf or .png file");
  // The optional tells --bw (false) from no switch at all, so a plain PNG export passes while --bw
  // with PNG is refused.
  if (a.colour && !*a.colour && *format != PictureFormat::Bmp)
    throw CommandUsage("image", "--bw is only for BMP pictures");
  const bool colour = *format == PictureFormat::Bmp ? a.colour.value_or(false) : true;
  const std::optional<ChosenBoard> chosen = LoadBoard(a.operands.front(), a.board, "image", err);
  if (!chosen) return kExitIo;

  // Must be created before the board is prepared and outlive it: locals are destroyed in reverse
  // order, so prepared goes before the application.
  const OffscreenApplication app;
  PictureOptions picture;
  picture.scheme = a.scheme;
  PreparedBoard prepared;
  PrepareBoard(chosen->board(), picture, err, prepared);
  const Board& shown = prepared.shown;

  const std::optional<PictureWriteResult> written =
      *format == PictureFormat::Emf
          ? WritePictureBytes(
                *a.out, RenderPicture(shown, prepared.render, a.zoom.value_or(shown.Record.Zoom), 0,
                                      0, false))
          : WriteRaster(shown, prepared.render, a, *format, colour, err);
  // Nothing means WriteRaster has already explained the failure, so no second message is written.
  if (!written) return kExitIo;
  if (written->status != PictureWriteStatus::Ok) {
    err << SaveFailureMessage(*a.out, written->error) << '\n';
    return kExitIo;
  }
  return kExitOk;
}

CommandWork DeclareImage(CommandLine& line) {
  // The option setters write into this object through references, and the returned work shares
  // ownership of it, so the values are still there when Image runs after DeclareImage has
  // returned.
  auto a = std::make_shared<ImageArguments>();
  line.Operands(a->operands);
  DeclareBoardOption(line, a->board);
  line.Value(
      {"--out", "PICTURE", "the picture to write, its format by the extension (required)", ""},
      ParseFileName, a->out, Needs("--out needs a file name"));
  const std::string dpiRange =
      std::to_string(kMinExportDpi) + " to " + std::to_string(kMaxExportDpi);
  line.Value(
      {"--dpi", "N", "the resolution, " + dpiRange, std::to_string(a->dpi)},
      [](const std::string& text) {
        const std::optional<int> dpi = ParseInt(text);
        return dpi && *dpi >= kMinExportDpi && *dpi <= kMaxExportDpi ? dpi : std::nullopt;
      },
      [&dpi = a->dpi](int d) { dpi = d; }, Needs("--dpi needs " + dpiRange));
  line.Switch({"--colour,--color", "", "a BMP picture in colour", "black and white"}, a->colour);
  line.Switch({"--bw", "", "a BMP picture in black and white", ""}, a->colour, false);
  line.Value(
      {"--scheme", "0..3", "the colour scheme: 0 built in, 1 to 3 the user's", "0"},
      [](const std::string& text) {
        const std::optional<int> s = ParseInt(text);
        return s && *s >= 0 && *s <= 3 ? s : std::nullopt;
      },
      [&scheme = a->scheme](int s) { scheme = s; }, Needs("--scheme needs 0, 1, 2 or 3"));
  line.Value(
      {"--zoom", "Z", "EMF scale: pixels per 0.01 mm, up to 10", "the board's zoom"},
      [](const std::string& text) {
        const std::optional<double> z = ParsePositive(text);
        return z && *z <= 10 ? z : std::nullopt;
      },
      a->zoom, Needs("--zoom needs pixels per unit up to 10"));
  return [a](std::ostream&, std::ostream& err) { return Image(*a, err); };
}

}  // namespace

// The extern declaration in the header gives this constant external linkage; without that include,
// a constexpr at namespace scope would be private to this file.
constexpr Command kImageCommand{"image", kImageForms, DeclareImage};

}  // namespace veltrica::cli
