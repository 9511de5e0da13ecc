/*
 * Loads the input into content, moves that into a fresh project and saves the project to the
 * output path; a failed load and a failed save both end with kExitIo.
 */
#include "cli/convert_command.h"

#include <ostream>

#include "cli/cli.h"
#include "cli/input_file.h"
#include "editor/project_io.h"

namespace veltrica::cli {

int RunConvert(const std::filesystem::path& in, const std::filesystem::path& out,
               std::ostream& err) {
  std::optional<ProjectFileContent> content = LoadInput(in, err);
  if (!content) return kExitIo;
  Project project;
  ReplaceProject(project, std::move(*content), in.string());
  if (!SaveProjectFile(project, out, SaveMode::Normal).ok) {
    err << SaveFailureMessage(out) << '\n';
    return kExitIo;
  }
  return kExitOk;
}

}  // namespace veltrica::cli
