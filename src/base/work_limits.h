// How much work and memory any one file may ask for. A count read from a file
// (hatch lines, vertices, pixels, bytes, folder entries) is checked against
// these before it drives a loop or an allocation, so a damaged or hostile
// file costs bounded time and memory. docs/cli.md states the same numbers.
#pragma once

#include <cstdint>
#include <stdexcept>

namespace veltrica::limits {

// Bytes of a project or macro file. The largest real projects are a few MB;
// a file this large already describes about a million elements.
inline constexpr std::uint64_t kMaxProjectFileBytes = std::uint64_t{256} << 20;
// Magnitude of a line width or clearance (2.7 km): sums of a few of them
// stay inside 32 bits. Larger values are cut to it on reading.
inline constexpr std::int64_t kMaxElementLength = std::int64_t{1} << 28;

// Crossings of one zone's hatch lines with its outline, both directions
// together, after clipping to the board: up to a million hatch segments. A
// finer hatch is refused by the exports and drawn filled by the view.
inline constexpr std::int64_t kMaxHatchCrossings = 2'000'000;
// Vertices of one circle, arc or milled hole outline.
inline constexpr int kMaxCircleVertices = 1 << 16;

// Entries (files and folders) that one scan of the macro library reads.
inline constexpr std::int64_t kMaxMacroLibraryEntries = 20'000;

}  // namespace veltrica::limits

namespace veltrica {

// Work a file asks for beyond the limits above; what() names the element and
// the limit. Commands report it like any other failure of their input.
class WorkLimitError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace veltrica
