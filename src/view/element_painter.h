// Drawing one element: in its normal colour or a given one, its clearance in
// the ground plane, thermal spokes, node and arc handles, and drill holes.
#pragma once

#include <functional>

#include "check/plane_shape.h"
#include "model/board.h"
#include "model/element.h"
#include "platform/canvas.h"
#include "view/render_options.h"

namespace veltrica {

// What every element painter needs besides the element. Painters never write
// into elements: selection, highlight and cutout are drawing parameters that
// texts hand down to their strokes.
struct PaintContext {
  const BoardRecord& board;
  const RenderOptions& options;
  double pixel = 1;  // units per device pixel: 1 / z
  Colour plane = 0;  // the colour of the ground plane (thermal spokes)
  // Arcs drawn from their stop to their start angle; the element keeps its
  // angles. A Canvas draws arcs counter-clockwise in world coordinates under
  // any mapping, so mirrored views and pages do not need this; it is for
  // drawing the complementary arc on purpose.
  bool exchangeArcEnds = false;
};

// Units per device pixel of a mapping (1 / |scaleX|; 1 for a zero scale).
double UnitsPerPixel(const CanvasMapping& mapping);

// The ground plane of the active layer is drawn: it is a copper layer and
// its switch is on.
bool PlaneShown(const BoardRecord& board);

// The fill of the background step: the active copper layer's colour while
// its ground plane is on (each channel less 80 when darkened), otherwise the
// background colour.
Colour PlaneColour(const BoardRecord& board, const RenderOptions& options);

PaintContext MakePaintContext(const Canvas& canvas, const BoardRecord& board,
                              const RenderOptions& options);

// Whether an element counts as selected for drawing.
inline bool DrawnSelected(const Element& e, const RenderOptions& options) {
  return e.Selected != 0 && options.showSelection && !options.maskRendering;
}

// In its normal colour: white in the mask rendering, the selection colours,
// the plated-pad colour, or its layer's colour (white for a mask opening
// while the solder-mask tool is active); transparent and ghost modes change
// the pen mode. Pen and brush are put back afterwards.
void DrawElement(Canvas& canvas, const Element& e, const PaintContext& ctx);

// In the given colour, unselected and highlighted (no plated-pad colour, no
// centre stripe): printing and the photo view.
void DrawElementInColour(Canvas& canvas, const Element& e, Colour colour, const PaintContext& ctx);

// The element grown by its clearance, cutting the ground plane (a cutout
// without clearance, of its own shape). A highlighted clearance (printing)
// is white.
void DrawClearance(Canvas& canvas, const Element& e, const PaintContext& ctx,
                   bool highlighted = false);

// The strip along the board's edge that the plane keeps clear, in the
// colour of its cuts (the first of them, before every element's).
void DrawPlaneEdge(Canvas& canvas, const PaintContext& ctx);
// One thermal spoke of the plane in the plane colour (the print colour when
// highlighted): a stroke, or what trimming by foreign clearances left of it.
void DrawSpoke(Canvas& canvas, const PlaneSpoke& spoke, const PaintContext& ctx,
               bool highlighted = false);

// The cuts and spokes of the ground plane of layer l as PlaneShape defines
// them: every clearance first, then every spoke; only of the elements
// `wanted` accepts (every one when it is empty).
void DrawPlaneCuts(Canvas& canvas, const ElementList& elements, int l, const PaintContext& ctx,
                   const std::function<bool(std::size_t)>& wanted = {},
                   const std::vector<IntRect>* boxes = nullptr);

// Node handles of a track or zone (and virtual node markers), or the arc
// handles of a circle. Not in the mask rendering, ghosts, or with the test or
// solder-mask tool.
void DrawHandles(Canvas& canvas, const Element& e, const PaintContext& ctx);

// The drill hole of a pad with a drill radius, one pixel inside the hole
// edge, and the cross of a pad without copper ring.
void DrawDrillHole(Canvas& canvas, const Element& pad, const PaintContext& ctx);

}  // namespace veltrica
