// The footprint wizard's pad patterns: single row, dual row, four-sided and
// one or two circles of through-hole or SMD pads of one size, from the
// parameters of the wizard dialog.
#pragma once

#include <cstdint>

#include "model/element.h"

namespace veltrica {

enum class PackageType { SingleRow, DualRow, Quad, SingleCircle, DualCircle };

struct FootprintParameters {
  PackageType type = PackageType::SingleRow;
  bool smd = false;                // SB_SMD down; else SB_Rund
  double padOuterMm = 1.80;        // SE_XPad
  double padDrillMm = 0.60;        // SE_YPad
  double smdWidthMm = 0.90;        // SE_SMDX
  double smdHeightMm = 1.80;       // SE_SMDY
  double pitchMm = 2.54;           // SE_D: pitch; circles: diameter of the (inner) circle
  double rowDistanceMm = 2.54;     // SE_Y
  double columnDistanceMm = 2.54;  // SE_X
  double horizontal = 12;          // SE_HAnz: pads per row, side or circle
  double vertical = 1;             // SE_VAnz: pads per vertical side
};

// The "Default" button: pad sizes, and the counts and distances of the type.
void ApplyFootprintDefaults(FootprintParameters& p);

// The number of pads the parameters give (L_Total).
int FootprintPadCount(const FootprintParameters& p);

// The pads, in units relative to the origin, on `layer`, each with the
// clearance 40.
ElementList GenerateFootprint(const FootprintParameters& p, std::uint8_t layer);

}  // namespace veltrica
