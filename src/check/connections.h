// Rubber-band connections between pads: recorded in both pads' connection
// lists. Making and removing one, and removing those the copper realises.
#pragma once

#include <cstddef>

#include "model/board.h"

namespace veltrica {

enum class ConnectionChange { Added, Removed, NotPads };

// Whether the list holds a connection from a to b.
bool Connected(const ElementList& elements, std::size_t a, std::size_t b);

// Removes the connection a-b from both lists when it exists, otherwise
// records it in both. Only two different pads or SMD pads can be joined.
ConnectionChange ToggleConnection(ElementList& elements, std::size_t a, std::size_t b);

// Connection ends: a rubber band counts once at each of its pads.
struct ConnectionCount {
  int removed = 0;
  int remaining = 0;
};

// Deletes every connection whose two pads the copper already joins (the
// net tracer), at both ends; counts the ends removed and the ends left.
ConnectionCount RemoveRealisedConnections(Board& board);

}  // namespace veltrica
