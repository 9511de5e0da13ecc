/*
 * Draws one board off screen and returns it as PNG bytes. RenderBoardPng works out the size and
 * refuses one outside the limits, then lets PrepareBoard build a copy of the board with its
 * templates, colours and drawing aids. PaintBoard draws that copy into a QImage, which
 * WithExactPalette reduces to indexed colours where it can before it is saved. A size out of
 * range, an image that cannot be allocated or a failed save gives nothing, while a template that
 * cannot be loaded only causes a warning.
 */
#include "cli/render/board_picture.h"

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QImage>
#include <QList>
#include <QPainter>
#include <cmath>
#include <ostream>
#include <vector>

#include "app/app_session.h"
#include "base/rounding.h"
#include "cli/render/offscreen_application.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_mono_image_loader.h"
#include "view/board_painter.h"
#include "view/colour_scheme.h"
#include "view/drawing_aids.h"
#include "view/template_image.h"

namespace veltrica::cli {

namespace {

QRgb ToQRgb(Colour c) {
  return qRgb(Red(c), Green(c), Blue(c));
}

ColourScheme SchemeOf(int index) {
  // Index 0 and anything out of range give the default scheme, without reading the settings
  // folder.
  if (index <= 0 || index > kUserSchemeCount) return DefaultColourScheme();
  // The user schemes the editor keeps beside its settings.
  const std::string program =
      ProgramFolderOf(QCoreApplication::applicationFilePath().toStdString());
  return LoadColourSchemes(
      SettingsFolder(program, SystemEnvironment()))[static_cast<std::size_t>(index)];
}

// The picture with a palette when it has at most 256 colours, as drawings
// without antialiasing do: a third of the bytes for PNG to filter and
// compress, which makes writing several times faster and the file smaller.
// Nothing when there are more colours.
std::optional<QImage> WithExactPalette(const QImage& rgb) {
  constexpr int kMaxColours = 256;
  constexpr std::size_t kSlots = 1024;  // open addressing, at most a quarter full
  std::vector<QRgb> keys(kSlots);
  std::vector<int> index(kSlots, -1);
  QList<QRgb> table;
  QImage out(rgb.size(), QImage::Format_Indexed8);
  if (out.isNull()) return std::nullopt;
  QRgb last = 0;
  uchar lastIndex = 0;
  bool haveLast = false;
  const int width = rgb.width();
  const int height = rgb.height();
  for (int y = 0; y < height; ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    uchar* row = out.scanLine(y);
    for (int x = 0; x < width; ++x) {
      // The top byte is forced to ff so that pixels are compared by colour alone.
      const QRgb c = in[x] | 0xff000000u;
      // Runs of one colour skip the lookup. Otherwise the search walks on from the hashed slot to
      // this colour or to a free slot, marked -1; it ends because at most 256 of the 1024 slots
      // are ever filled.
      if (!haveLast || c != last) {
        std::size_t slot = (c * 2654435761u) % kSlots;
        while (index[slot] >= 0 && keys[slot] != c) slot = (slot + 1) % kSlots;
        if (index[slot] < 0) {
          // The 257th colour gives up the palette; this also keeps each index within the 0 to 255
          // of a uchar.
          if (table.size() == kMaxColours) return std::nullopt;
          keys[slot] = c;
          index[slot] = static_cast<int>(table.size());
          table.push_back(c);
        }
        last = c;
        lastIndex = static_cast<uchar>(index[slot]);
        haveLast = true;
      }
      row[x] = lastIndex;
    }
  }
  out.setColorTable(table);
  return out;
}

}  // namespace

// A width of 1000 units at zoom 0.5 gives 501 pixels, the added 1 included.
PictureSize PictureSizeOf(const BoardRecord& board, double zoom) {
  return {static_cast<std::int64_t>(RoundEvenToDouble(board.BoardWidth * zoom + 1)),
          static_cast<std::int64_t>(RoundEvenToDouble(board.BoardHeight * zoom + 1))};
}

void PrepareBoard(const Board& board, const PictureOptions& options, std::ostream& warnings,
                  PreparedBoard& p) {
  // The templates shown are read from their files; what cannot be read is
  // left out of this picture only.
  BoardRecord record = board.Record;
  QtMonoImageLoader loader;
  ReloadTemplates(record, p.images, loader);
  // ReloadTemplates worked on the copy, so a side shown in the board's own record but no longer in
  // the copy is one that failed to load.
  for (int side = 1; side <= kTemplateSideCount; ++side) {
    if (GetTemplate(board.Record, side).shown && !GetTemplate(record, side).shown)
      warnings << "veltrica-cli: the template file \"" << GetTemplate(record, side).file
               << "\" cannot be loaded; the picture is drawn without it\n";
  }
  p.shown.Record = record;
  p.shown.Elements = board.Elements;
  p.render.scheme = SchemeOf(options.scheme);
  p.render.showSelection = false;
  p.render.photo.on = options.photo;
  p.render.photo.side = TemplateSideOf(record.ActiveLayer) == 2 ? 2 : 1;
  GridOptions grid;
  grid.colour = p.render.scheme[SchemeColour::Grid];
  InstallDrawingAids(p.render, p.shown.Record, p.images, options.grid ? &grid : nullptr, nullptr);
}

std::optional<std::vector<std::uint8_t>> RenderBoardPng(const Board& board,
                                                        const PictureOptions& options,
                                                        std::ostream& warnings) {
  const PictureSize size = PictureSizeOf(board.Record, options.zoom);
  // Each side is tested before the product, so the multiplication sees only bounded values.
  if (size.width <= 0 || size.height <= 0 || size.width > kMaxPictureSide ||
      size.height > kMaxPictureSide || size.width * size.height > kMaxPicturePixels)
    return std::nullopt;
  // SchemeOf asks QCoreApplication for the program's path, so the application has to exist before
  // PrepareBoard runs.
  const OffscreenApplication app;

  PreparedBoard prepared;
  PrepareBoard(board, options, warnings, prepared);
  const BoardRecord& record = prepared.shown.Record;
  RenderOptions& render = prepared.render;
  render.screenCanvas = true;  // the fill reaches the surface's last pixels
  const Board& shown = prepared.shown;
  const double z = options.zoom;
  const bool mirrored = render.photo.on && render.photo.side == 2;
  // Seen from side 2, left and right swap: with width 1000 and zoom 0.5, x = 200 lands at 500 -
  // 100 = 400 instead of 100.
  const CanvasMapping mapping =
      mirrored ? CanvasMapping{-z, -z, record.BoardWidth * z, 0} : CanvasMapping{z, -z, 0, 0};

  QImage image(static_cast<int>(size.width), static_cast<int>(size.height), QImage::Format_RGB32);
  if (image.isNull()) return std::nullopt;
  image.fill(ToQRgb(render.scheme[SchemeColour::Background]));
  {
    // The painter must be gone before the image is read below, so it lives in its own block.
    QPainter painter(&image);
    QtCanvas canvas(painter);
    canvas.SetMapping(mapping);
    PaintBoard(canvas, shown, render);
  }

  const std::optional<QImage> indexed = WithExactPalette(image);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly) || !(indexed ? *indexed : image).save(&buffer, "PNG"))
    return std::nullopt;
  return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

}  // namespace veltrica::cli
