// libFuzzer target for the project file reader: damage must surface as
// FileFormatError (or bad_alloc), and whatever reads must write back stably.
#include <cstddef>
#include <cstdint>
#include <new>
#include <span>

#include "project_round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace veltrica;
  ProjectFileContent first;
  try {
    first = ReadProjectFile(std::span(data, size));
  } catch (const FileFormatError&) {
    return 0;
  } catch (const std::bad_alloc&) {
    return 0;
  }
  fuzz::CheckRoundTrip("project_reader_fuzz", first);
  return 0;
}
