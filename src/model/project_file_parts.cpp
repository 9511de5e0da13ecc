/*
 * Holds the reading steps for strings, references, the current board index and the project
 * information, along with the helpers that build error messages. Low-level readers name only the
 * field that failed; the loops over elements catch the error and put the element's number in
 * front. Connections and routes can be read by testing every element or from a list of indices
 * noted earlier, and both ways share the same checks.
 */
#include "model/project_file_parts.h"

namespace veltrica {

namespace {

constexpr std::size_t kMaxStringLength = 255;

// Refuses only indices past the end; negative ones are returned as they are, and the caller
// decides what they mean.
std::int32_t ReadIndex(ByteReader& in, std::size_t count, const char* what) {
  const std::int32_t i = in.I32(what);
  // The message counts from 1: index 7 among 5 elements is reported as element 8. The sum is done
  // in 64 bits because the largest 32-bit index plus 1 would overflow.
  if (i >= 0 && static_cast<std::size_t>(i) >= count)
    throw FileFormatError(std::string(what) + " refers to element " +
                          std::to_string(static_cast<std::int64_t>(i) + 1) + " of a board with " +
                          std::to_string(count) + " elements");
  return i;
}

void ReadConnections(ByteReader& in, std::size_t count, Element& e) {
  const std::int32_t c = in.Count(4, "connection count");
  e.Connections.resize(static_cast<std::size_t>(c));
  for (std::int32_t& r : e.Connections) {
    r = ReadIndex(in, count, "a connection");
    if (r < 0) throw FileFormatError("a connection refers to element " + std::to_string(r));
  }
}

// Unlike a connection, a route end may be negative, which means no element. Both ends are read
// before either is stored, so a failure leaves the element's route unchanged.
void ReadRoute(ByteReader& in, std::size_t count, Element& e) {
  const std::int32_t from = ReadIndex(in, count, "the route start");
  const std::int32_t to = ReadIndex(in, count, "the route end");
  e.RouteFrom = from >= 0 ? from : kNoElement;
  e.RouteTo = to >= 0 ? to : kNoElement;
}

}  // namespace

std::string Where(const char* what, std::size_t index) {
  return std::string(what) + " " + std::to_string(index + 1);
}

// Each level adds its place in front, giving for example "board 1: element 3: the text is 300
// characters long; at most 255 are allowed".
void Rethrow(const std::string& where, const FileFormatError& err) {
  throw FileFormatError(where + ": " + err.what());
}

// Messages name the field only; the element or board they belong to is added
// where the error is caught, so the normal path builds no strings.
std::string ReadCountedString(ByteReader& in, const char* what) {
  const std::int32_t length = in.I32(what);
  // Zero and negative lengths both mean an empty string, with no characters to read after the
  // length.
  if (length <= 0) return {};
  if (static_cast<std::size_t>(length) > kMaxStringLength)
    throw FileFormatError(std::string(what) + " is " + std::to_string(length) +
                          " characters long; at most 255 are allowed");
  return in.String(static_cast<std::size_t>(length), what);
}

// The predicate must accept exactly the elements that have an entry in the file; one too many or
// too few shifts all later reads.
void ReadConnectionSection(ByteReader& in, ElementList& list, bool (*connected)(const Element&)) {
  const std::size_t count = list.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (!connected(list[i])) continue;
    try {
      ReadConnections(in, count, list[i]);
    } catch (const FileFormatError& err) {
      Rethrow(Where("element", i), err);
    }
  }
}

void ReadRouteSection(ByteReader& in, ElementList& list) {
  const std::size_t count = list.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (!list[i].Is(ElementKind::Track) || !list[i].Routed) continue;
    try {
      ReadRoute(in, count, list[i]);
    } catch (const FileFormatError& err) {
      Rethrow(Where("element", i), err);
    }
  }
}

// The indices must be in the order of the file's entries and lie within the list; they are not
// checked here.
void ReadConnectionsOf(ByteReader& in, ElementList& list, std::span<const std::uint32_t> at) {
  for (const std::uint32_t i : at) {
    try {
      ReadConnections(in, list.size(), list[i]);
    } catch (const FileFormatError& err) {
      Rethrow(Where("element", i), err);
    }
  }
}

void ReadRoutesOf(ByteReader& in, ElementList& list, std::span<const std::uint32_t> at) {
  for (const std::uint32_t i : at) {
    try {
      ReadRoute(in, list.size(), list[i]);
    } catch (const FileFormatError& err) {
      Rethrow(Where("element", i), err);
    }
  }
}

// With no boards every index is refused, so a returned value is usable as an index.
int ReadCurrentBoard(ByteReader& in, std::int32_t boardCount) {
  const std::int32_t current = in.I32("the current board index");
  if (current < 0 || current >= boardCount)
    throw FileFormatError("the current board index " + std::to_string(current) +
                          " is outside the " + std::to_string(boardCount) + " boards");
  return current;
}

void ReadProjectInfo(ByteReader& in, ProjectInfo& info) {
  info.Title.Read(in, "the project title", true);
  info.Author.Read(in, "the project author", true);
  info.Company.Read(in, "the project company", true);
  const std::int32_t commentLength = in.Count(1, "comment length");
  info.Comment = in.String(static_cast<std::size_t>(commentLength), "the comment");
}

}  // namespace veltrica
