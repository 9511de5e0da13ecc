// The figures the editor shows while a gesture runs (selection frame, ghost
// of moved elements or of a block, node rubber band, arc handles, catch
// markers): what is shown, where it lies on the screen, and how it is drawn
// over the board picture.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "editor/measure_readout.h"
#include "model/board.h"
#include "platform/canvas.h"
#include "view/render_options.h"
#include "view/repaint_rects.h"
#include "view/view_transform.h"

namespace veltrica {

// The two segments from a dragged vertex's neighbours to the candidate point.
struct NodeRubber {
  std::optional<FloatPoint> previous;
  std::optional<FloatPoint> next;
  FloatPoint point;
  std::int32_t width = 0;
  friend bool operator==(const NodeRubber&, const NodeRubber&) = default;
};

// The rubber band of a track or zone being drawn: the polyline from the last
// fixed vertex through the bend point to the pointer.
struct DrawRubber {
  std::vector<FloatPoint> points;
  std::int32_t width = 0;
  friend bool operator==(const DrawRubber&, const DrawRubber&) = default;
};

// Elements a drawing tool shows before it creates them (pad, SMD pad,
// circle, polygon and spiral ghosts), drawn where they lie.
struct ToolGhost {
  ElementList elements;
  friend bool operator==(const ToolGhost& a, const ToolGhost& b);
};

// The Measure tool's figure: the line from the anchor with its legs and the
// angle pie, and the read-out box (view pixels) beside the pointer.
struct MeasureFigure {
  FloatPoint anchor;
  FloatPoint cursor;
  MeasureTexts texts;
  bool pie = false;
  ScreenRect box;
  friend bool operator==(const MeasureFigure&, const MeasureFigure&) = default;
};

// The name of the element under the pointer, in a box beside it.
struct NameTip {
  IntPoint pixel;  // the pointer, view pixels
  std::string name;
  friend bool operator==(const NameTip&, const NameTip&) = default;
};

struct EditorFeedback {
  // World corners of the selection (or zoom) frame.
  std::optional<std::array<FloatPoint, 2>> frame;
  // The selected elements (or, with `block`, the block being placed)
  // displaced by `delta`.
  bool ghost = false;
  bool block = false;
  FloatPoint delta;
  std::optional<NodeRubber> node;
  // The circle whose angle handle is dragged: red radial lines to both ends.
  std::optional<int> arcCircle;
  // Block points that landed on caught points (displaced by delta), and the
  // single caught point of a drawing tool.
  std::vector<FloatPoint> catchMarkers;
  std::optional<FloatPoint> catchPoint;
  std::optional<DrawRubber> rubber;
  // The pen-tip dot of the drawing tools: a point in the pen's width.
  std::optional<FloatPoint> penTip;
  std::int32_t penWidth = 0;
  std::optional<ToolGhost> toolGhost;
  // The Measure tool: the crosshair at the pointer, and the figure while measuring.
  std::optional<FloatPoint> measureCross;
  std::optional<MeasureFigure> measure;
  // The Connections tool: the line from the first pad's centre to the pointer.
  std::optional<std::array<FloatPoint, 2>> connectLine;
  std::optional<NameTip> nameTip;

  bool Empty() const {
    return !frame && !ghost && !node && !arcCircle && catchMarkers.empty() && !catchPoint &&
           !rubber && !penTip && !toolGhost && !measureCross && !measure && !connectLine &&
           !nameTip;
  }
  friend bool operator==(const EditorFeedback&, const EditorFeedback&) = default;
};

// The half-size of a catch marker: 1 mm, or 5 pixels at small zooms.
double CatchMarkerHalfSize(double zoom);

// The name tip's box in view pixels (wide enough for its text).
ScreenRect NameTipRect(const NameTip& tip);

// Where the figures lie on the screen, with a margin.
ScreenRect FeedbackBounds(const EditorFeedback& f, const Board& board, const ElementList& block,
                          const ViewTransform& view);

// Draws the figures through the view's mapping (set by the caller); the
// options give the colours and switches the ghosts are drawn with.
void PaintFeedback(Canvas& canvas, const EditorFeedback& f, const Board& board,
                   const ElementList& block, const RenderOptions& options);

}  // namespace veltrica
