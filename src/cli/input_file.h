// Reading the project file a command works on, as Open reads it, and telling
// the user why it could not be read.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "model/project_file.h"

namespace veltrica::cli {

// The file's content, or nothing after the reason has gone to `err`.
std::optional<ProjectFileContent> LoadInput(const std::filesystem::path& path, std::ostream& err);

// A board number 1, 2, ... as given to --board.
std::optional<int> ParseBoardNumber(const std::string& text);

// The board a command works on: board `number` (1-based) or the file's current
// board. `status` is the exit status when there is none (the reason is on err).
struct ChosenBoard {
  ProjectFileContent content;
  std::size_t index = 0;
  const Board& board() const { return content.Boards[index]; }
};
std::optional<ChosenBoard> LoadBoard(const std::filesystem::path& path, std::optional<int> number,
                                     std::string_view command, std::ostream& err, int& status);

}  // namespace veltrica::cli
