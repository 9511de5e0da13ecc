/*
 * Renders the selected elements of a board into an off-screen image and hands that image to the
 * system clipboard. The box around the selection sets the image size, and the board painter then
 * draws through a canvas mapped onto that box. A null image stands for nothing to copy and leaves
 * the clipboard as it was.
 */
#include "gui/clipboard_picture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "geometry/bounding_rect.h"
#include "platform/qt/qt_canvas.h"
#include "view/board_painter.h"

namespace veltrica {

QImage SelectionPicture(const Board& board, const RenderOptions& options, double zoom) {
  IntRect box = IntRect::Empty();
  for (const TObjekt& e : board.Elements)
    if (e.Selected) box = box.United(BoundingRect(e, board.Record));
  if (box.empty || !(zoom > 0)) return {};
  const double w = box.right - box.left;
  const double h = box.upper - box.lower;
  const double side = std::max(w, h) * zoom;
  // A box 10000 units wide at zoom 1 would need 10000 pixels, so the zoom drops to 0.4 and the
  // picture becomes 4000 wide.
  if (side > kMaxClipboardPictureSide) zoom *= kMaxClipboardPictureSide / side;
  const int pw = std::max(1, static_cast<int>(std::ceil(w * zoom)));
  const int ph = std::max(1, static_cast<int>(std::ceil(h * zoom)));
  QImage image(pw, ph, QImage::Format_RGB32);
  if (image.isNull()) return {};
  const Colour bg = options.scheme[SchemeColour::Background];
  image.fill(QColor(Red(bg), Green(bg), Blue(bg)));
  RenderOptions picture = options;
  picture.selectedOnly = true;
  picture.showSelection = false;
  picture.screenCanvas = false;
  picture.photo.on = false;
  picture.ghost = false;
  {
    QPainter painter(&image);
    QtCanvas canvas(painter);
    // World y grows upwards and image rows downwards, hence the negative scale: box.upper lands on
    // row 0.
    canvas.SetMapping({zoom, -zoom, -box.left * zoom, box.upper * zoom});
    PaintBoard(canvas, board, picture);
  }
  return image;
}

void PutSelectionOnClipboard(const Board& board, const RenderOptions& options, double zoom) {
  const QImage image = SelectionPicture(board, options, zoom);
  if (image.isNull()) return;
  if (QClipboard* c = QGuiApplication::clipboard()) c->setImage(image);
}

}  // namespace veltrica
