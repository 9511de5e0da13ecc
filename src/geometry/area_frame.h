// The integer frame an area is built in: world units, or the pixels of a view.
// Primitives given in world coordinates are placed into it vertex by vertex.
#pragma once

#include <optional>
#include <utility>

#include "base/int_rect.h"
#include "base/rounding.h"
#include "geometry/point_math.h"
#include "geometry/view_mapping.h"

namespace veltrica {

class AreaFrame {
 public:
  static AreaFrame World() { return AreaFrame(std::nullopt); }
  static AreaFrame View(const ViewMapping& view) { return AreaFrame(view); }
  static AreaFrame Of(const std::optional<ViewMapping>& view) { return AreaFrame(view); }

  bool IsView() const { return view_.has_value(); }
  // Frame units per world unit: 1, or the effective zoom of the view.
  double Scale() const { return view_ ? view_->Zoom() : 1.0; }

  IntPoint Place(double x, double y) const {
    return view_ ? view_->ToScreen(x, y) : IntPoint{Round(x), Round(y)};
  }
  // Signs of the frame's axes against the world's: a view turns y over, the
  // mirrored view x as well.
  double FlipX() const { return view_ && view_->mirrored ? -1.0 : 1.0; }
  double FlipY() const { return view_ ? -1.0 : 1.0; }
  // Where Place puts a point before rounding it.
  std::pair<double, double> Map(double x, double y) const {
    if (!view_) return {x, y};
    const double wx = view_->mirrored ? view_->boardWidth - x : x;
    return {-static_cast<double>(view_->scrollX) + wx * view_->scale / 10000.0,
            -static_cast<double>(view_->scrollY) - y * view_->scale / 10000.0};
  }
  IntPoint Place(IntPoint p) const { return Place(p.x, p.y); }
  // Both corners placed; the result is normalised again (the view turns y over).
  IntRect Place(const IntRect& r) const {
    if (r.empty || !view_) return r;
    const IntPoint a = Place(r.left, r.lower);
    const IntPoint b = Place(r.right, r.upper);
    return IntRect::Normalised(a.x, a.y, b.x, b.y);
  }

 private:
  explicit AreaFrame(std::optional<ViewMapping> view) : view_(view) {}

  std::optional<ViewMapping> view_;
};

}  // namespace veltrica
