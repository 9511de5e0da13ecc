/*
 * Formats numbers as text without consulting the process locale. A floating value is rounded once,
 * by std::to_chars, and its digit string is then laid out in fixed-point or exponent form.
 * Hundredths stay in integer arithmetic from start to end, so they are not rounded at all.
 */
#include "base/number_format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace veltrica {

std::string GeneralFormat(double v, int precision, int exponentDigits) {
  if (std::isnan(v)) return "NAN";
  if (std::isinf(v)) return v < 0 ? "-INF" : "INF";
  if (v == 0) return "0";  // also -0
  precision = std::clamp(precision, 1, 17);
  exponentDigits = std::clamp(exponentDigits, 0, 4);

  // The scientific form does the rounding; its digits and exponent are then
  // laid out again (printf would follow the process locale).
  std::array<char, 64> buf{};
  // Scientific form puts one digit before the point, hence precision - 1 after it. At most 17
  // digits with sign, point and exponent fit easily into 64 characters, so the error code is not
  // examined.
  const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), v,
                                 std::chars_format::scientific, precision - 1);
  const std::string sci(buf.data(), res.ptr);
  const std::size_t ePos = sci.find('e');
  const bool negative = sci.front() == '-';
  std::string digits;
  for (std::size_t i = negative ? 1 : 0; i < ePos; ++i)
    if (sci[i] != '.') digits += sci[i];
  // atoi takes the sign along: "e-05" gives -5.
  const int exponent = std::atoi(sci.c_str() + ePos + 1);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string out = negative ? "-" : "";
  if (exponent >= -5 && exponent < precision) {
    if (exponent < 0) {
      // Digits "5" with exponent -2 get one zero after the point: 0.05.
      out += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else {
      const auto intDigits = static_cast<std::size_t>(exponent) + 1;
      if (digits.size() <= intDigits) {
        // Restores zeros stripped above: digits "12" with exponent 3 become 1200.
        out += digits + std::string(intDigits - digits.size(), '0');
      } else {
        out += digits.substr(0, intDigits) + "." + digits.substr(intDigits);
      }
    }
    return out;
  }
  out += digits.substr(0, 1);
  if (digits.size() > 1) out += "." + digits.substr(1);
  out += 'E';
  if (exponent < 0) out += '-';
  std::string e = std::to_string(std::abs(exponent));
  if (e.size() < static_cast<std::size_t>(exponentDigits))
    e.insert(0, static_cast<std::size_t>(exponentDigits) - e.size(), '0');
  return out + e;
}

std::string HundredthsAsMillimetres(std::int64_t hundredths) {
  // Negating in unsigned arithmetic keeps the smallest 64-bit value defined; its magnitude does
  // not fit the signed type.
  const std::uint64_t magnitude = hundredths < 0 ? 0 - static_cast<std::uint64_t>(hundredths)
                                                 : static_cast<std::uint64_t>(hundredths);
  std::string text = hundredths < 0 ? "-" : "";
  text += std::to_string(magnitude / 100);
  text += '.';
  text += static_cast<char>('0' + magnitude % 100 / 10);
  text += static_cast<char>('0' + magnitude % 10);
  return text;
}

}  // namespace veltrica
