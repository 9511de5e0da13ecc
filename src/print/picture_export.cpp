/*
 * Works out the size of an exported picture, sets up its mapping and drawing options, and writes
 * the encoded bytes to a file. Board sizes are in hundredths of a millimetre. Raster pictures
 * arrive as a finished RgbImage and pass through an encoder in WriteRasterPicture, while
 * RenderPicture paints the board straight into a metafile canvas and returns the bytes. Both
 * writing functions end in Write.
 */
#include "print/picture_export.h"

#include <cstdio>

#include "base/rounding.h"
#include "language/texts.h"
#include "platform/file_io.h"
#include "print/bmp_writer.h"
#include "print/emf_canvas.h"
#include "print/gif_writer.h"
#include "print/jpeg_writer.h"
#include "view/board_painter.h"

namespace veltrica {

namespace {

std::string Fixed1(double v) {
  std::array<char, 48> b{};
  const int n = std::snprintf(b.data(), b.size(), "%.1f", v);
  return std::string(b.data(), n > 0 ? static_cast<std::size_t>(n) : 0);
}

PictureWriteResult Write(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  const WriteResult w = WriteFileAtomically(path, bytes);
  if (!w.ok) return {PictureWriteStatus::WriteFailed, w.error, 0};
  return {};
}

}  // namespace

// A width of 16000 at 600 dpi is 160 / 25.4 * 600 = 3779.5, so 3780 pixels. With a height of
// 10000, 2362 pixels, that makes 8719 KB at one byte per pixel; colour takes three times as much,
// 26157, and black and white an eighth, 1089, the fraction dropped.
ExportInfo ExportInfoOf(const BoardRecord& board, int dpi, bool colour) {
  ExportInfo info;
  info.width =
      static_cast<std::int64_t>(RoundEvenToDouble(dpi * (board.BoardWidth / 100.0) / 25.4));
  info.height =
      static_cast<std::int64_t>(RoundEvenToDouble(dpi * (board.BoardHeight / 100.0) / 25.4));
  const auto kb = static_cast<std::int64_t>(
      RoundEvenToDouble(static_cast<double>(info.width) * static_cast<double>(info.height) / 1024));
  info.memoryKb = colour ? kb * 3 : kb / 8;
  return info;
}

std::string BoardSizeLabel(const BoardRecord& board) {
  const std::string mm = " " + Tr(TextId::UnitMm);
  return Fixed1(board.BoardWidth / 100.0) + mm + " x " + Fixed1(board.BoardHeight / 100.0) + mm;
}
std::string DpiLabel(int dpi) {
  return std::to_string(dpi) + " dpi";
}
std::string PixelLabel(const ExportInfo& info) {
  return std::to_string(info.width) + " x " + std::to_string(info.height);
}
std::string MemoryLabel(const ExportInfo& info) {
  return std::to_string(info.memoryKb) + " " + Tr(TextId::UnitKilobyte);
}

bool PictureSizeAllowed(const ExportInfo& info) {
  return info.width > 0 && info.height > 0 && info.width <= kMaxExportSide &&
         info.height <= kMaxExportSide && info.width * info.height <= kMaxExportPixels;
}

// The scale is pixels per hundredth of a millimetre: 3780 / 16000 = 0.23625. Mirroring negates x,
// and the shift by BoardWidth * z brings the range back to 0..width. A board without width gets
// scale 1, avoiding a division by zero.
CanvasMapping RasterExportMapping(const BoardRecord& board, std::int64_t width, bool mirrored) {
  const double z = board.BoardWidth > 0 ? static_cast<double>(width) / board.BoardWidth : 1;
  if (mirrored) return {-z, -z, board.BoardWidth * z, 0};
  return {z, -z, 0, 0};
}

RenderOptions RasterExportOptions(const RenderOptions& view) {
  RenderOptions o = view;
  o.showSelection = false;
  o.selectedOnly = false;
  o.screenCanvas = false;
  o.ghost = false;
  o.maskRendering = false;
  o.hooks.grid = nullptr;
  o.hooks.crosshair = nullptr;
  return o;
}

// Built on the raster options, so a change there reaches metafiles too. selectedOnly must be set
// after that call, which clears it; for a selection the background and the template image are left
// out.
RenderOptions MetafileOptions(const RenderOptions& view, bool selectionOnly) {
  RenderOptions o = RasterExportOptions(view);
  o.photo.on = false;
  o.connections = false;
  o.hooks.isolationContours = nullptr;
  o.selectedOnly = selectionOnly;
  o.background = !selectionOnly;
  o.templateOverClearances = true;
  if (selectionOnly) o.hooks.templateImage = nullptr;
  return o;
}

// The zoom is rounded to four decimals, 1.23456 to 1.2346, and the scroll position becomes the
// picture's origin.
CanvasMapping MetafileMapping(double zoom, double scrollX, double scrollY) {
  const double z = RoundEvenToDouble(zoom * 10000) / 10000;
  return {z, -z, -scrollX, -scrollY};
}

std::vector<std::uint8_t> RenderPicture(const Board& board, const RenderOptions& view, double zoom,
                                        double scrollX, double scrollY, bool selectionOnly) {
  EmfCanvas canvas;
  // Has to precede PaintBoard, because EmfCanvas converts points as they are drawn.
  canvas.SetMapping(MetafileMapping(zoom, scrollX, scrollY));
  PaintBoard(canvas, board, MetafileOptions(view, selectionOnly));
  return canvas.Finish();
}

// The comparison is exact: a pixel equal to paper gives 0, black, and any other colour, however
// close, gives 1, white.
std::vector<std::uint8_t> ReduceToBlackAndWhite(const RgbImage& image, Colour paper) {
  std::vector<std::uint8_t> white(image.rgb.size() / 3);
  for (std::size_t i = 0; i < white.size(); ++i)
    white[i] = Rgb(image.rgb[3 * i], image.rgb[3 * i + 1], image.rgb[3 * i + 2]) != paper ? 1 : 0;
  return white;
}

PictureWriteResult WriteRasterPicture(const std::string& path, PictureFormat format,
                                      const RgbImage& image, int dpi, bool blackAndWhite,
                                      Colour paper) {
  switch (format) {
    case PictureFormat::Bmp:
      return Write(path, blackAndWhite ? EncodeBmp1(image.width, image.height,
                                                    ReduceToBlackAndWhite(image, paper), dpi)
                                       : EncodeBmp24(image, dpi));
    case PictureFormat::Gif: {
      const std::optional<std::vector<std::uint8_t>> gif = EncodeGif(image);
      if (!gif) return {PictureWriteStatus::EncodeFailed, {}, 0};
      return Write(path, *gif);
    }
    case PictureFormat::Jpg:
      // A failed encode or write moves on to the next lower quality, whose smaller file may still
      // fit. The result tells which quality succeeded.
      for (const int quality : {100, 90, 80}) {
        const std::optional<std::vector<std::uint8_t>> jpg = EncodeJpeg(image, quality, dpi);
        if (!jpg) continue;
        PictureWriteResult r = Write(path, *jpg);
        r.jpegQuality = quality;
        if (r.status == PictureWriteStatus::Ok) return r;
      }
      return {PictureWriteStatus::EncodeFailed, {}, 0};
    // Not encoded here: RenderPicture makes the Emf bytes, and WritePictureBytes stores bytes that
    // are ready.
    case PictureFormat::Emf:
    case PictureFormat::Png:
      break;
  }
  return {PictureWriteStatus::EncodeFailed, {}, 0};
}

PictureWriteResult WritePictureBytes(const std::string& path,
                                     const std::vector<std::uint8_t>& bytes) {
  return Write(path, bytes);
}

}  // namespace veltrica
