// The coarse current-carrying capacity estimate of a track ("Imax").
#pragma once

namespace veltrica {

// Amperes a track of `widthUnits` (0.01 mm) may carry with a copper layer of
// `copperMicrometres` and a temperature rise of `temperatureRise` degrees
// Celsius: I = 0.7 x 5.25 x sqrt(t x w x (t + w) x dT), t and w in mm.
// Zero when any input is not positive.
double TrackCurrentCapacity(double widthUnits, int copperMicrometres, int temperatureRise);

}  // namespace veltrica
