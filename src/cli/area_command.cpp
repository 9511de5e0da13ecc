/*
 * Unites the areas of a layer's elements and reports the covered area with its bounding box, as a
 * text line or a JSON object. DeclareArea binds the options to one AreaArguments, and the work it
 * returns hands them to Area, which loads the board, measures the layer and formats the result.
 * Areas stay in square internal units and boxes in the world frame until the formatters convert
 * them.
 */
#include "cli/area_command.h"

#include <memory>
#include <ostream>

#include "base/rounding.h"
#include "cli/cli.h"
#include "cli/displayed_box.h"
#include "cli/input_file.h"
#include "cli/json_writer.h"
#include "cli/option_values.h"
#include "cli/project_summary.h"
#include "geometry/area.h"
#include "geometry/element_area.h"
#include "geometry/layer_predicates.h"

namespace veltrica::cli {

namespace {

// Thousandths of a square millimetre (10 square units each), halves to even.
std::int64_t Thousandths(double squareUnits) {
  // A square millimetre is 10000 square units. For example, 12345 square units give 1234.5
  // thousandths, which round to the even 1234, or 1.234 mm².
  return static_cast<std::int64_t>(RoundEvenToDouble(squareUnits / 10));
}

}  // namespace

LayerArea MeasureLayer(const Board& board, int layer) {
  Area united;
  // Uniting counts overlapping elements once, where adding up their areas would count the overlap
  // twice. A cutout is passed over, not subtracted, so what lies beneath it still counts.
  for (const Element& e : board.Elements)
    if (OnLayer(e, layer) && !e.Cutout)
      united.Unite(ElementArea(e, board.Record, std::nullopt, Spokes::Excluded));
  return {layer, united.Value(), united.BoundingBox()};
}

std::string SquareMillimetres(double squareUnits) {
  return Fixed(Thousandths(squareUnits), 3);
}

// a.layer must count from 1, since a.layer - 1 indexes kLayerKeys.
std::string FormatAreaText(const LayerArea& a, const BoardRecord& board, int boardNumber) {
  std::string out = "Board " + std::to_string(boardNumber) + ", layer " +
                    std::string(kLayerKeys[static_cast<std::size_t>(a.layer - 1)]) + ": " +
                    SquareMillimetres(a.squareUnits) + " mm²";
  if (a.box.empty) return out + ", nothing covered\n";
  const auto [x0, y0, x1, y1] = DisplayedBox(a.box, board);
  return out + " within x " + Fixed(x0, 2) + " to " + Fixed(x1, 2) + " mm, y " + Fixed(y0, 2) +
         " to " + Fixed(y1, 2) + " mm\n";
}

std::string FormatAreaJson(const LayerArea& a, const BoardRecord& board) {
  // The area goes through the same rounding as the text line, so both forms report the same
  // figure. An empty box becomes null.
  const nlohmann::ordered_json area = {
      {"layer", kLayerKeys[static_cast<std::size_t>(a.layer - 1)]},
      {"area_mm2", static_cast<double>(Thousandths(a.squareUnits)) / 1000},
      {"bbox_mm", a.box.empty ? nlohmann::ordered_json()
                              : nlohmann::ordered_json(DisplayedBoxMm(a.box, board))}};
  return JsonText(area) + '\n';
}

namespace {

constexpr UsageForm kAreaForms[] = {
    {"area FILE [--board N] --layer L [--json]",
     "Area in square mm covered by the elements on layer L (C1\n"
     "S1 C2 S2 I1 I2 O) of board N (default: the current board),\n"
     "without thermal spokes and cutout areas, and the box\n"
     "around it in mm from the zero point, y down."},
};

struct AreaArguments {
  std::vector<std::string> operands;
  std::optional<int> board;  // 1-based
  std::optional<int> layer;
  bool json = false;
};

int Area(const AreaArguments& a, std::ostream& out, std::ostream& err) {
  if (a.operands.size() != 1) throw CommandUsage("area", "needs exactly one FILE");
  if (!a.layer) throw CommandUsage("area", "--layer is required");
  const std::optional<ChosenBoard> chosen = LoadBoard(a.operands.front(), a.board, "area", err);
  if (!chosen) return kExitIo;
  const Board& board = chosen->board();
  const LayerArea measured = MeasureLayer(board, *a.layer);
  out << (a.json ? FormatAreaJson(measured, board.Record)
                 : FormatAreaText(measured, board.Record, static_cast<int>(chosen->index) + 1));
  return kExitOk;
}

CommandWork DeclareArea(CommandLine& line) {
  // The options write through references into this object after DeclareArea has returned; the
  // returned work shares its ownership and so keeps it alive until the command has run.
  auto a = std::make_shared<AreaArguments>();
  line.Operands(a->operands);
  DeclareBoardOption(line, a->board, BoardIsNoNumber());
  line.Value({"--layer", "L", "the layer: C1 S1 C2 S2 I1 I2 O (required)", ""}, ParseLayer,
             a->layer, {"--layer needs a layer", "unknown layer \"{}\" (C1 S1 C2 S2 I1 I2 O)"});
  line.Switch({"--json", "", "one JSON object instead of the line", ""}, a->json);
  return [a](std::ostream& out, std::ostream& err) { return Area(*a, out, err); };
}

}  // namespace

constexpr Command kAreaCommand{"area", kAreaForms, DeclareArea};

}  // namespace veltrica::cli
