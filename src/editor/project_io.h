// Loading a project file aside and saving the open project: the steps that
// Open, Import, Save, autosave and the command-line tool share.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "model/project.h"
#include "model/project_file.h"
#include "platform/file_io.h"

namespace veltrica {

enum class LoadFailure { None, NotFound, NotRegular, TooLarge, NotVeltrica, Unreadable, Damaged };

struct LoadResult {
  LoadFailure failure = LoadFailure::None;
  std::string detail;  // what is wrong, for unreadable and damaged files
  std::optional<ProjectFileContent> content;

  bool Ok() const { return failure == LoadFailure::None; }
};

// Reads and checks the whole file without touching any open project.
LoadResult LoadProjectFile(const std::filesystem::path& path);

// The message for a failed load, in the current language slot.
std::string LoadFailureMessage(const LoadResult& result, const std::filesystem::path& path);

// Open: the loaded boards replace the project's; the stored board becomes current.
void ReplaceProject(Project& project, ProjectFileContent&& content, std::string fileName);
// Import: the loaded boards are appended and the last one becomes current.
void AppendBoards(Project& project, ProjectFileContent&& content);

enum class SaveMode { Normal, Autosave };

struct SaveResult {
  bool ok = false;
  std::string error;        // the system's reason when !ok
  std::size_t dropped = 0;  // elements left out for lying wholly outside the board
};

// Writes the project. A normal save first removes the current board's
// elements that lie wholly outside the board and normalises it; group ids are
// compacted. These changes reach the board, and a normal save clears the
// modified flag, only when every byte has been written; a failed save leaves
// the project and the previous file as they were.
// `write` stands in for the system's writes (see WriteFileAtomically).
SaveResult SaveProjectFile(Project& project, const std::filesystem::path& path, SaveMode mode,
                           const ChunkWriter& write = {});

// The message for a failed save, in the current language slot, with the
// system's reason when there is one.
std::string SaveFailureMessage(const std::filesystem::path& path, const std::string& reason = {});

}  // namespace veltrica
