/*
 * Turns a board into canvas calls, from the bottom of the picture to the top. PaintBoard either
 * hands over to the photo view or runs a BoardPainter, which tests the elements against the clip
 * once and then sends the chosen ones through its passes, each painting over the last. When the
 * geometry cache matches the board, its boxes and prepared spokes are used; otherwise they are
 * worked out during the frame. The rubber bands, the ghost lines of a move and the black and white
 * mask are drawn by functions of their own.
 */
#include "view/board_painter.h"

#include <algorithm>
#include <vector>

#include "base/rounding.h"
#include "geometry/bounding_rect.h"
#include "geometry/layer_predicates.h"
#include "geometry/pad_geometry.h"
#include "view/board_geometry.h"
#include "view/canvas_shapes.h"
#include "view/element_painter.h"
#include "view/photo_view.h"

namespace veltrica {

namespace {

using layer::C1, layer::C2, layer::I1, layer::I2, layer::O, layer::S1, layer::S2;

void Run(const PaintHook& hook, Canvas& canvas, const PaintClip& clip) {
  if (hook) hook(canvas, clip);
}

// On its own layer while that is visible, or a plated pad with a visible copper layer.
bool OnVisibleLayer(const Element& e, const BoardRecord& board) {
  if (board.Visible(e.Layer)) return true;
  if (!IsPlatedCopperPad(e)) return false;
  return std::ranges::any_of(std::array{C1, C2, I1, I2}, [&](int l) { return board.Visible(l); });
}

// Holds references only, so canvas, board, options and clip must outlive it. wanted_ and drawn_
// record the same choice of elements: flags by index for the filter of DrawPlaneCuts, and a list
// of indices for the passes.
class BoardPainter {
 public:
  BoardPainter(Canvas& canvas, const Board& board, const RenderOptions& options,
               const PaintClip& clip)
      : canvas_(canvas),
        board_(board),
        record_(board.Record),
        options_(options),
        clip_(clip),
        ctx_(MakePaintContext(canvas, board.Record, options)) {}

  void Paint() {
    // Each element is clip-tested once; the passes below go through the
    // elements drawn only.
    const std::size_t n = board_.Elements.size();
    wanted_.assign(n, 0);
    drawn_.clear();
    const std::vector<IntRect>* boxes = Boxes();
    for (std::size_t i = 0; i < n; ++i) {
      const Element& e = board_.Elements[i];
      if ((!options_.selectedOnly || e.Selected) &&
          clip_.Meets(boxes ? (*boxes)[i] : BoundingRect(e, record_))) {
        wanted_[i] = 1;
        drawn_.push_back(static_cast<std::uint32_t>(i));
      }
    }
    if (options_.background) Background();
    if (!options_.templateOverClearances) Run(options_.hooks.templateImage, canvas_, clip_);
    if (PlaneShown(record_)) ClearancesAndSpokes();
    if (options_.templateOverClearances) Run(options_.hooks.templateImage, canvas_, clip_);
    Run(options_.hooks.grid, canvas_, clip_);
    // Later layers cover earlier ones. The selection follows them all, or a selected element could
    // vanish under a layer drawn after its own.
    for (const std::uint8_t l : LayerOrder(record_.ActiveLayer))
      if (record_.Visible(l)) Layer(l);
    Selection();
    if (!options_.maskRendering) {
      Holes();
      Handles();
    }
    Run(options_.hooks.ruleMarkers, canvas_, clip_);
    if (options_.connections) DrawConnections(canvas_, board_, options_, clip_);
    Run(options_.hooks.isolationContours, canvas_, clip_);
    Run(options_.hooks.crosshair, canvas_, clip_);
  }

 private:
  const BoardGeometry* Geometry() const {
    const BoardGeometry* g = options_.geometry;
    return g != nullptr && g->Holds(board_.Elements, record_) ? g : nullptr;
  }
  // The cache's boxes are preferred, then the caller's. Those are checked for their number alone,
  // so the caller must keep them current; with neither, Paint works out each box itself.
  const std::vector<IntRect>* Boxes() const {
    if (const BoardGeometry* g = Geometry()) return &g->Boxes();
    const std::vector<IntRect>* b = options_.elementBoxes;
    return b != nullptr && b->size() == board_.Elements.size() ? b : nullptr;
  }
  const Element& At(std::uint32_t i) const { return board_.Elements[i]; }
  bool Selected(const Element& e) const { return DrawnSelected(e, options_); }

  void Background() {
    // On screen the fill reaches two pixels past the right and lower edges,
    // which the fill itself leaves out.
    const double a = options_.screenCanvas ? Round(2 * ctx_.pixel) : 1;
    const double w = record_.BoardWidth;
    const double h = record_.BoardHeight;
    const CanvasStateGuard guard(canvas_);
    UseInk(canvas_, ctx_.plane, 0);
    // The board runs from (0, 0) to the right and towards negative y. With a pixel of 10 units, a
    // board of 16000 by 10000 is filled on screen as far as (16020, -10020).
    canvas_.FillRect({0, 0}, {w + a, -h - a});
  }

  void ClearancesAndSpokes() {
    const int l = record_.ActiveLayer;
    // A single thermal pad without prepared spokes sends the whole job to DrawPlaneCuts, so cached
    // and fresh spokes are not mixed within a frame.
    if (const BoardGeometry* g = Geometry(); g != nullptr && SpokesReady(*g, l)) {
      // As DrawPlaneCuts orders them: the edge strip, every cut in list
      // order, then the spokes pad by pad, worked out before the frame.
      DrawPlaneEdge(canvas_, ctx_);
      for (const std::uint32_t i : drawn_)
        if (OnLayer(At(i), l) && PlaneCutOf(At(i), i, record_)) DrawClearance(canvas_, At(i), ctx_);
      // A separate loop, because a neighbour's clearance drawn later would cut into a spoke.
      // SpokesReady has ruled out the null that SpokesOf can return.
      for (const std::uint32_t i : drawn_)
        if (PlaneThermal(At(i), l))
          for (const PlaneSpoke& spoke : *g->SpokesOf(i)) DrawSpoke(canvas_, spoke, ctx_);
      return;
    }
    DrawPlaneCuts(
        canvas_, board_.Elements, l, ctx_, [this](std::size_t i) { return wanted_[i] != 0; },
        Boxes());
  }

  // Must accept the same pads as the test in PrepareSpokes. If it took more, their spokes would be
  // missing and frames showing them would fall back to DrawPlaneCuts.
  static bool PlaneThermal(const Element& e, int l) {
    return e.Is(ElementKind::Pad) && PadThermal(e) && OnLayer(e, l);
  }
  bool SpokesReady(const BoardGeometry& g, int l) const {
    return std::ranges::all_of(drawn_, [&](std::uint32_t i) {
      return !PlaneThermal(At(i), l) || g.SpokesOf(i) != nullptr;
    });
  }

  // Plated pads are drawn in the turn of every visible copper layer, over the
  // other elements of that layer.
  void Layer(int l) {
    for (const std::uint32_t i : drawn_) {
      const Element& e = At(i);
      // Selected elements wait for the Selection pass. Pads in the next loop are drawn whether
      // selected or not, and the selected ones are painted over there.
      if (e.Layer == l && !e.Is(ElementKind::Pad) && !Selected(e)) DrawElement(canvas_, e, ctx_);
    }
    for (const std::uint32_t i : drawn_) {
      const Element& e = At(i);
      if (e.Is(ElementKind::Pad) && ShownOnLayer(e, record_, l)) DrawElement(canvas_, e, ctx_);
    }
  }

  void Selection() {
    for (const std::uint32_t i : drawn_) {
      const Element& e = At(i);
      if (Selected(e) && OnVisibleLayer(e, record_)) DrawElement(canvas_, e, ctx_);
    }
  }

  // Runs after Selection, or a selected pad would paint over its own hole.
  void Holes() {
    for (const std::uint32_t i : drawn_) {
      const Element& e = At(i);
      if (e.Is(ElementKind::Pad) && PadDrillRadius(e) > 0 && HoleShown(e, record_))
        DrawDrillHole(canvas_, e, ctx_);
    }
  }

  void Handles() {
    for (const std::uint32_t i : drawn_) {
      const Element& e = At(i);
      const bool kind =
          e.Is(ElementKind::Track) || e.Is(ElementKind::Zone) || e.Is(ElementKind::Circle);
      // An element that belongs to a group gets no handles, even when selected.
      if (kind && Selected(e) && e.Groups.empty() && record_.Visible(e.Layer))
        DrawHandles(canvas_, e, ctx_);
    }
  }

  Canvas& canvas_;
  const Board& board_;
  const BoardRecord& record_;
  const RenderOptions& options_;
  const PaintClip& clip_;
  const PaintContext ctx_;
  std::vector<char> wanted_;
  std::vector<std::uint32_t> drawn_;  // indices of the elements wanted, in list order
};

bool ValidConnection(const ElementList& list, std::int32_t j) {
  return j >= 0 && static_cast<std::size_t>(j) < list.size() && list[j].IsPadOrSmd();
}

IntRect LineBox(FloatPoint a, FloatPoint b) {
  return IntRect::Normalised(Round(a.x), Round(a.y), Round(b.x), Round(b.y));
}

}  // namespace

std::array<std::uint8_t, layer::kCount> LayerOrder(int activeLayer) {
  // With S1 active the order ends C2, C1, S2, S1, O, so the active side's copper and its S layer
  // each lie over their counterparts. O comes last in all four orders.
  switch (activeLayer) {
    case C1:
    case S1:
      return {I1, I2, C2, C1, S2, S1, O};
    case I1:
      return {C1, C2, I2, I1, S1, S2, O};
    case I2:
      return {C1, C2, I1, I2, S1, S2, O};
    default:
      return {I1, I2, C1, C2, S1, S2, O};
  }
}

void PaintBoard(Canvas& canvas, const Board& board, const RenderOptions& options,
                const PaintClip& clip) {
  if (options.photo.on) {
    PaintPhotoView(canvas, board, options, clip);
    return;
  }
  // The painter lives for this statement only, so its reference to a default clip stays valid
  // throughout.
  BoardPainter(canvas, board, options, clip).Paint();
}

void DrawConnections(Canvas& canvas, const Board& board, const RenderOptions& options,
                     const PaintClip& clip) {
  const CanvasStateGuard guard(canvas);
  const ElementList& list = board.Elements;
  const Colour normal = options.scheme[SchemeColour::Connections];
  // Goes through the whole list, because a band can cross the clip while both its pads lie
  // outside. A connection recorded at both ends is drawn twice, which does no harm in copy mode.
  for (const Element& e : list) {
    if (!e.IsPadOrSmd() || e.Connections.empty()) continue;
    const FloatPoint from = ConnectionAnchor(e);
    for (const std::int32_t j : e.Connections) {
      if (!ValidConnection(list, j)) continue;
      const Element& other = list[j];
      const FloatPoint to = ConnectionAnchor(other);
      if (!clip.Meets(LineBox(from, to))) continue;
      // While connections are being routed, those between selected ends stand out.
      const bool marked =
          options.tool.connections && DrawnSelected(e, options) && DrawnSelected(other, options);
      canvas.SetPen({marked ? fixed_colour::Selected : normal, 0, PenStyle::Solid, PenMode::Copy});
      Line(canvas, ToCanvas(from), ToCanvas(to));
    }
  }
}

void DrawGhostConnections(Canvas& canvas, const ElementList& elements,
                          const std::vector<bool>& moving, double dx, double dy) {
  const CanvasStateGuard guard(canvas);
  canvas.SetPen({fixed_colour::GhostConnection, 0, PenStyle::Solid, PenMode::NotXor});
  auto moved = [&](std::size_t i) { return i < moving.size() && moving[i]; };
  auto anchor = [&](std::size_t i) {
    const FloatPoint p = ConnectionAnchor(elements[i]);
    return moved(i) ? CanvasPoint{p.x + dx, p.y + dy} : ToCanvas(p);
  };
  // If 3 and 7 are connected and both move, 3 draws the line and 7 skips it because 3 < 7. If only
  // 7 moves, 3 is passed over and 7 draws from its shifted anchor to the fixed one.
  for (std::size_t i = 0; i < elements.size(); ++i) {
    if (!moved(i) || !elements[i].IsPadOrSmd()) continue;
    for (const std::int32_t j : elements[i].Connections) {
      if (!ValidConnection(elements, j)) continue;
      const auto other = static_cast<std::size_t>(j);
      // Both sides record the connection; between two moved ends draw it from
      // one of them only, or not-xor would erase it again.
      if (moved(other) && other < i) continue;
      Line(canvas, anchor(i), anchor(other));
    }
  }
}

CanvasMapping MaskMapping(const BoardRecord& board) {
  const double extent = std::max(board.BoardWidth, board.BoardHeight);
  // A board of 16000 by 10000 gives 2000 / 16000 = 0.125 and covers 2000 by 1250 pixels. The y
  // scale is negated because the board lies at negative y while image rows count downwards. A
  // board without size gets scale 1 instead of a division by zero.
  const double s = extent > 0 ? kMaskImageSize / extent : 1.0;
  return {s, -s, 0, 0};
}

void PaintMask(Canvas& canvas, const Board& board, int l) {
  RenderOptions options;
  options.maskRendering = true;
  options.showSelection = false;
  const BoardRecord& record = board.Record;
  const PaintContext ctx = MakePaintContext(canvas, record, options);
  const CanvasStateGuard guard(canvas);
  // Black around the board, whatever the image held.
  const double image = kMaskImageSize * ctx.pixel;
  UseInk(canvas, fixed_colour::Black, 0);
  // Starts one pixel outside the image and ends one pixel past it, so that no edge of the old
  // picture is left.
  canvas.FillRect({-ctx.pixel, ctx.pixel}, {image + ctx.pixel, -image - ctx.pixel});
  UseInk(canvas, fixed_colour::White, 0);
  canvas.FillRect({0, 0}, {record.BoardWidth + 1.0, -record.BoardHeight - 1.0});
  // A cutout's own clearance is the cutout: it leaves the plane black there.
  DrawPlaneCuts(canvas, board.Elements, l, ctx);
  // Copper comes after the cuts; the other way round, a clearance could blacken the copper of a
  // neighbour.
  for (const Element& e : board.Elements)
    if (OnLayer(e, l) && !e.Cutout) DrawElement(canvas, e, ctx);
}

}  // namespace veltrica
