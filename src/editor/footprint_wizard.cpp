/*
 * Lays out the pads of a footprint around the origin from dialog values in millimetres, which are
 * scaled to units of 1/100 mm. GenerateFootprint walks the pattern of the package type and builds
 * each pad through one local helper. FootprintPadCount computes the total separately, so a change
 * to a pattern has to be made in both.
 */
#include "editor/footprint_wizard.h"

#include <cmath>
#include <numbers>

#include "base/rounding.h"
#include "geometry/transforms.h"

namespace veltrica {

// Fields the type does not use keep their values: choosing SingleRow leaves the row distance and
// the vertical count alone.
void ApplyFootprintDefaults(FootprintParameters& p) {
  p.padOuterMm = 1.6;
  p.padDrillMm = 0.8;
  p.smdWidthMm = 0.8;
  p.smdHeightMm = 1.6;
  switch (p.type) {
    case PackageType::SingleRow:
      p.horizontal = 8;
      p.pitchMm = 2.54;
      break;
    case PackageType::DualRow:
      p.horizontal = 8;
      p.pitchMm = 2.54;
      p.rowDistanceMm = 2.54;
      break;
    case PackageType::Quad:
      p.horizontal = 8;
      p.vertical = 8;
      p.pitchMm = 2.54;
      p.rowDistanceMm = 25.4;
      p.columnDistanceMm = 25.4;
      break;
    case PackageType::SingleCircle:
      p.horizontal = 16;
      p.pitchMm = 25.4;
      break;
    case PackageType::DualCircle:
      p.horizontal = 16;
      p.pitchMm = 25.4;
      p.rowDistanceMm = 2.54;
      break;
  }
}

int FootprintPadCount(const FootprintParameters& p) {
  const int n = Round(p.horizontal);
  switch (p.type) {
    case PackageType::SingleRow:
    case PackageType::SingleCircle:
      return n;
    case PackageType::DualRow:
    case PackageType::DualCircle:
      return 2 * n;
    case PackageType::Quad:
      // With 8 pads per row and 8 per column this gives 32; corners are not shared.
      return 2 * n + 2 * Round(p.vertical);
  }
  return 0;
}

ElementList GenerateFootprint(const FootprintParameters& p, std::uint8_t layerNo) {
  ElementList list;
  auto add = [&](double x, double y, double angle) {
    const FloatPoint c{static_cast<float>(x), static_cast<float>(y)};
    Element pad;
    if (p.smd) {
      pad = NewSmdPad(c, static_cast<float>(Round(p.smdWidthMm * 100)),
                      static_cast<float>(Round(p.smdHeightMm * 100)), layerNo);
      // Turned about its own centre, so the position stays and only the width and height change
      // direction.
      if (angle != 0) RotateElement(pad, c, angle);
    } else {
      // The factor 50 turns a diameter in millimetres into a radius in units: 1.6 mm outside gives
      // 80, and a 0.8 mm drill gives 40.
      pad = NewPad(c, layerNo, pad_shape::Round, static_cast<float>(p.padDrillMm * 50),
                   static_cast<float>(p.padOuterMm * 50));
    }
    pad.Clearance = kDefaultClearance;
    list.push_back(std::move(pad));
  };
  const int n = Round(p.horizontal);
  const int m = Round(p.vertical);
  const double d = p.pitchMm * 100;
  const double Y = p.rowDistanceMm * 100;
  const double X = p.columnDistanceMm * 100;
  switch (p.type) {
    case PackageType::SingleRow:
      for (int i = 0; i < n; ++i) add(d * i, 0, 0);
      break;
    case PackageType::DualRow:
      for (int i = 0; i < n; ++i) {
        add(d * i, 0, 0);
        add(d * i, Y, 0);
      }
      break;
    case PackageType::Quad: {
      // The span between the first and last pad centres, halved below to centre the side: 8 pads
      // at 254 units span 1778, so they run from -889 to 889.
      const double rowLength = (n - 1) * d;
      const double columnLength = (m - 1) * d;
      for (int i = 0; i < n; ++i) {
        add(d * i - rowLength / 2, -Y / 2, 0);
        add(d * i - rowLength / 2, Y / 2, 0);
      }
      for (int j = 0; j < m; ++j) {
        add(-X / 2, d * j - columnLength / 2, 90);
        add(X / 2, d * j - columnLength / 2, 90);
      }
      break;
    }
    case PackageType::SingleCircle:
    case PackageType::DualCircle: {
      // The pitch is a diameter here, so 25.4 mm gives a radius of 1270; a row distance of 2.54 mm
      // puts the outer circle at 1524.
      const double r1 = p.pitchMm * 50;
      const double r2 = Y + r1;
      for (int i = 0; i < n; ++i) {
        const double theta = i * 2 * std::numbers::pi / n;
        // Keeps SMD pads aligned with the radius: of 16 pads, number 0 gets 180 degrees and number
        // 4, a quarter round, gets 90. Both circles use the same angle.
        const double angle = 180 - theta * 180 / std::numbers::pi;
        add(std::cos(theta) * r1, std::sin(theta) * r1, angle);
        if (p.type == PackageType::DualCircle)
          add(std::cos(theta) * r2, std::sin(theta) * r2, angle);
      }
      break;
    }
  }
  return list;
}

}  // namespace veltrica
