// Pieces of reading that the project file readers of every version share:
// checked strings, element indices, connection and route entries, the
// trailer with the current board and the project information, and how an
// error is given its place in the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "model/byte_io.h"
#include "model/element.h"
#include "model/project.h"

namespace veltrica {

// "board 3" for index 2.
std::string Where(const char* what, std::size_t index);
// The error again, with its place in front.
[[noreturn]] void Rethrow(const std::string& where, const FileFormatError& err);

// int32 length and that many characters; at most 255.
std::string ReadCountedString(ByteReader& in, const char* what);

// The connection section: a connection list for each element of `list` that
// `connected` picks, in list order.
void ReadConnectionSection(ByteReader& in, ElementList& list, bool (*connected)(const Element&));
// The route section: the route pads of each autorouted track, in list order.
void ReadRouteSection(ByteReader& in, ElementList& list);
// The same two sections for the elements at the indices given (ascending),
// picked while the elements were read: no further pass over the whole list.
void ReadConnectionsOf(ByteReader& in, ElementList& list, std::span<const std::uint32_t> at);
void ReadRoutesOf(ByteReader& in, ElementList& list, std::span<const std::uint32_t> at);

// The index of the current board, which must be one of the `boardCount` boards.
int ReadCurrentBoard(ByteReader& in, std::int32_t boardCount);
// Title, author, company and the comment.
void ReadProjectInfo(ByteReader& in, ProjectInfo& info);

}  // namespace veltrica
