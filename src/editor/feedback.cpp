#include "editor/feedback.h"

#include <algorithm>
#include <cmath>

#include "geometry/bounding_rect.h"
#include "geometry/pad_geometry.h"
#include "view/board_painter.h"
#include "view/canvas_shapes.h"
#include "view/element_painter.h"

namespace veltrica {

namespace {

constexpr Colour kArcHandleLine = Rgb(255, 0, 0);
constexpr int kMargin = 5;

IntRect PointBox(FloatPoint p, double half) {
  const auto h = static_cast<std::int32_t>(std::ceil(half));
  const IntPoint c = RoundPoint(p);
  return IntRect::Normalised(c.x - h, c.y - h, c.x + h, c.y + h);
}

IntRect Displaced(IntRect r, FloatPoint d) {
  if (r.empty) return r;
  const auto dx = static_cast<std::int32_t>(std::lround(d.x));
  const auto dy = static_cast<std::int32_t>(std::lround(d.y));
  return {r.left + dx, r.lower + dy, r.right + dx, r.upper + dy, false};
}

template <typename Visit>
void ForGhostElements(const EditorFeedback& f, const Board& board, const ElementList& block,
                      Visit visit) {
  if (!f.ghost) return;
  const ElementList& list = f.block ? block : board.Elements;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (f.block || list[i].Selected) visit(list[i], i);
}

void DrawMarker(Canvas& canvas, FloatPoint p, double half) {
  const CanvasPoint a{p.x - half, p.y - half};
  const CanvasPoint b{p.x + half, p.y + half};
  canvas.Polyline(
      std::array<CanvasPoint, 5>{a, CanvasPoint{b.x, a.y}, b, CanvasPoint{a.x, b.y}, a});
}

IntRect PolylineBox(const std::vector<FloatPoint>& points, double half) {
  IntRect r = IntRect::Empty();
  for (const FloatPoint p : points) r = r.United(PointBox(p, half));
  return r;
}

// The figures of the drawing tools' pens: at least a few pixels wide.
double PenWidth(std::int32_t width, double unitsPerPixel, double minimumPixels) {
  return std::max(static_cast<double>(width), minimumPixels * unitsPerPixel);
}

bool SameShape(const TObjekt& a, const TObjekt& b) {
  return a.Kind == b.Kind && a.X == b.X && a.Y == b.Y && a.SizeA == b.SizeA && a.SizeB == b.SizeB &&
         a.Width == b.Width && a.Angle == b.Angle && a.Shape == b.Shape && a.Layer == b.Layer &&
         a.Points == b.Points && a.Strokes.size() == b.Strokes.size();
}

}  // namespace

bool operator==(const ToolGhost& a, const ToolGhost& b) {
  return std::equal(a.elements.begin(), a.elements.end(), b.elements.begin(), b.elements.end(),
                    SameShape);
}

double CatchMarkerHalfSize(double zoom) {
  return zoom < 0.05 ? 5 / zoom : 100;
}

ScreenRect FeedbackBounds(const EditorFeedback& f, const Board& board, const ElementList& block,
                          const ViewTransform& view) {
  IntRect world = IntRect::Empty();
  if (f.frame) {
    const IntPoint a = RoundPoint((*f.frame)[0]);
    const IntPoint b = RoundPoint((*f.frame)[1]);
    world = world.United(IntRect::Normalised(a.x, a.y, b.x, b.y));
  }
  ForGhostElements(f, board, block, [&](const TObjekt& e, std::size_t i) {
    world = world.United(Displaced(BoundingRect(e, board.Record), f.delta));
    if (f.block || !e.IsPadOrSmd()) return;
    // Rubber bands from moved pads to the pads they are connected to.
    world = world.United(BoundingRect(e, board.Record));
    for (const std::int32_t j : e.Connections)
      if (j >= 0 && static_cast<std::size_t>(j) < board.Elements.size() && j != static_cast<int>(i))
        world = world.United(BoundingRect(board.Elements[j], board.Record));
  });
  if (f.node) {
    const double w = f.node->width / 2.0 + 1;
    world = world.United(PointBox(f.node->point, w));
    if (f.node->previous) world = world.United(PointBox(*f.node->previous, w));
    if (f.node->next) world = world.United(PointBox(*f.node->next, w));
  }
  if (f.arcCircle && *f.arcCircle >= 0 &&
      static_cast<std::size_t>(*f.arcCircle) < board.Elements.size())
    world = world.United(BoundingRect(board.Elements[*f.arcCircle], board.Record));
  const double half = CatchMarkerHalfSize(view.Zoom());
  for (const FloatPoint p : f.catchMarkers)
    world = world.United(PointBox({p.x + f.delta.x, p.y + f.delta.y}, half));
  if (f.catchPoint) world = world.United(PointBox(*f.catchPoint, half));
  const double pixel = 1 / std::max(view.Zoom(), 1e-9);
  if (f.rubber) world = world.United(PolylineBox(f.rubber->points, f.rubber->width / 2.0 + pixel));
  if (f.penTip) world = world.United(PointBox(*f.penTip, PenWidth(f.penWidth, pixel, 5) / 2 + 1));
  if (f.toolGhost)
    for (const TObjekt& e : f.toolGhost->elements)
      world = world.United(BoundingRect(e, board.Record));
  return WorldRectOnScreen(view, world).Grown(kMargin);
}

void PaintFeedback(Canvas& canvas, const EditorFeedback& f, const Board& board,
                   const ElementList& block, const RenderOptions& options) {
  const CanvasStateGuard guard(canvas);
  const CanvasMapping view = canvas.Mapping();
  const double pixel = UnitsPerPixel(view);

  if (f.ghost) {
    RenderOptions ghost = options;
    ghost.ghost = true;
    ghost.photo.on = false;
    CanvasMapping moved = view;
    moved.originX += f.delta.x * view.scaleX;
    moved.originY += f.delta.y * view.scaleY;
    canvas.SetMapping(moved);
    const PaintContext ctx = MakePaintContext(canvas, board.Record, ghost);
    ForGhostElements(f, board, block,
                     [&](const TObjekt& e, std::size_t) { DrawElement(canvas, e, ctx); });
    canvas.SetMapping(view);
    if (!f.block) {
      std::vector<bool> moving(board.Elements.size());
      for (std::size_t i = 0; i < moving.size(); ++i) moving[i] = board.Elements[i].Selected != 0;
      DrawGhostConnections(canvas, board.Elements, moving, f.delta.x, f.delta.y);
    }
  }

  if (f.toolGhost) {
    RenderOptions ghost = options;
    ghost.ghost = true;
    ghost.photo.on = false;
    const PaintContext ctx = MakePaintContext(canvas, board.Record, ghost);
    for (const TObjekt& e : f.toolGhost->elements) DrawElement(canvas, e, ctx);
  }

  if (f.rubber && f.rubber->points.size() > 1) {
    canvas.SetPen({fixed_colour::Black, PenWidth(f.rubber->width, pixel, 1), PenStyle::Solid,
                   PenMode::NotXor});
    std::vector<CanvasPoint> line;
    for (const FloatPoint p : f.rubber->points) line.push_back(ToCanvas(p));
    canvas.Polyline(line);
  }

  if (f.penTip) {
    canvas.SetPen(
        {fixed_colour::Black, PenWidth(f.penWidth, pixel, 5), PenStyle::Solid, PenMode::NotXor});
    Line(canvas, ToCanvas(*f.penTip), ToCanvas(*f.penTip));
  }

  if (f.node) {
    canvas.SetPen({fixed_colour::Black, static_cast<double>(f.node->width), PenStyle::Solid,
                   PenMode::NotXor});
    std::vector<CanvasPoint> line;
    if (f.node->previous) line.push_back(ToCanvas(*f.node->previous));
    line.push_back(ToCanvas(f.node->point));
    if (f.node->next) line.push_back(ToCanvas(*f.node->next));
    if (line.size() > 1) canvas.Polyline(line);
  }

  if (f.arcCircle && *f.arcCircle >= 0 &&
      static_cast<std::size_t>(*f.arcCircle) < board.Elements.size()) {
    const TObjekt& c = board.Elements[*f.arcCircle];
    canvas.SetPen({kArcHandleLine, 0, PenStyle::Solid, PenMode::Copy});
    const CanvasPoint centre{c.X, c.Y};
    Line(canvas, centre, ToCanvas(ArcMidPoint(c, c.Angle)));
    Line(canvas, centre, ToCanvas(ArcMidPoint(c, c.Width)));
  }

  canvas.SetBrush({0, BrushStyle::None});
  const double half = CatchMarkerHalfSize(pixel > 0 ? 1 / pixel : 1);
  canvas.SetPen({fixed_colour::White, 0, PenStyle::Solid, PenMode::NotXor});
  for (const FloatPoint p : f.catchMarkers)
    DrawMarker(canvas, {p.x + f.delta.x, p.y + f.delta.y}, half);
  if (f.catchPoint) DrawMarker(canvas, *f.catchPoint, half);

  if (f.frame) {
    canvas.SetPen({fixed_colour::White, 0, PenStyle::Solid, PenMode::NotXor});
    const FloatPoint a = (*f.frame)[0];
    const FloatPoint b = (*f.frame)[1];
    canvas.Polyline(std::array<CanvasPoint, 5>{CanvasPoint{a.x, a.y}, CanvasPoint{b.x, a.y},
                                               CanvasPoint{b.x, b.y}, CanvasPoint{a.x, b.y},
                                               CanvasPoint{a.x, a.y}});
  }
}

}  // namespace veltrica
