// Locale-independent number texts for lengths shown to the user: the general
// format with a given count of significant digits.
#pragma once

#include <cstdint>
#include <string>

namespace veltrica {

// Shortest text of v rounded to `precision` significant digits: fixed-point
// while the decimal exponent lies in [-5, precision), otherwise d.dddE<exp>
// with at least `exponentDigits` exponent digits. Trailing zeros are dropped,
// the decimal separator is always a point.
std::string GeneralFormat(double v, int precision, int exponentDigits);

// Hundredths of a millimetre as millimetres with exactly two decimals and a
// leading minus when negative: "1.20", "-0.05".
std::string HundredthsAsMillimetres(std::int64_t hundredths);

}  // namespace veltrica
