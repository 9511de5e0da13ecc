/*
 * Draws the temporary figures of a running gesture over the board picture and works out which
 * screen area they cover. PaintFeedback and FeedbackBounds read the same EditorFeedback and must
 * stay in step: a figure drawn by one but not measured by the other would leave traces behind when
 * it moves. Most figures are in world units and are converted to pixels at the end of the bounds,
 * while the measure read-out and the name tip are placed in pixels from the start. Neither
 * function changes the board, the block or the feedback.
 */
#include "editor/feedback.h"

#include <algorithm>
#include <cmath>

#include "geometry/bounding_rect.h"
#include "geometry/pad_geometry.h"
#include "language/texts.h"
#include "view/board_painter.h"
#include "view/canvas_shapes.h"
#include "view/element_painter.h"

namespace veltrica {

namespace {

constexpr Colour kArcHandleLine = Rgb(255, 0, 0);
// Pixels added around the converted world box, as slack for rounding and for thin pens.
constexpr int kMargin = 5;

// A square around the rounded point. The half size is rounded up, so the box is never too small
// for it: 2.5 becomes 3 units on each side.
IntRect PointBox(FloatPoint p, double half) {
  const auto h = static_cast<std::int32_t>(std::ceil(half));
  const IntPoint c = RoundPoint(p);
  return IntRect::Normalised(c.x - h, c.y - h, c.x + h, c.y + h);
}

// An empty box has to stay empty: the result below is marked as not empty, so shifting one would
// turn it into a real area at a meaningless place.
IntRect Displaced(IntRect r, FloatPoint d) {
  if (r.empty) return r;
  const auto dx = static_cast<std::int32_t>(std::lround(d.x));
  const auto dy = static_cast<std::int32_t>(std::lround(d.y));
  return {r.left + dx, r.lower + dy, r.right + dx, r.upper + dy, false};
}

// Visits what is being moved: the whole block when one is being placed, whatever its Selected
// flags, otherwise the selected elements of the board. The index passed on refers to the list
// visited, so it is an index into board.Elements only when `f.block` is false.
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

// Boxes around the corner points are enough, since a straight segment never leaves the box of its
// two ends. No points give an empty box.
IntRect PolylineBox(const std::vector<FloatPoint>& points, double half) {
  IntRect r = IntRect::Empty();
  for (const FloatPoint p : points) r = r.United(PointBox(p, half));
  return r;
}

// The figures of the drawing tools' pens: at least a few pixels wide.
double PenWidth(std::int32_t width, double unitsPerPixel, double minimumPixels) {
  // The width is in world units, the minimum in pixels. With 40 units per pixel and a minimum of 5
  // pixels, a width of 100 is raised to 200.
  return std::max(static_cast<double>(width), minimumPixels * unitsPerPixel);
}

// Whether two ghost elements of any kind draw the same: compares the raw
// fields, whatever each means for the kind.
bool SameShape(const Element& a, const Element& b) {
  return a.Kind == b.Kind && a.X == b.X && a.Y == b.Y && a.SizeA == b.SizeA && a.SizeB == b.SizeB &&
         a.Width == b.Width && a.Angle == b.Angle && a.Shape == b.Shape && a.Layer == b.Layer &&
         a.Points == b.Points && a.Strokes.size() == b.Strokes.size();
}

// A cross with arms of kMeasureArm pixels that inverts what it covers.
void MeasureCross(Canvas& canvas, FloatPoint at, double pixel) {
  canvas.SetPen({fixed_colour::Black, 0, PenStyle::Solid, PenMode::NotXor});
  const double a = kMeasureArm * pixel;
  Line(canvas, {at.x - a, static_cast<double>(at.y)}, {at.x + a, static_cast<double>(at.y)});
  Line(canvas, {static_cast<double>(at.x), at.y - a}, {static_cast<double>(at.x), at.y + a});
}

constexpr Colour kTipBackground = Rgb(255, 255, 225);
constexpr int kTipHeight = 16;
constexpr int kTipOffset = 16;
constexpr int kRowHeight = 14;

// Dashes of 3 pixels with gaps of 3, in the current pen.
void DottedLine(Canvas& canvas, CanvasPoint a, CanvasPoint b, double pixel) {
  const double length = std::hypot(b.x - a.x, b.y - a.y);
  const double step = 3 * pixel;
  // Two equal points would divide by zero below, and a step of zero would never advance the loop.
  if (length <= 0 || step <= 0) return;
  const double ux = (b.x - a.x) / length;
  const double uy = (b.y - a.y) / length;
  for (double t = 0; t < length; t += 2 * step) {
    const double e = std::min(length, t + step);
    Line(canvas, {a.x + ux * t, a.y + uy * t}, {a.x + ux * e, a.y + uy * e});
  }
}

// Draws the direct line, then its horizontal and vertical legs, meeting at the cursor's x and the
// anchor's y, and the angle between the direct line and the horizontal. `pixel` is the size of one
// pixel in world units, which keeps the arms and dashes the same size on screen at any zoom.
void PaintMeasure(Canvas& canvas, const MeasureFigure& m, double pixel) {
  const CanvasPoint a = ToCanvas(m.anchor);
  const CanvasPoint c = ToCanvas(m.cursor);
  canvas.SetPen({Rgb(255, 0, 0), 0, PenStyle::Solid, PenMode::Copy});
  Line(canvas, a, c);
  MeasureCross(canvas, m.anchor, pixel);
  const double arm = kMeasureArm * pixel;
  canvas.SetPen({Rgb(255, 255, 0), 0, PenStyle::Solid, PenMode::Copy});
  // A leg no longer than an arm of the cross is left out.
  if (std::fabs(c.x - a.x) > arm) DottedLine(canvas, a, {c.x, a.y}, pixel);
  if (std::fabs(c.y - a.y) > arm) DottedLine(canvas, {c.x, a.y}, c, pixel);
  if (m.pie) {
    // The radius is a third of the horizontal distance but at least one arm: 600 units across give
    // 200 as long as the arm is shorter. FeedbackBounds repeats this formula, so change both
    // together.
    const double r = std::max(arm, std::fabs(c.x - a.x) / 3);
    const CanvasPoint horizontal{a.x + (c.x < a.x ? -r : r), a.y};
    // Counter-clockwise from the first ray to the second.
    const bool ccw = (c.x - a.x) * (c.y - a.y) > 0;
    canvas.SetPen({Rgb(0, 0, 255), 0, PenStyle::None, PenMode::Copy});
    canvas.SetBrush({Rgb(0, 0, 255), BrushStyle::Solid});
    // The pie runs counter-clockwise, so the rays swap with the quadrant to keep the narrow angle
    // filled. With the cursor up and to the right it runs from the horizontal to the line; up and
    // to the left, from the line at, say, 135 degrees to the horizontal at 180.
    canvas.Pie({a.x - r, a.y - r}, {a.x + r, a.y + r}, ccw ? horizontal : c, ccw ? c : horizontal);
  }
}

// Draws in view pixels: the box of the measure read-out and the name tip.
void PaintScreenBoxes(Canvas& canvas, const EditorFeedback& f) {
  if (!f.measure && !f.nameTip) return;
  const CanvasMapping world = canvas.Mapping();
  // Scale 1 and origin 0 make canvas units equal to view pixels. The world mapping is put back at
  // the end.
  canvas.SetMapping({1, 1, 0, 0});
  CanvasFont font;
  font.name = "Arial";
  font.height = 12;
  if (f.measure) {
    const ScreenRect& b = f.measure->box;
    canvas.SetBrush({kTipBackground, BrushStyle::Solid});
    // ScreenRect includes its right and bottom pixels, while FillRect is given the far edge, hence
    // the added 1.
    canvas.FillRect({double(b.left), double(b.top)}, {double(b.right + 1), double(b.bottom + 1)});
    const MeasureTexts& t = f.measure->texts;
    const std::pair<TextId, const std::string*> rows[] = {{TextId::MeasureDx, &t.dx},
                                                          {TextId::MeasureDy, &t.dy},
                                                          {TextId::MeasureDistance, &t.distance},
                                                          {TextId::MeasureAngle, &t.angle}};
    const Colour colours[] = {fixed_colour::Black, fixed_colour::Black, Rgb(255, 0, 0),
                              Rgb(0, 0, 255)};
    for (int i = 0; i < 4; ++i) {
      // Rows start 2, 16, 30 and 44 pixels below the top of the box.
      const double y = b.top + 2 + i * kRowHeight;
      canvas.SetPen({colours[i], 0, PenStyle::Solid, PenMode::Copy});
      canvas.Text({b.left + 4.0, y}, Tr(rows[i].first), font);
      // Values are right-aligned, so their width is measured first: with the right edge at 200 and
      // a text 40 wide, it starts at 157.
      const double w = canvas.TextWidth(*rows[i].second, font);
      canvas.Text({b.right - 3 - w, y}, *rows[i].second, font);
    }
  }
  if (f.nameTip) {
    const ScreenRect r = NameTipRect(*f.nameTip);
    const double w = canvas.TextWidth(f.nameTip->name, font) + 5;
    canvas.SetBrush({kTipBackground, BrushStyle::Solid});
    canvas.SetPen({fixed_colour::Black, 0, PenStyle::Solid, PenMode::Copy});
    canvas.FillRect({double(r.left), double(r.top)}, {r.left + w, double(r.bottom + 1)});
    canvas.Text({r.left + 2.0, r.top + 1.0}, f.nameTip->name, font);
  }
  canvas.SetMapping(world);
}

}  // namespace

// Needs no canvas, so the bounds can be found without measuring text. A name of 3 bytes gives 9 *
// 3 + 5 = 32 pixels, counting both edge columns.
ScreenRect NameTipRect(const NameTip& tip) {
  // Wide enough for any 12-pixel Arial text of the name; painting uses its true width.
  const int width = 9 * static_cast<int>(tip.name.size()) + 5;
  const int left = tip.pixel.x + kTipOffset;
  const int top = tip.pixel.y + kTipOffset;
  return ScreenRect::Of(left, top, left + width - 1, top + kTipHeight - 1);
}

// Both ends are passed for each list, so ghosts with different numbers of elements are unequal
// instead of being read past the shorter one. Order matters too.
bool operator==(const ToolGhost& a, const ToolGhost& b) {
  return std::equal(a.elements.begin(), a.elements.end(), b.elements.begin(), b.elements.end(),
                    SameShape);
}

// `zoom` is in pixels per world unit. A marker reaches 100 units from its centre until that would
// be less than 5 pixels, then stays at 5: at 0.05 both rules give 100 units, at 0.02 it is 250.
double CatchMarkerHalfSize(double zoom) {
  return zoom < 0.05 ? 5 / zoom : 100;
}

// Collects the world figures in one box, converts it to pixels and then adds the parts that are
// already in pixels. A figure added to PaintFeedback needs its area added here as well.
ScreenRect FeedbackBounds(const EditorFeedback& f, const Board& board, const ElementList& block,
                          const ViewTransform& view) {
  IntRect world = IntRect::Empty();
  if (f.frame) {
    // The two corners may come in any order, depending on the direction of the drag, so the box is
    // normalised.
    const IntPoint a = RoundPoint((*f.frame)[0]);
    const IntPoint b = RoundPoint((*f.frame)[1]);
    world = world.United(IntRect::Normalised(a.x, a.y, b.x, b.y));
  }
  ForGhostElements(f, board, block, [&](const Element& e, std::size_t i) {
    world = world.United(Displaced(BoundingRect(e, board.Record), f.delta));
    // Elements of a block are not in board.Elements, so neither `i` nor their connections could be
    // looked up there.
    if (f.block || !e.IsPadOrSmd()) return;
    // Rubber bands from moved pads to the pads they are connected to.
    world = world.United(BoundingRect(e, board.Record));
    // Connections hold indices into board.Elements. Negative or too large ones are skipped, and so
    // is the pad's own.
    for (const std::int32_t j : e.Connections)
      if (j >= 0 && static_cast<std::size_t>(j) < board.Elements.size() && j != static_cast<int>(i))
        world = world.United(BoundingRect(board.Elements[j], board.Record));
  });
  if (f.node) {
    // Half the pen's width, plus one unit for rounding.
    const double w = f.node->width / 2.0 + 1;
    world = world.United(PointBox(f.node->point, w));
    if (f.node->previous) world = world.United(PointBox(*f.node->previous, w));
    if (f.node->next) world = world.United(PointBox(*f.node->next, w));
  }
  // An index outside the element list is ignored, here and when painting.
  if (f.arcCircle && *f.arcCircle >= 0 &&
      static_cast<std::size_t>(*f.arcCircle) < board.Elements.size())
    world = world.United(BoundingRect(board.Elements[*f.arcCircle], board.Record));
  const double half = CatchMarkerHalfSize(view.Zoom());
  // These markers travel with the moved elements, so the displacement is added; the catch point
  // below stays where it is.
  for (const FloatPoint p : f.catchMarkers)
    world = world.United(PointBox({p.x + f.delta.x, p.y + f.delta.y}, half));
  if (f.catchPoint) world = world.United(PointBox(*f.catchPoint, half));
  // World units per pixel; the lower limit avoids a division by zero.
  const double pixel = 1 / std::max(view.Zoom(), 1e-9);
  // Painting draws this line at least one pixel wide, so a pixel is added to cover a narrow width.
  if (f.rubber) world = world.United(PolylineBox(f.rubber->points, f.rubber->width / 2.0 + pixel));
  if (f.penTip) world = world.United(PointBox(*f.penTip, PenWidth(f.penWidth, pixel, 5) / 2 + 1));
  if (f.toolGhost)
    for (const Element& e : f.toolGhost->elements)
      world = world.United(BoundingRect(e, board.Record));
  const double arm = kMeasureArm * pixel;
  if (f.measureCross) world = world.United(PointBox(*f.measureCross, arm));
  if (f.connectLine)
    world = world.United(PolylineBox({(*f.connectLine)[0], (*f.connectLine)[1]}, pixel));
  ScreenRect screen = WorldRectOnScreen(view, world).Grown(kMargin);
  if (f.measure) {
    const MeasureFigure& m = *f.measure;
    // The same radius as in PaintMeasure. It is counted even when no pie is shown, which at worst
    // makes the area larger.
    const double pie = std::max(arm, std::fabs(static_cast<double>(m.cursor.x) - m.anchor.x) / 3);
    IntRect figure = PointBox(m.anchor, std::max(arm, pie)).United(PointBox(m.cursor, arm));
    screen = screen.United(WorldRectOnScreen(view, figure).Grown(kMargin)).United(m.box);
  }
  // Joined after the conversion, because the tip's rectangle is in pixels already.
  if (f.nameTip) screen = screen.United(NameTipRect(*f.nameTip));
  return screen;
}

// Paints in a fixed order, so later figures lie over earlier ones: ghosts first, then pens,
// handles and markers, and the pixel boxes last. The canvas must arrive with the view's world
// mapping set, since the pixel size and the displaced mapping are derived from it.
void PaintFeedback(Canvas& canvas, const EditorFeedback& f, const Board& board,
                   const ElementList& block, const RenderOptions& options) {
  // The pens, brushes and mappings set below must not leak into what the caller draws next.
  const CanvasStateGuard guard(canvas);
  const CanvasMapping view = canvas.Mapping();
  const double pixel = UnitsPerPixel(view);

  if (f.ghost) {
    RenderOptions ghost = options;
    ghost.ghost = true;
    ghost.photo.on = false;
    CanvasMapping moved = view;
    // Shifting the origin moves the whole ghost without copying or changing an element. A
    // displacement of 100 units at a scale of 0.5 moves it by 50 pixels.
    moved.originX += f.delta.x * view.scaleX;
    moved.originY += f.delta.y * view.scaleY;
    canvas.SetMapping(moved);
    const PaintContext ctx = MakePaintContext(canvas, board.Record, ghost);
    ForGhostElements(f, board, block,
                     [&](const Element& e, std::size_t) { DrawElement(canvas, e, ctx); });
    // The connections need the unshifted mapping: one end may belong to a pad that stays, so the
    // displacement is passed to DrawGhostConnections along with the flags of the moving elements.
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
    for (const Element& e : f.toolGhost->elements) DrawElement(canvas, e, ctx);
  }

  // A single point makes no line yet.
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
    // The line starts and ends at the tip, so the pen's width alone gives the mark its size.
    Line(canvas, ToCanvas(*f.penTip), ToCanvas(*f.penTip));
  }

  if (f.node) {
    canvas.SetPen({fixed_colour::Black, static_cast<double>(f.node->width), PenStyle::Solid,
                   PenMode::NotXor});
    std::vector<CanvasPoint> line;
    // At the end of a track one neighbour is missing and a single segment is drawn; with neither
    // neighbour there is nothing to draw.
    if (f.node->previous) line.push_back(ToCanvas(*f.node->previous));
    line.push_back(ToCanvas(f.node->point));
    if (f.node->next) line.push_back(ToCanvas(*f.node->next));
    if (line.size() > 1) canvas.Polyline(line);
  }

  if (f.arcCircle && *f.arcCircle >= 0 &&
      static_cast<std::size_t>(*f.arcCircle) < board.Elements.size()) {
    const Element& c = board.Elements[*f.arcCircle];
    canvas.SetPen({kArcHandleLine, 0, PenStyle::Solid, PenMode::Copy});
    const CanvasPoint centre{c.X, c.Y};
    Line(canvas, centre, ToCanvas(ArcMidPoint(c, CircleStartAngle(c))));
    Line(canvas, centre, ToCanvas(ArcMidPoint(c, CircleStopAngle(c))));
  }

  canvas.SetBrush({0, BrushStyle::None});
  // The zoom is recovered from the pixel size, so the markers get the same size as in
  // FeedbackBounds.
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

  const double pix = pixel;
  if (f.connectLine) {
    canvas.SetPen({Rgb(0, 0, 255), 0, PenStyle::Solid, PenMode::Copy});
    DottedLine(canvas, ToCanvas((*f.connectLine)[0]), ToCanvas((*f.connectLine)[1]), pix);
  }
  if (f.measure) PaintMeasure(canvas, *f.measure, pix);
  if (f.measureCross) MeasureCross(canvas, *f.measureCross, pix);
  // Comes last so that the read-out and the name tip cover the figures beneath them.
  PaintScreenBoxes(canvas, f);
}

}  // namespace veltrica
