// The design rule check in the board view: the areas "Complete..." and
// "Window..." check, the zoom onto an entry, and the markers of entries (a
// white outline with a white diagonal hatch: the segment outlines of a track
// when the entry has them, else the marker rectangle), and the outline of
// the autorouter's search window.
#pragma once

#include <optional>
#include <span>

#include "check/design_rule_check.h"
#include "platform/canvas.h"
#include "view/view_transform.h"

namespace veltrica {

// The whole paint surface in board coordinates.
IntRect DrcCompleteArea(const ViewTransform& view);
// The part of the board visible in the scrolled window.
IntRect DrcWindowArea(const ViewTransform& view);
// The marker enlarged to five times its size about its centre and clipped to
// the board; nothing when that is less than 50 units wide or high.
std::optional<IntRect> DrcZoomRect(const IntRect& marker, const BoardRecord& board);

// Device pixels between two hatch lines.
inline constexpr double kHatchSpacing = 8;

// Draws the entries whose `shown` flag is set; the canvas maps world units.
void PaintDrcMarkers(Canvas& canvas, std::span<const DrcEntry> entries);

// The outline of the autorouter's search window in inverting blue.
void PaintRouteWindow(Canvas& canvas, const IntRect& window);

}  // namespace veltrica
