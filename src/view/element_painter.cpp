/*
 * Paints single board elements. DrawElement gathers the flags in a Look, takes a colour from
 * BaseColour, lets InkOf turn it into a pen colour and mode, and passes both to PaintKind, which
 * chooses the painter for the element's kind; DrawElementInColour joins at PaintKind with an ink
 * of its own. The context carries the size of a pixel in world units, from which the painters
 * derive minimum sizes and one-pixel corrections. They change pen and brush freely because both
 * entry points hold a CanvasStateGuard.
 */
#include "view/element_painter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/rounding.h"
#include "geometry/hatch.h"
#include "geometry/layer_predicates.h"
#include "model/text_encoding.h"
#include "view/canvas_shapes.h"
#include "view/circle_shape.h"

namespace veltrica {

namespace {

// The drawing parameters of one element on top of its fields.
struct Look {
  bool selected = false;
  // Set by DrawElementInColour; it suppresses the centre stripe so that a track shows in one flat
  // colour.
  bool highlight = false;
  // Tracks, zones, circles and texts with this flag paint nothing unless selected; pads, font
  // texts and SMDs ignore it.
  bool cutout = false;
};

// Pen colour and mode; `base` is the colour before the transparent mode
// changed it, which the centre stripe of routed tracks is derived from.
struct Ink {
  Colour base = 0;
  Colour colour = 0;
  PenMode mode = PenMode::Copy;
};

bool InGroup(const Element& e) {
  return !e.Groups.empty();
}

bool TopSide(int l) {
  return l == layer::C1 || l == layer::S1;
}
bool BottomSideOrInner(int l) {
  // A range test, which relies on no top-side layer being numbered between C2 and O.
  return l >= layer::C2 && l <= layer::O;
}

// Selected elements of the side that is not being worked on are darker.
bool OnOtherSide(const Element& e, const BoardRecord& board) {
  const int active = board.ActiveLayer;
  return (TopSide(active) && BottomSideOrInner(e.Layer)) ||
         (BottomSideOrInner(active) && TopSide(e.Layer));
}

Colour BaseColour(const Element& e, const Look& look, const PaintContext& ctx) {
  const RenderOptions& o = ctx.options;
  // The order sets the precedence: a mask is white even for a selected element, and selection wins
  // over the solder mask tool.
  if (o.maskRendering) return fixed_colour::White;
  if (look.selected)
    return OnOtherSide(e, ctx.board) ? fixed_colour::SelectedOtherSide : fixed_colour::Selected;
  if (o.tool.solderMask && HasMaskOpening(e)) return fixed_colour::White;
  return LayerColour(o.scheme, e.Layer);
}

// Transparent mode lets overlapping layers combine: OR on a dark background,
// like colour filters (AND) on a light one.
Ink InkOf(Colour base, const PaintContext& ctx) {
  const RenderOptions& o = ctx.options;
  // A ghost ignores the transparent mode, and its pen takes the ghost colour whatever the
  // element's own.
  if (o.ghost) return {base, o.ghostColour, PenMode::NotXor};
  if (o.transparent && !o.photo.on && !o.maskRendering) {
    const Colour bg = o.scheme[SchemeColour::Background];
    // 384 is about half of the largest sum, 765. On black, red crossing blue gives magenta.
    if (Red(bg) + Green(bg) + Blue(bg) <= 384) return {base, base, PenMode::Merge};
    // MaskNotPen keeps the screen bits that the pen lacks, so the exclusive-or with the background
    // makes the result base AND background. On white, red stays red, and where blue crosses it the
    // result is black.
    return {base, (base ^ bg) & 0x00FFFFFF, PenMode::MaskNotPen};
  }
  return {base, base, PenMode::Copy};
}

void UseInk(Canvas& canvas, const Ink& ink, double width, PenStyle style = PenStyle::Solid,
            BrushStyle brush = BrushStyle::Solid) {
  UseInk(canvas, ink.colour, width, style, ink.mode, brush);
}

std::uint8_t Shifted(std::uint8_t v, int by) {
  // The sum is formed as int, so 186 + 150 stops at 255 instead of wrapping round.
  return static_cast<std::uint8_t>(std::clamp(v + by, 0, 255));
}

// Lighter on dark track colours, darker on light ones.
Colour StripeColour(Colour c) {
  // (30, 30, 255) adds up to 315 and gets the stripe (180, 180, 255); (225, 215, 4) adds up to 444
  // and gets (75, 65, 0).
  const int by = Red(c) + Green(c) + Blue(c) < 383 ? 150 : -150;
  return Rgb(Shifted(Red(c), by), Shifted(Green(c), by), Shifted(Blue(c), by));
}

// Draws the copper by the form of the pad's shape. Holes are left to DrawDrillHole, except for a
// ghost, which has to show its hole here.
void PaintPad(Canvas& canvas, const Element& pad, const Ink& ink, const PaintContext& ctx) {
  const RenderOptions& o = ctx.options;
  const CanvasPoint c{pad.X, pad.Y};
  const double r = PadOuterRadius(pad);
  if (IsDrillOnly(pad)) {
    // Its hole and cross come from the hole pass; a ghost shows both here.
    if (!o.ghost) return;
    UseInk(canvas, ink, 0, PenStyle::Solid, BrushStyle::None);
    EllipseAbout(canvas, c, PadDrillRadius(pad));
    const double d = r / 2;
    Line(canvas, {c.x - d, c.y + d}, {c.x + d, c.y - d});
    Line(canvas, {c.x + d, c.y + d}, {c.x - d, c.y - d});
    return;
  }
  switch (pad_shape::FormOf(PadShape(pad))) {
    case pad_shape::Form::Disc:
      if (o.ghost) {
        // Not-xor would turn an outline back over the fill.
        UseInk(canvas, ink, 0, PenStyle::None);
        // The extra pixel to the right and below makes up for the outline that is not drawn.
        canvas.Ellipse({c.x - r, c.y + r}, {c.x + r + ctx.pixel, c.y - r - ctx.pixel});
      } else {
        UseInk(canvas, ink, 0);
        EllipseAbout(canvas, c, r);
      }
      break;
    case pad_shape::Form::Stroke:
      if (pad.Points.size() < 2) break;
      // The whole pad is one line between its two points, with a pen as wide as the pad: radius 40
      // gives 80.
      UseInk(canvas, ink, Round(2 * r));
      Line(canvas, ToCanvas(pad.Points[0]), ToCanvas(pad.Points[1]));
      break;
    case pad_shape::Form::Polygon: {
      if (pad.Points.empty()) break;
      UseInk(canvas, ink, 0, PenStyle::None);
      const auto points = ToRoundedCanvas(pad.Points);
      canvas.Polygon(points);
      break;
    }
    case pad_shape::Form::None:
      return;
  }
  if (o.ghost && PadDrillRadius(pad) > 0) {
    // Drawn over the pad in not-xor, black turns the hole back to what was there.
    UseInk(canvas, fixed_colour::Black, 0, PenStyle::None, PenMode::NotXor);
    EllipseAbout(canvas, c, PadDrillRadius(pad));
  }
}

void PaintFontText(Canvas& canvas, const Element& e, const Ink& ink) {
  UseInk(canvas, ink, 0);
  CanvasFont font;
  font.name = "Arial";
  // The height is stored as a negative number; the font takes its magnitude.
  font.height = std::abs(static_cast<double>(FontTextNegativeHeight(e)));
  font.weight = 700;
  // Degrees to tenths: 90 becomes 900.
  font.rotationTenths = FontTextRotation(e) * 10;
  canvas.Text({static_cast<double>(Round(e.X)), static_cast<double>(Round(e.Y))},
              FileTextToUtf8(e.Text), font);
}

void PaintTrack(Canvas& canvas, const Element& t, const Ink& ink, const Look& look,
                const PaintContext& ctx) {
  if (look.cutout && !look.selected) return;
  if (t.Points.size() < 2) return;
  const auto points = ToCanvas(t.Points);
  UseInk(canvas, ink, LineWidth(t));
  canvas.Polyline(points);
  const RenderOptions& o = ctx.options;
  // From three pixels on, the stripe, a third of the width, is at least one pixel wide: width 30
  // at 10 units per pixel gives 10.
  const bool stripe = t.Routed && !o.ghost && !look.highlight && !o.photo.on && !o.maskRendering &&
                      LineWidth(t) >= 3 * ctx.pixel;
  if (!stripe) return;
  // Starts from the base colour, since in transparent mode the ink's own colour may already be
  // combined with the background. InkOf then gives the stripe the same mode as the track.
  const Ink stripeInk = InkOf(StripeColour(ink.base), ctx);
  UseInk(canvas, stripeInk, LineWidth(t) / 3);
  canvas.Polyline(points);
}

void PaintZone(Canvas& canvas, const Element& z, const Ink& ink, const Look& look,
               const PaintContext& ctx) {
  if (look.cutout && !look.selected) return;
  if (z.Points.size() < 2) return;
  auto points = ToCanvas(z.Points);
  const bool hatched = ZoneHatched(z) && !look.cutout;
  // An open or cutout zone is only a line along its points. Polyline does not close itself, so a
  // closed cutout needs its first point again.
  if (!z.Closed || look.cutout) {
    UseInk(canvas, ink, LineWidth(z));
    if (z.Closed) points.push_back(points.front());
    canvas.Polyline(points);
  } else {
    // Following a line width of 20 gives a pitch of 40; the lines are drawn half the pitch wide,
    // so stripes and gaps are both 20. With width 4 the pitch of 8 is raised to 10 and the pen is
    // 5 wide.
    std::int32_t pitch =
        ZoneHatchFollowsLineWidth(z) ? Round(2.0 * LineWidth(z)) : ZoneHatchSpacing(z);
    if (pitch < 10) pitch = 10;
    ZoneHatch hatch;
    // A ghost gets no hatch lines; where lines cross, not-xor would cancel them.
    if (hatched && !ctx.options.ghost) hatch = HatchSegments(z, pitch, kHatchEverywhere);
    // A hatch too fine to compute is drawn as the solid area it looks like.
    const bool filled = !hatched || hatch.tooMany;
    UseInk(canvas, ink, LineWidth(z), PenStyle::Solid,
           filled ? BrushStyle::Solid : BrushStyle::None);
    canvas.Polygon(points);
    if (!hatch.segments.empty()) {
      UseInk(canvas, ink, pitch / 2);
      for (const HatchSegment& s : hatch.segments) Line(canvas, ToCanvas(s.from), ToCanvas(s.to));
    }
  }
  // A member of a group shows no handles of its own. DrawHandles itself leaves them out for ghosts
  // and masks.
  if (look.selected && !InGroup(z)) DrawHandles(canvas, z, ctx);
}

void PaintCircle(Canvas& canvas, const Element& e, const Ink& ink, const Look& look,
                 const PaintContext& ctx) {
  if (look.cutout && !look.selected) return;
  const RenderOptions& o = ctx.options;
  // Decides on the cross and the handles together. The cross goes under the shape, the handles on
  // top of it.
  const bool marked = look.selected && !InGroup(e) && !o.maskRendering && !o.tool.solderMask;
  if (marked) {
    // The centre cross; the extra pixel makes both arms symmetric on screen.
    const double m = CircleInnerRadius(e) / 5.0;
    if (o.ghost)
      UseInk(canvas, o.ghostColour, 0, PenStyle::Solid, PenMode::NotXor);
    else
      UseInk(canvas, fixed_colour::White, 0);
    Line(canvas, {e.X - m, e.Y}, {e.X + m + ctx.pixel, e.Y});
    Line(canvas, {e.X, e.Y - m}, {e.X, e.Y + m + ctx.pixel});
  }
  const double w = static_cast<double>(CircleOuterRadius(e)) - CircleInnerRadius(e);
  // Has to follow the cross, which selects another pen. Radii 500 and 300 give a pen 200 wide at
  // radius 400, which covers 300 to 500.
  UseInk(canvas, ink, w);
  DrawCircleShape(canvas, e, MiddleRadius(e), CircleFilled(e) != 0, ctx.exchangeArcEnds);
  // The test tool and ghost are checked here because DrawArcHandles is called directly, past the
  // checks in DrawHandles.
  if (marked && !o.tool.test && !o.ghost) DrawArcHandles(canvas, e, ctx.pixel);
}

void PaintSmd(Canvas& canvas, const Element& e, const Ink& ink) {
  if (e.Points.empty()) return;
  UseInk(canvas, ink, 0, PenStyle::None);
  const auto points = ToRoundedCanvas(e.Points);
  canvas.Polygon(points);
}

void PaintKind(Canvas& canvas, const Element& e, const Ink& ink, const Look& look,
               const PaintContext& ctx) {
  switch (e.Kind) {
    case ElementKind::Pad:
      PaintPad(canvas, e, ink, ctx);
      break;
    case ElementKind::FontText:
      PaintFontText(canvas, e, ink);
      break;
    case ElementKind::Zone:
      PaintZone(canvas, e, ink, look, ctx);
      break;
    case ElementKind::Circle:
      PaintCircle(canvas, e, ink, look, ctx);
      break;
    case ElementKind::Track:
      PaintTrack(canvas, e, ink, look, ctx);
      break;
    case ElementKind::Text:
      // The strokes are drawn with the text's look, not their own flags.
      if (look.cutout && !look.selected) break;
      for (const Element& stroke : e.Strokes) PaintTrack(canvas, stroke, ink, look, ctx);
      break;
    case ElementKind::Smd:
      PaintSmd(canvas, e, ink);
      break;
    default:
      break;
  }
}

}  // namespace

double UnitsPerPixel(const CanvasMapping& mapping) {
  // The sign is dropped because a mirrored axis has a negative scale. A scale of 0.05 gives 20
  // units per pixel; zero, infinite or NaN gives 1, so the pixel size stays usable.
  const double z = std::abs(mapping.scaleX);
  return z > 0 && std::isfinite(z) ? 1.0 / z : 1.0;
}

bool PlaneShown(const BoardRecord& board) {
  return layer::IsCopper(board.ActiveLayer) && board.GroundPlaneOn(board.ActiveLayer);
}

Colour PlaneColour(const BoardRecord& board, const RenderOptions& options) {
  if (!PlaneShown(board)) return options.scheme[SchemeColour::Background];
  const Colour c = LayerColour(options.scheme, board.ActiveLayer);
  if (!options.darkGroundPlane) return c;
  // Each channel is lowered by 80 and stops at 0: (0, 186, 0) becomes (0, 106, 0).
  return Rgb(Shifted(Red(c), -80), Shifted(Green(c), -80), Shifted(Blue(c), -80));
}

PaintContext MakePaintContext(const Canvas& canvas, const BoardRecord& board,
                              const RenderOptions& options) {
  // Arc ends start out not exchanged; a caller that needs them swapped sets the flag in the
  // returned context.
  return PaintContext{board, options, UnitsPerPixel(canvas.Mapping()), PlaneColour(board, options),
                      false};
}

void DrawElement(Canvas& canvas, const Element& e, const PaintContext& ctx) {
  const CanvasStateGuard guard(canvas);
  const RenderOptions& o = ctx.options;
  const Look look{DrawnSelected(e, o), false, e.Cutout != 0};
  // The plated colour below replaces this one only where no mask, selection or solder mask colour
  // has to win.
  Colour base = BaseColour(e, look, ctx);
  // Through-plated pads have their own colour on every copper layer.
  if (IsPlatedCopperPad(e) && !look.selected && !o.photo.on && !o.maskRendering && !o.ghost &&
      !(o.tool.solderMask && HasMaskOpening(e)))
    base = fixed_colour::PlatedPad;
  PaintKind(canvas, e, InkOf(base, ctx), look, ctx);
}

void DrawElementInColour(Canvas& canvas, const Element& e, Colour colour, const PaintContext& ctx) {
  const CanvasStateGuard guard(canvas);
  // Never selected, so cutouts of the kinds that heed the flag are not painted, and no centre
  // cross or handles appear.
  const Look look{false, true, e.Cutout != 0};
  // The ink bypasses InkOf, so the colour is copied unchanged even in transparent mode.
  PaintKind(canvas, e, Ink{colour, colour, PenMode::Copy}, look, ctx);
}

}  // namespace veltrica
