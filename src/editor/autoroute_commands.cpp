/*
 * Carries out the editor's actions on connections between pads and on autorouted tracks.
 * PickRubberBand turns a picked point into a selection; RouteSelected and ResolveSelectedAutoroute
 * find what to work on from the Selected flags, so the selection is the state they share. These
 * two wrap their work in an UndoTransaction and return the message to show, or nothing when the
 * selection offers no work.
 */
#include "editor/autoroute_commands.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "base/rounding.h"
#include "check/connections.h"
#include "geometry/element_area.h"
#include "geometry/pad_geometry.h"

namespace veltrica {

namespace {

void DeselectAll(Board& board) {
  for (Element& e : board.Elements) e.Selected = 0;
}

// Tests the bounding box grown by t, then the distance to the line. For a horizontal or vertical
// band the box is enough, and returning there avoids a division by zero.
bool NearBand(IntPoint p, IntPoint p1, IntPoint p2, int t) {
  const auto [x, y] = p;
  if (x < std::min(p1.x, p2.x) - t || x > std::max(p1.x, p2.x) + t ||
      y < std::min(p1.y, p2.y) - t || y > std::max(p1.y, p2.y) + t)
    return false;
  if (p1.x == p2.x || p1.y == p2.y) return true;
  const double dx = p1.x - p2.x;
  const double dy = p1.y - p2.y;
  const int lineY = p1.y + Round(dy / dx * (x - p1.x));
  const int lineX = p1.x + Round(dx / dy * (y - p1.y));
  // Either distance is enough, since the vertical one is large on steep lines. From (0,0) to
  // (10,100) with t 3, the point (7,50) is 20 away vertically but 2 horizontally, so it counts as
  // near.
  return std::abs(lineY - y) <= t || std::abs(lineX - x) <= t;
}

std::optional<std::size_t> Index(const ElementList& elements, std::int32_t i) {
  if (i < 0 || static_cast<std::size_t>(i) >= elements.size()) return std::nullopt;
  return static_cast<std::size_t>(i);
}

}  // namespace

RubberBandPick PickRubberBand(Board& board, IntPoint pixel, IntPoint world,
                              const ViewMapping& view) {
  ElementList& elements = board.Elements;
  // In screen pixels: zoom 0.1 gives 6, and the clamp keeps a band easy to hit at small zooms and
  // narrow at large ones.
  const int t = std::clamp(Round(view.Zoom() * 60), 3, 10);
  for (std::size_t a = 0; a < elements.size(); ++a) {
    if (!elements[a].IsPadOrSmd()) continue;
    for (const std::int32_t other : elements[a].Connections) {
      const std::optional<std::size_t> b = Index(elements, other);
      if (!b) continue;
      const IntPoint p1 = view.ToScreen(ConnectionAnchor(elements[a]));
      const IntPoint p2 = view.ToScreen(ConnectionAnchor(elements[*b]));
      if (!NearBand(pixel, p1, p2, t)) continue;
      // When both pads are selected already, the selection stays as it is, including other
      // elements.
      if (!(elements[a].Selected && elements[*b].Selected)) {
        DeselectAll(board);
        elements[a].Selected = 1;
        elements[*b].Selected = 1;
      }
      return RubberBandPick::Connection;
    }
  }
  // Searches from the end of the list, and the first element hit decides: if it is not an
  // autorouted track the search stops, so a routed track earlier in the list is not picked.
  for (std::size_t i = elements.size(); i-- > 0;) {
    Element& e = elements[i];
    if (!ElementHit(e, world, board.Record, view)) continue;
    if (!e.Is(ElementKind::Track) || !e.Routed) break;
    DeselectAll(board);
    e.Selected = 1;
    return RubberBandPick::Autoroute;
  }
  DeselectAll(board);
  return RubberBandPick::Nothing;
}

std::optional<TextId> RouteSelected(Project& project, UndoRecorder& undo,
                                    const AutorouteSettings& settings,
                                    const RouteWindowObserver& observer) {
  Board* board = project.CurrentBoard();
  if (!board) return std::nullopt;
  const ElementList& elements = board->Elements;
  std::optional<std::size_t> a;
  std::optional<std::size_t> b;
  // Takes the first connected pair in list order when more than two pads are selected.
  for (std::size_t i = 0; i < elements.size() && !a; ++i) {
    if (!elements[i].IsPadOrSmd() || !elements[i].Selected) continue;
    for (const std::int32_t other : elements[i].Connections) {
      const std::optional<std::size_t> j = Index(elements, other);
      if (j && elements[*j].Selected) {
        a = i;
        b = j;
        break;
      }
    }
  }
  if (!a) return std::nullopt;
  // The step is kept only for a route that was made (a failed route leaves
  // the board as it was), so a full undo list keeps its oldest step on failure.
  UndoTransaction step(undo, project, TextId::UndoAutoroute);
  const RouteResult r =
      RouteConnection(*board, *a, *b, board->Record.ActiveLayer, settings, observer);
  if (r.outcome != RouteOutcome::Routed) return TextId::AutorouteNotFound;
  // The new track is marked, and its two pads stay so.
  board->Elements[*r.track].Selected = 1;
  step.Commit();
  return TextId::AutorouteSuccessful;
}

std::optional<TextId> ResolveSelectedAutoroute(Project& project, UndoRecorder& undo) {
  Board* board = project.CurrentBoard();
  if (!board) return std::nullopt;
  const ElementList& elements = board->Elements;
  const auto it = std::ranges::find_if(elements, [](const Element& e) {
    return e.Selected && e.Is(ElementKind::Track) && e.Routed;
  });
  // With several autorouted tracks selected, one call resolves the first in the list.
  if (it == elements.end()) return std::nullopt;
  const auto track = static_cast<std::size_t>(it - elements.begin());
  UndoTransaction step(undo, project, TextId::UndoResolveAutoroute);
  ResolveAutoroute(*board, track);
  step.Commit();
  return TextId::AutorouteResolved;
}

}  // namespace veltrica
