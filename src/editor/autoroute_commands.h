// The commands of the Autoroute tool over the current board: picking a
// rubber band or an autorouted track under the pointer, routing the picked
// band with an undo step, and resolving an autorouted track back.
#pragma once

#include <optional>

#include "check/autorouter.h"
#include "editor/undo_history.h"
#include "geometry/point_math.h"
#include "geometry/view_mapping.h"
#include "language/texts.h"
#include "model/project.h"

namespace veltrica {

enum class RubberBandPick { Nothing = 0, Connection = 1, Autoroute = 2 };

// What lies under the view pixel: a rubber band (its two pads are then the
// selection) or else an autorouted track (then selected alone). `world` is
// the same point in board coordinates. Anything else deselects everything.
RubberBandPick PickRubberBand(Board& board, IntPoint pixel, IntPoint world,
                              const ViewMapping& view);

// Routes the band between the first selected pad and the first selected
// element of its connection list on the active layer. The undo step is
// recorded only when the route succeeds. Returns the status text, or
// nothing when no band is selected.
std::optional<TextId> RouteSelected(Project& project, UndoRecorder& undo,
                                    const AutorouteSettings& settings,
                                    const RouteWindowObserver& observer = {});

// Resolves the first selected autorouted track with an undo step. Returns
// the status text, or nothing when no such track is selected.
std::optional<TextId> ResolveSelectedAutoroute(Project& project, UndoRecorder& undo);

}  // namespace veltrica
