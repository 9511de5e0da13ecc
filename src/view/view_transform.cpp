/*
 * Keeps the zoom, scroll position and sizes of the board view and converts between board units and
 * screen pixels. The scroll position is clamped into ranges that follow from the board size, the
 * zoom and the client size, so these must be current before a scroll value is set. The commands
 * that fit a rectangle work out a zoom, pass it to SetZoom and then place the view with CentreOn.
 * CentreOn counts x from the surface's left edge, so in a mirrored view its callers first turn a
 * world x into the board width minus x.
 */
#include "view/view_transform.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/rounding.h"
#include "geometry/bounding_rect.h"
#include "geometry/element_area.h"
#include "geometry/grid.h"

namespace veltrica {

std::int32_t ViewTransform::Scale() const {
  return Round(zoom_ * 10000);
}

// A board width of 16000 at zoom 0.1 gives 1601 pixels; with a client 800 pixels wide the largest
// scroll position is then 801.
PixelSize ViewTransform::SurfaceSize() const {
  return {Round(width_ * zoom_ + 1), Round(height_ * zoom_ + 1)};
}

int ViewTransform::ScrollMaxX() const {
  return std::max(0, SurfaceSize().width - client_.width);
}

int ViewTransform::ScrollMaxY() const {
  return std::max(0, SurfaceSize().height - client_.height);
}

void ViewTransform::SetViewportSize(PixelSize client, PixelSize outer) {
  client_ = {std::max(0, client.width), std::max(0, client.height)};
  outer_ = {std::max(0, outer.width), std::max(0, outer.height)};
  Clamp();
}

void ViewTransform::SetBoardSize(std::int32_t width, std::int32_t height) {
  width_ = std::max<std::int32_t>(0, width);
  height_ = std::max<std::int32_t>(0, height);
  Clamp();
}

void ViewTransform::Load(const BoardRecord& r) {
  width_ = std::max<std::int32_t>(0, r.BoardWidth);
  height_ = std::max<std::int32_t>(0, r.BoardHeight);
  // NaN is replaced first because std::clamp would let it through. Size and zoom are both set
  // before Clamp, which derives the scroll ranges from them.
  zoom_ = std::isnan(r.Zoom) ? 0.1 : std::clamp(r.Zoom, kMinZoom, kMaxZoom);
  hx_ = r.ScrollX;
  vy_ = r.ScrollY;
  Clamp();
}

void ViewTransform::Store(BoardRecord& r) const {
  r.Zoom = zoom_;
  r.ScrollX = hx_;
  r.ScrollY = vy_;
}

ViewMapping ViewTransform::Mapping() const {
  return {Scale(), hx_, vy_, mirrored_, width_};
}

CanvasMapping ViewTransform::CanvasMap() const {
  // The rounded scale is used instead of zoom_, so drawing and ScreenToWorld share one factor:
  // zoom 0.38416 becomes 3842 and draws at 0.3842.
  const double s = Scale() / 10000.0;
  CanvasMapping m;
  m.scaleX = mirrored_ ? -s : s;
  m.scaleY = -s;
  m.originX = -static_cast<double>(hx_) + (mirrored_ ? width_ * s : 0.0);
  m.originY = -static_cast<double>(vy_);
  return m;
}

// Reverses CanvasMap: adds the scroll, divides by the scale, then mirrors. At zoom 0.1,
// unscrolled, with a board 16000 wide, pixel 400 is x 4000, or 12000 when mirrored.
FloatPoint ViewTransform::ScreenToWorld(IntPoint screen) const {
  const double units = 10000.0 / Scale();
  const double sx = (static_cast<double>(screen.x) + hx_) * units;
  const double x = mirrored_ ? width_ - sx : sx;
  const double y = -(static_cast<double>(screen.y) + vy_) * units;
  return ToFloatPoint({Round(x), Round(y)});
}

FloatPoint ViewTransform::ScreenToWorld(IntPoint screen, bool snap, const BoardRecord& grid) const {
  const FloatPoint p = ScreenToWorld(screen);
  return snap ? SnapToGrid(p, grid.GridStep, grid.OriginX, grid.OriginY) : p;
}

// Both limits matter, as the surface can be smaller than the viewport: at zoom 0.01 a board 16000
// wide covers 161 pixels, so pixel 200 of an 800 pixel client is off it.
bool ViewTransform::OverSurface(IntPoint screen) const {
  const PixelSize s = SurfaceSize();
  return screen.x >= 0 && screen.y >= 0 && screen.x < client_.width && screen.y < client_.height &&
         screen.x + hx_ < s.width && screen.y + vy_ < s.height;
}

void ViewTransform::Clamp() {
  hx_ = std::clamp(hx_, 0, ScrollMaxX());
  vy_ = std::clamp(vy_, 0, ScrollMaxY());
}

void ViewTransform::SetScroll(int hx, int vy) {
  hx_ = hx;
  vy_ = vy;
  Clamp();
}

void ViewTransform::CentreOn(double x, double d) {
  const double z = zoom_;
  // Half the viewport is converted to units and taken off the target. For x 8000, a client width
  // of 800 and zoom 0.1 this is 0.1 * (8000 - 4000) = 400.
  hx_ = Round(z * (x - Round((client_.width / 2) / z)));
  vy_ = Round(z * (d - Round((client_.height / 2) / z)));
  Clamp();
}

void ViewTransform::SetZoom(double z, Centring centring) {
  if (std::isnan(z)) return;
  // The centre has to be read with the old zoom, before zoom_ changes. It is a surface position,
  // so mirroring needs no extra step here.
  const std::int32_t cx = std::min(Round((hx_ + client_.width / 2) / zoom_), kCentreCap);
  const std::int32_t cy = std::min(Round((vy_ + client_.height / 2) / zoom_), kCentreCap);
  zoom_ = std::clamp(z, kMinZoom, kMaxZoom);
  // The surface keeps its position; the new scroll ranges clamp it.
  Clamp();
  if (centring == Centring::Centre) CentreOn(cx, cy);
  lineStepX_ = client_.width / 16;
  lineStepY_ = client_.height / 16;
}

void ViewTransform::ZoomAbout(IntPoint mouse, double z) {
  // The surface point under the pointer, in units from the surface's corner
  // (mirroring and the y flip are the same before and after).
  const double before = Scale() / 10000.0;
  // With hx 200, the pointer at 300 and zoom 0.1 the point is 5000 units in; at zoom 0.14 it lies
  // at 700, so the scroll becomes 400. The point is saved first because SetZoom may already clamp
  // the scroll.
  const double ux = (static_cast<double>(mouse.x) + hx_) / before;
  const double uy = (static_cast<double>(mouse.y) + vy_) / before;
  SetZoom(z, Centring::Keep);
  const double after = Scale() / 10000.0;
  SetScroll(Round(ux * after - mouse.x), Round(uy * after - mouse.y));
}

bool ViewTransform::ZoomIn(IntPoint mouse) {
  if (!OverSurface(mouse) || zoom_ >= kMaxZoom) return false;
  ZoomAbout(mouse, zoom_ * kZoomFactor);
  return true;
}

bool ViewTransform::ZoomOut(IntPoint mouse) {
  // Zooms just above the minimum of 0.01 already count as fully zoomed out.
  if (!OverSurface(mouse) || zoom_ <= 0.0105) return false;
  ZoomAbout(mouse, zoom_ / kZoomFactor);
  return true;
}

bool ViewTransform::ZoomInCentred(IntPoint mouse) {
  if (!OverSurface(mouse) || zoom_ >= kMaxZoom) return false;
  const FloatPoint w = ScreenToWorld(mouse);
  const FloatPoint p{std::clamp(w.x, 0.0f, static_cast<float>(width_)),
                     std::clamp(w.y, -static_cast<float>(height_), 0.0f)};
  // Keep skips the centring in SetZoom, since CentreOn places the view next. The world point was
  // read earlier, while the old zoom still applied.
  SetZoom(zoom_ * kZoomFactor, Centring::Keep);
  CentreOn(mirrored_ ? width_ - p.x : p.x, -p.y);
  return true;
}

void ViewTransform::ZoomToBoard() {
  if (width_ <= 0 || height_ <= 0) return;
  // The smaller ratio makes both directions fit. An outer size below 10 pixels gives a negative
  // ratio, which SetZoom raises to the minimum zoom.
  SetZoom(std::min(static_cast<double>(outer_.width - 10) / width_,
                   static_cast<double>(outer_.height - 10) / height_));
}

bool ViewTransform::ZoomToWorldRect(const IntRect& r) {
  if (r.empty) return false;
  const std::int64_t w = std::abs(static_cast<std::int64_t>(r.right) - r.left);
  const std::int64_t h = std::abs(static_cast<std::int64_t>(r.upper) - r.lower);
  if (w < 50 || h < 50) return false;
  SetZoom(std::min(std::abs(static_cast<double>(outer_.width - 20) / static_cast<double>(w)),
                   std::abs(static_cast<double>(outer_.height - 20) / static_cast<double>(h))));
  // Sums are formed in 64 bits so that large coordinates cannot overflow. World y is negative on
  // the board, so the absolute mean is the depth: upper -1000 and lower -3000 give 2000, and the
  // view centres on 1990.
  std::int64_t t =
      std::min<std::int64_t>(std::abs(static_cast<std::int64_t>(r.left) + r.right) / 2, kCentreCap);
  const std::int64_t v = std::abs(static_cast<std::int64_t>(r.upper) + r.lower) / 2;
  if (mirrored_) t = width_ - t;
  CentreOn(static_cast<double>(t - 10), v > kCentreCap ? 29990.0 : static_cast<double>(v - 10));
  return true;
}

bool ViewTransform::ZoomToAllObjects(const Board& board) {
  IntRect r = IntRect::Empty();
  for (const Element& e : board.Elements) r = r.United(BoundingRect(e, board.Record));
  return ZoomToWorldRect(r);
}

bool ViewTransform::ZoomToSelection(const Board& board) {
  IntRect r = IntRect::Empty();
  for (const Element& e : board.Elements)
    if (e.Selected != 0) r = r.United(ElementArea(e, board.Record).BoundingBox());
  return ZoomToWorldRect(r);
}

void ViewTransform::ZoomToRect(FloatPoint p0, FloatPoint p1) {
  const double dx = std::abs(static_cast<double>(p0.x) - p1.x);
  const double dy = std::abs(static_cast<double>(p0.y) - p1.y);
  // A 4000 x 2000 rectangle in an 800 x 600 client gives min(0.2, 0.3) = 0.2. A side of length
  // zero gives infinity, so the other side decides, or the maximum zoom applies.
  SetZoom(std::min(std::abs(client_.width / dx), std::abs(client_.height / dy)));
  double x = std::min(std::abs(static_cast<double>(p0.x) + p1.x) / 2, double{kCentreCap});
  const double d = std::min(std::abs(static_cast<double>(p0.y) + p1.y) / 2, double{kCentreCap});
  if (mirrored_) x = width_ - x;
  CentreOn(Round(x), Round(d));
}

void ViewTransform::PushZoom(std::vector<ZoomRecord>& history) const {
  history.push_back({hx_, vy_, zoom_});
}

bool ViewTransform::PreviousZoom(std::vector<ZoomRecord>& history) {
  if (history.empty()) return false;
  const ZoomRecord r = history.back();
  // The zoom goes first because the scroll ranges depend on it: a stored scroll of 900 could be
  // cut to the range of the old zoom. SetScroll then overrides the centring done by SetZoom.
  SetZoom(r.zoom);
  SetScroll(r.scrollX, r.scrollY);
  history.pop_back();
  return true;
}

void ApplyViewMapping(Canvas& canvas, const ViewTransform& view) {
  canvas.SetMapping(view.CanvasMap());
}

}  // namespace veltrica
