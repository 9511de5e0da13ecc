// The plain values the editor is driven with and reports in: tools, mouse
// buttons, modifier keys, keys, cursors, and the enabling of commands.
#pragma once

#include <cstdint>
#include <string>

#include "geometry/point_math.h"

namespace veltrica {

// The tool numbers; 4 is not used.
enum class Tool : std::uint8_t {
  Edit = 0,
  Track = 1,
  Pad = 2,
  Zoom = 3,
  Unused = 4,
  Zone = 5,
  Circle = 6,
  Text = 7,
  Test = 8,
  Connections = 9,
  SpecialForm = 10,
  Autoroute = 11,
  PlaceBlock = 12,
  Measure = 13,
  Smd = 14,
  SolderMask = 15,
};

enum class MouseButton { Left, Right, Middle };

struct Modifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool leftHeld = false;
};

enum class Key {
  Other,
  Space,
  Left,
  Right,
  Up,
  Down,
  Delete,
  Escape,
  Zero,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F12,
  Letter,  // `letter` holds it, upper case
};

struct KeyEvent {
  Key key = Key::Other;
  char letter = 0;
  Modifiers mods;
  bool autoRepeat = false;
  // The board view has the keyboard focus.
  bool viewFocused = true;
};

// A turn of the mouse wheel over the view, in eighths of a degree as wheels
// report them (one notch is 120; fine wheels and touchpads send parts of it).
// `delta` > 0 is away from the user, or to the right for a sideways turn.
struct WheelEvent {
  int delta = 0;
  bool sideways = false;  // a tilt wheel or a touchpad's sideways swipe
  Modifiers mods;
  IntPoint pixel;
};

// Pan: the hand while the middle button drags the view.
enum class EditorCursor { Arrow, Lupe, Test, Changer, Connect, Autoroute, Ring, Pan };

// What UpdateCommands enables.
struct CommandState {
  bool selection = false;  // Copy, Cut, Delete, Duplicate, Rotate, Mirror, ...
  bool paste = false;
  bool buildGroup = false;
  bool splitGroup = false;
  bool removeConnections = false;
  bool undo = false;
  bool redo = false;
  bool zoomPrevious = false;
  bool hasElements = false;  // Zoom objects, Select all
  bool severalBoards = false;
  // The size fields act on the selection (drawn red).
  bool trackWidthOnSelection = false;
  bool padOnSelection = false;
  bool smdOnSelection = false;
  bool clearanceOnSelection = false;
  // The Edit menu's entries, naming the step each would take back.
  std::string undoCaption;
  std::string redoCaption;
  friend bool operator==(const CommandState&, const CommandState&) = default;
};

// The context menu of the Edit tool, opened at a view pixel.
struct ContextMenuRequest {
  IntPoint pixel;
  FloatPoint world;        // unsnapped, for "Set to click-position"
  int element = -1;        // under the pointer
  std::string selectName;  // for "Select: " + name; empty disables it
  bool innerLayers = false;
};

// The node menu: a real vertex of a selected, ungrouped track or zone.
struct NodeMenuRequest {
  IntPoint pixel;
  int element = -1;
  int node = -1;
  bool removeCorner = false;
  bool splitTrack = false;
};

}  // namespace veltrica
