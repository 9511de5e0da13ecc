#include "editor/tools/pad_tool.h"

#include "editor/tools/size_keys.h"

namespace veltrica {

ElementList PadTool::GhostAt(const Board& board, FloatPoint p) const {
  const ToolParameters& params = ctx_.params;
  const std::uint8_t l = static_cast<std::uint8_t>(board.Record.ActiveLayer);
  Element pad = NewPad(p, l, params.padShape, static_cast<float>(params.padDrillRadius),
                       static_cast<float>(params.padOuterRadius));
  pad.Plated = throughPad_ && layer::IsCopper(l) ? 1 : 0;
  pad.Clearance = params.clearance;
  return {std::move(pad)};
}

bool PadTool::Key(const KeyEvent& k) {
  const std::optional<SizeStep> s = SizeStepOf(k);
  if (!s) return false;
  // Left and Right change the drill, Down and Up the outer diameter; a step
  // that would leave the ranges is not taken at all.
  double outer = ctx_.params.padOuterRadius * 2;
  double drill = ctx_.params.padDrillRadius * 2;
  (s->first ? drill : outer) += s->delta;
  if (outer < drill || outer >= 9999 || drill < 0) return true;
  ctx_.params.padOuterRadius = outer / 2;
  ctx_.params.padDrillRadius = drill / 2;
  ShowGhostAgain();
  ctx_.host.ToolSizesChanged();
  return true;
}

}  // namespace veltrica
