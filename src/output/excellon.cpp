/*
 * Turns the drilled pads of a board into an Excellon file and a readable drill list. The same hole
 * test and the same plated or unplated selection decide what enters the tool table, the hole lists
 * and the counts, so they agree with one another. A tool's number is its position in the ascending
 * list of diameters, which the drill file uses once to declare the tool and again to select it
 * before its holes.
 */
#include "output/excellon.h"

#include <algorithm>
#include <cmath>

#include "base/number_format.h"
#include "base/rounding.h"
#include "geometry/nearest_neighbour_order.h"

namespace veltrica {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

bool Selected(const Element& e, bool withSimple, bool withThrough) {
  return e.Plated ? withThrough : withSimple;
}

// Left-padded with `fill` to `width` characters (UTF-8 sequences count once).
std::string PadLeft(const std::string& text, std::size_t width, char fill = ' ') {
  // UTF-8 continuation bytes (10xxxxxx) are left out of the count, so a translated unit word still
  // lines up in the drill list.
  const std::size_t chars =
      static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
      }));
  return chars >= width ? text : std::string(width - chars, fill) + text;
}

// Index 0 is tool "01"; from the hundredth tool on the number simply has three digits.
std::string ToolNumber(std::size_t i) {
  return PadLeft(std::to_string(i + 1), 2, '0');
}

}  // namespace

// The result 0 is reserved for "not a hole", which is what lets CollectHoles take a diameter of 0
// to mean every size.
std::int32_t HoleDiameter(const Element& e) {
  if (!e.Is(ElementKind::Pad) || !layer::IsCopper(e.Layer)) return 0;
  const std::int32_t d = Round(2.0 * PadDrillRadius(e));
  return d >= 1 ? d : 0;
}

std::vector<std::int32_t> CollectToolSizes(const ElementList& elements, bool withSimple,
                                           bool withThrough) {
  std::vector<std::int32_t> sizes;
  for (const Element& e : elements) {
    const std::int32_t d = HoleDiameter(e);
    if (d == 0 || !Selected(e, withSimple, withThrough)) continue;
    // Sizes are compared after rounding to whole units, so pads whose drills differ by less than
    // the rounding share one tool.
    if (std::find(sizes.begin(), sizes.end(), d) == sizes.end()) sizes.push_back(d);
  }
  std::stable_sort(sizes.begin(), sizes.end());
  return sizes;
}

// Takes `withThrough` before `withSimple`, the reverse of CollectToolSizes; both are bool, so
// swapped arguments compile without a word. The pointers refer into `elements`, which has to
// outlive them unchanged.
std::vector<const Element*> CollectHoles(const ElementList& elements, std::int32_t boardHeight,
                                         std::int32_t diameter, bool sorted, bool withThrough,
                                         bool withSimple) {
  std::vector<const Element*> holes;
  for (const Element& e : elements) {
    const std::int32_t d = HoleDiameter(e);
    if (d != 0 && (diameter == 0 || d == diameter) && Selected(e, withSimple, withThrough))
      holes.push_back(&e);
  }
  if (sorted) SortNearestNeighbour(holes, boardHeight);
  return holes;
}

void SortNearestNeighbour(std::vector<const Element*>& holes, std::int32_t boardHeight) {
  if (holes.size() < 2) return;
  std::vector<FloatPoint> at;
  at.reserve(holes.size());
  for (const Element* h : holes) at.push_back({h->X, h->Y});
  // The order comes back as indices into `at`, which was filled in step with `holes`, so each
  // index also picks the right element.
  const std::vector<std::size_t> order =
      NearestNeighbourOrder(at, {0, -static_cast<float>(boardHeight)});
  std::vector<const Element*> sorted;
  sorted.reserve(holes.size());
  for (const std::size_t i : order) sorted.push_back(holes[i]);
  holes = std::move(sorted);
}

// In millimetres 1234 units give "012.340". In inches -127 units are -50 thousandths and give
// "-00.0500", or "-0.0500" with leading zeros deleted.
std::string FormatDrillCoordinate(std::int32_t v, const ExcellonOptions& o) {
  // Inch in thousandths, millimetres in hundredths: the resolutions of the
  // 2.4 and 3.3 formats less their always-zero last digit.
  const std::int64_t n = o.millimetres ? v : Round(v / 2540.0 * 1000);
  // The 64-bit type keeps the negation of the lowest 32-bit value in range.
  const std::int64_t magnitude = n < 0 ? -n : n;
  const std::int64_t perWhole = o.millimetres ? 100 : 1000;
  const std::size_t wholeDigits = o.millimetres ? 3 : 2;
  std::string whole = std::to_string(magnitude / perWhole);
  if (!o.deleteLeadingZeros) whole = PadLeft(whole, wholeDigits, '0');
  // The fraction keeps its own zeros whatever the leading-zero option says: a remainder of 5
  // hundredths has to become "050", as "50" would be ten times as much.
  const std::string fraction =
      PadLeft(std::to_string(magnitude % perWhole), o.millimetres ? 2 : 3, '0') + "0";
  // The sign goes before the digits, so the zero fill cannot bury it.
  return (n < 0 ? "-" : "") + whole + "." + fraction;
}

std::string ExcellonFile(const Board& board, const ExcellonOptions& o) {
  const std::int32_t w = board.Record.BoardWidth;
  const std::int32_t h = board.Record.BoardHeight;
  std::string out;
  const auto line = [&out](std::string_view text) {
    out += text;
    out += kLineEnd;
  };
  line("; Drill file");
  line(o.millimetres ? "; Format: 3.3 (000.000)" : "; Format: 2.4 (00.0000)");
  line("M48");
  // Every coordinate carries its decimal point, so no reader has to guess
  // where it goes; the zero mark and, in millimetres, the number format are
  // stated as well for readers that look for them there (the inch format
  // stays unsaid: common readers refuse a format after INCH).
  std::string unit = o.millimetres ? "METRIC" : "INCH";
  // The mark names the zeros that are kept: trailing ones when the leading ones are deleted.
  unit += o.deleteLeadingZeros ? ",TZ" : ",LZ";
  if (o.millimetres) unit += ",000.000";
  line(unit);
  const std::vector<std::int32_t> tools = CollectToolSizes(board.Elements, o.simple, o.through);
  for (std::size_t i = 0; i < tools.size(); ++i) {
    // A unit is a hundredth of a millimetre, 2540 to the inch: a hole of 80 units is 0.8 mm, or
    // 31.496 thousandths rounded to 0.031 inch.
    const double size =
        o.millimetres ? tools[i] / 100.0 : RoundEvenToDouble(tools[i] / 2540.0 * 1000) / 1000;
    line("T" + ToolNumber(i) + "C" + GeneralFormat(size, 4, 1));
  }
  // Ends the header begun by M48; the tool definitions have to stand before it and the drilling
  // commands after it.
  line("%");
  line("G05");
  line("G90");
  for (std::size_t i = 0; i < tools.size(); ++i) {
    line("T" + ToolNumber(i));
    for (const Element* hole :
         CollectHoles(board.Elements, h, tools[i], o.sort, o.through, o.simple)) {
      // Element y runs from -h at the lower edge up to 0, so adding h puts the origin at the
      // lower-left corner. For side 2 only x is mirrored: on a board 10000 wide, a hole at 2500 is
      // drilled at 7500.
      const std::int32_t x = o.side2 ? Round(w - static_cast<double>(hole->X)) : Round(hole->X);
      const std::int32_t y = Round(h + static_cast<double>(hole->Y));
      line("X" + FormatDrillCoordinate(x, o) + "Y" + FormatDrillCoordinate(y, o));
    }
  }
  line("M30");
  return out;
}

// Twelve holes of 80 units give "  12 x  0.80 mm", or 31 mil when `inMil` is set. With no holes
// selected, only the rule and a total of 0 are returned.
std::vector<std::string> DrillListLines(const ElementList& elements, bool withSimple,
                                        bool withThrough, bool inMil, const DrillListWords& words) {
  std::vector<std::string> lines;
  std::size_t total = 0;
  for (const std::int32_t d : CollectToolSizes(elements, withSimple, withThrough)) {
    const std::size_t count = static_cast<std::size_t>(
        std::count_if(elements.begin(), elements.end(), [&](const Element& e) {
          return HoleDiameter(e) == d && Selected(e, withSimple, withThrough);
        }));
    total += count;
    std::string size;
    if (inMil) {
      size = std::to_string(Round(d / 2.54)) + " " + std::string(words.mil);
    } else {
      // Padding keeps 305 units at "3.05"; without it they would read "3.5".
      const std::string hundredths = PadLeft(std::to_string(d % 100), 2, '0');
      size = std::to_string(d / 100) + "." + hundredths + " " + std::string(words.mm);
    }
    lines.push_back(PadLeft(std::to_string(count), 4) + " x " + PadLeft(size, 8));
  }
  lines.push_back(std::string(16, '-'));
  lines.push_back(PadLeft(std::to_string(total), 4) + std::string(words.total));
  return lines;
}

}  // namespace veltrica
