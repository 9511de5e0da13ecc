/*
 * Loads a project file for a command and picks the board to work on. LoadBoard builds on LoadInput
 * and returns content and index together, so the board stays tied to the data that owns it. An
 * unreadable file gives an empty result with the reason on err, while a wrong board choice throws
 * a usage error.
 */
#include "cli/input_file.h"

#include <ostream>

#include "cli/option_values.h"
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

ValueReasons BoardNeedsNumber() {
  return Needs("--board needs a board number (1, 2, ...)");
}

ValueReasons BoardIsNoNumber() {
  return {"--board needs a board number", "\"{}\" is not a board number (1, 2, ...)"};
}

void DeclareBoardOption(CommandLine& line, std::optional<int>& board, ValueReasons reasons) {
  line.Value({"--board", "N", "the board: 1, 2, ... as the tabs run", "the current board"},
             ParseBoardNumber, board, std::move(reasons));
}

std::optional<ChosenBoard> LoadBoard(const std::filesystem::path& path, std::optional<int> number,
                                     std::string_view command, std::ostream& err) {
  std::optional<ProjectFileContent> content = LoadInput(path, err);
  if (!content) return std::nullopt;
  const int count = static_cast<int>(content->Boards.size());
  // Turns the 1-based option into an index: --board 2 gives 1. The file's Current is already an
  // index.
  int index = number ? *number - 1 : content->Current;
  if (number && index >= count)
    throw CommandUsage(command, "there is no board " + std::to_string(*number) + " (the file has " +
                                    std::to_string(count) + ")");
  // A stored Current outside the list, say 7 with three boards, falls back to the first board,
  // which must exist; hence the test for an empty file first.
  if (index < 0 || index >= count) {
    if (count == 0) throw CommandUsage(command, "the file holds no board");
    index = 0;
  }
  // The content is moved from here, so count had to be read earlier.
  return ChosenBoard{std::move(*content), static_cast<std::size_t>(index)};
}

}  // namespace veltrica::cli
