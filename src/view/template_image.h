// The two scanned template images of a board: settings, loaded images,
// placement on the board, BMP resolution, loading and drawing.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "base/int_rect.h"
#include "model/board.h"
#include "platform/canvas.h"
#include "platform/mono_image_loader.h"

namespace veltrica {

// Side 1 belongs to layers C1 and S1, side 2 to C2 and S2.
inline constexpr int kTemplateSideCount = 2;
inline constexpr std::int32_t kDefaultTemplateDpi = 600;
inline constexpr std::int32_t kMinTemplateDpi = 20;
inline constexpr std::int32_t kMaxTemplateDpi = 2400;
// Offsets are 0.1 mm, this far either way.
inline constexpr std::int32_t kMaxTemplateOffset = 3000;
inline constexpr Colour kDefaultTemplateColour = Rgb(0, 255, 0);

// One side's fields of the board record.
struct TemplateSettings {
  std::string file;
  bool shown = false;
  std::int32_t dpi = kDefaultTemplateDpi;
  std::int32_t offsetX = 0;  // 0.1 mm, to the right
  std::int32_t offsetY = 0;  // 0.1 mm, downward
  Colour colour = kDefaultTemplateColour;
  friend bool operator==(const TemplateSettings&, const TemplateSettings&) = default;
};

// Sides other than 1 and 2 read as default settings and are not written.
TemplateSettings GetTemplate(const BoardRecord& board, int side);
// Resolution and offsets are kept within their ranges.
void SetTemplate(BoardRecord& board, int side, const TemplateSettings& settings);

// The side whose template shows under the active layer: 1 for C1 and S1, 2 for
// C2 and S2, 0 for the others.
int TemplateSideOf(int activeLayer);

// A resolution a template can be shown at: one outside 20..2400 dpi is 600.
std::int32_t UsableTemplateDpi(std::int32_t dpi);
// round(ppm * 2.54 / 100) dots per inch; 0 pixels per metre (not stated) or a
// result outside 20..2400 gives 600.
std::int32_t DpiFromPixelsPerMetre(std::int64_t pixelsPerMetre);
// The horizontal pixels per metre of a BMP file from its first 54 bytes (file
// header and info header); nothing when they are no BMP headers with it.
std::optional<std::int32_t> BmpPixelsPerMetreX(std::span<const std::uint8_t> head);

// The world rectangle (y up) an image of width x height pixels covers: from
// (0, 0) to (round(width / dpi * 2540), -round(height / dpi * 2540)), moved by
// (10 * X offset, -10 * Y offset). Screen and print use the same rectangle.
IntRect TemplatePlacement(int widthPx, int heightPx, const TemplateSettings& settings);

// The images of the current board's two templates; the board record keeps
// only their files.
class TemplateImages {
 public:
  const MonoImage& Image(int side) const;
  bool Empty(int side) const;
  void Set(int side, MonoImage image);
  void Clear(int side);

 private:
  std::array<MonoImage, kTemplateSideCount> images_;
};

// LoadTemplate: reads the picture for `side`. On success the file becomes the
// side's file, its resolution comes from the BMP header, and it is shown. On
// failure (false) the board and the images are left as they were; the
// message is TemplateLoadMessage(path).
bool LoadTemplate(BoardRecord& board, TemplateImages& images, int side, const std::string& path,
                  MonoImageLoader& loader);
std::string TemplateLoadMessage(const std::string& path);

// "Delete bitmap": no image, no file, not shown.
void DeleteTemplate(BoardRecord& board, TemplateImages& images, int side);

// Loads both images from the files the record names (a board becoming the
// current one). A file that cannot be loaded switches its template off but
// stays in the record, so saving the board does not lose it.
void ReloadTemplates(BoardRecord& board, TemplateImages& images, MonoImageLoader& loader);

// The button held down to compare: flips both templates' shown flags; called
// again on release, it flips them back.
void ToggleTemplatesShown(BoardRecord& board);

// DrawTemplate: outside the photo view, the template of the active layer's
// side when it is shown and loaded, black pixels in the template colour and
// white ones in `background` (the board fill behind it).
void PaintTemplate(Canvas& canvas, const BoardRecord& board, const TemplateImages& images,
                   Colour background, bool photoView);

}  // namespace veltrica
