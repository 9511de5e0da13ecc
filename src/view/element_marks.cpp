// DrawHandles and DrawDrillHole: the marks drawn over elements.
#include <algorithm>

#include "base/rounding.h"
#include "geometry/layer_predicates.h"
#include "geometry/pad_geometry.h"
#include "view/canvas_shapes.h"
#include "view/circle_shape.h"
#include "view/element_painter.h"

namespace veltrica {

namespace {

// The colour of the cross of a pad without copper ring.
Colour DrillCrossColour(const Element& pad, const PaintContext& ctx) {
  // Selection is tested first, so it hides the layer's colour.
  if (DrawnSelected(pad, ctx.options)) return fixed_colour::Selected;
  const ColourScheme& s = ctx.options.scheme;
  switch (pad.Layer) {
    case layer::C1:
      return s[SchemeColour::C1];
    case layer::S1:
      return s[SchemeColour::S1];
    case layer::C2:
      return s[SchemeColour::C2];
    case layer::S2:
      return s[SchemeColour::S2];
    case layer::I1:
      return s[SchemeColour::Outline];
    default:
      return fixed_colour::White;
  }
}

}  // namespace

// Marks the nodes of tracks and zones with filled discs and, with virtual nodes on, the middle of
// each segment with a smaller hollow ring. Circles branch off first, as their handles sit at the
// arc ends.
void DrawHandles(Canvas& canvas, const Element& e, const PaintContext& ctx) {
  const RenderOptions& o = ctx.options;
  // Callers need not test these modes before calling. DrawArcHandles has no such test of its own,
  // so code that calls it directly must make one.
  if (o.maskRendering || o.ghost || o.tool.test || o.tool.solderMask) return;
  const CanvasStateGuard guard(canvas);
  if (e.Is(ElementKind::Circle)) {
    DrawArcHandles(canvas, e, ctx.pixel);
    return;
  }
  if (!e.Is(ElementKind::Track) && !e.Is(ElementKind::Zone)) return;
  // A width of 220 gives a radius of 100 against half the width, 110, so a rim of the line stays
  // visible. Thin lines get the three-pixel minimum.
  const double d = std::max(LineWidth(e) / 2.2, 3 * ctx.pixel);
  canvas.SetPen({fixed_colour::White, 0, PenStyle::Solid, PenMode::Copy});
  canvas.SetBrush({fixed_colour::Handle, BrushStyle::Solid});
  for (const FloatPoint& p : e.Points) EllipseAbout(canvas, ToCanvas(p), d);
  // The size test also keeps size() - 1 below from wrapping round for a track without points.
  if (!o.virtualNodes || e.Points.size() < 2) return;
  // A zone's closing segment has a midpoint too; a track's ends do not meet.
  const std::size_t segments = e.Is(ElementKind::Zone) ? e.Points.size() : e.Points.size() - 1;
  canvas.SetPen({fixed_colour::Handle, 0, PenStyle::Solid, PenMode::Copy});
  canvas.SetBrush({fixed_colour::Handle, BrushStyle::None});
  const double r = Round(0.7 * d);
  for (std::size_t i = 0; i < segments; ++i)
    EllipseAbout(canvas, ToCanvas(SegmentMidpoint(e, i)), r);
}

// The hole is not cut out but painted over the copper in a solid colour, so this has to run after
// the pad itself is drawn.
void DrawDrillHole(Canvas& canvas, const Element& pad, const PaintContext& ctx) {
  if (!pad.Is(ElementKind::Pad) || !(PadDrillRadius(pad) > 0)) return;
  const CanvasStateGuard guard(canvas);
  const RenderOptions& o = ctx.options;
  const Colour fill = o.whiteHoles ? fixed_colour::White : o.scheme[SchemeColour::Background];
  const bool drillOnly = IsDrillOnly(pad);
  // By default the rim has the fill's colour and does not show; only plated and drill-only pads
  // get a visible one.
  Colour outline = fill;
  if (IsPlatedCopperPad(pad))
    outline = fixed_colour::PlatedHoleOutline;
  else if (drillOnly)
    outline = fixed_colour::White;
  const CanvasPoint c{pad.X, pad.Y};
  // One pixel inside the hole's edge, so that a thin ring stays visible.
  const double r = PadDrillRadius(pad) - ctx.pixel;
  // Zoomed far out nothing is left of the hole: radius 30 at 40 units per pixel gives -10. The
  // cross of a drill-only pad is still drawn.
  if (r > 0) {
    canvas.SetPen({outline, 0, PenStyle::Solid, PenMode::Copy});
    canvas.SetBrush({fill, BrushStyle::Solid});
    EllipseAbout(canvas, c, r);
  }
  if (!drillOnly) return;
  // Half the outer radius each way, so the cross spans half the pad's width.
  const double d = PadOuterRadius(pad) / 2.0;
  const double p = ctx.pixel;
  canvas.SetPen({DrillCrossColour(pad, ctx), 0, PenStyle::Solid, PenMode::Copy});
  Line(canvas, {c.x - d, c.y + d}, {c.x + d, c.y - d});
  Line(canvas, {c.x + d - p, c.y + d}, {c.x - d - p, c.y - d});
}

}  // namespace veltrica
