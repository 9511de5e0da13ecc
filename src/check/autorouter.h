// The autorouter: replaces one rubber band between two pads by a track on a
// copper layer, found on a square grid around the obstacles of that layer,
// and undoes such a track again (resolving it back into its rubber band).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "model/board.h"

namespace veltrica {

// In internal units (0.01 mm).
struct AutorouteSettings {
  std::int32_t width = 40;
  std::int32_t clearance = 20;
  std::int32_t trackClearance = kDefaultClearance;  // ground-plane clearance of the track
  // Fill each ring by rescanning it after every stored cell instead of the
  // priority queue; slower, with the same result, kept to check the queue.
  bool rescanRings = false;
};

// The grid pitch: round((w + 2c) / 10) * 10, at least 40.
std::int32_t RoutingPitch(std::int32_t width, std::int32_t clearance);

enum class RouteOutcome {
  Routed,
  NotFound,
  NotCopperLayer,  // tracks are routed on copper layers only
  TooLarge,        // the board spans more than the grid at this pitch
  NoConnection,    // a and b are not pads joined by a rubber band
};

struct RouteResult {
  RouteOutcome outcome = RouteOutcome::NotFound;
  std::optional<std::size_t> track;  // the new track when routed
};

// A search window in grid cells: columns left..right, rows top..bottom
// (rows count downward from the board's top edge).
struct CellWindow {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  friend bool operator==(const CellWindow&, const CellWindow&) = default;
};

// Told of every search window before it is tried, with the grid pitch.
using RouteWindowObserver = std::function<void(const CellWindow& window, std::int32_t pitch)>;

// Routes the rubber band a-b on layer `l`. On success appends the track (its
// autorouted flag set, a and b stored in it) and removes the rubber band;
// otherwise leaves the board as it was. Records no undo step.
RouteResult RouteConnection(Board& board, std::size_t a, std::size_t b, int l,
                            const AutorouteSettings& settings,
                            const RouteWindowObserver& observer = {});

// Routes every rubber band of the board one after another, in list order of
// their first pad, as a click on each would.
struct RouteTally {
  int routed = 0;
  int failed = 0;
};
RouteTally RouteEveryConnection(Board& board, int l, const AutorouteSettings& settings);

// Undoes the autorouted track: when both its pads still exist the rubber
// band comes back and the track is deleted, otherwise the track stays as an
// ordinary one. False when `track` is not an autorouted track.
bool ResolveAutoroute(Board& board, std::size_t track);

// The search window as text: "left/top right/bottom" in whole millimetres.
std::string RouteWindowText(const CellWindow& cells, std::int32_t pitch);

}  // namespace veltrica
