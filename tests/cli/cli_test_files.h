// Project files and command runs shared by the command-line tests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "model/project.h"
#include "model/project_file.h"
#include "support/temp_folder.h"

namespace veltrica::cli::test {

namespace fs = std::filesystem;

using veltrica::test::TempFolder;

// Supplies the command-line tests with project files on disk and a way to run commands inside the
// test process. A project goes through ProjectBytes to WriteBytes, and RunCli then passes the
// arguments to Run with string streams in place of the console. ReadBytes returns an empty vector
// for a file that cannot be opened.
inline std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // A failed ASSERT_TRUE leaves only this function, which must return void for it; the calling
  // test carries on with the failure recorded.
  ASSERT_TRUE(out.good()) << path;
}

inline std::vector<std::uint8_t> ProjectBytes(const Project& p) {
  return WriteProjectFile(p.Boards, p.Current, p.Info);
}

inline void WriteProject(const fs::path& path, const Project& p) {
  WriteBytes(path, ProjectBytes(p));
}

struct RunOutput {
  int status = -1;
  std::string out;
  std::string err;
};

inline RunOutput RunCli(const std::vector<std::string>& args) {
  std::ostringstream out;
  std::ostringstream err;
  RunOutput r;
  r.status = Run(args, out, err);
  r.out = out.str();
  r.err = err.str();
  return r;
}

}  // namespace veltrica::cli::test
