/*
 * Turns clicks in the connection and test tools into changes of the current board. Clicks are
 * resolved to an element by searching the list from its end. Connection edits run inside an undo
 * transaction that is committed once something has changed, whereas test marks reuse the selection
 * flag and record nothing.
 */
#include "editor/connection_commands.h"

#include <string>

#include "check/connections.h"
#include "check/net_tracer.h"
#include "geometry/element_area.h"
#include "geometry/layer_predicates.h"
#include "language/texts.h"

namespace veltrica {

namespace {

// A plated copper pad counts as copper whatever layer it is stored on.
bool OnCopper(const Element& e) {
  return layer::IsCopper(e.Layer) || IsPlatedCopperPad(e);
}

}  // namespace

std::optional<std::size_t> PadAt(const Board& board, IntPoint world, const ViewMapping& view) {
  for (std::size_t i = board.Elements.size(); i-- > 0;) {
    const Element& e = board.Elements[i];
    if (e.IsPadOrSmd() && ElementHit(e, world, board.Record, view)) return i;
  }
  return std::nullopt;
}

bool ConnectPads(Project& project, UndoRecorder& undo, std::size_t a, std::size_t b) {
  Board* board = project.CurrentBoard();
  if (!board || a == b || a >= board->Elements.size() || b >= board->Elements.size() ||
      !board->Elements[a].IsPadOrSmd() || !board->Elements[b].IsPadOrSmd())
    return false;
  // Opened only after the checks, and before the toggle, so a refused pair leaves no undo step.
  UndoTransaction step(undo, project, TextId::UndoChangeConnection);
  ToggleConnection(board->Elements, a, b);
  step.Commit();
  return true;
}

ConnectionClickResult ConnectionClick(Project& project, UndoRecorder& undo, IntPoint world,
                                      const ViewMapping& view,
                                      std::optional<std::size_t>& pending) {
  Board* board = project.CurrentBoard();
  if (!board) return ConnectionClickResult::Nothing;
  const std::optional<std::size_t> hit = PadAt(*board, world, view);
  if (!hit) return ConnectionClickResult::Nothing;
  // `pending` is an index and can outlast the element it named; one past the end of the list is
  // replaced by the new hit. A second click on the same pad keeps it as the first pad.
  if (!pending || *pending >= board->Elements.size() || *pending == *hit) {
    pending = hit;
    return ConnectionClickResult::FirstPad;
  }
  const std::size_t first = *pending;
  pending.reset();
  // Must be read before ConnectPads, which toggles the connection and would turn the answer round.
  const bool had = Connected(board->Elements, first, *hit);
  ConnectPads(project, undo, first, *hit);
  return had ? ConnectionClickResult::Disconnected : ConnectionClickResult::Connected;
}

void ClearMarks(Board& board) {
  for (Element& e : board.Elements) e.Selected = 0;
}

std::vector<std::size_t> TestClick(Board& board, IntPoint world, const ViewMapping& view,
                                   BusyCursor* busy) {
  const BusyScope scope(busy);
  // Cleared before the search, so a click on empty board or on a cutout also removes the marks of
  // the previous test.
  ClearMarks(board);
  std::optional<std::size_t> hit;
  for (std::size_t i = board.Elements.size(); i-- > 0 && !hit;) {
    const Element& e = board.Elements[i];
    // In world units: a track thinner than a pixel is still found.
    if (OnCopper(e) && ElementHit(e, world, board.Record, view, true)) hit = i;
  }
  if (!hit || board.Elements[*hit].Cutout) return {};
  std::vector<std::size_t> net;
  {
    NetTracer tracer(board);
    net = tracer.TraceFrom(*hit);
  }
  for (const std::size_t i : net) board.Elements[i].Selected = 1;
  return net;
}

bool RemoveRealisedConnectionsCommand(Project& project, UndoRecorder& undo, MessageBoxes& messages,
                                      BusyCursor* busy) {
  Board* board = project.CurrentBoard();
  if (!board) return false;
  UndoTransaction step(undo, project, TextId::UndoRemoveConnections);
  ConnectionCount count;
  {
    // The scope ends before the report, so the busy cursor does not stay on while the message
    // waits for an answer.
    const BusyScope scope(busy);
    ClearMarks(*board);
    count = RemoveRealisedConnections(*board);
  }
  // Nothing removed: no edit to undo, and nothing to save.
  if (count.removed > 0) step.Commit();
  messages.Show(TrFormat(TextId::ConnectionsRemovedReport,
                         {std::to_string(count.removed), std::to_string(count.remaining)}),
                Tr(TextId::ProductName), MessageIcon::Information, MessageButtons::Ok);
  return count.removed > 0;
}

}  // namespace veltrica
