/*
 * Paints the board from back to front, so that each step covers what lies under it: substrate or
 * masked copper, the plane's cuts and spokes, the far side, masked copper, open copper,
 * silkscreen, outline and finally the holes. PaintPhotoView builds a short-lived PhotoPainter
 * whose constructor settles the side, a reduced set of options and the paint context that the
 * steps share. Elements whose bounding rectangle misses the clip are skipped.
 */
#include "view/photo_view.h"

#include "base/rounding.h"
#include "geometry/bounding_rect.h"
#include "geometry/layer_predicates.h"
#include "view/canvas_shapes.h"
#include "view/element_painter.h"

namespace veltrica {

namespace {

// Fields are initialised in the order of their declaration, and later ones read earlier ones:
// planeOn_ needs record_ and side_, ctx_ needs record_, options_ and planeOn_. Keep that order
// when adding or moving fields. Canvas, board and clip are references and must outlive the
// painter.
class PhotoPainter {
 public:
  PhotoPainter(Canvas& canvas, const Board& board, const RenderOptions& options,
               const PaintClip& clip)
      : canvas_(canvas),
        board_(board),
        record_(board.Record),
        options_(Photographic(options)),
        clip_(clip),
        side_(PhotoSideOf(options.photo.side)),
        planeOn_(record_.GroundPlaneOn(side_.copper)),
        ctx_{record_, options_, UnitsPerPixel(canvas.Mapping()),
             planeOn_ ? fixed_colour::PhotoMaskedCopper : fixed_colour::PhotoBoard,
             // A canvas draws arcs counter-clockwise in world coordinates under
             // any mapping, so the mirrored side needs no exchanged ends.
             false} {}

  void Paint() {
    Background();
    // With a ground plane the background is already filled as masked copper, so the clearances are
    // cut out of it in the board colour.
    if (planeOn_) ClearancesAndSpokes();
    if (options_.photo.seeThrough) SeeThrough();
    // Copper under the mask goes before the copper in mask openings, so an open pad stays visible
    // where a covered track runs into it.
    for (const Element& e : board_.Elements)
      if (OnLayer(e, side_.copper) && !e.Cutout && !e.MaskOpen && Wanted(e))
        DrawElementInColour(canvas_, e, fixed_colour::PhotoMaskedCopper, ctx_);
    for (const Element& e : board_.Elements)
      if (OnLayer(e, side_.copper) && !e.Cutout && e.MaskOpen && Wanted(e))
        DrawElementInColour(canvas_, e, fixed_colour::PhotoOpenCopper, ctx_);
    if (options_.photo.components)
      for (const Element& e : board_.Elements)
        if (e.Layer == side_.silkscreen && Wanted(e))
          DrawElementInColour(canvas_, e, fixed_colour::PhotoSilkscreen, ctx_);
    for (const Element& e : board_.Elements)
      if (e.Layer == layer::O && Wanted(e))
        DrawElementInColour(canvas_, e, fixed_colour::Black, ctx_);
    Holes();
  }

 private:
  // The photo view shows the board as made: no selection, no tool colours.
  static RenderOptions Photographic(const RenderOptions& options) {
    // Starting from defaults keeps the caller's scheme, ghost, mask and print modes out of the
    // picture. A side other than 2 becomes 1, which agrees with PhotoSideOf.
    RenderOptions o;
    o.photo = options.photo;
    o.photo.on = true;
    o.photo.side = options.photo.side == 2 ? 2 : 1;
    o.showSelection = false;
    o.screenCanvas = options.screenCanvas;
    return o;
  }

  bool Wanted(const Element& e) const { return clip_.Meets(BoundingRect(e, record_)); }

  void Background() {
    // The margin is in world units: at 10 units per pixel the two screen pixels become 20. The
    // board extends from y = 0 down to -h, hence the negative lower edge.
    const double a = options_.screenCanvas ? Round(2 * ctx_.pixel) : 1;
    const double w = record_.BoardWidth;
    const double h = record_.BoardHeight;
    const CanvasStateGuard guard(canvas_);
    UseInk(canvas_, ctx_.plane, 0);
    // The margin covers the edges the fill leaves out, which the mirrored
    // side has on the left.
    if (options_.photo.side == 2)
      canvas_.FillRect({-a, 0}, {w, -h - a});
    else
      canvas_.FillRect({0, 0}, {w + a, -h - a});
  }

  void ClearancesAndSpokes() {
    DrawPlaneCuts(canvas_, board_.Elements, side_.copper, ctx_,
                  [this](std::size_t i) { return Wanted(board_.Elements[i]); });
  }

  void SeeThrough() {
    const bool components = options_.photo.components;
    for (const Element& e : board_.Elements) {
      const int l = e.Layer;
      // The inner layers lie behind the surface from either side, so they are listed without
      // regard to side_.
      const bool behind = l == side_.farCopper || l == layer::I1 || l == layer::I2 ||
                          (components && l == side_.farSilkscreen);
      if (behind && !e.Cutout && Wanted(e))
        DrawElementInColour(canvas_, e, fixed_colour::PhotoSeeThrough, ctx_);
    }
  }

  void Holes() {
    const CanvasStateGuard guard(canvas_);
    canvas_.SetPen({fixed_colour::Black, 0, PenStyle::Solid, PenMode::Copy});
    canvas_.SetBrush({fixed_colour::White, BrushStyle::Solid});
    // Pads on any copper layer count, not just those of the viewed side, because a drilled hole
    // goes through the board. A drill radius of 0 means there is no hole to draw.
    for (const Element& e : board_.Elements)
      if (e.Is(ElementKind::Pad) && layer::IsCopper(e.Layer) && PadDrillRadius(e) > 0 && Wanted(e))
        EllipseAbout(canvas_, {e.X, e.Y}, PadDrillRadius(e));
  }

  Canvas& canvas_;
  const Board& board_;
  const BoardRecord& record_;
  const RenderOptions options_;
  const PaintClip& clip_;
  const PhotoSide side_;
  const bool planeOn_;
  const PaintContext ctx_;
};

}  // namespace

PhotoSide PhotoSideOf(int side) {
  if (side == 2) return {layer::C2, layer::S2, layer::C1, layer::S1};
  return {layer::C1, layer::S1, layer::C2, layer::S2};
}

void PaintPhotoView(Canvas& canvas, const Board& board, const RenderOptions& options,
                    const PaintClip& clip) {
  PhotoPainter(canvas, board, options, clip).Paint();
}

}  // namespace veltrica
