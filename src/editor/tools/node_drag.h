// NodeDrag: the Edit tool's gesture on a node handle of a selected,
// ungrouped track, zone or circle. A vertex follows the pointer (a virtual
// node on a segment becomes a vertex of its own), a circle's start and stop
// handles turn its arc; the handles under the pointer are found here too.
#pragma once

#include <optional>
#include <utility>

#include "editor/editor_context.h"

namespace veltrica {

// The node handle of a selected, ungrouped element under the pointer:
// element and node number; `realOnly` leaves out virtual nodes and circles.
std::optional<std::pair<int, int>> NodeUnderPointer(const EditorContext& ctx, IntPoint pixel,
                                                    bool realOnly);

class NodeDrag {
 public:
  explicit NodeDrag(EditorContext& context) : ctx_(context) {}

  // The press on node `node` of element `element`.
  void Start(int element, int node);
  void Drag(Modifiers mods, IntPoint pixel);
  // The release: the vertex lands where the rubber band shows it.
  void Finish();
  void Reset();
  bool Active() const { return active_; }

 private:
  void DragArcHandle(Element& e, Modifiers mods, FloatPoint p);

  EditorContext& ctx_;
  bool active_ = false;
  bool pending_ = false;  // pressed, the pointer has not moved the node yet
  int element_ = -1;
  int node_ = -1;  // a vertex, kVirtualNodeBase + segment, or a circle's handle 0 / 1
  bool virtualInserted_ = false;
  FloatPoint start_;   // the node's position (a virtual node: the midpoint)
  FloatPoint cursor_;  // where the node goes
};

}  // namespace veltrica
