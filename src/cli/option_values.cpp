/*
 * Turns option texts into values, giving nothing for text that does not fit so that the caller can
 * report it. Numbers go through ParseNumber and, where limits apply, a range check; layer names
 * are looked up in kLayerKeys with SameLabel.
 */
#include "cli/option_values.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "cli/project_summary.h"

namespace veltrica::cli {

namespace {

template <typename T>
std::optional<T> ParseNumber(const std::string& text) {
  T v{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The whole text must be consumed: "12" passes, while "12mm", " 12" and "" give nothing.
  if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return v;
}

}  // namespace

bool SameLabel(std::string_view a, std::string_view b) {
  // Only A to Z are folded, independent of the locale.
  const auto lower = [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  };
  return std::ranges::equal(a, b, {}, lower, lower);
}

std::optional<int> ParseInt(const std::string& text) {
  return ParseNumber<int>(text);
}

std::optional<int> ParseBoardNumber(const std::string& text) {
  const std::optional<int> n = ParseInt(text);
  if (!n || *n < 1) return std::nullopt;
  return n;
}

std::optional<double> ParsePositive(const std::string& text) {
  const std::optional<double> v = ParseNumber<double>(text);
  // from_chars also reads "inf" and "nan", which isfinite turns away.
  if (!v || !std::isfinite(*v) || !(*v > 0)) return std::nullopt;
  return v;
}

std::optional<double> ParseMillimetres(const std::string& text, double low, double high) {
  const std::optional<double> v = ParseNumber<double>(text);
  if (!v || *v < low || *v > high) return std::nullopt;
  return v;
}

std::optional<std::string> ParseFileName(const std::string& text) {
  if (text.empty()) return std::nullopt;
  return text;
}

std::optional<int> ParseLayer(std::string_view label) {
  for (std::size_t i = 0; i < kLayerKeys.size(); ++i)
    if (SameLabel(kLayerKeys[i], label)) return static_cast<int>(i) + 1;
  return std::nullopt;
}

std::optional<std::array<bool, 7>> ParseLayerList(const std::string& text) {
  std::array<bool, 7> shown{};
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    // For the last label comma is npos, and substr cuts the huge length to the end. "C1,O" sets
    // flags 0 and 6; "C1," ends in an empty label and gives nothing.
    const std::optional<int> l = ParseLayer(std::string_view(text).substr(start, comma - start));
    if (!l) return std::nullopt;
    shown[static_cast<std::size_t>(*l - 1)] = true;
    if (comma == std::string::npos) return shown;
    start = comma + 1;
  }
}

}  // namespace veltrica::cli
