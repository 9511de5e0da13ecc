// The commands of connections and the test mode over the current board: the
// entry points the Connections and Test tools call with a world point, and
// "Remove connections (rubberbands)".
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "editor/undo_history.h"
#include "geometry/point_math.h"
#include "geometry/view_mapping.h"
#include "model/project.h"
#include "platform/ui.h"

namespace veltrica {

// The pad or SMD pad under a world point (the last one in list order, as it
// is drawn on top), or none.
std::optional<std::size_t> PadAt(const Board& board, IntPoint world, const ViewMapping& view);

// Joins two different pads of the current board by a rubber band, or removes
// the one they have; records the edit. False when a or b is not a pad.
bool ConnectPads(Project& project, UndoRecorder& undo, std::size_t a, std::size_t b);

enum class ConnectionClickResult { Nothing, FirstPad, Connected, Disconnected };

// A click of the Connections tool: the first pad hit is held in `pending`,
// a second, different pad then connects or disconnects the two and clears
// `pending`. A click beside every pad keeps `pending` as it is.
ConnectionClickResult ConnectionClick(Project& project, UndoRecorder& undo, IntPoint world,
                                      const ViewMapping& view, std::optional<std::size_t>& pending);

// A click of the Test tool: clears every mark, then marks (the `Selected`
// byte, drawn in the selection colour) every element joined to the copper
// element under the point. Returns the marked elements; nothing for a miss,
// a cutout area or an element off the copper layers. Marks are no edit.
std::vector<std::size_t> TestClick(Board& board, IntPoint world, const ViewMapping& view,
                                   BusyCursor* busy = nullptr);

// Clears every mark of the board (leaving test mode or another tool).
void ClearMarks(Board& board);

// "Remove connections (rubberbands)": records the edit, deletes every
// connection the copper realises, and reports the removed and remaining
// connection ends. Returns whether anything was removed (repaint).
bool RemoveRealisedConnectionsCommand(Project& project, UndoRecorder& undo, MessageBoxes& messages,
                                      BusyCursor* busy = nullptr);

}  // namespace veltrica
