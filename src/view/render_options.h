// What a board is painted with besides the board itself: the active colours,
// the drawing switches, the tool state that changes colours, the special
// modes (photo view, mask rendering, ghosts, printing), the clip rectangle
// and the hooks for the steps other painters own.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "base/int_rect.h"
#include "platform/canvas.h"
#include "view/colour_scheme.h"

namespace veltrica {

class BoardGeometry;

// The part of the world to paint, in units. Elements whose bounding rectangle
// does not meet it are skipped; that keeps repainting large boards cheap.
struct PaintClip {
  IntRect rect = IntRect::Normalised(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX);

  static PaintClip Everything() { return {}; }
  static PaintClip Of(const IntRect& r) { return {r}; }
  // Closed rectangles: a box that only touches the clip edge still meets it,
  // so nothing at the edge of a repaint area goes missing.
  bool Meets(const IntRect& box) const {
    return !box.empty && !rect.empty && box.left <= rect.right && rect.left <= box.right &&
           box.lower <= rect.upper && rect.lower <= box.upper;
  }
};

// The world rectangle under a device rectangle (right and bottom exclusive),
// a pixel wider on every side for shapes rounding onto its edge pixels, and
// widened to whole units.
PaintClip ClipFromDevice(const CanvasMapping& mapping, int left, int top, int right, int bottom);

// A step drawn by another painter (template image, grid, design-rule markers,
// isolation contours, crosshair); an empty hook draws nothing.
using PaintHook = std::function<void(Canvas&, const PaintClip&)>;

struct PaintHooks {
  PaintHook templateImage;
  PaintHook grid;
  PaintHook ruleMarkers;
  PaintHook isolationContours;
  PaintHook crosshair;
};

// The active tool, as far as it changes what is drawn.
struct ToolColouring {
  bool solderMask = false;  // mask openings white; no handles or centre crosses
  bool test = false;        // no handles
  bool connections =
      false;  // autorouter or track tool: connections between selected ends stand out
};

struct PhotoViewOptions {
  bool on = false;
  // 1: C1 and S1 seen from above; 2: C2 and S2, which the caller's mapping
  // mirrors in x.
  int side = 1;
  bool seeThrough = false;  // "X-Ray": the far side shows through the board
  bool components = true;   // silkscreen
};

// Printing draws elements in one colour per layer; in the negative print the
// clearances take the print colour and the spokes white.
struct PrintColouring {
  bool negative = false;
  Colour colour = 0;
};

struct RenderOptions {
  ColourScheme scheme = DefaultColourScheme();
  bool whiteHoles = false;      // BohrungenWeiss
  bool darkGroundPlane = true;  // AutoMasseDunkel
  bool transparent = false;     // overlapping layers combine like filters
  bool virtualNodes = true;     // VirtuelleKnoten: segment midpoints get markers
  PhotoViewOptions photo;
  ToolColouring tool;
  // Black and white picture of one copper layer for the connectivity test.
  bool maskRendering = false;
  // Elements being placed or moved, drawn in not-xor mode in one colour.
  bool ghost = false;
  Colour ghostColour = fixed_colour::Black;
  PrintColouring print;

  // The screen needs a background margin of two pixels past the board edge;
  // pictures and pages one unit.
  bool screenCanvas = true;
  // Pictures show selected elements in their normal colours, and may show
  // only them; the selection flags stay as they are.
  bool showSelection = true;
  bool selectedOnly = false;
  bool background = true;   // step 2: board or ground plane fill
  bool connections = true;  // rubber bands
  // Pictures of the whole board draw the template over the clearances.
  bool templateOverClearances = false;

  PaintHooks hooks;
  // The bounding rectangles of the board's elements, worked out once for a
  // frame painted in several bands; ignored unless it has one entry per
  // element (each painter then works them out itself).
  const std::vector<IntRect>* elementBoxes = nullptr;
  // What the view keeps of the board between frames (boxes, plane spokes),
  // brought up to date and prepared for the frame; ignored unless it holds
  // the board painted.
  const BoardGeometry* geometry = nullptr;
};

}  // namespace veltrica
