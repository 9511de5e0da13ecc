// MeasureTool: the Measure tool. A crosshair follows the pointer; a press
// starts the measure line, whose lengths and angle the read-out box beside
// the pointer shows until the release.
#pragma once

#include "editor/measure_readout.h"
#include "editor/tools/tool_state.h"

namespace veltrica {

class MeasureTool : public MarkingTool {
 public:
  using MarkingTool::MarkingTool;

  void Entry() override;
  void Cancel() override { measuring_ = false; }
  void Press(Modifiers mods, IntPoint pixel) override;
  void Move(Modifiers mods, IntPoint pixel) override;
  void Release(Modifiers mods, IntPoint pixel) override;

  bool GestureActive() const override { return measuring_; }

  // Lengths in mil rather than mm.
  void SetDisplayMil(bool mil) { displayMil_ = mil; }

 private:
  void ShowMeasure(IntPoint pixel);

  bool displayMil_ = false;
  bool measuring_ = false;
  FloatPoint anchor_;
  FloatPoint cursor_;
  MeasureBoxPlacer box_;
};

}  // namespace veltrica
