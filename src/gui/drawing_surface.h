// DrawingSurface: the scrolling viewport of the board view. The paint surface
// is virtual: the scroll bars span its size and only the visible part is
// painted, through a hook, into a back buffer. The buffer is kept between
// frames: a scroll moves it and paints the strip it uncovers, an edit paints
// what the change finder reports, and only a zoom paints everything.
#pragma once

#include <QAbstractScrollArea>
#include <QImage>
#include <QRegion>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/canvas.h"
#include "view/repaint_rects.h"
#include "view/view_transform.h"

class QKeyEvent;
class QPainter;

namespace veltrica {

// Paints the view into the device-pixel clip [clipLeft, clipRight) x
// [clipTop, clipBottom) of the viewport. The canvas carries the view's
// mapping (ApplyViewMapping) and the clip when the hook is called.
using SurfacePainter = std::function<void(Canvas& canvas, const ViewTransform& view, int clipLeft,
                                          int clipTop, int clipRight, int clipBottom)>;

// What changed in the board since the last frame: viewport rectangles whose
// picture is out of date, or all of it.
struct SurfaceChanges {
  bool everything = false;
  std::vector<ScreenRect> rects;
};

// The canvas the surface paints through, over the back buffer's painter.
std::unique_ptr<Canvas> MakeSurfaceCanvas(QPainter& painter);

// The hook until the renderer is attached: the paint surface in the
// background colour black, everything else white.
void PaintEmptyBoard(Canvas& canvas, const ViewTransform& view, int clipLeft, int clipTop,
                     int clipRight, int clipBottom);

inline constexpr Colour kBoardBackground = Rgb(0, 0, 0);
inline constexpr Colour kOutsideSurface = Rgb(255, 255, 255);

class DrawingSurface : public QAbstractScrollArea {
  Q_OBJECT
 public:
  explicit DrawingSurface(QWidget* parent = nullptr);

  const ViewTransform& View() const { return view_; }
  void SetPainter(SurfacePainter painter);
  // Figures of the kept picture drawn after the board over the whole
  // repainted rectangle, past the paint surface's edge too (the milling
  // preview: the cutter runs outside the board), on one core.
  void SetPreviewPainter(SurfacePainter painter);
  // Runs once before each rectangle of a repaint, which may be split into
  // bands (work the bands share, done once); the rectangle in viewport
  // pixels, right and bottom exclusive.
  using PaintPreparer = std::function<void(int left, int top, int right, int bottom)>;
  void SetPaintPreparer(PaintPreparer prepare) { prepare_ = std::move(prepare); }
  // Runs at every paint, before anything is drawn: what changed since the
  // last frame is drawn again, whether or not it was invalidated.
  void SetChangeFinder(std::function<SurfaceChanges()> find) { findChanges_ = std::move(find); }
  // Figures drawn over the board picture at every paint (the editor's
  // gesture feedback); the board in the back buffer stays as it is. The
  // painter draws on a copy of the frame, so raster pen modes work.
  void SetOverlayPainter(SurfacePainter painter, std::function<bool()> active);
  // The overlay changed there; the board picture did not.
  void InvalidateOverlay(const ScreenRect& r);
  // Whether the pointer rests over the view: the board's keys then act on the
  // board, whichever widget has the focus.
  bool PointerOver() const { return pointerOver_; }
  // The mouse buttons held at the last mouse event.
  Qt::MouseButtons Buttons() const { return buttons_; }
  // Scrolls by whole pixels; false when the view could not move.
  bool ScrollBy(int dx, int dy);
  // The last painted frame, viewport-sized.
  const QImage& BackBuffer() const { return buffer_; }

  // The crosshair cursor: two lines through the pointer across the viewport,
  // drawn over the picture, so moving it does not redraw the board.
  void SetCrosshairEnabled(bool on);
  std::optional<QPoint> CrosshairPosition() const { return crosshair_; }

  // Size, zoom and scroll of the board about to be shown.
  void LoadBoard(const BoardRecord& r);
  void SetBoardSize(std::int32_t width, std::int32_t height);
  void SetMirrored(bool mirrored);

  void ScrollTo(int hx, int vy);
  void CentreOn(double x, double d);
  void SetZoom(double z);
  // At a viewport position, keeping the point under the pointer; false when
  // the view did not change.
  bool ZoomIn(QPoint mouse);
  bool ZoomOut(QPoint mouse);
  // The Zoom tool's click: in, with the clicked point in the middle.
  bool ZoomInCentred(QPoint mouse);
  void ZoomToBoard();
  bool ZoomToAllObjects(const Board& board);
  bool ZoomToSelection(const Board& board);
  void ZoomToRect(FloatPoint p0, FloatPoint p1);
  void PushZoom(Board& board) const;
  bool PreviousZoom(Board& board);

  void InvalidateElement(const Element& e, const BoardRecord& board);
  void InvalidateElementArea(const Element& e, const BoardRecord& board);
  void InvalidateConnections(const Board& board);
  void Invalidate(const ScreenRect& r);
  // The elements may have changed anywhere: the change finder tells where.
  void ElementsChanged();
  void Repaint();

 signals:
  // Zoom, scroll position or viewport size changed.
  void viewChanged();
  // The pointer moved over the viewport (viewport coordinates).
  void mouseMoved(QPoint position, Qt::KeyboardModifiers modifiers);
  void mousePressed(QPoint position, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
  void mouseReleased(QPoint position, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
  void mouseDoubleClicked(QPoint position);
  // The wheel turned over the viewport: `delta` in eighths of a degree.
  void wheelTurned(QPoint position, int delta, bool sideways, Qt::KeyboardModifiers modifiers);
  void pointerLeft();
  // Keys typed while the view has the focus; `handled` set by a receiver
  // keeps the key from the scroll area.
  void keyPressed(QKeyEvent* event, bool* handled);
  void keyReleased(QKeyEvent* event);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void wheelEvent(QWheelEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  bool focusNextPrevChild(bool) override { return false; }

 private:
  // The board picture in the back buffer is out of date there; only what is
  // marked is drawn again, the rest is copied from the buffer.
  void MarkDirty(const QRect& r);
  void MarkAllDirty();
  // After a scroll, zoom or resize: the kept picture moves with a scroll
  // (the uncovered strips become out of date), anything else repaints all.
  void FollowView();
  void ShiftPicture(int dx, int dy);
  // Draws the out-of-date region into the back buffer.
  void PaintPicture(const QRegion& region);
  void MoveCrosshair(std::optional<QPoint> to);
  QRegion CrosshairRegion(QPoint at) const;
  // After every change of the view: scroll bars, one repaint, the signal.
  void Changed();
  void SyncScrollBars();

  ViewTransform view_;
  SurfacePainter painter_;
  SurfacePainter preview_;
  SurfacePainter overlay_;
  PaintPreparer prepare_;
  std::function<SurfaceChanges()> findChanges_;
  std::function<bool()> overlayActive_;
  QImage frame_;
  Qt::MouseButtons buttons_ = Qt::NoButton;
  QImage buffer_;
  QRegion dirty_;
  // The view the back buffer shows: its scale, mirroring and board size,
  // and the scroll position it was painted at.
  struct PictureView {
    std::int32_t scale = 0;
    bool mirrored = false;
    std::int32_t width = 0;
    std::int32_t height = 0;
    friend bool operator==(const PictureView&, const PictureView&) = default;
  };
  PictureView pictureView_;
  int pictureX_ = 0;
  int pictureY_ = 0;
  bool crosshairEnabled_ = false;
  bool pointerOver_ = false;
  std::optional<QPoint> crosshair_;
  bool syncing_ = false;  // scroll bars being set from the view
};

}  // namespace veltrica
