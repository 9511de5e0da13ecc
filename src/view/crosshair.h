// The crosshair cursor: a horizontal and a vertical line through the pointer
// across the visible area, drawn by XOR so that drawing it again erases it.
#pragma once

#include <array>

#include "base/int_rect.h"
#include "model/element.h"
#include "platform/canvas.h"

namespace veltrica {

inline constexpr Colour kCrosshairColour = Rgb(255, 255, 0);

// The pen the lines are drawn with: one pixel wide, XOR with the crosshair
// colour (not-xor with its complement does exactly that).
Pen CrosshairPen();

// The two segments through p across `area` (world units): horizontal first.
std::array<std::array<CanvasPoint, 2>, 2> CrosshairSegments(FloatPoint p, const IntRect& area);

// The crosshair object of the view: its position and whether its lines are on
// the screen. Only the editor's mouse moves show it, and only while it is
// switched on in the general settings (Fadenkreuz).
class Crosshair {
 public:
  bool Visible() const { return visible_; }
  FloatPoint Position() const { return position_; }

  // Draws the lines at p across `area` (the canvas carries the view mapping),
  // toggles the visible flag and stores p.
  void Draw(Canvas& canvas, FloatPoint p, const IntRect& area);
  // MoveCrosshair: erases the lines at the stored position when they are
  // shown, then draws them at p.
  void Move(Canvas& canvas, FloatPoint p, const IntRect& area);
  // HideCrosshair: erases the lines when they are shown.
  void Hide(Canvas& canvas, const IntRect& area);
  // RestoreCrosshair, the last step of painting the board: a repaint has
  // wiped the lines inside `area` (the repainted part), so when they were
  // shown they are drawn again there.
  void Restore(Canvas& canvas, const IntRect& area);
  // Forgets the lines without drawing, for a canvas that was wiped entirely.
  void Forget() { visible_ = false; }

 private:
  FloatPoint position_;
  bool visible_ = false;
};

}  // namespace veltrica
