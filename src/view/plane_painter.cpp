// The ground plane on screen, printed and in the mask rendering: what cuts it
// around each element and the thermal spokes that bridge the cuts, as the
// plane's shape defines them.
#include <cstdlib>

#include "base/rounding.h"
#include "check/plane_shape.h"
#include "geometry/bounding_rect.h"
#include "geometry/pad_geometry.h"
#include "geometry/point_math.h"
#include "model/pad_outline.h"
#include "view/canvas_shapes.h"
#include "view/circle_shape.h"
#include "view/element_painter.h"

namespace veltrica {

namespace {

// The order of the tests is the precedence: a highlighted clearance in a negative print still
// takes the print colour, and mask rendering overrides everything else.
Colour ClearanceColour(const PaintContext& ctx, bool highlighted) {
  const RenderOptions& o = ctx.options;
  if (o.maskRendering) return fixed_colour::Black;
  if (o.print.negative) return o.print.colour;
  if (highlighted) return fixed_colour::White;
  if (o.photo.on) return fixed_colour::PhotoBoard;
  return o.scheme[SchemeColour::Background];
}

// Draws the pad's own form grown by c on each side, as a disc, a stroke or a polygon. A disc of
// outer radius 500 with c = 200 is cut as a circle of radius 700. Pads with too few points for
// their form are left out.
void PadClearance(Canvas& canvas, const Element& pad, double c, Colour colour) {
  if (c == 0) return;
  const double r = PadOuterRadius(pad);
  const CanvasPoint centre{pad.X, pad.Y};
  switch (pad_shape::FormOf(PadShape(pad))) {
    case pad_shape::Form::Disc:
      UseInk(canvas, colour, 0);
      EllipseAbout(canvas, centre, r + c);
      return;
    case pad_shape::Form::Stroke:
      if (pad.Points.size() < 2) return;
      // The pen is centred on the line, so its width counts r + c twice: r = 400 and c = 200 give
      // 1200.
      UseInk(canvas, colour, Round(2 * (r + c)));
      Line(canvas, ToCanvas(pad.Points[0]), ToCanvas(pad.Points[1]));
      return;
    default: {
      // The outline grown by the clearance with round corners: filled, and
      // its border stroked with a round pen of twice the clearance.
      if (pad.Points.size() < 3) return;
      UseInk(canvas, colour, 2 * c);
      canvas.Polygon(ToCanvas(pad.Points));
      return;
    }
  }
}

// The clearance is added once for each side of the track: width 300 and c = 200 give a pen of 700.
// With c = 0, as for a cutout, the track is still cut at its own width.
void TrackClearance(Canvas& canvas, const Element& t, double c, Colour colour) {
  if (t.Points.size() < 2) return;
  UseInk(canvas, colour, LineWidth(t) + 2 * c);
  const auto points = ToCanvas(t.Points);
  canvas.Polyline(points);
}

// The strip between the board's edge and the plane, which the plane keeps
// clear.
void EdgeStrip(Canvas& canvas, const IntRect& board, const IntRect& plane, Colour colour) {
  if (plane == board) return;
  const CanvasStateGuard guard(canvas);
  UseInk(canvas, colour, 0);
  auto fill = [&](double left, double upper, double right, double lower) {
    // World y grows upward, so upper is the larger value. The test drops a side on which no strip
    // is left between board and plane.
    if (left < right && lower < upper) canvas.FillRect({left, upper}, {right, lower});
  };
  const double bl = board.left, br = board.right + 1.0, bu = board.upper, bd = board.lower - 1.0;
  // An empty plane has no edges to measure from, so the whole board is cleared at once.
  if (plane.empty) {
    fill(bl, bu, br, bd);
    return;
  }
  // The four pieces do not overlap: top and bottom take the full width of the board, left and
  // right just the height of the plane between them.
  fill(bl, bu, br, plane.upper);                    // top
  fill(bl, plane.lower, br, bd);                    // bottom
  fill(bl, plane.upper, plane.left, plane.lower);   // left
  fill(plane.right, plane.upper, br, plane.lower);  // right
}

}  // namespace

// Paints the shape that e removes from the plane. Stroked kinds widen their own line by c on both
// sides, so a cutout, with c = 0, still removes its bare shape. Pads, SMD pads and font texts use
// the plain clearance and cut nothing when it is 0.
void DrawClearance(Canvas& canvas, const Element& e, const PaintContext& ctx, bool highlighted) {
  const CanvasStateGuard guard(canvas);
  const Colour colour = ClearanceColour(ctx, highlighted);
  const double clearance = PlaneClearance(e, ctx.board);
  // A cutout is a hole of its own shape, without clearance.
  const double c = e.Cutout ? 0.0 : clearance;
  switch (e.Kind) {
    case ElementKind::Pad:
      PadClearance(canvas, e, clearance, colour);
      break;
    case ElementKind::FontText: {
      if (clearance == 0) break;
      const double g = clearance;
      const FloatPoint corner = FontTextCorner(e);
      UseInk(canvas, colour, 0);
      // The far corner can lie on either side of the element's position, so min and max sort the
      // two before the rectangle grows by g.
      canvas.FillRect({std::min<double>(e.X, corner.x) - g, std::max<double>(e.Y, corner.y) + g},
                      {std::max<double>(e.X, corner.x) + g, std::min<double>(e.Y, corner.y) - g});
      break;
    }
    case ElementKind::Zone: {
      if (e.Points.size() < 2) break;
      UseInk(canvas, colour, LineWidth(e) + 2 * c);
      const auto points = ToCanvas(e.Points);
      if (e.Closed)
        canvas.Polygon(points);
      else
        canvas.Polyline(points);
      // The handles of a selected cutout are drawn right after its shape, so that they lie on top
      // of it; a cutout that belongs to a group gets none here.
      if (e.Cutout && DrawnSelected(e, ctx.options) && e.Groups.empty())
        DrawHandles(canvas, e, ctx);
      break;
    }
    case ElementKind::Circle: {
      // The ring is stroked along its middle radius, so 2 * c widens it by c inward and outward:
      // radii 1000 and 800 with c = 100 give a pen of 400, covering 700 to 1100.
      const double w = static_cast<double>(CircleOuterRadius(e)) - CircleInnerRadius(e);
      UseInk(canvas, colour, w + 2 * c);
      DrawCircleShape(canvas, e, MiddleRadius(e), CircleFilled(e) != 0, ctx.exchangeArcEnds);
      break;
    }
    case ElementKind::Track:
      TrackClearance(canvas, e, c, colour);
      break;
    case ElementKind::Text:
      // Every stroke with the text's clearance.
      for (const Element& stroke : e.Strokes) TrackClearance(canvas, stroke, c, colour);
      break;
    case ElementKind::Smd: {
      if (clearance == 0 || e.Points.size() < 3) break;
      // Grown by the clearance with round corners, as a polygon pad.
      UseInk(canvas, colour, 2.0 * clearance);
      canvas.Polygon(ToCanvas(e.Points));
      break;
    }
    default:
      break;
  }
}

void DrawPlaneEdge(Canvas& canvas, const PaintContext& ctx) {
  EdgeStrip(canvas, BoardRect(ctx.board), PlaneRect(ctx.board), ClearanceColour(ctx, false));
}

// Paints one bridge over a cut, normally in the plane's colour so that it merges with the copper
// around it. Mask rendering and the negative print take white even for a highlighted spoke. An
// untrimmed spoke is a single stroke; a trimmed one is filled outline by outline.
void DrawSpoke(Canvas& canvas, const PlaneSpoke& spoke, const PaintContext& ctx, bool highlighted) {
  const CanvasStateGuard guard(canvas);
  const RenderOptions& o = ctx.options;
  Colour colour = ctx.plane;
  if (o.maskRendering || o.print.negative)
    colour = fixed_colour::White;
  else if (highlighted)
    colour = o.print.colour;
  if (!spoke.Trimmed()) {
    UseInk(canvas, colour, spoke.width);
    Line(canvas, ToCanvas(spoke.end), ToCanvas(spoke.centre));
    return;
  }
  // What trimming left of the stroke; a hole is a foreign clearance.
  for (const std::vector<IntPoint>& outline : spoke.copper.Outlines()) {
    std::vector<CanvasPoint> points;
    double twice = 0;
    for (std::size_t i = 0; i < outline.size(); ++i) {
      const IntPoint a = outline[i];
      // The modulo joins the last point to the first and closes the outline.
      const IntPoint b = outline[(i + 1) % outline.size()];
      // Sums twice the signed area, in doubles because a product of two coordinates can exceed 32
      // bits. The square (0,0), (10,0), (10,10), (0,10) gives +200; the same points in reverse
      // order give -200.
      twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
      points.push_back({static_cast<double>(a.x), static_cast<double>(a.y)});
    }
    // The sign tells copper from hole: a positive outline takes the spoke's colour, any other is
    // painted over it in the clearance colour. This relies on a hole coming after the outline that
    // surrounds it.
    UseInk(canvas, twice > 0 ? colour : ClearanceColour(ctx, highlighted), 0, PenStyle::None);
    canvas.Polygon(points);
  }
}

void DrawPlaneCuts(Canvas& canvas, const ElementList& elements, int l, const PaintContext& ctx,
                   const std::function<bool(std::size_t)>& wanted,
                   const std::vector<IntRect>* boxes) {
  // An empty filter accepts every element. The edge strip and the clearances must be painted
  // before the spokes, since a clearance drawn later would cover the spoke that bridges it.
  const PlaneShape shape(elements, ctx.board, l, wanted, boxes);
  DrawPlaneEdge(canvas, ctx);
  for (const PlaneCut& cut : shape.Cuts())
    if (!wanted || wanted(cut.element)) DrawClearance(canvas, elements[cut.element], ctx);
  for (const PlaneSpoke& spoke : shape.Spokes()) DrawSpoke(canvas, spoke, ctx);
}

}  // namespace veltrica
