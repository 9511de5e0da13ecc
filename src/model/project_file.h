// The project file (.vel): the version check, and the reader and writer of
// the current version. The element block is shared with macro files.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "model/byte_io.h"
#include "model/project.h"

namespace veltrica {

// The version number is this base plus an offset of 0..5; the writer uses 5.
inline constexpr std::int32_t kVersionBase = -5623040;
inline constexpr int kCurrentVersion = 5;

// The version offset from the first four bytes, or nothing for a file that is
// not a project file (wrong number, or shorter than 4 bytes).
std::optional<int> ProjectFileVersion(std::span<const std::uint8_t> head);

// What a file holds. The boards come with fresh, empty histories.
struct ProjectFileContent {
  std::vector<Board> Boards;
  int Current = 0;
  ProjectInfo Info;
  int Version = kCurrentVersion;  // the version the file was read from
};

// Reads a whole project file of any version (0..5) into the current model;
// every board is normalised. Files of versions 0 to 2 hold one board without
// a name, which gets `implicitBoardName`. Throws FileFormatError, naming what
// is wrong, for a damaged or truncated file.
ProjectFileContent ReadProjectFile(std::span<const std::uint8_t> bytes,
                                   std::string_view implicitBoardName = "Board 1");

// Writes the boards, the current board index and the project information.
std::vector<std::uint8_t> WriteProjectFile(const std::vector<Board>& boards, int current,
                                           const ProjectInfo& info);

// Like WriteProjectFile, but gives up and returns nothing as soon as `keep`
// refuses an element of the current board. Saving checks each element as it
// is written instead of in a pass of its own over a large board. The filter
// may be called from several threads at once: it must only read.
using ElementFilter = std::function<bool(const Element&)>;
std::optional<std::vector<std::uint8_t>> WriteProjectFileIf(const std::vector<Board>& boards,
                                                            int current, const ProjectInfo& info,
                                                            const ElementFilter& keep);

// The element block of a board (elements, connections, routes). The reader
// returns whether an element needs normalising; the writer returns false,
// leaving `out` partly written, when `keep` refuses an element.
bool ReadElementBlock(ByteReader& in, ElementList& list);
bool WriteElementBlock(const ElementList& list, ByteWriter& out, const ElementFilter& keep = {});

}  // namespace veltrica
