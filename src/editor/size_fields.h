// SizeFieldCoupling: the six size fields of the main window (track width,
// pad outer and drill diameter, SMD width and height, clearance) bound to the
// editor's tool parameters and to the selection: loading the fields from the
// selected elements, applying a typed value to them with one undo snapshot
// per focus, the remembered values, and choosing a preset.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "editor/editor.h"
#include "editor/ground_plane_commands.h"
#include "editor/preset_lists.h"
#include "editor/undo_history.h"
#include "editor/value_field.h"
#include "model/project.h"

namespace veltrica {

enum class SizeField { TrackWidth, PadOuter, PadDrill, SmdWidth, SmdHeight, Clearance };
inline constexpr int kSizeFieldCount = 6;

// Limits, step and decimals of each field, in mm.
NumberEntryLimits SizeFieldLimits(SizeField f);

// What ApplyToolValue writes into the selected elements.
enum class ToolValue {
  TrackWidth = 1,
  PadOuter = 2,
  PadDrill = 3,
  PadShape = 4,
  Plating = 5,
  SmdWidth = 7,
  SmdHeight = 8
};

// The values the tools fall back to when the selection becomes empty;
// the pad values are diameters, all in units.
struct RememberedValues {
  std::int32_t trackWidth = 80;
  double padOuter = 180;
  double padDrill = 60;
  std::int32_t smdWidth = 90;
  std::int32_t smdHeight = 180;
  friend bool operator==(const RememberedValues&, const RememberedValues&) = default;
};

// The current value of a field in mm.
double SizeFieldMm(const ToolParameters& p, SizeField f);

// What the fields show after loading from the selection: a value per field,
// or nothing where the selected elements differ.
struct FieldValues {
  std::array<std::optional<double>, kSizeFieldCount> mm{};
  std::optional<bool> throughPad;  // set when the selected pads share one shape
  bool padShapeChanged = false;
  std::optional<double>& operator[](SizeField f) { return mm[static_cast<int>(f)]; }
};

class SizeFieldCoupling {
 public:
  SizeFieldCoupling(Project& project, UndoRecorder& undo, ToolParameters& params)
      : project_(project), undo_(undo), params_(params) {}

  RememberedValues& Remembered() { return remembered_; }
  const ToolParameters& Parameters() const { return params_; }
  // Start values (units, pad sizes as diameters) for the fields and the remembered values.
  void SetStartValues(const RememberedValues& v);

  // Focus entered or left a field.
  void Entered(SizeField f);
  void Left() { fieldEntered_ = false; }

  // The field's change handler with its value in mm; `focused`: the user
  // typed or used the handle. Returns the other pad field when it had to
  // follow (outer diameter never below the drill). `changed` tells whether
  // elements changed.
  std::optional<SizeField> Changed(SizeField f, double mm, bool focused, bool* changed = nullptr);

  // Writes a current value into the selected elements on visible layers;
  // true when any element changed (the project is then marked modified).
  bool ApplyToolValue(ToolValue what, bool throughPad = true);

  // Makes the current values follow the selection; with nothing selected
  // they return to the remembered values.
  FieldValues LoadValuesFromSelection(bool ctrlHeld, bool captureNeedsCtrl);

  // Whether the selection holds an element a list acts on.
  bool ListActsOnSelection(PresetKind kind) const;
  // A preset chosen: one snapshot, the values applied, the remembered values
  // follow. Returns whether elements changed.
  bool ChoosePreset(PresetKind kind, int tag);

 private:
  bool ActsOnSelection(SizeField f) const;

  Project& project_;
  UndoRecorder& undo_;
  ToolParameters& params_;
  RememberedValues remembered_;
  ClearanceEntry clearance_;
  bool fieldEntered_ = false;
};

}  // namespace veltrica
