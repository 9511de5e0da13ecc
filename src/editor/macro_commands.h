// The macro panel's file commands: saving the selection (or the whole board)
// as a macro file and deleting a macro file, with their questions.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "model/board.h"
#include "platform/ui.h"

namespace veltrica {

// Asks as the command does, lets the user choose the file (starting in
// `folder`) and writes the selected elements, or all when none is selected,
// with empty text lines. Returns the written file, or nothing when the user
// stopped or writing failed (which is reported).
std::optional<std::filesystem::path> SaveBoardAsMacro(Board& board,
                                                      const std::filesystem::path& folder,
                                                      MessageBoxes& messages, FileDialogs& dialogs,
                                                      BusyCursor* busy);

// Asks before deleting `path`, which must be a macro file inside `root`.
// Returns whether it was deleted.
bool DeleteMacroAsked(const std::filesystem::path& root, const std::filesystem::path& path,
                      MessageBoxes& messages);

}  // namespace veltrica
