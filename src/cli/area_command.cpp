#include "cli/area_command.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <ostream>

#include "base/rounding.h"
#include "cli/cli.h"
#include "cli/displayed_box.h"
#include "cli/input_file.h"
#include "cli/json_writer.h"
#include "cli/options.h"
#include "cli/project_summary.h"
#include "geometry/area.h"
#include "geometry/element_area.h"
#include "geometry/layer_predicates.h"

namespace veltrica::cli {

namespace {

int UsageError(std::ostream& err, const std::string& reason) {
  return CommandUsageError(err, "area", reason);
}

// Thousandths of a square millimetre (10 square units each), halves to even.
std::int64_t Thousandths(double squareUnits) {
  return static_cast<std::int64_t>(RoundEvenToDouble(squareUnits / 10));
}

struct AreaOptions {
  std::string file;
  std::optional<int> board;  // 1-based
  std::optional<int> layer;
  bool json = false;
};

}  // namespace

std::optional<int> ParseLayer(std::string_view label) {
  for (std::size_t i = 0; i < kLayerKeys.size(); ++i)
    if (SameLabel(kLayerKeys[i], label)) return static_cast<int>(i) + 1;
  return std::nullopt;
}

LayerArea MeasureLayer(const Board& board, int layer) {
  Area united;
  for (const Element& e : board.Elements)
    if (OnLayer(e, layer) && !e.Cutout)
      united.Unite(ElementArea(e, board.Record, std::nullopt, Spokes::Excluded));
  return {layer, united.Value(), united.BoundingBox()};
}

std::string SquareMillimetres(double squareUnits) {
  return Fixed(Thousandths(squareUnits), 3);
}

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
  JsonWriter w;
  w.BeginObject();
  w.Key("layer");
  w.String(kLayerKeys[static_cast<std::size_t>(a.layer - 1)]);
  w.Key("area_mm2");
  w.Number(static_cast<double>(Thousandths(a.squareUnits)) / 1000);
  w.Key("bbox_mm");
  if (a.box.empty) {
    // The writer prints null for a number JSON cannot hold.
    w.Number(std::numeric_limits<double>::quiet_NaN());
  } else {
    w.BeginArray();
    for (const std::int64_t v : DisplayedBox(a.box, board)) w.Number(static_cast<double>(v) / 100);
    w.EndArray();
  }
  w.EndObject();
  return w.Text() + '\n';
}

int RunArea(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  AreaOptions o;
  std::vector<std::string> operands;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (optionsEnded || arg.size() < 2 || arg.front() != '-') {
      operands.push_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--json") {
      o.json = true;
    } else if (IsOption(arg, "--board")) {
      const std::optional<std::string> v = OptionValue(args, i, "--board");
      if (!v) return UsageError(err, "--board needs a board number");
      o.board = ParseBoardNumber(*v);
      if (!o.board) return UsageError(err, "\"" + *v + "\" is not a board number (1, 2, ...)");
    } else if (IsOption(arg, "--layer")) {
      const std::optional<std::string> v = OptionValue(args, i, "--layer");
      if (!v) return UsageError(err, "--layer needs a layer");
      o.layer = ParseLayer(*v);
      if (!o.layer) return UsageError(err, "unknown layer \"" + *v + "\" (C1 S1 C2 S2 I1 I2 O)");
    } else {
      return UsageError(err, "unknown option \"" + arg + "\"");
    }
  }
  if (operands.size() != 1) return UsageError(err, "needs exactly one FILE");
  if (!o.layer) return UsageError(err, "--layer is required");
  o.file = operands.front();

  int status = kExitOk;
  const std::optional<ChosenBoard> chosen = LoadBoard(o.file, o.board, "area", err, status);
  if (!chosen) return status;
  const Board& board = chosen->board();
  const int index = static_cast<int>(chosen->index);
  const LayerArea a = MeasureLayer(board, *o.layer);
  out << (o.json ? FormatAreaJson(a, board.Record) : FormatAreaText(a, board.Record, index + 1));
  return kExitOk;
}

}  // namespace veltrica::cli
