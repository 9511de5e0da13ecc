/*
 * Exports one board to a KiCad file and prints a report on it. DeclareKicad binds the options to a
 * shared KicadArguments, and its closure calls Export. Export checks the arguments, loads the
 * board, writes the file and prints the report last, once the write has succeeded.
 */
#include "cli/kicad_command.h"

#include <memory>
#include <ostream>

#include "cli/cli.h"
#include "cli/input_file.h"
#include "editor/kicad_board_files.h"
#include "language/texts.h"

namespace veltrica::cli {

namespace {

constexpr UsageForm kKicadForms[] = {
    {"kicad FILE [--board N] --out OUT.kicad_pcb",
     "The board as a KiCad 6 board file: footprints from the\n"
     "groups with pads, tracks, vias, zones, the outline and the\n"
     "silkscreen, and one net per piece of connected copper."},
};

struct KicadArguments {
  std::vector<std::string> operands;
  std::optional<int> board;
  // Optional so that Export can tell a missing --out from a given one and refuse it.
  std::optional<std::string> out;
};

int Export(const KicadArguments& a, std::ostream& out, std::ostream& err) {
  if (a.operands.size() != 1) throw CommandUsage("kicad", "needs exactly one FILE");
  if (!a.out) throw CommandUsage("kicad", "needs --out OUT.kicad_pcb");
  const std::optional<ChosenBoard> chosen = LoadBoard(a.operands.front(), a.board, "kicad", err);
  if (!chosen) return kExitIo;
  const std::filesystem::path path(*a.out);
  const KicadBoardExport written = ExportKicadBoardFile(chosen->board(), path);
  if (!written.ok) {
    // The translated sentence names the path, and the cause of the failed write follows in
    // brackets.
    err << "veltrica-cli: kicad: " << TrFormat(TextId::CannotWrite, {path.string()}) << " ("
        << written.error << ")\n";
    return kExitIo;
  }
  for (const std::string& line : KicadExportReport(written.exported, path)) out << line << '\n';
  return kExitOk;
}

CommandWork DeclareKicad(CommandLine& line) {
  // The closure shares ownership, so the bound option targets outlive this function.
  auto a = std::make_shared<KicadArguments>();
  line.Operands(a->operands);
  DeclareBoardOption(line, a->board);
  DeclareOutputOption(line, {"--out", "OUT", "the KiCad board file to write", ""}, a->out);
  return [a](std::ostream& out, std::ostream& err) { return Export(*a, out, err); };
}

}  // namespace

// External linkage comes from the extern declaration in the included header.
constexpr Command kKicadCommand{"kicad", kKicadForms, DeclareKicad};

}  // namespace veltrica::cli
