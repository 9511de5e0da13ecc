// DrawClearance and DrawSpokes: what cuts the ground plane around an element
// and what bridges the cut to thermal pads.
#include <cstdlib>

#include "geometry/pad_geometry.h"
#include "geometry/pad_outline.h"
#include "geometry/point_math.h"
#include "geometry/rounding.h"
#include "view/canvas_shapes.h"
#include "view/circle_shape.h"
#include "view/element_painter.h"

namespace veltrica {

namespace {

Colour ClearanceColour(const PaintContext& ctx, bool highlighted) {
  const RenderOptions& o = ctx.options;
  if (o.maskRendering) return fixed_colour::Black;
  if (o.print.negative) return o.print.colour;
  if (highlighted) return fixed_colour::White;
  if (o.photo.on) return fixed_colour::PhotoBoard;
  return o.scheme[SchemeColour::Background];
}

void PadClearance(Canvas& canvas, const TObjekt& pad, Colour colour) {
  const double c = pad.Clearance;
  if (c == 0) return;
  const double r = pad.SizeA;
  const CanvasPoint centre{pad.X, pad.Y};
  switch (pad.Shape) {
    case pad_shape::Round:
      UseInk(canvas, colour, 0);
      EllipseAbout(canvas, centre, r + c);
      return;
    case pad_shape::RoundedH:
    case pad_shape::RoundedV:
      if (pad.Points.size() < 2) return;
      UseInk(canvas, colour, Round(2 * (r + c)));
      Line(canvas, ToCanvas(pad.Points[0]), ToCanvas(pad.Points[1]));
      return;
    default: {
      // The outline grown by the clearance, turned like the pad.
      const FloatPoint mid{pad.X, pad.Y};
      const double phi = PadAngle(pad);
      std::vector<CanvasPoint> points;
      for (const FloatPoint& p : PadOutline(mid, pad.Shape, r, c))
        points.push_back(ToCanvas(RoundPoint(RotatePoint(p, mid, -phi))));
      if (points.empty()) return;
      UseInk(canvas, colour, 0, PenStyle::None);
      canvas.Polygon(points);
      return;
    }
  }
}

void TrackClearance(Canvas& canvas, const TObjekt& t, double c, Colour colour) {
  if (t.Points.size() < 2) return;
  UseInk(canvas, colour, t.Width + 2 * c);
  const auto points = ToCanvas(t.Points);
  canvas.Polyline(points);
}

}  // namespace

void DrawClearance(Canvas& canvas, const TObjekt& e, const PaintContext& ctx, bool highlighted) {
  const CanvasStateGuard guard(canvas);
  const Colour colour = ClearanceColour(ctx, highlighted);
  // A cutout is a hole of its own shape, without clearance.
  const double c = e.Cutout ? 0.0 : static_cast<double>(e.Clearance);
  switch (e.Kind) {
    case ElementKind::Pad:
      PadClearance(canvas, e, colour);
      break;
    case ElementKind::FontText: {
      if (e.Clearance == 0) break;
      const double g = e.Clearance;
      UseInk(canvas, colour, 0);
      canvas.FillRect({std::min<double>(e.X, e.SizeA) - g, std::max<double>(e.Y, e.SizeB) + g},
                      {std::max<double>(e.X, e.SizeA) + g, std::min<double>(e.Y, e.SizeB) - g});
      break;
    }
    case ElementKind::Zone: {
      if (e.Points.size() < 2) break;
      UseInk(canvas, colour, e.Width + 2 * c);
      const auto points = ToCanvas(e.Points);
      if (e.Closed)
        canvas.Polygon(points);
      else
        canvas.Polyline(points);
      if (e.Cutout && DrawnSelected(e, ctx.options) && e.Groups.empty())
        DrawHandles(canvas, e, ctx);
      break;
    }
    case ElementKind::Circle: {
      const double w = static_cast<double>(e.SizeA) - e.SizeB;
      UseInk(canvas, colour, w + 2 * c);
      DrawCircleShape(canvas, e, MiddleRadius(e), e.Filled != 0, ctx.exchangeArcEnds);
      break;
    }
    case ElementKind::Track:
      TrackClearance(canvas, e, c, colour);
      break;
    case ElementKind::Text:
      // Every stroke with the text's clearance.
      for (const TObjekt& stroke : e.Strokes) TrackClearance(canvas, stroke, c, colour);
      break;
    case ElementKind::Smd: {
      if (e.Clearance == 0 || e.Points.size() < 4) break;
      const std::array<FloatPoint, 4> q{e.Points[0], e.Points[1], e.Points[2], e.Points[3]};
      const double g = 2.0 * e.Clearance;
      std::vector<CanvasPoint> points;
      for (const FloatPoint& p : OrientedRect(q, SmdWidth(e) + g, SmdHeight(e) + g))
        points.push_back(ToCanvas(p));
      UseInk(canvas, colour, 0, PenStyle::None);
      canvas.Polygon(points);
      break;
    }
    default:
      break;
  }
}

void DrawSpokes(Canvas& canvas, const TObjekt& pad, const PaintContext& ctx, bool highlighted) {
  if (!pad.Is(ElementKind::Pad) || !pad.FlagA) return;
  const CanvasStateGuard guard(canvas);
  const RenderOptions& o = ctx.options;
  Colour colour = ctx.plane;
  if (o.maskRendering || o.print.negative)
    colour = fixed_colour::White;
  else if (highlighted)
    colour = o.print.colour;
  UseInk(canvas, colour, SpokeWidth(pad));
  const double phi = PadAngle(pad);
  const CanvasPoint centre{pad.X, pad.Y};
  for (int i = 1; i <= 8; ++i)
    if (pad.Angle & (1 << (i - 1))) Line(canvas, ToCanvas(SpokeEnd(pad, i, phi)), centre);
}

}  // namespace veltrica
