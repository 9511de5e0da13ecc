/*
 * Toggles the crosshair lines by XOR and tracks whether they are on the screen and where. Erasing
 * is simply a second Draw with the same point and area, so both must match what was drawn.
 */
#include "view/crosshair.h"

namespace veltrica {

// The mask drops the top byte that the complement would set.
Pen CrosshairPen() {
  // NOT(screen XOR ~c) = screen XOR c.
  return {~kCrosshairColour & 0x00FFFFFFu, 0, PenStyle::Solid, PenMode::NotXor};
}

std::array<std::array<CanvasPoint, 2>, 2> CrosshairSegments(FloatPoint p, const IntRect& area) {
  const double x = p.x;
  const double y = p.y;
  return {{{{{1.0 * area.left, y}, {1.0 * area.right, y}}},
           {{{x, 1.0 * area.upper}, {x, 1.0 * area.lower}}}}};
}

void Crosshair::Draw(Canvas& canvas, FloatPoint p, const IntRect& area) {
  if (!area.empty) {
    const Pen saved = canvas.CurrentPen();
    canvas.SetPen(CrosshairPen());
    for (const auto& segment : CrosshairSegments(p, area)) {
      canvas.MoveTo(segment[0]);
      canvas.LineTo(segment[1]);
    }
    canvas.SetPen(saved);
  }
  // Flag and position change even for an empty area, where nothing is drawn.
  visible_ = !visible_;
  position_ = p;
}

void Crosshair::Move(Canvas& canvas, FloatPoint p, const IntRect& area) {
  // Erase first: the second Draw overwrites the stored position.
  if (visible_) Draw(canvas, position_, area);
  Draw(canvas, p, area);
}

void Crosshair::Hide(Canvas& canvas, const IntRect& area) {
  if (visible_) Draw(canvas, position_, area);
}

void Crosshair::Restore(Canvas& canvas, const IntRect& area) {
  if (!visible_) return;
  // Cleared first because Draw flips the flag, which thus ends up true again.
  visible_ = false;
  Draw(canvas, position_, area);
}

}  // namespace veltrica
