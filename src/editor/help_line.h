// The help line of the status bar: the long hint the surface shows for each
// tool and state of the editor.
#pragma once

#include <optional>
#include <string>

#include "editor/editor_events.h"

namespace veltrica {

struct HelpLineState {
  bool gesture = false;      // a frame, track or zone is being drawn
  bool overNode = false;     // Edit tool: the pointer is over a node handle
  bool firstChosen = false;  // Connections tool: the first pad is chosen
};

// The hint, with its leading "|", in the current language; none for the
// block-placing tool, which leaves the line as it was.
std::optional<std::string> HelpLineFor(Tool tool, const HelpLineState& state);

}  // namespace veltrica
