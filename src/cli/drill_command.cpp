#include "cli/drill_command.h"

#include <filesystem>
#include <optional>
#include <ostream>
#include <string_view>

#include "cli/cli.h"
#include "cli/input_file.h"
#include "cli/options.h"
#include "language/texts.h"
#include "output/excellon.h"
#include "platform/file_io.h"

namespace veltrica::cli {

namespace {

struct Flag {
  std::string_view name;
  bool ExcellonOptions::*target;
  bool value;
};

constexpr Flag kFlags[] = {
    {"--mm", &ExcellonOptions::millimetres, true},
    {"--no-sort", &ExcellonOptions::sort, false},
    {"--side2", &ExcellonOptions::side2, true},
    {"--no-simple", &ExcellonOptions::simple, false},
    {"--no-plated", &ExcellonOptions::through, false},
    {"--strip-zeros", &ExcellonOptions::deleteLeadingZeros, true},
};

struct DrillArguments {
  std::string file;
  std::optional<int> board;
  std::optional<std::string> out;
  ExcellonOptions options;
};

// Parses FILE, --board and, when `withFile`, --out and the flags. Returns a
// usage error's status, or nothing when fine.
std::optional<int> Parse(const std::vector<std::string>& args, std::string_view command,
                         bool withFile, DrillArguments& a, std::ostream& err) {
  const auto usage = [&](const std::string& reason) {
    return CommandUsageError(err, command, reason);
  };
  std::vector<std::string> operands;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (optionsEnded || arg.size() < 2 || arg.front() != '-') {
      operands.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    if (IsOption(arg, "--board")) {
      const std::optional<std::string> v = OptionValue(args, i, "--board");
      a.board = v ? ParseBoardNumber(*v) : std::nullopt;
      if (!a.board) return usage("--board needs a board number (1, 2, ...)");
      continue;
    }
    if (withFile && IsOption(arg, "--out")) {
      a.out = OptionValue(args, i, "--out");
      if (!a.out || a.out->empty()) return usage("--out needs a file name");
      continue;
    }
    bool known = false;
    for (const Flag& f : kFlags) {
      if (!withFile || arg != f.name) continue;
      a.options.*f.target = f.value;
      known = true;
    }
    if (!known) return usage("unknown option \"" + arg + "\"");
  }
  if (operands.size() != 1) return usage("needs exactly one FILE");
  a.file = operands.front();
  return std::nullopt;
}

}  // namespace

int RunDrill(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  DrillArguments a;
  if (const std::optional<int> status = Parse(args, "drill", true, a, err)) return *status;
  int status = kExitOk;
  const std::optional<ChosenBoard> chosen = LoadBoard(a.file, a.board, "drill", err, status);
  if (!chosen) return status;
  const std::filesystem::path path =
      a.out ? std::filesystem::path(*a.out)
            : std::filesystem::path(a.file).filename().replace_extension(".drl");
  const WriteResult written = WriteFileAtomically(path, ExcellonFile(chosen->board(), a.options));
  if (!written.ok) {
    err << "veltrica-cli: drill: " << TrFormat(TextId::CannotWrite, {path.string()}) << " ("
        << written.error << ")\n";
    return kExitIo;
  }
  out << path.string() << '\n';
  return kExitOk;
}

int RunDrills(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  DrillArguments a;
  if (const std::optional<int> status = Parse(args, "drills", false, a, err)) return *status;
  int status = kExitOk;
  const std::optional<ChosenBoard> chosen = LoadBoard(a.file, a.board, "drills", err, status);
  if (!chosen) return status;
  for (const std::string& line :
       DrillListLines(chosen->board().Elements, true, true, false, Tr(TextId::DrillListTotal)))
    out << line << '\n';
  return kExitOk;
}

}  // namespace veltrica::cli
