// SmdTool: the SMD-pad tool. A press places an SMD pad of the current size;
// the arrow keys change its width (left, right) and height (down, up).
#pragma once

#include "editor/tools/placing_tool.h"

namespace veltrica {

class SmdTool : public PlacingTool {
 public:
  explicit SmdTool(EditorContext& context)
      : PlacingTool(context, TextId::UndoPlaceSmd, /*catches=*/true) {}

  bool Key(const KeyEvent& k) override;

 private:
  ElementList GhostAt(const Board& board, FloatPoint p) const override;
};

}  // namespace veltrica
