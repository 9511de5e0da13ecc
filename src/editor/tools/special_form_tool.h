// SpecialFormTool: the Special-form tool. Entering it asks for a regular
// polygon or a spiral in its dialog; every press then places one (a spiral
// as one group of quarter arcs) until a right click.
#pragma once

#include "editor/creation.h"
#include "editor/tools/placing_tool.h"

namespace veltrica {

class SpecialFormTool : public PlacingTool {
 public:
  explicit SpecialFormTool(EditorContext& context)
      : PlacingTool(context, TextId::UndoPlaceSpecialForm, /*catches=*/false) {}

  bool Begin() override;
  bool AllowsSpaceZoom() const override { return false; }

  // The values the dialog starts from and keeps.
  SpecialFormParameters& Values() { return values_; }

 private:
  ElementList GhostAt(const Board& board, FloatPoint p) const override;
  ElementList MadeAt(const Board& board, FloatPoint p) const override;

  SpecialFormParameters values_;
};

}  // namespace veltrica
