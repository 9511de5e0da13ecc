/*
 * Loads one input into a Project and saves that project to a second path. The name of the input
 * decides the loader: a KiCad board is imported into an empty project, anything else is read as a
 * project file that replaces the empty one. Both paths meet at a single save, and a failure to
 * read or to write gives the same exit status.
 */
#include "cli/convert_command.h"

#include <memory>
#include <ostream>
#include <string>

#include "cli/cli.h"
#include "cli/input_file.h"
#include "editor/kicad_board_files.h"
#include "editor/project_io.h"
#include "language/texts.h"

namespace veltrica::cli {

namespace {

// A KiCad board as a project of that one board, with the report on `out`.
std::optional<Project> KicadProject(const std::filesystem::path& in, std::ostream& out,
                                    std::ostream& err) {
  KicadBoardImport imported = ImportKicadBoardFile(in);
  if (!imported.Ok()) {
    // Only the not-found message gets the quoted path put in front of it.
    if (imported.failure.failure == LoadFailure::NotFound) err << '"' << in.string() << "\": ";
    err << LoadFailureMessage(imported.failure, in) << '\n';
    return std::nullopt;
  }
  // The report is printed before the project is built and saved, so it appears even when the save
  // then fails.
  for (const std::string& line : KicadImportReport(*imported.imported, in)) out << line << '\n';
  Project project;
  AppendKicadBoard(project, std::move(*imported.imported));
  return project;
}

}  // namespace

int RunConvert(const std::filesystem::path& in, const std::filesystem::path& out,
               std::ostream& report, std::ostream& err) {
  Project project;
  // The file name alone chooses the loader; the content is not looked at here.
  if (IsKicadBoardFileName(in)) {
    std::optional<Project> kicad = KicadProject(in, report, err);
    if (!kicad) return kExitIo;
    project = std::move(*kicad);
  } else {
    std::optional<ProjectFileContent> content = LoadInput(in, err);
    if (!content) return kExitIo;
    ReplaceProject(project, std::move(*content), in.string());
  }
  const SaveResult saved = SaveProjectFile(project, out, SaveMode::Normal);
  if (!saved.ok) {
    err << SaveFailureMessage(out, saved.error) << '\n';
    return kExitIo;
  }
  // The saved file is what Save writes; the user learns what it left out.
  if (saved.dropped > 0)
    err << TrFormat(TextId::SaveDroppedElements, {std::to_string(saved.dropped)}) << '\n';
  // Dropped elements are only reported on err; the status is still success.
  return kExitOk;
}

namespace {

constexpr UsageForm kConvertForms[] = {
    {"convert IN OUT",
     "Read the project IN and save it as OUT in the current\n"
     "format, as Open followed by Save would. An IN ending in\n"
     ".kicad_pcb is a KiCad board, imported as File, Import,\n"
     "KiCad board... does, with its report."},
};

CommandWork DeclareConvert(CommandLine& line) {
  // Shared because this function returns before the line is parsed: the line fills the vector
  // through a reference, and the returned work keeps it alive.
  auto operands = std::make_shared<std::vector<std::string>>();
  line.Operands(*operands);
  return [operands](std::ostream& out, std::ostream& err) {
    // Operands accepts any number of arguments, so the count can only be checked once parsing is
    // done.
    if (operands->size() != 2) throw UsageError("convert needs exactly IN and OUT");
    return RunConvert((*operands)[0], (*operands)[1], out, err);
  };
}

}  // namespace

constexpr Command kConvertCommand{"convert", kConvertForms, DeclareConvert};

}  // namespace veltrica::cli
