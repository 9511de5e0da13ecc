/*
 * Loads the project file for a command and settles which of its boards to work on. LoadBoard
 * builds on LoadInput and reports through `status` whether the file or the requested number was at
 * fault. ParseBoardNumber supplies the 1-based number it takes.
 */
#include "cli/input_file.h"

#include <charconv>
#include <ostream>

#include "cli/cli.h"
#include "cli/options.h"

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

std::optional<int> ParseBoardNumber(const std::string& text) {
  int n = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  // The whole text must be consumed, so "2x" fails as well as "", "+2" and "0".
  if (ec != std::errc{} || end != text.data() + text.size() || n < 1) return std::nullopt;
  return n;
}

std::optional<ChosenBoard> LoadBoard(const std::filesystem::path& path, std::optional<int> number,
                                     std::string_view command, std::ostream& err, int& status) {
  std::optional<ProjectFileContent> content = LoadInput(path, err);
  // Set ahead of each check, so that every early return leaves the status fitting its cause.
  status = kExitIo;
  if (!content) return std::nullopt;
  const int count = static_cast<int>(content->Boards.size());
  int index = number ? *number - 1 : content->Current;
  status = kExitUsage;
  if (number && index >= count) {
    CommandUsageError(err, command,
                      "there is no board " + std::to_string(*number) + " (the file has " +
                          std::to_string(count) + ")");
    return std::nullopt;
  }
  // Reached with a bad index when the file's own current index is out of range; that is no error,
  // and the first board is taken instead.
  if (index < 0 || index >= count) {
    if (count == 0) {
      CommandUsageError(err, command, "the file holds no board");
      return std::nullopt;
    }
    index = 0;
  }
  status = kExitOk;
  return ChosenBoard{std::move(*content), static_cast<std::size_t>(index)};
}

}  // namespace veltrica::cli
