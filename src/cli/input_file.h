// Reading the project file a command works on, as Open reads it, telling the
// user why it could not be read, and picking the board the command works on.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string_view>

#include "cli/command_line.h"
#include "model/project_file.h"

namespace veltrica::cli {

// The file's content, or nothing after the reason has gone to `err`.
std::optional<ProjectFileContent> LoadInput(const std::filesystem::path& path, std::ostream& err);

// How a wrong --board is worded: by most commands in one reason, by area,
// render and print in two.
ValueReasons BoardNeedsNumber();
ValueReasons BoardIsNoNumber();

// --board N: the board a command works on, 1-based.
void DeclareBoardOption(CommandLine& line, std::optional<int>& board,
                        ValueReasons reasons = BoardNeedsNumber());

// The board a command works on: board `number` (1-based) or the file's current
// board. Nothing when the file cannot be read (the reason is on `err`, the
// exit status kExitIo); a usage error when the file has no such board.
struct ChosenBoard {
  ProjectFileContent content;
  std::size_t index = 0;
  const Board& board() const { return content.Boards[index]; }
  Board& board() { return content.Boards[index]; }
};
std::optional<ChosenBoard> LoadBoard(const std::filesystem::path& path, std::optional<int> number,
                                     std::string_view command, std::ostream& err);

}  // namespace veltrica::cli
