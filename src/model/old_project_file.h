// Readers of project files of versions 0 to 4: the file frames (one implicit
// board for 0 to 2, board blocks with older board records for 3 and 4), and
// the conversions into the current model that belong to the whole board.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "model/project_file.h"

namespace veltrica {

class ByteReader;

inline constexpr std::size_t kBoardRecordSizeV3 = 482;
inline constexpr std::size_t kBoardRecordSizeV4 = 490;

// Reads a file whose version offset is 0..4 (see ReadProjectFile).
ProjectFileContent ReadOldProjectFile(std::span<const std::uint8_t> bytes, int version,
                                      std::string_view implicitBoardName);

// Reads the board record of version 3 or 4 and converts it into the current one.
void ReadOldBoardRecord(ByteReader& in, int version, BoardRecord& r);

// Version 1 grouped elements by a number in `OldGroup`: each distinct number
// becomes one group (except a number only the last element carries).
void ConvertOldGroups(ElementList& list);

}  // namespace veltrica
