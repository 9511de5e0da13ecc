// Length entries that show mm or mil, following the program's unit, while
// callers read and set them in mm.
#pragma once

class QDoubleSpinBox;

namespace veltrica {

struct LengthRange {
  double minMm;
  double maxMm;
  int mmDecimals;
  int milDecimals;
  double mmStep = 0.05;
  double milStep = 1.0;
};

// Shows the entry in mil or mm, keeping the length it holds.
void SetLengthUnit(QDoubleSpinBox* entry, bool mil, const LengthRange& range);
// The length the entry holds, in mm.
double LengthMm(const QDoubleSpinBox* entry);
void SetLengthMm(QDoubleSpinBox* entry, double mm);

}  // namespace veltrica
