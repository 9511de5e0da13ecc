// gerber-parser and gerber-plotter (npm, installed by scripts/setup.sh into
// tests/node) as a second reader of the Gerber and Excellon files tests
// write: what they complain about, and what each file plotted. Like gerbv
// they predate Gerber X2 and note each attribute statement as unrecognised;
// such a note, on a line that really holds the statement, is left out.
#pragma once

#include <array>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/gerbv.h"

namespace veltrica::test {

inline std::filesystem::path NodeReaderFolder() {
  return std::filesystem::path(VELTRICA_SOURCE_DIR) / "tests" / "node";
}

inline bool NodeReaderAvailable() {
  return std::filesystem::exists(NodeReaderFolder() / "node_modules" / "gerber-plotter") &&
         std::system("node --version >/dev/null 2>&1") == 0;
}

#define SKIP_WITHOUT_NODE_READER()              \
  if (!::veltrica::test::NodeReaderAvailable()) \
  GTEST_SKIP() << "gerber-parser/gerber-plotter are not installed (scripts/setup.sh)"

struct NodeRead {
  std::string problems;  // one line each
  int shapes = 0;
  std::string units;
  std::array<double, 4> box{};  // x min, y min, x max, y max
};

inline bool IsAttributeNote(const std::string& line, const std::filesystem::path& file) {
  static const std::regex note(
      R"re(.*: parser line (\d+): block "(%T[FAD][^"]*)" was not recognized and was ignored)re");
  std::smatch m;
  if (!std::regex_match(line, m, note)) return false;
  std::istringstream in(Slurp(file));
  std::string text;
  for (unsigned long n = std::stoul(m[1]); n-- > 0 && std::getline(in, text);) {
  }
  // The reader counts lines from 0.
  return std::getline(in, text) && text.rfind(m[2].str() + "*%", 0) == 0;
}

// With `swapDrillDefaults` the reader's fallback formats for drill files
// that state none are swapped (2.4 and 3.3), so guessing reads them wrong.
inline NodeRead NodeReads(const std::filesystem::path& file, bool swapDrillDefaults = false) {
  const std::filesystem::path out = file.string() + ".node";
  const std::string command = "node " + Quoted(NodeReaderFolder() / "gerber_read.js") + " --json " +
                              (swapDrillDefaults ? "--swap-drill-defaults " : "") + Quoted(file) +
                              " >" + Quoted(out) + " 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  NodeRead r;
  std::istringstream in(Slurp(out));
  static const std::regex result(
      R"re(\{"file":.*"shapes":(\d+),"size":\{"box":\[([-0-9.e]+),([-0-9.e]+),([-0-9.e]+),([-0-9.e]+)\],"units":"(\w+)"\}\})re");
  for (std::string line; std::getline(in, line);) {
    std::smatch m;
    if (std::regex_match(line, m, result)) {
      r.shapes = std::stoi(m[1]);
      for (int i = 0; i < 4; ++i) r.box[static_cast<std::size_t>(i)] = std::stod(m[i + 2]);
      r.units = m[6];
    } else if (!IsAttributeNote(line, file)) {
      r.problems += line + "\n";
    }
  }
  return r;
}

}  // namespace veltrica::test
