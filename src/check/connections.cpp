/*
 * Keeps each rubber band as two mirrored entries, one index in each pad's list. Toggling edits
 * both lists together, while the bulk removal visits every pad on its own and drops an entry when
 * the net tracer gives both ends the same label. That test reads the same from either end, so both
 * entries of a band go in one pass without being paired up.
 */
#include "check/connections.h"

#include <algorithm>

#include "check/net_tracer.h"

namespace veltrica {

namespace {

bool IsIndex(const ElementList& elements, std::int32_t j) {
  return j >= 0 && static_cast<std::size_t>(j) < elements.size();
}

}  // namespace

bool Connected(const ElementList& elements, std::size_t a, std::size_t b) {
  if (a >= elements.size()) return false;
  return std::ranges::find(elements[a].Connections, static_cast<std::int32_t>(b)) !=
         elements[a].Connections.end();
}

ConnectionChange ToggleConnection(ElementList& elements, std::size_t a, std::size_t b) {
  if (a == b || a >= elements.size() || b >= elements.size() || !elements[a].IsPadOrSmd() ||
      !elements[b].IsPadOrSmd())
    return ConnectionChange::NotPads;
  const auto ia = static_cast<std::int32_t>(a);
  const auto ib = static_cast<std::int32_t>(b);
  // Either direction counts as existing: a band recorded at one end only is removed, not
  // completed.
  if (Connected(elements, a, b) || Connected(elements, b, a)) {
    std::erase(elements[a].Connections, ib);
    std::erase(elements[b].Connections, ia);
    return ConnectionChange::Removed;
  }
  elements[a].Connections.push_back(ib);
  elements[b].Connections.push_back(ia);
  return ConnectionChange::Added;
}

ConnectionCount RemoveRealisedConnections(Board& board) {
  ConnectionCount count;
  // One tracing run labels every net; a connection is realised when both of
  // its pads lie in one net.
  std::vector<int> nets;
  {
    NetTracer tracer(board);
    nets = tracer.AllNets();
  }
  ElementList& elements = board.Elements;
  for (std::size_t p = 0; p < elements.size(); ++p) {
    Element& pad = elements[p];
    if (!pad.IsPadOrSmd() || pad.Connections.empty()) continue;
    std::erase_if(pad.Connections, [&](std::int32_t j) {
      // The index check must come first, as it guards nets[j]; an entry out of range is kept and
      // counted as remaining. Negative labels never match, so two unlabelled pads stay connected.
      const bool realised =
          IsIndex(elements, j) && nets[p] >= 0 && nets[static_cast<std::size_t>(j)] == nets[p];
      ++(realised ? count.removed : count.remaining);
      return realised;
    });
  }
  return count;
}

}  // namespace veltrica
