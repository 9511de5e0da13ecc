/*
 * Keeps a viewport-sized board picture in buffer_ and redraws only the region gathered in dirty_.
 * Setters change view_ and then call Changed, which sets the scroll bars, lets FollowView shift or
 * discard the picture and emits viewChanged; a bar moved by the user enters at scrollContentsBy
 * instead. Board painting waits for paintEvent, which adds the change finder's rectangles, has
 * PaintPicture bring the buffer up to date, and copies it to the screen with the overlay and
 * crosshair on top. Neither of those two ever enters buffer_.
 */
#include "gui/drawing_surface.h"

#include <QCursor>
#include <QKeyEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/qt/banded_paint.h"
#include "platform/qt/qt_canvas.h"

namespace veltrica {

std::unique_ptr<Canvas> MakeSurfaceCanvas(QPainter& painter) {
  return std::make_unique<QtCanvas>(painter);
}

void PaintEmptyBoard(Canvas& canvas, const ViewTransform& view, int clipLeft, int clipTop,
                     int clipRight, int clipBottom) {
  // The canvas arrives with the view's mapping, but both rectangles below are in device pixels;
  // the mapping is put back at the end for the caller.
  const CanvasMapping world = canvas.Mapping();
  canvas.SetMapping({1, 1, 0, 0});  // device pixels
  canvas.SetBrush({kOutsideSurface, BrushStyle::Solid});
  canvas.FillRect({static_cast<double>(clipLeft), static_cast<double>(clipTop)},
                  {static_cast<double>(clipRight), static_cast<double>(clipBottom)});
  const PixelSize s = view.SurfaceSize();
  // Scrolled by 100 over a surface 1000 wide, the black rectangle runs from -100 to 900.
  const double left = -view.ScrollX();
  const double top = -view.ScrollY();
  canvas.SetBrush({kBoardBackground, BrushStyle::Solid});
  canvas.FillRect({left, top}, {left + s.width, top + s.height});
  canvas.SetMapping(world);
}

DrawingSurface::DrawingSurface(QWidget* parent) : QAbstractScrollArea(parent) {
  setObjectName("ScrollBoxEx1");
  viewport()->setObjectName("PaintBox1");
  // A two-pixel frame puts the viewport 26 pixels into the horizontal ruler
  // (beside a 24-pixel vertical ruler) and 2 pixels into the vertical one.
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setLineWidth(2);
  setFocusPolicy(Qt::StrongFocus);
  setMinimumSize(200, 150);
  // Qt no longer clears the viewport before a paint, so paintEvent has to cover every pixel it is
  // asked for.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  viewport()->setAutoFillBackground(false);
  // Without tracking, moves arrive only while a button is held, and the crosshair would stand
  // still.
  viewport()->setMouseTracking(true);
  painter_ = PaintEmptyBoard;
  view_.SetViewportSize({viewport()->width(), viewport()->height()}, {width(), height()});
  SyncScrollBars();
}

void DrawingSurface::SetPainter(SurfacePainter painter) {
  painter_ = std::move(painter);
  MarkAllDirty();
}

void DrawingSurface::SetPreviewPainter(SurfacePainter painter) {
  preview_ = std::move(painter);
  MarkAllDirty();
}

// Requests no repaint: the figures appear at the next paint, and an empty `active` keeps them
// hidden.
void DrawingSurface::SetOverlayPainter(SurfacePainter painter, std::function<bool()> active) {
  overlay_ = std::move(painter);
  overlayActive_ = std::move(active);
}

void DrawingSurface::InvalidateOverlay(const ScreenRect& r) {
  if (r.empty) return;
  // A QRect made from two points includes both corners: left 10 and right 12 give a width of 3.
  // dirty_ is left alone, so the board is copied again and not redrawn.
  viewport()->update(QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom)));
}

bool DrawingSurface::ScrollBy(int dx, int dy) {
  const int x = view_.ScrollX();
  const int y = view_.ScrollY();
  view_.SetScroll(x + dx, y + dy);
  // Judged by the position reached, so a request the view did not follow costs no repaint and
  // emits no signal.
  if (view_.ScrollX() == x && view_.ScrollY() == y) return false;
  Changed();
  return true;
}

void DrawingSurface::MarkDirty(const QRect& r) {
  // Two separate records: dirty_ says what to redraw in the buffer, update() what to show on the
  // screen. Without the update() no paint would be due.
  dirty_ += r;
  viewport()->update(r);
}

void DrawingSurface::MarkAllDirty() {
  MarkDirty(viewport()->rect());
}

void DrawingSurface::SetCrosshairEnabled(bool on) {
  crosshairEnabled_ = on;
  // Switching off removes the lines at once; switching on shows them only from the next mouse
  // move.
  if (!on) MoveCrosshair(std::nullopt);
}

QRegion DrawingSurface::CrosshairRegion(QPoint at) const {
  const QRect all = viewport()->rect();
  return QRegion(QRect(all.left(), at.y(), all.width(), 1)) +
         QRegion(QRect(at.x(), all.top(), 1, all.height()));
}

void DrawingSurface::MoveCrosshair(std::optional<QPoint> to) {
  if (crosshair_ == to) return;
  QRegion changed;
  // Both the old and the new lines are updated. The old ones vanish because the buffer, which
  // never holds the crosshair, is copied over them.
  if (crosshair_) changed += CrosshairRegion(*crosshair_);
  if (to) changed += CrosshairRegion(*to);
  crosshair_ = to;
  viewport()->update(changed);
}

void DrawingSurface::SyncScrollBars() {
  // Setting a range may show or hide a bar and so resize the viewport; the
  // resize comes back here, and every value is read again afterwards.
  const bool outer = !syncing_;
  // Only the outermost call clears the flag. If a nested one did, the remaining setters here would
  // reach scrollContentsBy as if the user had scrolled, and write half-updated values into the
  // view.
  syncing_ = true;
  QScrollBar* h = horizontalScrollBar();
  QScrollBar* v = verticalScrollBar();
  h->setRange(0, view_.ScrollMaxX());
  v->setRange(0, view_.ScrollMaxY());
  h->setPageStep(std::max(1, view_.Client().width));
  v->setPageStep(std::max(1, view_.Client().height));
  h->setSingleStep(std::max(1, view_.LineStepX()));
  v->setSingleStep(std::max(1, view_.LineStepY()));
  h->setValue(view_.ScrollX());
  v->setValue(view_.ScrollY());
  if (outer) syncing_ = false;
}

void DrawingSurface::Changed() {
  SyncScrollBars();
  FollowView();
  emit viewChanged();
}

void DrawingSurface::FollowView() {
  const PictureView now{view_.Scale(), view_.Mirrored(), view_.BoardWidth(), view_.BoardHeight()};
  // Before the first paint buffer_ is null and its size differs from the viewport's, so the whole
  // view is marked.
  const bool kept = now == pictureView_ && buffer_.size() == viewport()->size();
  // The picture moves against the scroll: going from 100 to 130 gives dx = -30, thirty pixels to
  // the left.
  if (kept)
    ShiftPicture(pictureX_ - view_.ScrollX(), pictureY_ - view_.ScrollY());
  else
    MarkAllDirty();
  // Recorded before anything is repainted. What the buffer does not show yet is held in dirty_,
  // which moves along with later shifts.
  pictureView_ = now;
  pictureX_ = view_.ScrollX();
  pictureY_ = view_.ScrollY();
}

void DrawingSurface::ShiftPicture(int dx, int dy) {
  if (dx == 0 && dy == 0) return;
  const int w = buffer_.width();
  const int h = buffer_.height();
  // A shift by the full width or height leaves no old pixel to reuse.
  if (std::abs(dx) >= w || std::abs(dy) >= h) {
    MarkAllDirty();
    return;
  }
  // Rows move in the order that never reads a row already written.
  const qsizetype stride = buffer_.bytesPerLine();
  uchar* bits = buffer_.bits();
  // Four bytes per pixel, as in Format_RGB32. With w = 800 and dx = -30, each row copies 770
  // pixels from column 30 to column 0, and columns 770 to 799 become out of date below.
  const std::size_t rowBytes = static_cast<std::size_t>(w - std::abs(dx)) * 4;
  const std::size_t to = static_cast<std::size_t>(std::max(dx, 0)) * 4;
  const std::size_t from = static_cast<std::size_t>(std::max(-dx, 0)) * 4;
  auto move = [&](int y) {
    // memmove, because with dy = 0 source and target overlap within the same row.
    std::memmove(bits + y * stride + to, bits + (y - dy) * stride + from, rowBytes);
  };
  if (dy > 0)
    for (int y = h - 1; y >= dy; --y) move(y);
  else
    for (int y = 0; y < h + dy; ++y) move(y);
  const QRect all(0, 0, w, h);
  // Areas still waiting for a repaint move with their pixels, and this must precede adding the
  // strips, which are already in new coordinates.
  dirty_ = dirty_.translated(dx, dy) & all;
  if (dx > 0) dirty_ += QRect(0, 0, dx, h);
  if (dx < 0) dirty_ += QRect(w + dx, 0, -dx, h);
  if (dy > 0) dirty_ += QRect(0, 0, w, dy);
  if (dy < 0) dirty_ += QRect(0, h + dy, w, -dy);
  // Every pixel has moved, so the whole viewport is copied again although only the strips are
  // redrawn.
  viewport()->update();
}

void DrawingSurface::LoadBoard(const BoardRecord& r) {
  view_.Load(r);
  // If the new board has the same scale, mirroring and size as the old one, this merely shifts the
  // old picture, hence the full marking that follows.
  Changed();
  MarkAllDirty();  // another board's picture
}

void DrawingSurface::SetBoardSize(std::int32_t width, std::int32_t height) {
  view_.SetBoardSize(width, height);
  Changed();
}

void DrawingSurface::SetMirrored(bool mirrored) {
  view_.SetMirrored(mirrored);
  Changed();
}

void DrawingSurface::ScrollTo(int hx, int vy) {
  view_.SetScroll(hx, vy);
  Changed();
}

void DrawingSurface::CentreOn(double x, double d) {
  view_.CentreOn(x, d);
  Changed();
}

void DrawingSurface::SetZoom(double z) {
  view_.SetZoom(z);
  Changed();
}

bool DrawingSurface::ZoomIn(QPoint mouse) {
  if (!view_.ZoomIn({mouse.x(), mouse.y()})) return false;
  Changed();
  return true;
}

bool DrawingSurface::ZoomOut(QPoint mouse) {
  if (!view_.ZoomOut({mouse.x(), mouse.y()})) return false;
  Changed();
  return true;
}

bool DrawingSurface::ZoomInCentred(QPoint mouse) {
  if (!view_.ZoomInCentred({mouse.x(), mouse.y()})) return false;
  Changed();
  return true;
}

void DrawingSurface::ZoomToBoard() {
  view_.ZoomToBoard();
  Changed();
}

bool DrawingSurface::ZoomToAllObjects(const Board& board) {
  if (!view_.ZoomToAllObjects(board)) return false;
  Changed();
  return true;
}

bool DrawingSurface::ZoomToSelection(const Board& board) {
  if (!view_.ZoomToSelection(board)) return false;
  Changed();
  return true;
}

void DrawingSurface::ZoomToRect(FloatPoint p0, FloatPoint p1) {
  view_.ZoomToRect(p0, p1);
  Changed();
}

// The history belongs to the board and not to the surface, so it goes with the board when another
// one is shown.
void DrawingSurface::PushZoom(Board& board) const {
  view_.PushZoom(board.ZoomHistory);
}

bool DrawingSurface::PreviousZoom(Board& board) {
  if (!view_.PreviousZoom(board.ZoomHistory)) return false;
  Changed();
  return true;
}

void DrawingSurface::Invalidate(const ScreenRect& r) {
  if (r.empty) return;
  MarkDirty(QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom)));
}

void DrawingSurface::InvalidateElement(const Element& e, const BoardRecord& board) {
  Invalidate(ElementRepaintRect(view_, e, board));
}

void DrawingSurface::InvalidateElementArea(const Element& e, const BoardRecord& board) {
  Invalidate(ElementAreaRepaintRect(view_, e, board));
}

void DrawingSurface::InvalidateConnections(const Board& board) {
  Invalidate(ConnectionsRepaintRect(view_, board));
}

void DrawingSurface::ElementsChanged() {
  // The finder runs at the paint; the whole view is shown again, as the
  // changes may lie anywhere.
  viewport()->update();
}

void DrawingSurface::Repaint() {
  MarkAllDirty();
}

void DrawingSurface::resizeEvent(QResizeEvent* event) {
  // This may also run inside SyncScrollBars, when a bar appears or vanishes; Changed is then
  // nested. The buffer keeps its old size until the next paint, and FollowView sees the
  // difference.
  QAbstractScrollArea::resizeEvent(event);
  view_.SetViewportSize({viewport()->width(), viewport()->height()}, {width(), height()});
  Changed();
}

void DrawingSurface::scrollContentsBy(int, int) {
  // While the bars are being set from the view, their values must not flow back into it.
  if (syncing_) return;
  view_.SetScroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
  // Not Changed(): the bars already hold the new position, so only the picture has to follow.
  FollowView();
  emit viewChanged();
}

void DrawingSurface::wheelEvent(QWheelEvent* event) {
  // The editor decides what a turn does; the scroll bars do not scroll by themselves.
  event->accept();
  const QPoint d = event->angleDelta();
  // Only a purely horizontal turn counts as sideways: (120, 0) sends 120 sideways, while (120, 15)
  // sends 15 as a vertical turn.
  const bool sideways = d.y() == 0 && d.x() != 0;
  emit wheelTurned(event->position().toPoint(), sideways ? d.x() : d.y(), sideways,
                   event->modifiers());
}

void DrawingSurface::mouseMoveEvent(QMouseEvent* event) {
  buttons_ = event->buttons();
  pointerOver_ = true;
  if (crosshairEnabled_) MoveCrosshair(event->position().toPoint());
  emit mouseMoved(event->position().toPoint(), event->modifiers());
  QAbstractScrollArea::mouseMoveEvent(event);
}

void DrawingSurface::mousePressEvent(QMouseEvent* event) {
  buttons_ = event->buttons();
  // A click on the board gives it the keys, whatever had them.
  setFocus(Qt::MouseFocusReason);
  emit mousePressed(event->position().toPoint(), event->button(), event->modifiers());
  QAbstractScrollArea::mousePressEvent(event);
}

void DrawingSurface::mouseReleaseEvent(QMouseEvent* event) {
  // The released button is no longer in buttons(). Storing this before the signal lets receivers
  // read the new state through Buttons().
  buttons_ = event->buttons();
  emit mouseReleased(event->position().toPoint(), event->button(), event->modifiers());
  QAbstractScrollArea::mouseReleaseEvent(event);
}

void DrawingSurface::mouseDoubleClickEvent(QMouseEvent* event) {
  // Qt delivers this in place of the second press, so mousePressed is not emitted for that press.
  if (event->button() == Qt::LeftButton) emit mouseDoubleClicked(event->position().toPoint());
  event->accept();
}

void DrawingSurface::keyPressEvent(QKeyEvent* event) {
  bool handled = false;
  // `handled` points to a local variable, so receivers must be connected directly; a queued one
  // would write to it after this function has returned.
  emit keyPressed(event, &handled);
  if (handled)
    event->accept();
  else
    QAbstractScrollArea::keyPressEvent(event);
}

void DrawingSurface::keyReleaseEvent(QKeyEvent* event) {
  emit keyReleased(event);
  QAbstractScrollArea::keyReleaseEvent(event);
}

void DrawingSurface::enterEvent(QEnterEvent* event) {
  pointerOver_ = true;
  QAbstractScrollArea::enterEvent(event);
}

void DrawingSurface::leaveEvent(QEvent* event) {
  pointerOver_ = false;
  MoveCrosshair(std::nullopt);
  emit pointerLeft();
  QAbstractScrollArea::leaveEvent(event);
}

void DrawingSurface::PaintPicture(const QRegion& region) {
  // A few scattered rectangles are painted one by one; many, or rectangles
  // covering most of their bounds, as one.
  const QRect bounds = region.boundingRect();
  std::vector<QRect> rects(region.begin(), region.end());
  long long area = 0;
  for (const QRect& r : rects) area += static_cast<long long>(r.width()) * r.height();
  // Two 10 x 10 squares in opposite corners of a 100 x 100 area stay separate, as 2 * 200 is below
  // 10000. Thirteen rectangles, however small, become one.
  if (rects.size() > 12 || 2 * area > static_cast<long long>(bounds.width()) * bounds.height())
    rects = {bounds};
  const QSize size = buffer_.size();
  const PixelSize s = view_.SurfaceSize();
  // First viewport column past the surface: 1000 wide and scrolled by 300 gives 700, so an
  // 800-pixel viewport has columns 700 to 799 filled white.
  const int right = s.width - view_.ScrollX();
  const int bottom = s.height - view_.ScrollY();
  for (const QRect& clip : rects) {
    // QRect::right() is the last column inside, so + 1 makes the edge exclusive: left 10 and width
    // 5 give right() 14, passed as 15.
    if (prepare_) prepare_(clip.left(), clip.top(), clip.right() + 1, clip.bottom() + 1);
    // Large areas (a zoom, a resize) are drawn in bands on several cores.
    PaintInBands(buffer_, clip, BandCountFor(clip), [this](QPainter& p, const QRect& band) {
      // Each band gets a canvas of its own, but painter_ and view_ are shared. Bands may run at
      // the same time, so the hook must not change shared state without protecting it.
      const std::unique_ptr<Canvas> canvas = MakeSurfaceCanvas(p);
      ApplyViewMapping(*canvas, view_);
      canvas->SetClip(band.left(), band.top(), band.right() + 1, band.bottom() + 1);
      if (painter_)
        painter_(*canvas, view_, band.left(), band.top(), band.right() + 1, band.bottom() + 1);
    });
    {
      // Filled after the bands, so board drawing that runs over the edge is covered, and before
      // the preview, which may lie out there. The block ends this painter before the next one
      // opens on the same image.
      QPainter p(&buffer_);
      p.setClipRect(clip);
      // Right of and below the paint surface the viewport stays white.
      if (right < size.width())
        p.fillRect(QRect(right, 0, size.width() - right, size.height()), Qt::white);
      if (bottom < size.height())
        p.fillRect(QRect(0, bottom, size.width(), size.height() - bottom), Qt::white);
    }
    if (preview_) {
      // A painter without a clip of its own: the canvas then draws as the
      // bands do, so pixels do not depend on where a repaint began.
      QPainter p(&buffer_);
      const std::unique_ptr<Canvas> canvas = MakeSurfaceCanvas(p);
      ApplyViewMapping(*canvas, view_);
      canvas->SetClip(clip.left(), clip.top(), clip.right() + 1, clip.bottom() + 1);
      preview_(*canvas, view_, clip.left(), clip.top(), clip.right() + 1, clip.bottom() + 1);
    }
  }
}

void DrawingSurface::paintEvent(QPaintEvent* event) {
  const QSize size = viewport()->size();
  if (size.isEmpty()) return;
  const QRect all(QPoint(0, 0), size);
  if (buffer_.size() != size) {
    buffer_ = QImage(size, QImage::Format_RGB32);
    // A new QImage holds undefined pixels.
    buffer_.fill(Qt::white);
    dirty_ = all;
  }
  if (findChanges_) {
    const SurfaceChanges changes = findChanges_();
    if (changes.everything) dirty_ = all;
    for (const ScreenRect& r : changes.rects)
      if (!r.empty) dirty_ += QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom)) & all;
  }
  const QRect shown = event->rect() & all;
  // Everything out of date is drawn now, shown or not; a crosshair move or
  // an uncovered window is a copy from the buffer.
  const QRegion todo = dirty_ & all;
  // Emptied before painting, so anything marked while the hooks run is kept for the next paint.
  dirty_ = QRegion();
  if (!todo.isEmpty()) {
    PaintPicture(todo);
    // Qt clips this paint to the event's region. Parts redrawn in the buffer outside it need
    // another paint to reach the screen, which then only has to copy them.
    const QRegion unseen = todo - event->region();
    if (!unseen.isEmpty()) viewport()->update(unseen);
  }
  if (shown.isEmpty()) return;
  QPainter screen(viewport());
  if (overlay_ && overlayActive_ && overlayActive_()) {
    // The figures go onto a copy of the shown part of the board picture.
    if (frame_.size() != size) frame_ = QImage(size, QImage::Format_RGB32);
    {
      QPainter f(&frame_);
      f.setClipRect(shown);
      // Copying the board first wipes the figures of the previous frame. Only `shown` is
      // refreshed, so the rest of frame_ may be stale and is not used.
      f.drawImage(shown.topLeft(), buffer_, shown);
      const std::unique_ptr<Canvas> canvas = MakeSurfaceCanvas(f);
      ApplyViewMapping(*canvas, view_);
      canvas->SetClip(shown.left(), shown.top(), shown.right() + 1, shown.bottom() + 1);
      overlay_(*canvas, view_, shown.left(), shown.top(), shown.right() + 1, shown.bottom() + 1);
    }
    screen.drawImage(shown.topLeft(), frame_, shown);
  } else {
    screen.drawImage(shown.topLeft(), buffer_, shown);
  }
  if (crosshair_) {
    // XOR with yellow, as the crosshair has always been drawn, where the
    // paint engine can; plain yellow elsewhere.
    if (screen.paintEngine()->hasFeature(QPaintEngine::RasterOpModes))
      screen.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    // Under XOR the lines are yellow on black and blue on white, and at the crossing the two
    // cancel, so that pixel shows the picture.
    screen.setPen(QColor(255, 255, 0));
    screen.drawLine(0, crosshair_->y(), size.width() - 1, crosshair_->y());
    screen.drawLine(crosshair_->x(), 0, crosshair_->x(), size.height() - 1);
  }
}

}  // namespace veltrica
