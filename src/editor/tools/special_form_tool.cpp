/*
 * Asks for the form's values in Begin and builds elements from them for each ghost and press.
 * GhostAt and MadeAt start from the same values_ but finish differently: the polygon ghost is
 * turned into a track, and the arcs of a placed spiral are grouped.
 */
#include "editor/tools/special_form_tool.h"

#include <algorithm>
#include "model/element_list.h"

namespace veltrica {

bool SpecialFormTool::Begin() {
  const std::optional<SpecialFormParameters> values = ctx_.host.AskSpecialForm(values_);
  // Without an answer the earlier values stay and the caller gets false.
  if (!values) return false;
  values_ = *values;
  values_.corners = std::clamp(values_.corners, kMinPolygonCorners, kMaxPolygonCorners);
  return true;
}

ElementList SpecialFormTool::GhostAt(const Board& board, FloatPoint p) const {
  const ToolParameters& params = ctx_.params;
  const std::uint8_t l = static_cast<std::uint8_t>(board.Record.ActiveLayer);
  ElementList out;
  if (values_.page == SpecialFormParameters::Page::Polygon) {
    Element polygon = MakePolygon(values_, RoundedToUnits(p), l, params.clearance);
    // The ghost is the outline, filled or not.
    polygon.Kind = ElementKind::Track;
    // A track is not closed by itself, so the first point is repeated: corners A, B, C become A,
    // B, C, A.
    if (values_.filled && !polygon.Points.empty()) polygon.Points.push_back(polygon.Points.front());
    out.push_back(std::move(polygon));
  } else {
    out = MakeSpiral(values_, p, l, params.clearance, params.padShape);
  }
  for (Element& e : out) e.Clearance = params.clearance;
  return out;
}

ElementList SpecialFormTool::MadeAt(const Board& board, FloatPoint p) const {
  const ToolParameters& params = ctx_.params;
  const std::uint8_t l = static_cast<std::uint8_t>(board.Record.ActiveLayer);
  if (values_.page == SpecialFormParameters::Page::Polygon)
    return {MakePolygon(values_, RoundedToUnits(p), l, params.clearance)};
  ElementList arcs = MakeSpiral(values_, p, l, params.clearance, params.padShape);
  if (arcs.size() > 1) {
    // The number comes from the board's elements, and all arcs share it; a single arc stays
    // ungrouped.
    const std::int32_t id = NextGroupId(board.Elements);
    for (Element& a : arcs) AddGroup(a, id);
  }
  return arcs;
}

}  // namespace veltrica
