// The two display units, mm and mil: conversions from and to internal units
// (0.01 mm) and the coordinate read-out relative to the board's zero point.
#pragma once

#include <cstdint>
#include <string>

#include "base/point.h"

namespace veltrica {

inline constexpr double kUnitsPerMm = 100;
// Exact: one mil is 2.54 units. Used by the coordinate read-out and the rulers.
inline constexpr double kUnitsPerMil = 2.54;
// The rounded factor of entry fields, grid captions and width captions.
inline constexpr double kEntryMilPerMm = 39.37;

constexpr double UnitsToMm(double units) {
  return units / kUnitsPerMm;
}
constexpr double MmToUnits(double mm) {
  return mm * kUnitsPerMm;
}

// Read-out and rulers.
constexpr double UnitsToMil(double units) {
  return units / kUnitsPerMil;
}
constexpr double MilToUnits(double mil) {
  return mil * kUnitsPerMil;
}

// Entry fields: a mil value v is v / 39.37 mm, then * 100 units.
constexpr double EntryMilToMm(double mil) {
  return mil / kEntryMilPerMm;
}
constexpr double MmToEntryMil(double mm) {
  return mm * kEntryMilPerMm;
}
constexpr double EntryMilToUnits(double mil) {
  return EntryMilToMm(mil) * kUnitsPerMm;
}
constexpr double UnitsToEntryMil(double units) {
  return UnitsToMm(units) * kEntryMilPerMm;
}

// The zero point in whole units: (round(OX / 1000), round(OY / 1000)) of the
// origin stored in 1/1000 unit.
IntPoint ZeroPoint(std::int32_t originX, std::int32_t originY);

// The read-out texts of an integer world point, e.g. "2.54 mm" or "100 mil".
// Y counts positive below the zero point.
struct CoordinateTexts {
  std::string x;
  std::string y;
  friend bool operator==(const CoordinateTexts&, const CoordinateTexts&) = default;
};
CoordinateTexts DisplayedCoordinates(IntPoint p, std::int32_t originX, std::int32_t originY,
                                     bool mil);

}  // namespace veltrica
