#include "cli/fab_command.h"

#include <ctime>
#include <filesystem>
#include <optional>
#include <ostream>

#include "cli/cli.h"
#include "cli/input_file.h"
#include "cli/options.h"
#include "editor/fab_export.h"
#include "language/texts.h"
#include "output/fab_package.h"

namespace veltrica::cli {

namespace {

struct FabArguments {
  std::string file;
  std::optional<int> board;
  std::string out;
  std::optional<std::string> name;
  bool strict = false;
};

int UsageError(std::ostream& err, const std::string& reason) {
  return CommandUsageError(err, "fab", reason);
}

std::optional<int> Parse(const std::vector<std::string>& args, FabArguments& a, std::ostream& err) {
  std::vector<std::string> operands;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (optionsEnded || arg.size() < 2 || arg.front() != '-') {
      operands.push_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--strict") {
      a.strict = true;
    } else if (IsOption(arg, "--board")) {
      const std::optional<std::string> v = OptionValue(args, i, "--board");
      a.board = v ? ParseBoardNumber(*v) : std::nullopt;
      if (!a.board) return UsageError(err, "--board needs a board number (1, 2, ...)");
    } else if (IsOption(arg, "--out")) {
      const std::optional<std::string> v = OptionValue(args, i, "--out");
      if (!v || v->empty()) return UsageError(err, "--out needs a file name");
      a.out = *v;
    } else if (IsOption(arg, "--name")) {
      a.name = OptionValue(args, i, "--name");
      if (!a.name || !IsFabBaseName(*a.name))
        return UsageError(err, "--name needs a file name without folders or reserved characters");
    } else {
      return UsageError(err, "unknown option \"" + arg + "\"");
    }
  }
  if (operands.size() != 1) return UsageError(err, "needs exactly one FILE");
  if (a.out.empty()) return UsageError(err, "needs --out PACKAGE.zip");
  a.file = operands.front();
  return std::nullopt;
}

}  // namespace

int RunFab(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  FabArguments a;
  if (const std::optional<int> status = Parse(args, a, err)) return *status;
  int status = kExitOk;
  const std::optional<ChosenBoard> chosen = LoadBoard(a.file, a.board, "fab", err, status);
  if (!chosen) return status;
  // Without --name the files take the project file's name.
  std::string base = a.name ? *a.name : std::filesystem::path(a.file).stem().string();
  if (!IsFabBaseName(base)) base = "board";
  const FabExport result =
      ExportFabPackage(chosen->board(), a.out, base, a.strict, std::time(nullptr));
  for (const FabProblem& p : result.problems)
    err << "veltrica-cli: fab: " << FabProblemText(p) << '\n';
  switch (result.outcome) {
    case FabOutcome::Written:
      for (const std::string& f : result.files) out << f << '\n';
      out << a.out << '\n';
      return kExitOk;
    case FabOutcome::Refused:
      err << "veltrica-cli: fab: " << Tr(TextId::FabNotWritten) << '\n';
      return kExitChecks;
    case FabOutcome::WriteFailed:
      break;
  }
  err << "veltrica-cli: fab: " << TrFormat(TextId::CannotWrite, {a.out}) << " (" << result.error
      << ")\n";
  return kExitIo;
}

}  // namespace veltrica::cli
