#include "cli/input_file.h"

#include <ostream>

#include "editor/project_io.h"

namespace veltrica::cli {

std::optional<ProjectFileContent> LoadInput(const std::filesystem::path& path, std::ostream& err) {
  LoadResult result = LoadProjectFile(path);
  if (result.Ok()) return std::move(result.content);
  // The editor's own message names no file here: it answers a file just chosen.
  if (result.failure == LoadFailure::NotFound) err << '"' << path.string() << "\": ";
  err << LoadFailureMessage(result, path) << '\n';
  return std::nullopt;
}

}  // namespace veltrica::cli
