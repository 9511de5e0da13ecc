// The picture export: sizes and memory estimate of the raster picture at a
// resolution, the mapping that makes the board fill it, the drawing options
// of exported pictures, the reduction to black and white, and writing the
// picture in its format (BMP, GIF, JPG, EMF, PNG bytes from the caller).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/board.h"
#include "platform/canvas.h"
#include "platform/raster_image.h"
#include "view/render_options.h"

namespace veltrica {

enum class PictureFormat { Bmp = 0, Gif = 1, Jpg = 2, Emf, Png };

inline constexpr int kMinExportDpi = 100;
inline constexpr int kMaxExportDpi = 600;
inline constexpr int kExportDpiStep = 20;
inline constexpr int kDefaultExportDpi = 300;
// Above this estimate the user is asked before the picture is made.
inline constexpr std::int64_t kLargePictureKb = 25000;
// What a raster picture may have at most: the side length an image can
// address and a pixel count whose buffers fit in memory.
inline constexpr std::int64_t kMaxExportSide = 32767;
inline constexpr std::int64_t kMaxExportPixels = std::int64_t{1} << 28;

struct ExportInfo {
  std::int64_t width = 0;  // pixels
  std::int64_t height = 0;
  std::int64_t memoryKb = 0;
};

// w = round(dpi * W / 100 / 25.4), likewise h; memory round(w * h / 1024)
// div 8 in black and white, times 3 in colour.
ExportInfo ExportInfoOf(const BoardRecord& board, int dpi, bool colour);

// The four labels of the export window.
std::string BoardSizeLabel(const BoardRecord& board);  // "160.0 mm x 100.0 mm"
std::string DpiLabel(int dpi);                         // "300 dpi"
std::string PixelLabel(const ExportInfo& info);        // "1181 x 945"
std::string MemoryLabel(const ExportInfo& info);       // "136 kB"

// Whether a raster picture of this size can be made at all.
bool PictureSizeAllowed(const ExportInfo& info);

// The board (0, 0)-(W, -H) onto pixels (0, 0)-(w, h); mirrored in x as on
// screen when the photo view shows side 2.
CanvasMapping RasterExportMapping(const BoardRecord& board, std::int64_t width, bool mirrored);

// The screen's options as exported pictures draw them: nothing selected, no
// grid, no crosshair; a picture canvas, not the screen.
RenderOptions RasterExportOptions(const RenderOptions& view);

// The vector picture: the whole board or only the selected elements (in
// their normal colours), without grid, connections, contours or crosshair,
// the template over the clearances; never the photo view.
RenderOptions MetafileOptions(const RenderOptions& view, bool selectionOnly);
// The screen mapping at zoom z with the surface's top-left at (-hx, -vy).
CanvasMapping MetafileMapping(double zoom, double scrollX, double scrollY);

// RenderPicture: the enhanced metafile of the board at the screen's zoom
// and scroll position (whole board, or the selected elements only).
std::vector<std::uint8_t> RenderPicture(const Board& board, const RenderOptions& view, double zoom,
                                        double scrollX, double scrollY, bool selectionOnly);

// One flag per pixel, rows from the top: white where the picture differs
// from the paper colour (the board's fill), black where it shows the paper.
std::vector<std::uint8_t> ReduceToBlackAndWhite(const RgbImage& image, Colour paper);

enum class PictureWriteStatus { Ok, EncodeFailed, WriteFailed };
struct PictureWriteResult {
  PictureWriteStatus status = PictureWriteStatus::Ok;
  std::string error;    // the system's reason of a failed write
  int jpegQuality = 0;  // the quality that worked
};

// Encodes and writes a raster picture: BMP in colour or black and white,
// GIF, JPG at quality 100, else 90, else 80.
PictureWriteResult WriteRasterPicture(const std::string& path, PictureFormat format,
                                      const RgbImage& image, int dpi, bool blackAndWhite,
                                      Colour paper);

// Writes bytes made elsewhere (EMF, PNG).
PictureWriteResult WritePictureBytes(const std::string& path,
                                     const std::vector<std::uint8_t>& bytes);

}  // namespace veltrica
