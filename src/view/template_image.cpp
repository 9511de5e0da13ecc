/*
 * Keeps one template picture per board side, with its settings in the board record and its pixels
 * in TemplateImages. Loading, deleting and reloading change both together, so that a side shown in
 * the record has pixels to draw. Painting picks the side from the active layer, then places the
 * picture by its resolution and offset. Sides are numbered 1 and 2; the functions that take a side
 * change nothing for another number.
 */
#include "view/template_image.h"

#include <algorithm>
#include <utility>

#include "base/rounding.h"
#include "language/texts.h"
#include "platform/file_io.h"

namespace veltrica {

namespace {

constexpr std::size_t kBmpHeadSize = 54;  // file header 14 bytes, info header 40
constexpr double kUnitsPerInch = 2540;

bool ValidSide(int side) {
  return side == 1 || side == 2;
}

std::size_t Index(int side) {
  return static_cast<std::size_t>(side - 1);
}

// Works in unsigned values, so that shifting the top byte cannot overflow a signed int. The caller
// must make sure that at + 3 is inside the span.
std::int32_t ReadLe32(std::span<const std::uint8_t> b, std::size_t at) {
  const std::uint32_t v =
      static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
      (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
  return static_cast<std::int32_t>(v);
}

// The record keeps colours as signed 32-bit values; only 0x00BBGGRR counts.
Colour ToColour(std::int32_t v) {
  return static_cast<Colour>(v) & 0x00FFFFFFu;
}

// Pointers to one side's fields in the record, so that code which writes them need not be repeated
// for each side. They are valid as long as the record stays in place.
struct Fields {
  ShortString* file;
  std::uint8_t* on;
  std::int32_t* dpi;
  std::int32_t* offsetX;
  std::int32_t* offsetY;
  std::int32_t* colour;
};

// Every side but 1 selects the second set, so callers have to rule out other numbers first.
Fields FieldsOf(BoardRecord& b, int side) {
  if (side == 1)
    return {&b.Template1File,    &b.Template1On,      &b.Template1Dpi,
            &b.Template1OffsetX, &b.Template1OffsetY, &b.Template1Colour};
  return {&b.Template2File,    &b.Template2On,      &b.Template2Dpi,
          &b.Template2OffsetX, &b.Template2OffsetY, &b.Template2Colour};
}

}  // namespace

TemplateSettings GetTemplate(const BoardRecord& board, int side) {
  const BoardRecord& b = board;
  if (side == 1)
    return {b.Template1File.Text(), b.Template1On != 0, b.Template1Dpi,
            b.Template1OffsetX,     b.Template1OffsetY, ToColour(b.Template1Colour)};
  if (side == 2)
    return {b.Template2File.Text(), b.Template2On != 0, b.Template2Dpi,
            b.Template2OffsetX,     b.Template2OffsetY, ToColour(b.Template2Colour)};
  return {};
}

// Pulls values outside the limits to the nearest one, unlike UsableTemplateDpi, which swaps an
// unusable resolution for the default.
void SetTemplate(BoardRecord& board, int side, const TemplateSettings& s) {
  if (!ValidSide(side)) return;
  const Fields f = FieldsOf(board, side);
  if (f.file->Text() != s.file) f.file->SetText(s.file);
  *f.on = s.shown ? 1 : 0;
  *f.dpi = std::clamp(s.dpi, kMinTemplateDpi, kMaxTemplateDpi);
  *f.offsetX = std::clamp(s.offsetX, -kMaxTemplateOffset, kMaxTemplateOffset);
  *f.offsetY = std::clamp(s.offsetY, -kMaxTemplateOffset, kMaxTemplateOffset);
  *f.colour = static_cast<std::int32_t>(s.colour & 0x00FFFFFFu);
}

int TemplateSideOf(int activeLayer) {
  if (activeLayer == layer::C1 || activeLayer == layer::S1) return 1;
  if (activeLayer == layer::C2 || activeLayer == layer::S2) return 2;
  return 0;
}

std::int32_t UsableTemplateDpi(std::int32_t dpi) {
  return dpi >= kMinTemplateDpi && dpi <= kMaxTemplateDpi ? dpi : kDefaultTemplateDpi;
}

std::int32_t DpiFromPixelsPerMetre(std::int64_t pixelsPerMetre) {
  if (pixelsPerMetre <= 0) return kDefaultTemplateDpi;
  // An inch is 0.0254 m, so 11811 pixels per metre give 299.9994, rounded to 300. Zero and
  // negative values never get here; they count as no resolution stated.
  return UsableTemplateDpi(Round(static_cast<double>(pixelsPerMetre) * 2.54 / 100));
}

// Needs the first 54 bytes of the file. A shorter head or one without the BM mark gives no value,
// so LoadTemplate falls back to the default resolution for it.
std::optional<std::int32_t> BmpPixelsPerMetreX(std::span<const std::uint8_t> head) {
  if (head.size() < kBmpHeadSize || head[0] != 'B' || head[1] != 'M') return std::nullopt;
  // The 12-byte core header of old BMP files states no resolution.
  if (ReadLe32(head, 14) < 40) return std::nullopt;
  // The horizontal resolution is stored 24 bytes into the info header, which starts at byte 14.
  return ReadLe32(head, 38);
}

IntRect TemplatePlacement(int widthPx, int heightPx, const TemplateSettings& s) {
  const double dpi = UsableTemplateDpi(s.dpi);
  // Pixels divided by dpi are inches: 600 pixels at 300 dpi are 2 inches or 5080 units.
  const std::int32_t w = Round(widthPx / dpi * kUnitsPerInch);
  const std::int32_t h = Round(heightPx / dpi * kUnitsPerInch);
  const std::int32_t dx = 10 * std::clamp(s.offsetX, -kMaxTemplateOffset, kMaxTemplateOffset);
  // Offsets count in steps of ten units, and a positive y offset moves the picture down, against
  // the world's y axis: 5 gives -50. The picture then extends down from there by h.
  const std::int32_t dy = -10 * std::clamp(s.offsetY, -kMaxTemplateOffset, kMaxTemplateOffset);
  return IntRect::Normalised(dx, dy, dx + w, dy - h);
}

const MonoImage& TemplateImages::Image(int side) const {
  // Being static, the blank image lets an invalid side return a reference that does not dangle.
  static const MonoImage kNone;
  return ValidSide(side) ? images_[Index(side)] : kNone;
}

bool TemplateImages::Empty(int side) const {
  const MonoImage& m = Image(side);
  // The signs are tested before the casts, which would turn a negative size into a huge one. A
  // picture with fewer pixels than its size calls for counts as empty and is not painted.
  return m.width <= 0 || m.height <= 0 ||
         m.pixels.size() < static_cast<std::size_t>(m.width) * static_cast<std::size_t>(m.height);
}

void TemplateImages::Set(int side, MonoImage image) {
  if (ValidSide(side)) images_[Index(side)] = std::move(image);
}

void TemplateImages::Clear(int side) {
  Set(side, {});
}

bool LoadTemplate(BoardRecord& board, TemplateImages& images, int side, const std::string& path,
                  MonoImageLoader& loader) {
  if (!ValidSide(side)) return false;
  std::optional<MonoImage> image = loader.Load(path);
  // Up to here nothing has been changed, so a failed load leaves the previous picture and its
  // settings in place.
  if (!image || image->width <= 0 || image->height <= 0) return false;
  const std::optional<std::int32_t> ppm = BmpPixelsPerMetreX(ReadFileHead(path, kBmpHeadSize));
  // Starting from the present settings carries the offset and the colour over to the new picture.
  TemplateSettings s = GetTemplate(board, side);
  s.file = path;
  s.dpi = DpiFromPixelsPerMetre(ppm.value_or(0));
  s.shown = true;
  SetTemplate(board, side, s);
  images.Set(side, std::move(*image));
  return true;
}

std::string TemplateLoadMessage(const std::string& path) {
  return TrFormat(TextId::TemplateLoadError, {path});
}

// Clears the name, the shown flag and the pixels; resolution, offset and colour stay in the record
// for the next picture.
void DeleteTemplate(BoardRecord& board, TemplateImages& images, int side) {
  if (!ValidSide(side)) return;
  TemplateSettings s = GetTemplate(board, side);
  s.file.clear();
  s.shown = false;
  SetTemplate(board, side, s);
  images.Clear(side);
}

void ReloadTemplates(BoardRecord& board, TemplateImages& images, MonoImageLoader& loader) {
  for (int side = 1; side <= kTemplateSideCount; ++side) {
    const Fields f = FieldsOf(board, side);
    // Clearing first keeps an old picture from lingering when the record names no file or the file
    // cannot be loaded. A failed load turns the side off but leaves its name in the record.
    images.Clear(side);
    if (f.file->Text().empty()) continue;
    std::optional<MonoImage> image = loader.Load(f.file->Text());
    if (image && image->width > 0 && image->height > 0)
      images.Set(side, std::move(*image));
    else
      *f.on = 0;
  }
}

void ToggleTemplatesShown(BoardRecord& board) {
  // Each side flips by itself, so if one is shown and the other hidden, they change places.
  board.Template1On = board.Template1On ? 0 : 1;
  board.Template2On = board.Template2On ? 0 : 1;
}

void PaintTemplate(Canvas& canvas, const BoardRecord& board, const TemplateImages& images,
                   Colour background, bool photoView) {
  if (photoView) return;
  const int side = TemplateSideOf(board.ActiveLayer);
  // On a layer that belongs to neither side, or without pixels to draw, the canvas is left
  // untouched.
  if (side == 0 || images.Empty(side)) return;
  const TemplateSettings s = GetTemplate(board, side);
  if (!s.shown) return;
  const MonoImage& image = images.Image(side);
  const IntRect r = TemplatePlacement(image.width, image.height, s);
  // From the image's top-left corner to its bottom-right one.
  canvas.StretchMonoImage({1.0 * r.left, 1.0 * r.upper}, {1.0 * r.right, 1.0 * r.lower}, image,
                          s.colour, background);
}

}  // namespace veltrica
