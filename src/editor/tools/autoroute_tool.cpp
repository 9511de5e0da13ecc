/*
 * Routes a connection or dissolves an autorouted track with one click. Press stores what Pick
 * found under the pointer, and Release acts on that stored pick; between clicks, Move keeps
 * picking so that the highlight follows the pointer.
 */
#include "editor/tools/autoroute_tool.h"

#include <utility>

#include "base/rounding.h"
#include "language/texts.h"

namespace veltrica {

void AutorouteTool::Entry() {
  ctx_.DeselectAll();
  ctx_.host.SetHelpLine(Tr(TextId::AutorouteHint));
}

void AutorouteTool::Move(Modifiers mods, IntPoint pixel) {
  if (!mods.leftHeld) Pick(pixel);
}

// PickRubberBand changes the Selected flags itself, so they are copied first and compared
// afterwards. The host repaints only if some flag differs, not on every pointer move.
RubberBandPick AutorouteTool::Pick(IntPoint pixel) {
  Board* b = ctx_.CurrentBoard();
  std::vector<std::uint8_t> before;
  before.reserve(b->Elements.size());
  for (const Element& e : b->Elements) before.push_back(e.Selected);
  const RubberBandPick pick =
      PickRubberBand(*b, pixel, RoundPoint(ctx_.WorldAt(pixel)), ctx_.View().Mapping());
  for (std::size_t i = 0; i < before.size(); ++i) {
    if (before[i] == b->Elements[i].Selected) continue;
    ctx_.host.RepaintBoard();
    ctx_.host.SelectionChanged();
    break;
  }
  return pick;
}

void AutorouteTool::Release(Modifiers, IntPoint) {
  // Emptying the pick here means that a release without a new press does nothing.
  const RubberBandPick pick = std::exchange(pick_, RubberBandPick::Nothing);
  EditorHost& host = ctx_.host;
  std::optional<TextId> status;
  if (pick == RubberBandPick::Connection) {
    host.ShowAutorouteStatus(" " + Tr(TextId::AutorouteAnalyzing));
    // The new track keeps the plane as far off as the clearance entry says
    // for new elements.
    AutorouteSettings settings = settings_;
    settings.trackClearance = ctx_.params.clearance;
    // Each search window is shown while it is tried.
    status = RouteSelected(
        ctx_.project, ctx_.undo, settings, [&host](const CellWindow& w, std::int32_t g) {
          host.ShowAutorouteStatus(" " + RouteWindowText(w, g));
          // Cell rows count downwards, hence the minus signs, and the last row and column belong
          // to the window, hence the + 1. With g = 10, columns 2 to 4 and rows 1 to 3 span x 20 to
          // 50 and y -40 to -10.
          host.ShowRouteWindow(
              IntRect{w.left * g, -(w.bottom + 1) * g, (w.right + 1) * g, -w.top * g, false});
        });
    host.ShowRouteWindow(std::nullopt);
  } else if (pick == RubberBandPick::Autoroute) {
    status = ResolveSelectedAutoroute(ctx_.project, ctx_.undo);
  }
  if (!status) return;
  host.ShowAutorouteStatus(" " + Tr(*status));
  host.RepaintBoard();
  host.SelectionChanged();
}

}  // namespace veltrica
