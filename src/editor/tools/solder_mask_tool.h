// SolderMaskTool: the Solder-mask tool. The element under the pointer that
// the mask can leave open (copper of the outer layers, plated pads) lights
// up; a press opens or closes the mask over it (one undo step).
#pragma once

#include "editor/tools/tool_state.h"

namespace veltrica {

class SolderMaskTool : public HoverMarkingTool {
 public:
  using HoverMarkingTool::HoverMarkingTool;

  void Press(Modifiers mods, IntPoint pixel) override;
  EditorCursor Cursor() const override { return EditorCursor::Connect; }

 private:
  bool Marks(const Element& e) const override {
    return e.Layer == layer::C1 || e.Layer == layer::C2 || (e.Is(ElementKind::Pad) && e.Plated);
  }
};

}  // namespace veltrica
