/*
 * Routes the open connections of one board on its active layer and saves the whole project under a
 * second name. DeclareAutoroute binds the options to shared arguments, and the work it returns
 * runs Autoroute, which loads, routes, saves and then prints the tally.
 */
#include "cli/autoroute_command.h"

#include <memory>
#include <optional>
#include <ostream>

#include "base/rounding.h"
#include "check/autorouter.h"
#include "cli/cli.h"
#include "cli/displayed_box.h"
#include "cli/input_file.h"
#include "cli/option_values.h"
#include "editor/project_io.h"
#include "geometry/layer_predicates.h"

namespace veltrica::cli {

namespace {

constexpr UsageForm kAutorouteForms[] = {
    {"autoroute IN OUT [--board N] [--width MM] [--clearance MM]",
     "Routes every rubber band of board N on its active\n"
     "layer, one after another (default width 0.4 mm,\n"
     "clearance 0.2 mm), saves OUT and prints how many were\n"
     "routed and how many failed."},
};

struct AutorouteArguments {
  std::vector<std::string> operands;
  std::optional<int> board;
  AutorouteSettings settings;
};

int Autoroute(AutorouteArguments& a, std::ostream& out, std::ostream& err) {
  if (a.operands.size() != 2) throw CommandUsage("autoroute", "needs exactly IN and OUT");
  std::optional<ChosenBoard> chosen = LoadBoard(a.operands[0], a.board, "autoroute", err);
  if (!chosen) return kExitIo;
  Board& board = chosen->board();
  const int l = board.Record.ActiveLayer;
  // Checked before routing, so a board whose active layer is not copper leaves OUT unwritten.
  if (!layer::IsCopper(l)) {
    err << "veltrica-cli: autoroute: the active layer of the board is no copper layer\n";
    return kExitUsage;
  }
  const RouteTally tally = RouteEveryConnection(board, l, a.settings);
  Project project;
  // Routing must be finished by now: the content is moved into the project, so board is not to be
  // used from here on.
  ReplaceProject(project, std::move(chosen->content), a.operands[0]);
  if (const SaveResult saved = SaveProjectFile(project, a.operands[1], SaveMode::Normal);
      !saved.ok) {
    err << SaveFailureMessage(a.operands[1], saved.error) << '\n';
    return kExitIo;
  }
  // Printed only once the save has succeeded. Connections that failed to route are counted here
  // but do not change the exit code.
  out << "Routed: " << tally.routed << ", failed: " << tally.failed << '\n';
  return kExitOk;
}

// A length within the range of the router window's entries.
void DeclareLength(CommandLine& line, OptionHelp help, std::int32_t& target) {
  // Built before help is moved from below, as the move may empty its name.
  const std::string reason = help.name + " needs millimetres from 0.1 to 9.9";
  // Lengths are kept in hundredths of a millimetre, so 0.4 becomes 40. Rounding matters because
  // 0.29 * 100 falls just below 29 in floating point.
  line.Value(
      std::move(help), [](const std::string& text) { return ParseMillimetres(text, 0.1, 9.9); },
      [&target](double mm) { target = Round(mm * 100); }, Needs(reason));
}

CommandWork DeclareAutoroute(CommandLine& line) {
  auto a = std::make_shared<AutorouteArguments>();
  line.Operands(a->operands);
  DeclareBoardOption(line, a->board);
  // A fresh settings object supplies the defaults shown in the help; a->settings starts with the
  // same values and keeps them when an option is left out.
  const AutorouteSettings defaults;
  DeclareLength(line, {"--width", "MM", "the track width", Fixed(defaults.width, 2)},
                a->settings.width);
  DeclareLength(
      line, {"--clearance", "MM", "the clearance to other copper", Fixed(defaults.clearance, 2)},
      a->settings.clearance);
  return [a](std::ostream& out, std::ostream& err) { return Autoroute(*a, out, err); };
}

}  // namespace

constexpr Command kAutorouteCommand{"autoroute", kAutorouteForms, DeclareAutoroute};

}  // namespace veltrica::cli
