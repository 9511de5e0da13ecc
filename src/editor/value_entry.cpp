/*
 * Builds requests for a value dialog and judges the text typed into it. The bounds themselves
 * carry the mode, so both builders return the same type and JudgeValueEntry asks IsNumberEntry
 * before it parses anything.
 */
#include "editor/value_entry.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "base/number_format.h"
#include "language/texts.h"

namespace veltrica {

namespace {

std::string General(double v) {
  return GeneralFormat(v, 15, 1);
}

// std::from_chars takes neither leading blanks nor a plus sign, so both are skipped first. The
// whole rest must be consumed: 1,234.5 becomes 1.234.5 and is refused.
std::optional<double> ParseNumber(std::string_view text) {
  std::string t(text);
  std::replace(t.begin(), t.end(), ',', '.');
  const auto first = t.find_first_not_of(' ');
  if (first == std::string::npos) return std::nullopt;
  const auto last = t.find_last_not_of(' ');
  const char* begin = t.data() + first;
  const char* end = t.data() + last + 1;
  if (*begin == '+') ++begin;
  double v = 0;
  const auto [stop, ec] = std::from_chars(begin, end, v);
  if (ec != std::errc() || stop != end || !std::isfinite(v)) return std::nullopt;
  return v;
}

}  // namespace

bool IsNumberEntry(const ValueRequest& r) {
  return std::fabs(r.max - r.min) > 0.001;
}

ValueRequest NumberRequest(std::string title, double initial, double min, double max) {
  return {std::move(title), General(initial), min, max};
}

ValueRequest TextRequest(std::string title, std::string initial) {
  return {std::move(title), std::move(initial), 0, 0};
}

ValueVerdict JudgeValueEntry(const ValueRequest& r, std::string_view text) {
  // Both members stay empty here, so the caller must take the text itself.
  if (!IsNumberEntry(r)) return {};
  // Text that is no number is refused like a number out of range: the
  // dialog stays open with the range in view.
  const std::optional<double> v = ParseNumber(text);
  // Both bounds count as inside.
  if (v && *v >= r.min && *v <= r.max) return {v, {}};
  return {std::nullopt, TrFormat(TextId::ValueOutOfRange, {General(r.min), General(r.max)})};
}

}  // namespace veltrica
