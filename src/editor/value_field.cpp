/*
 * Converts between a field's text and a length, and works out the text after a drag or click. The
 * model holds limits and the unit, not the number, so callers pass the current text in. New text
 * is always made by TextOfDisplayed, which applies the limits.
 */
#include "editor/value_field.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "base/units.h"

namespace veltrica {

namespace {

double Round4(double v) {
  return std::nearbyint(v * 10000) / 10000;
}

// Rounded to a whole multiple of m.
double ToMultiple(double v, double m) {
  return m > 0 ? std::nearbyint(v / m) * m : v;
}

}  // namespace

// Rounding first keeps a product just short of a whole mil from losing one: 999.97 becomes 1000,
// not 999.
double MilLimit(double mm) {
  // Whole mils, truncated toward zero after rounding to tenths.
  return std::trunc(std::nearbyint(mm * kEntryMilPerMm * 10) / 10);
}

void NumberEntryModel::SetLimits(NumberEntryLimits mm) {
  saved_ = mm;
  const bool mil = mil_;
  // With the flag cleared, SetMil sees a change and converts the new limits; otherwise it would
  // return early and leave millimetres shown as mils.
  mil_ = false;
  shown_ = mm;
  SetMil(mil);
}

void NumberEntryModel::SetMil(bool on) {
  if (on == mil_) return;
  mil_ = on;
  if (!on) {
    shown_ = saved_;
    return;
  }
  saved_ = shown_;
  shown_.decimals = 1;
  shown_.step = 0.1;
  shown_.max = MilLimit(saved_.max);
  shown_.min = MilLimit(saved_.min);
}

double NumberEntryModel::Clamp(double v) const {
  // std::clamp is undefined when the upper bound is below the lower, so crossed limits collapse to
  // the minimum.
  return std::clamp(v, shown_.min, std::max(shown_.min, shown_.max));
}

std::string NumberEntryModel::TextOfDisplayed(double displayed) const {
  const double d = Clamp(Round4(displayed));
  std::array<char, 64> buf{};
  // Adding 0.0 turns negative zero positive; -0.04 at one decimal still prints as -0.0 and loses
  // its sign below.
  const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), d + 0.0,
                               std::chars_format::fixed, std::max(0, shown_.decimals));
  std::string text(buf.data(), r.ptr);
  // -0.00 reads oddly; a zero has no sign.
  if (text.starts_with('-') && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return text;
}

std::string NumberEntryModel::TextOfMm(double mm) const {
  const double d = mil_ ? static_cast<float>(mm * kEntryMilPerMm) : mm;
  return TextOfDisplayed(d);
}

std::optional<double> NumberEntryModel::Parse(std::string_view text) {
  std::string s(text);
  std::ranges::replace(s, ',', '.');
  const auto first = s.find_first_not_of(' ');
  if (first == std::string::npos) return std::nullopt;
  const auto last = s.find_last_not_of(' ');
  s = s.substr(first, last - first + 1);
  double v = 0;
  // The fixed format leaves an exponent unread, so 1e3 is no number.
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::fixed);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

double NumberEntryModel::MmOfText(std::string_view text, double previousMm) const {
  const std::optional<double> v = Parse(text);
  if (!v) return previousMm;
  const double d = Clamp(*v);
  return mil_ ? EntryMilToMm(d) : d;
}

int NumberEntryModel::MaxLength() const {
  return static_cast<int>(
      std::max(TextOfDisplayed(shown_.min).size(), TextOfDisplayed(shown_.max).size()));
}

int NumberEntryModel::DragSteps(int lastY, int y) {
  int n = (lastY - y) / 4;
  // Moves under 4 pixels give 0. 12 pixels up give 3 steps, squared to 9; abs keeps the sign, so
  // 12 down give -9.
  if (std::abs(n) > 1) n *= std::abs(n);
  return n;
}

double NumberEntryModel::Displayed(std::string_view text) const {
  return Parse(text).value_or(shown_.min);
}

std::string NumberEntryModel::Dragged(std::string_view text, int n, bool ctrl) const {
  double x = Displayed(text);
  if (ctrl)
    x = ToMultiple(x + n * 10 * shown_.step, 10 * shown_.step);
  else
    x += n * shown_.step;
  return TextOfDisplayed(x);
}

std::string NumberEntryModel::Clicked(std::string_view text, bool up, bool ctrl) const {
  const int sign = up ? 1 : -1;
  double x = Displayed(text);
  // With a step of 0.1, Ctrl and up take 3.4 to 3.9, then to the nearest half, 4.0.
  if (ctrl)
    x = ToMultiple(x + sign * 5 * shown_.step, 5 * shown_.step);
  else
    x += sign * shown_.step;
  return TextOfDisplayed(x);
}

}  // namespace veltrica
