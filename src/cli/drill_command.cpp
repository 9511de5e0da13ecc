/*
 * Holds two commands that read a board's holes: one writes an Excellon drill file, the other
 * prints a drill list. Both share one argument structure and one loading step, which checks the
 * operand count before it opens the file. Options are stored while the command line is parsed, and
 * the work that each declaration returns reads them afterwards. A board that cannot be loaded ends
 * either command with the input/output status.
 */
#include "cli/drill_command.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string_view>

#include "cli/cli.h"
#include "cli/input_file.h"
#include "cli/option_values.h"
#include "language/texts.h"
#include "output/excellon.h"
#include "platform/file_io.h"

namespace veltrica::cli {

namespace {

constexpr UsageForm kDrillForms[] = {
    {"drill FILE [--board N] [--out PATH] [--mm] [--no-sort] [--side2]\n"
     "         [--no-simple] [--no-plated] [--strip-zeros]",
     "The Excellon drill file (default FILE's name with .drl,\n"
     "in the current folder), inch 2.4 unless --mm."},
};
constexpr UsageForm kDrillsForms[] = {
    {"drills FILE [--board N]", "The drill list: holes per diameter and the total."},
};

struct Flag {
  std::string_view name;
  std::string_view help;
  // The member the switch changes, and below it the value it stores. The "--no-" switches store
  // false, so they only make a difference for members that are otherwise true.
  bool ExcellonOptions::*target;
  bool value;
};

constexpr Flag kFlags[] = {
    {"--mm", "metric coordinates instead of inch", &ExcellonOptions::millimetres, true},
    {"--no-sort", "tools in the order of the board, not by diameter", &ExcellonOptions::sort,
     false},
    {"--side2", "drilled from the bottom side (x mirrored)", &ExcellonOptions::side2, true},
    {"--no-simple", "leave out the holes of pads without the plated flag", &ExcellonOptions::simple,
     false},
    {"--no-plated", "leave out the plated through-holes", &ExcellonOptions::through, false},
    {"--strip-zeros", "coordinates without leading zeros", &ExcellonOptions::deleteLeadingZeros,
     true},
};

struct DrillArguments {
  std::vector<std::string> operands;
  std::optional<int> board;
  std::optional<std::string> out;
  ExcellonOptions options;
};

// The board of FILE, after the usage checks both commands share.
std::optional<ChosenBoard> DrillBoard(const DrillArguments& a, std::string_view command,
                                      std::ostream& err) {
  // The command name is passed in so that the message names the command the user typed, drill or
  // drills.
  if (a.operands.size() != 1) throw CommandUsage(command, "needs exactly one FILE");
  return LoadBoard(a.operands.front(), a.board, command, err);
}

int Drill(const DrillArguments& a, std::ostream& out, std::ostream& err) {
  const std::optional<ChosenBoard> chosen = DrillBoard(a, "drill", err);
  if (!chosen) return kExitIo;
  // A path from --out is used as given. Otherwise filename() removes the folder and only the last
  // extension is replaced, so "boards/amp.v1.x" becomes "amp.v1.drl" in the current folder.
  const std::filesystem::path path =
      a.out ? std::filesystem::path(*a.out)
            : std::filesystem::path(a.operands.front()).filename().replace_extension(".drl");
  const WriteResult written = WriteFileAtomically(path, ExcellonFile(chosen->board(), a.options));
  if (!written.ok) {
    err << "veltrica-cli: drill: " << TrFormat(TextId::CannotWrite, {path.string()}) << " ("
        << written.error << ")\n";
    return kExitIo;
  }
  // The path is printed only after a successful write, so a script can take the output as the name
  // of the finished file.
  out << path.string() << '\n';
  return kExitOk;
}

// Shares the argument structure with Drill, but its out and options members have no option here
// and are not read.
int Drills(const DrillArguments& a, std::ostream& out, std::ostream& err) {
  const std::optional<ChosenBoard> chosen = DrillBoard(a, "drills", err);
  if (!chosen) return kExitIo;
  for (const std::string& line :
       DrillListLines(chosen->board().Elements, true, true, false,
                      {Tr(TextId::UnitMm), Tr(TextId::UnitMil), Tr(TextId::DrillListTotal)}))
    out << line << '\n';
  return kExitOk;
}

CommandWork DeclareDrill(CommandLine& line) {
  // The switch callbacks below keep references into this object; the returned work holds the
  // shared pointer that keeps it alive through parsing.
  auto a = std::make_shared<DrillArguments>();
  line.Operands(a->operands);
  DeclareBoardOption(line, a->board);
  DeclareOutputOption(line, {"--out", "PATH", "the file to write", "FILE's name with .drl"},
                      a->out);
  // Each callback copies its table row and refers to the one options object, so repeating a switch
  // just stores the same value again.
  for (const Flag& f : kFlags)
    line.Switch({std::string(f.name), "", std::string(f.help), ""},
                [&options = a->options, f] { options.*f.target = f.value; });
  return [a](std::ostream& out, std::ostream& err) { return Drill(*a, out, err); };
}

CommandWork DeclareDrills(CommandLine& line) {
  auto a = std::make_shared<DrillArguments>();
  line.Operands(a->operands);
  DeclareBoardOption(line, a->board);
  return [a](std::ostream& out, std::ostream& err) { return Drills(*a, out, err); };
}

}  // namespace

// These stay constexpr because the usage text is put together from them during static
// initialisation in another source file.
constexpr Command kDrillCommand{"drill", kDrillForms, DeclareDrill};
constexpr Command kDrillsCommand{"drills", kDrillsForms, DeclareDrills};

}  // namespace veltrica::cli
