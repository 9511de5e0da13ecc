/*
 * Builds pads from the shared tool parameters, which the arrow keys change in place, so the next
 * ghost and press use the new size.
 */
#include "editor/tools/smd_tool.h"

#include "editor/tools/size_keys.h"
#include "geometry/pad_geometry.h"

namespace veltrica {

ElementList SmdTool::GhostAt(const Board& board, FloatPoint p) const {
  const ToolParameters& params = ctx_.params;
  Element smd =
      NewSmdPad(p, static_cast<float>(params.smdWidth), static_cast<float>(params.smdHeight),
                static_cast<std::uint8_t>(board.Record.ActiveLayer));
  smd.Clearance = params.clearance;
  return {std::move(smd)};
}

bool SmdTool::Key(const KeyEvent& k) {
  const std::optional<SizeStep> s = SizeStepOf(k);
  if (!s) return false;
  std::int32_t& v = s->first ? ctx_.params.smdWidth : ctx_.params.smdHeight;
  const std::int32_t n = v + s->delta;
  // The key still counts as handled. A step is not shortened to fit: 9995 with a step of 10 stays
  // 9995.
  if (n < 0 || n > 9998) return true;  // out of range: no step at all
  v = n;
  ShowGhostAgain();
  ctx_.host.ToolSizesChanged();
  return true;
}

}  // namespace veltrica
