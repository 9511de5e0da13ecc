// ViewTransform: the zoom, scroll position, viewport and paint-surface sizes of
// the board view, the world <-> screen mapping, and the zoom commands.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "base/int_rect.h"
#include "geometry/point_math.h"
#include "geometry/view_mapping.h"
#include "model/board.h"
#include "platform/canvas.h"

namespace veltrica {

struct PixelSize {
  int width = 0;
  int height = 0;
  friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

// Screen is the client area of the viewport, y downward; the paint surface,
// round(W * z + 1) x round(H * z + 1) pixels, has its top-left corner at
// (-hx, -vy). Every change keeps the scroll position inside the scroll ranges.
class ViewTransform {
 public:
  static constexpr double kZoomFactor = 1.4;
  // Centre coordinates of the zoom commands are capped here (units).
  static constexpr std::int32_t kCentreCap = 30000;

  enum class Centring { Centre, Keep };

  ViewTransform() = default;

  // --- state ---
  double Zoom() const { return zoom_; }
  // Z = round(z * 10000), the integer scale drawing uses.
  std::int32_t Scale() const;
  int ScrollX() const { return hx_; }
  int ScrollY() const { return vy_; }
  PixelSize Client() const { return client_; }
  PixelSize Outer() const { return outer_; }
  std::int32_t BoardWidth() const { return width_; }
  std::int32_t BoardHeight() const { return height_; }
  bool Mirrored() const { return mirrored_; }
  PixelSize SurfaceSize() const;
  // Largest scroll positions: the surface size less the client size, at least 0.
  int ScrollMaxX() const;
  int ScrollMaxY() const;
  // Scroll-bar arrow steps, set by SetZoom to cw / 16 and ch / 16.
  int LineStepX() const { return lineStepX_; }
  int LineStepY() const { return lineStepY_; }

  // --- inputs from the window and the board ---
  // The outer size includes the viewport's frame and scroll bars.
  void SetViewportSize(PixelSize client, PixelSize outer);
  void SetBoardSize(std::int32_t width, std::int32_t height);
  void SetMirrored(bool mirrored) { mirrored_ = mirrored; }
  // Size, zoom and scroll of a board record, without centring.
  void Load(const BoardRecord& r);
  // Zoom and scroll into the record, so that saving and switching keep them.
  void Store(BoardRecord& r) const;

  // --- mapping ---
  ViewMapping Mapping() const;
  // For the renderer: scale Z / 10000, y flipped, origin (-hx, -vy), mirrored
  // about the board's width in the photo view of side 2.
  CanvasMapping CanvasMap() const;
  IntPoint ToScreen(FloatPoint p) const { return Mapping().ToScreen(p); }
  // The world point of a screen pixel, rounded to whole units.
  FloatPoint ScreenToWorld(IntPoint screen) const;
  // The same, snapped to the record's grid when `snap` is set.
  FloatPoint ScreenToWorld(IntPoint screen, bool snap, const BoardRecord& grid) const;
  // Whether the pixel lies in the viewport and on the paint surface.
  bool OverSurface(IntPoint screen) const;

  // --- scrolling and zoom ---
  void SetScroll(int hx, int vy);
  // Scrolls so that surface point (x, d) in units, d = -y (mirrored: x counts
  // from the right edge), lies in the middle of the viewport.
  void CentreOn(double x, double d);
  // Clamps into [0.01, 1]; keeps the point at the viewport's centre unless told
  // not to. NaN leaves the zoom as it is.
  void SetZoom(double z, Centring centring = Centring::Centre);
  // At the mouse position, when it is over the visible surface and the zoom can
  // still grow (shrink): the point under the pointer stays under it, as far as
  // the scroll ranges allow, so the pointer never has to move. False when the
  // view did not change.
  bool ZoomIn(IntPoint mouse);
  bool ZoomOut(IntPoint mouse);
  // The Zoom tool's click: 1.4 times in, the clicked point (clamped into the
  // board) moved to the middle of the viewport.
  bool ZoomInCentred(IntPoint mouse);
  void ZoomToBoard();
  // Each returns false (and changes nothing) when the elements span less than
  // 0.5 mm in either direction.
  bool ZoomToAllObjects(const Board& board);
  bool ZoomToSelection(const Board& board);
  // The rectangle of two world points fills the client area.
  void ZoomToRect(FloatPoint p0, FloatPoint p1);

  void PushZoom(std::vector<ZoomRecord>& history) const;
  // False on an empty history.
  bool PreviousZoom(std::vector<ZoomRecord>& history);

 private:
  bool ZoomToWorldRect(const IntRect& r);
  // SetZoom(z) that keeps the surface point under `mouse` where it is.
  void ZoomAbout(IntPoint mouse, double z);
  void Clamp();

  double zoom_ = 0.1;
  int hx_ = 0;
  int vy_ = 0;
  PixelSize client_{};
  PixelSize outer_{};
  std::int32_t width_ = 16000;
  std::int32_t height_ = 10000;
  bool mirrored_ = false;
  int lineStepX_ = 0;
  int lineStepY_ = 0;
};

// ApplyViewMapping: sets the view's mapping on the canvas before drawing.
void ApplyViewMapping(Canvas& canvas, const ViewTransform& view);

}  // namespace veltrica
