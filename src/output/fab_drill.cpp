/*
 * Builds one drill file as text: a header with a table of tool sizes, then the hole positions
 * grouped by tool. Both parts walk the same `tools` vector, so the number a size gets in the table
 * is the one that selects it in the body.
 */
#include "output/fab_drill.h"

#include "base/number_format.h"
#include "base/rounding.h"
#include "output/excellon.h"

namespace veltrica {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

}  // namespace

std::string FabDrillFile(const Board& board, FabHoles holes, int copperLayers,
                         std::string_view generator) {
  const bool plated = holes == FabHoles::Plated;
  const std::int32_t h = board.Record.BoardHeight;
  std::string out;
  const auto line = [&out](std::string_view text) {
    out += text;
    out += kLineEnd;
  };
  const std::string span = "1," + std::to_string(copperLayers);
  line("M48");
  line("; #@! TF.GenerationSoftware," + std::string(generator));
  line(plated ? "; #@! TF.FileFunction,Plated," + span + ",PTH"
              : "; #@! TF.FileFunction,NonPlated," + span + ",NPTH");
  line("; #@! TF.SameCoordinates,Original");
  // Every coordinate carries its decimal point, so the zero mark changes
  // nothing; readers still want one.
  line("METRIC,LZ");
  const std::vector<std::int32_t> tools = CollectToolSizes(board.Elements, !plated, plated);
  for (std::size_t i = 0; i < tools.size(); ++i)
    line("T" + std::to_string(i + 1) + "C" + HundredthsAsMillimetres(tools[i]));
  line("%");
  line("G90");
  line("G05");
  for (std::size_t i = 0; i < tools.size(); ++i) {
    line("T" + std::to_string(i + 1));
    // Adding the board height shifts Y to the lower-left origin: on a board 2000 units high, a
    // hole at Y -500 is written at 1500, or 15 mm. The plated flags go in here in the opposite
    // order from the `CollectToolSizes` call.
    for (const Element* hole : CollectHoles(board.Elements, h, tools[i], true, plated, !plated))
      line("X" + HundredthsAsMillimetres(Round(hole->X)) + "Y" +
           HundredthsAsMillimetres(Round(static_cast<double>(h) + hole->Y)));
  }
  line("M30");
  return out;
}

}  // namespace veltrica
