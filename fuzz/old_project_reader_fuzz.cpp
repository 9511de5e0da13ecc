// libFuzzer target for the readers of project files of versions 0 to 4. The
// first byte picks the version (modulo 5) and the rest of the version number
// is put right, so no input is lost on the version check and any old file is
// a seed. Damage must surface as FileFormatError (or bad_alloc); what reads
// must be in the current model (no legacy lines, references inside the
// board) and write back stably.
#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

#include "model/old_element_block.h"
#include "project_round_trip.h"

namespace {

using namespace veltrica;

constexpr const char* kTarget = "old_project_reader_fuzz";

bool Inside(std::int32_t r, std::size_t count) {
  return r >= 0 && static_cast<std::size_t>(r) < count;
}

void CheckModel(const ProjectFileContent& c) {
  for (const Board& b : c.Boards) {
    const std::size_t count = b.Elements.size();
    for (const Element& e : b.Elements) {
      if (e.Is(ElementKind::LegacyLine)) fuzz::Fail(kTarget, "a legacy line is left");
      for (std::int32_t r : e.Connections)
        if (!Inside(r, count)) fuzz::Fail(kTarget, "a connection points outside the board");
      if ((e.RouteFrom != kNoElement && !Inside(e.RouteFrom, count)) ||
          (e.RouteTo != kNoElement && !Inside(e.RouteTo, count)))
        fuzz::Fail(kTarget, "a route points outside the board");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  std::vector<std::uint8_t> bytes(data, data + size);
  bytes[0] = static_cast<std::uint8_t>(bytes[0] % (kLastOldVersion + 1));
  bytes[1] = 0x33;
  bytes[2] = 0xAA;
  bytes[3] = 0xFF;
  ProjectFileContent first;
  try {
    first = ReadProjectFile(bytes);
  } catch (const FileFormatError&) {
    return 0;
  } catch (const std::bad_alloc&) {
    return 0;
  }
  if (first.Version != bytes[0]) fuzz::Fail(kTarget, "read as another version");
  CheckModel(first);
  fuzz::CheckRoundTrip(kTarget, first);
  return 0;
}
