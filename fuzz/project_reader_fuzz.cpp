// libFuzzer target for the project file reader: damage must surface as
// FileFormatError (or bad_alloc), and whatever reads must write back stably.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <span>
#include <vector>

#include "model/project_file.h"

namespace {

using namespace veltrica;

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "project_reader_fuzz: %s\n", what);
  std::abort();
}

std::vector<std::uint8_t> Write(const ProjectFileContent& c) {
  return WriteProjectFile(c.Boards, c.Current, c.Info);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ProjectFileContent first;
  try {
    first = ReadProjectFile(std::span(data, size));
  } catch (const FileFormatError&) {
    return 0;
  } catch (const std::bad_alloc&) {
    return 0;
  }

  // What the reader accepted is normalised, so writing it and reading it
  // again must work and change nothing further.
  const std::vector<std::uint8_t> written = Write(first);
  ProjectFileContent second;
  try {
    second = ReadProjectFile(written);
  } catch (const FileFormatError& err) {
    std::fprintf(stderr, "project_reader_fuzz: re-reading: %s\n", err.what());
    Fail("a written project does not read back");
  }
  if (Write(second) != written) Fail("writing the re-read project gives different bytes");
  return 0;
}
