/*
 * Estimates the current a track can carry from its cross-section and the permitted temperature
 * rise.
 */
#include "check/current_capacity.h"

#include <cmath>

namespace veltrica {

double TrackCurrentCapacity(double widthUnits, int copperMicrometres, int temperatureRise) {
  // The negated comparison also catches a NaN width.
  if (!(widthUnits > 0) || copperMicrometres <= 0 || temperatureRise <= 0) return 0.0;
  const double t = copperMicrometres / 1000.0;
  const double w = widthUnits / 100.0;
  return 0.7 * 5.25 * std::sqrt(t * w * (t + w) * temperatureRise);
}

}  // namespace veltrica
