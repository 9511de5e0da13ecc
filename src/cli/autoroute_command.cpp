#include "cli/autoroute_command.h"

#include <optional>
#include <ostream>

#include "base/rounding.h"
#include "check/autorouter.h"
#include "cli/cli.h"
#include "cli/input_file.h"
#include "cli/options.h"
#include "editor/project_io.h"
#include "geometry/layer_predicates.h"

namespace veltrica::cli {

namespace {

int UsageError(std::ostream& err, const std::string& reason) {
  return CommandUsageError(err, "autoroute", reason);
}

// The range of the router window's entries.
constexpr double kLowMm = 0.1;
constexpr double kHighMm = 9.9;

}  // namespace

int RunAutoroute(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::optional<int> boardNumber;
  AutorouteSettings settings;
  std::vector<std::string> operands;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (optionsEnded || arg.size() < 2 || arg.front() != '-') {
      operands.push_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (IsOption(arg, "--board")) {
      const std::optional<std::string> v = OptionValue(args, i, "--board");
      boardNumber = v ? ParseBoardNumber(*v) : std::nullopt;
      if (!boardNumber) return UsageError(err, "--board needs a board number (1, 2, ...)");
    } else if (IsOption(arg, "--width") || IsOption(arg, "--clearance")) {
      const bool width = IsOption(arg, "--width");
      const std::string name = width ? "--width" : "--clearance";
      const std::optional<std::string> v = OptionValue(args, i, name);
      const std::optional<double> mm = v ? ParseMillimetres(*v, kLowMm, kHighMm) : std::nullopt;
      if (!mm) return UsageError(err, name + " needs millimetres from 0.1 to 9.9");
      (width ? settings.width : settings.clearance) = Round(*mm * 100);
    } else {
      return UsageError(err, "unknown option \"" + arg + "\"");
    }
  }
  if (operands.size() != 2) return UsageError(err, "needs exactly IN and OUT");

  int status = kExitOk;
  std::optional<ChosenBoard> chosen = LoadBoard(operands[0], boardNumber, "autoroute", err, status);
  if (!chosen) return status;
  Board& board = chosen->content.Boards[chosen->index];
  const int l = board.Record.ActiveLayer;
  if (!layer::IsCopper(l)) {
    err << "veltrica-cli: autoroute: the active layer of the board is no copper layer\n";
    return kExitUsage;
  }
  const RouteTally tally = RouteEveryConnection(board, l, settings);
  Project project;
  ReplaceProject(project, std::move(chosen->content), operands[0]);
  if (!SaveProjectFile(project, operands[1], SaveMode::Normal).ok) {
    err << SaveFailureMessage(operands[1]) << '\n';
    return kExitIo;
  }
  out << "Routed: " << tally.routed << ", failed: " << tally.failed << '\n';
  return kExitOk;
}

}  // namespace veltrica::cli
