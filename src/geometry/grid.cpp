#include "geometry/grid.h"

#include <cmath>
#include <cstdlib>
#include <string_view>

#include "base/number_format.h"
#include "base/rounding.h"
#include "base/units.h"
#include "geometry/point_math.h"

namespace veltrica {

namespace {

struct StandardGrid {
  std::string_view mm;  // value in mm display
  int mmBlanks;
  std::string_view pitchFraction;  // of the 2.54 mm pin pitch; empty: one pitch, "2": two
  std::string_view mil;
  int milBlanks;
  std::string_view inch;  // fraction of an inch
};

// The leading blanks line the values up in a proportional font, where a
// blank is half as wide as a digit.
constexpr std::array<StandardGrid, kStandardGridCount> kStandardGrids = {{
    {"0.079375", 0, "1/32", "3.125", 0, "(1/320\")"},
    {"0.15875", 2, "1/16", "6.25", 2, "(1/160\")"},
    {"0.3175", 4, "1/8", "12.5", 2, "(1/80\")"},
    {"0.635", 6, "1/4", "25", 6, "(1/40\")"},
    {"1.27", 8, "1/2", "50", 6, "(1/20\")"},
    {"2.54", 8, "", "100", 4, "(1/10\")"},
    {"5.08", 8, "2", "200", 4, "(2/20\")"},
}};

std::string PitchLabel(std::string_view fraction, const GridCaptionWords& words) {
  if (fraction.empty()) return "(" + std::string(words.pitch) + ")";
  if (fraction == "2") return "(" + std::string(words.twoPitches) + ")";
  return "(" + std::string(fraction) + " " + std::string(words.pitchAfterFraction) + ")";
}

// Characters of a UTF-8 text, for lining up captions whose unit word is not ASCII.
std::int64_t CharacterCount(std::string_view text) {
  std::int64_t n = 0;
  for (const char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

std::string Blanks(std::int64_t n) {
  return n > 0 ? std::string(static_cast<std::size_t>(n), ' ') : std::string();
}

// v / 100 with exactly two decimals, from the integer so that no binary
// fraction can round the last digit.
std::string Hundredths(std::int32_t v) {
  const std::int64_t a = std::llabs(static_cast<std::int64_t>(v));
  std::string frac = std::to_string(a % 100);
  if (frac.size() < 2) frac.insert(0, 1, '0');
  return (v < 0 ? "-" : "") + std::to_string(a / 100) + "." + frac;
}

std::string MilText(std::int32_t v, std::string_view mil = "mil") {
  return std::to_string(Round(v / 100.0 * kEntryMilPerMm)) + " " + std::string(mil);
}

}  // namespace

double GridTagStep(std::int32_t tag) {
  return tag > 10000 ? tag / 10000.0 : static_cast<double>(tag);
}

std::string StandardGridCaption(std::size_t index, bool mil, const GridCaptionWords& words) {
  if (index >= kStandardGrids.size()) return {};
  const StandardGrid& g = kStandardGrids[index];
  if (mil)
    return Blanks(g.milBlanks) + std::string(g.mil) + " " + std::string(words.mil) + " " +
           std::string(g.inch);
  return Blanks(g.mmBlanks) + std::string(g.mm) + " " + std::string(words.mm) + " " +
         PitchLabel(g.pitchFraction, words);
}

FloatPoint SnapToGrid(FloatPoint p, double s, std::int32_t originX, std::int32_t originY) {
  if (!(s > 0) || !std::isfinite(s)) return p;
  const double zx = originX / 1000.0;
  const double zy = originY / 1000.0;
  // The grid line nearest the board origin that passes through the zero point.
  const double bx = zx - s * std::trunc(zx / s);
  const double by = zy - s * std::trunc(zy / s);
  return MakePoint(bx + s * RoundEvenToDouble((p.x - bx) / s),
                   by + s * RoundEvenToDouble((p.y - by) / s));
}

std::string GridCaption(double s, bool mil) {
  std::string text;
  if (mil) {
    // The three fractional standard steps keep their decimals.
    const std::int32_t n = Round(s * kEntryMilPerMm * 10);
    if (n == 12500) {
      text = "12.5";
    } else if (n == 6250) {
      text = "6.25";
    } else if (n == 3125) {
      text = "3.125";
    } else {
      text = std::to_string(Round(s * kEntryMilPerMm / 100));
    }
    text += " mil";
    if (text.size() < 11) text.insert(0, 11 - text.size(), ' ');
    return text;
  }
  text = GeneralFormat(s / 100, 8, 3) + " mm";
  if (text.size() < 9) text.insert(0, 9 - text.size(), ' ');
  return text;
}

std::string UserGridCaption(std::int32_t v, bool mil, const GridCaptionWords& words) {
  const std::string text =
      mil ? MilText(v, words.mil) : Hundredths(v) + " " + std::string(words.mm);
  const std::int64_t width = mil ? 18 : 22;
  return Blanks(width - 2 * CharacterCount(text)) + text;
}

std::string WidthCaption(std::int32_t v, bool mil) {
  if (mil) {
    const std::string text = MilText(v);
    return Blanks(16 - 2 * static_cast<std::int64_t>(text.size())) + text;
  }
  const std::string text = Hundredths(v) + " mm";
  return (text.size() <= 7 ? "  " : "") + text;
}

}  // namespace veltrica
