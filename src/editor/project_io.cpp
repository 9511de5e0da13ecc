/*
 * Reads a project file into content held apart from any open project, hands that content over by
 * replacing or appending boards, and writes a project back to disk. A load reports its outcome as
 * a failure code with an optional detail, which LoadFailureMessage turns into text. Both ways of
 * taking over content end in AfterLoad, which renumbers the group ids of the board that is then
 * current. A save writes the boards as they stand where it can, and otherwise swaps a prepared
 * element list into the current board, swapping it back if the file can't be written.
 */
#include "editor/project_io.h"

#include <algorithm>

#include "editor/board_extent.h"
#include "language/texts.h"
#include "model/element_list.h"
#include "model/text_encoding.h"
#include "platform/file_io.h"

namespace veltrica {

namespace fs = std::filesystem;

LoadResult LoadProjectFile(const fs::path& path) {
  LoadResult result;
  ReadResult read = ReadRegularFile(path, limits::kMaxProjectFileBytes);
  switch (read.failure) {
    case ReadFailure::None:
      break;
    case ReadFailure::NotFound:
      result.failure = LoadFailure::NotFound;
      return result;
    case ReadFailure::NotRegular:
      result.failure = LoadFailure::NotRegular;
      result.detail = read.error;
      return result;
    case ReadFailure::TooLarge:
      result.failure = LoadFailure::TooLarge;
      result.detail = read.error;
      return result;
    case ReadFailure::System:
      result.failure = LoadFailure::Unreadable;
      result.detail = read.error;
      return result;
  }
  const std::vector<std::uint8_t>& bytes = read.bytes;
  // Tested before parsing, so that a foreign file is reported as such and not as a damaged
  // project.
  if (!ProjectFileVersion(bytes)) {
    result.failure = LoadFailure::NotVeltrica;
    return result;
  }
  // Content is assigned only if the whole file parses; after an exception it stays empty. Running
  // out of memory while parsing is reported as damage too, with its own reason.
  try {
    result.content = ReadProjectFile(bytes, Utf8ToFileText(Tr(TextId::DefaultBoardName)));
  } catch (const FileFormatError& err) {
    result.failure = LoadFailure::Damaged;
    result.detail = err.what();
  } catch (const std::bad_alloc&) {
    result.failure = LoadFailure::Damaged;
    result.detail = Tr(TextId::ReasonTooLarge);
  }
  return result;
}

std::string LoadFailureMessage(const LoadResult& result, const fs::path& path) {
  switch (result.failure) {
    case LoadFailure::None:
      return {};
    case LoadFailure::NotFound:
      return Tr(TextId::FileNotFound);
    case LoadFailure::NotVeltrica:
      return TrFormat(TextId::NotAVeltricaFile, {path.filename().string()});
    case LoadFailure::Unreadable:
      return TrFormat(TextId::CannotOpenFile, {path.filename().string()}) + " (" + result.detail +
             ")";
    case LoadFailure::NotRegular:
      return TrFormat(TextId::NotARegularFile, {path.filename().string()});
    case LoadFailure::TooLarge:
      // Shifting by 20 turns the byte limit into whole mebibytes for the message.
      return TrFormat(TextId::FileTooLarge, {path.filename().string(),
                                             std::to_string(limits::kMaxProjectFileBytes >> 20)});
    case LoadFailure::Damaged:
      return TrFormat(TextId::DamagedFile, {path.filename().string(), result.detail});
  }
  return {};
}

namespace {

// Only the current board is renumbered; the others keep the ids they were loaded with.
void AfterLoad(Project& project) {
  if (Board* b = project.CurrentBoard()) CompactGroupIds(b->Elements);
}

}  // namespace

void ReplaceProject(Project& project, ProjectFileContent&& content, std::string fileName) {
  project.Boards = std::move(content.Boards);
  project.Current = content.Current;
  project.Info = std::move(content.Info);
  project.FileName = std::move(fileName);
  // Boards and Current must be set by now, because AfterLoad looks up the current board through
  // them. Modified is cleared afterwards, so a freshly opened project counts as unchanged.
  AfterLoad(project);
  project.Modified = false;
}

void AppendBoards(Project& project, ProjectFileContent&& content) {
  for (Board& b : content.Boards) project.Boards.push_back(std::move(b));
  // If the content holds no boards, this selects the last board already there, or -1 in an empty
  // project. The project keeps its own Info and FileName.
  project.Current = static_cast<int>(project.Boards.size()) - 1;
  AfterLoad(project);
  project.Modified = true;
}

namespace {

// Whether the group ids in use are anything but 1, 2, ..., k.
bool GroupIdsHaveGaps(const ElementList& list) {
  std::vector<std::int32_t> ids;
  for (const Element& e : list) ids.insert(ids.end(), e.Groups.begin(), e.Groups.end());
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  // With the ids sorted and unique, position i must hold i + 1: 1, 2, 3 passes, while 1, 3 fails
  // at i = 1. A board without groups has no gaps.
  for (std::size_t i = 0; i < ids.size(); ++i)
    if (ids[i] != static_cast<std::int32_t>(i + 1)) return true;
  return false;
}

}  // namespace

SaveResult SaveProjectFile(Project& project, const fs::path& path, SaveMode mode,
                           const ChunkWriter& write) {
  Board* current = project.CurrentBoard();
  // Most saves change nothing on the board: write it as it is, checking each
  // element of the current board on the way. Only when one of them has to go
  // or be repaired is the board prepared aside, so that a failed save still
  // changes nothing.
  std::optional<std::vector<std::uint8_t>> bytes;
  const bool gaps = current && GroupIdsHaveGaps(current->Elements);
  if (!gaps) {
    if (mode == SaveMode::Normal && current) {
      const BoardRecord& record = current->Record;
      // The predicate refuses an element that needs repair or doesn't lie on the board. A refusal
      // leaves bytes empty, which leads to the prepared path below.
      bytes = WriteProjectFileIf(
          project.Boards, project.Current, project.Info,
          [&](const Element& e) { return !NeedsNormalise(e) && OnBoard(e, record); });
    } else {
      // An autosave takes the elements unchecked, as does a project without a current board.
      bytes = WriteProjectFile(project.Boards, project.Current, project.Info);
    }
  }

  std::optional<ElementList> prepared;
  std::size_t dropped = 0;
  if (!bytes) {
    // bytes is empty only after a gap in the ids or a refused element, and both need a current
    // board, so the pointer is not null here.
    prepared = current->Elements;
    if (mode == SaveMode::Normal) {
      const std::vector<bool> outside = OutsideBoard(*current);
      dropped = static_cast<std::size_t>(std::count(outside.begin(), outside.end(), true));
      // The flags go by position in the board's list, so they fit the copy only while it is still
      // unchanged. Removal therefore comes before Normalise.
      RemoveElements(*prepared, outside);
      Normalise(*prepared);
    }
    // Done after the removal, since dropping the last member of a group can open a new gap.
    CompactGroupIds(*prepared);
    // From here the board holds the prepared list and prepared holds the original, ready to be
    // swapped back.
    std::swap(current->Elements, *prepared);
    bytes = WriteProjectFile(project.Boards, project.Current, project.Info);
  }

  const WriteResult written = WriteFileAtomically(path, *bytes, write);
  if (!written.ok) {
    // Puts the original elements back. If the board was written as it stood, prepared is empty and
    // there is nothing to undo.
    if (prepared) std::swap(current->Elements, *prepared);
    return {false, written.error, 0};
  }
  // An autosave leaves the flag alone, so the project still counts as unsaved.
  if (mode == SaveMode::Normal) project.Modified = false;
  return {true, {}, dropped};
}

// Gives the full path, unlike the load messages, which show only the file name.
std::string SaveFailureMessage(const fs::path& path, const std::string& reason) {
  std::string text = TrFormat(TextId::CannotWrite, {path.string()});
  if (!reason.empty()) text += " (" + reason + ")";
  return text;
}

}  // namespace veltrica
