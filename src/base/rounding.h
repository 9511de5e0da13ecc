// Rounding as every geometry and output routine uses it: to the nearest
// integer with halves going to the even one, and truncation towards zero.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace veltrica {

// Nearest integer, halves to even (0.5 -> 0, 1.5 -> 2, -0.5 -> 0).
inline double RoundEvenToDouble(double v) {
  // Independent of the floating-point environment's rounding mode.
  const double f = std::floor(v);
  const double diff = v - f;
  if (diff > 0.5) return f + 1;
  if (diff < 0.5) return f;
  return std::fmod(f, 2.0) == 0 ? f : f + 1;
}

// Rounded and clamped to the 32-bit range (NaN gives 0), so damaged input
// cannot cause undefined conversions.
inline std::int32_t Round(double v) {
  if (std::isnan(v)) return 0;
  const double r = RoundEvenToDouble(v);
  if (r >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
    return std::numeric_limits<std::int32_t>::max();
  if (r <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
    return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(r);
}

inline std::int32_t Truncate(double v) {
  if (std::isnan(v)) return 0;
  return Round(std::trunc(v));
}

}  // namespace veltrica
