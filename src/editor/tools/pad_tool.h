// PadTool: the Pad tool. A press places a pad of the current diameters and
// shape, plated when "Through pad" is on and the layer is copper; the arrow
// keys change the drill (left, right) and outer diameter (down, up).
#pragma once

#include "editor/tools/placing_tool.h"

namespace veltrica {

class PadTool : public PlacingTool {
 public:
  explicit PadTool(EditorContext& context)
      : PlacingTool(context, TextId::UndoPlacePad, /*catches=*/true) {}

  bool Key(const KeyEvent& k) override;

  // "Through pad": new pads on copper are plated.
  bool ThroughPad() const { return throughPad_; }
  void SetThroughPad(bool on) { throughPad_ = on; }

 private:
  ElementList GhostAt(const Board& board, FloatPoint p) const override;

  bool throughPad_ = false;
};

}  // namespace veltrica
