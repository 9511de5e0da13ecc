// The check the project reader targets share: what a reader accepted is
// normalised, so writing it and reading it again must work and change
// nothing further.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "model/project_file.h"

namespace veltrica::fuzz {

[[noreturn]] inline void Fail(const char* target, const char* what) {
  std::fprintf(stderr, "%s: %s\n", target, what);
  std::abort();
}

inline std::vector<std::uint8_t> Write(const ProjectFileContent& c) {
  return WriteProjectFile(c.Boards, c.Current, c.Info);
}

inline void CheckRoundTrip(const char* target, const ProjectFileContent& first) {
  const std::vector<std::uint8_t> written = Write(first);
  ProjectFileContent second;
  try {
    second = ReadProjectFile(written);
  } catch (const FileFormatError& err) {
    std::fprintf(stderr, "%s: re-reading: %s\n", target, err.what());
    Fail(target, "a written project does not read back");
  }
  if (Write(second) != written) Fail(target, "writing the re-read project gives different bytes");
}

}  // namespace veltrica::fuzz
