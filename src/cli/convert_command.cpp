#include "cli/convert_command.h"

#include <memory>
#include <ostream>
#include <string>

#include "cli/cli.h"
#include "cli/input_file.h"
#include "editor/project_io.h"
#include "language/texts.h"

namespace veltrica::cli {

int RunConvert(const std::filesystem::path& in, const std::filesystem::path& out,
               std::ostream& err) {
  std::optional<ProjectFileContent> content = LoadInput(in, err);
  if (!content) return kExitIo;
  Project project;
  ReplaceProject(project, std::move(*content), in.string());
  const SaveResult saved = SaveProjectFile(project, out, SaveMode::Normal);
  if (!saved.ok) {
    err << SaveFailureMessage(out, saved.error) << '\n';
    return kExitIo;
  }
  // The saved file is what Save writes; the user learns what it left out.
  if (saved.dropped > 0)
    err << TrFormat(TextId::SaveDroppedElements, {std::to_string(saved.dropped)}) << '\n';
  return kExitOk;
}

namespace {

constexpr UsageForm kConvertForms[] = {
    {"convert IN OUT",
     "Read the project IN and save it as OUT in the current\n"
     "format, as Open followed by Save would."},
};

CommandWork DeclareConvert(CommandLine& line) {
  auto operands = std::make_shared<std::vector<std::string>>();
  line.Operands(*operands);
  return [operands](std::ostream&, std::ostream& err) {
    if (operands->size() != 2) throw UsageError("convert needs exactly IN and OUT");
    return RunConvert((*operands)[0], (*operands)[1], err);
  };
}

}  // namespace

constexpr Command kConvertCommand{"convert", kConvertForms, DeclareConvert};

}  // namespace veltrica::cli
