/*
 * Turns one board into a zipped package by way of ExportFabPackage and maps the outcome to printed
 * lines and an exit status. DeclareFab binds the options to a shared FabArguments and returns a
 * closure that passes it to Fab. Fab checks the arguments, loads the board, settles the base name
 * and then exports. Names of what was written go to out; problems and failures go to err.
 */
#include "cli/fab_command.h"

#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>

#include "cli/cli.h"
#include "cli/input_file.h"
#include "cli/option_values.h"
#include "editor/fab_export.h"
#include "language/texts.h"
#include "output/fab_package.h"

namespace veltrica::cli {

namespace {

constexpr UsageForm kFabForms[] = {
    {"fab FILE [--board N] --out PACKAGE.zip [--name BASE] [--strict]",
     "The fab package of board N: Gerber X2 files of the used\n"
     "copper, silkscreen and solder mask layers, the profile,\n"
     "plated and non-plated drill files (mm) and a file list,\n"
     "named BASE.* (default: FILE's name), unmirrored, in one\n"
     "zip. Checks the outline, copper and holes inside it,\n"
     "plated holes and empty layers first; errors, or with\n"
     "--strict also warnings, write nothing and exit with 1."},
};

struct FabArguments {
  // Kept as a list so that Fab can reject both a missing FILE and a second one.
  std::vector<std::string> operands;
  std::optional<int> board;
  std::optional<std::string> out;
  std::optional<std::string> name;
  bool strict = false;
};

int Fab(const FabArguments& a, std::ostream& out, std::ostream& err) {
  if (a.operands.size() != 1) throw CommandUsage("fab", "needs exactly one FILE");
  if (!a.out) throw CommandUsage("fab", "needs --out PACKAGE.zip");
  const std::string& file = a.operands.front();
  const std::optional<ChosenBoard> chosen = LoadBoard(file, a.board, "fab", err);
  if (!chosen) return kExitIo;
  // Without --name the files take the project file's name.
  std::string base = a.name ? *a.name : std::filesystem::path(file).stem().string();
  // A name from --name has already passed this test in ParseBaseName, so the fallback takes effect
  // for a stem taken from FILE. Without it an unusable project name would reach the export.
  if (!IsFabBaseName(base)) base = "board";
  const FabExport result =
      ExportFabPackage(chosen->board(), *a.out, base, a.strict, std::time(nullptr));
  // Printed before the outcome is looked at, so warnings show up even when the package was
  // written.
  for (const FabProblem& p : result.problems)
    err << "veltrica-cli: fab: " << FabProblemText(p) << '\n';
  switch (result.outcome) {
    case FabOutcome::Written:
      for (const std::string& f : result.files) out << f << '\n';
      out << *a.out << '\n';
      return kExitOk;
    case FabOutcome::Refused:
      err << "veltrica-cli: fab: " << Tr(TextId::FabNotWritten) << '\n';
      return kExitChecks;
    // The one case that does not return; it leaves the switch for the message below.
    case FabOutcome::WriteFailed:
      break;
  }
  err << "veltrica-cli: fab: " << TrFormat(TextId::CannotWrite, {*a.out}) << " (" << result.error
      << ")\n";
  return kExitIo;
}

std::optional<std::string> ParseBaseName(const std::string& text) {
  if (!IsFabBaseName(text)) return std::nullopt;
  return text;
}

CommandWork DeclareFab(CommandLine& line) {
  // Shared, because the targets bound below must still exist after this function returns; the
  // closure's copy of the pointer keeps them alive.
  auto a = std::make_shared<FabArguments>();
  line.Operands(a->operands);
  DeclareBoardOption(line, a->board);
  DeclareOutputOption(line, {"--out", "PACKAGE.zip", "the zip to write (required)", ""}, a->out);
  line.Value({"--name", "BASE", "the name of the files in the zip", "FILE's name"}, ParseBaseName,
             a->name, Needs("--name needs a UTF-8 file name that every system can unpack: no folders, "
                   "control or reserved characters, device names (CON, NUL, ...) or "
                   "trailing dot or blank"));
  line.Switch({"--strict", "", "warnings refuse the package too", ""}, a->strict);
  return [a](std::ostream& out, std::ostream& err) { return Fab(*a, out, err); };
}

}  // namespace

// A constexpr object would have internal linkage by itself; the extern declaration in the included
// header is what lets other files link to it.
constexpr Command kFabCommand{"fab", kFabForms, DeclareFab};

}  // namespace veltrica::cli
