// hp2xx as an independent reader of the HPGL files tests write: its summary
// of a file (commands ignored, pens used, coordinate range). hp2xx's exit
// status is always 0, so a clean read is one that ignores no command.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace veltrica::test {

inline bool Hp2xxAvailable() {
  return std::system("command -v hp2xx >/dev/null 2>&1") == 0;
}

#define SKIP_WITHOUT_HP2XX() \
  if (!::veltrica::test::Hp2xxAvailable()) GTEST_SKIP() << "hp2xx is not installed"

struct Hp2xxSummary {
  std::string log;  // everything hp2xx printed
  int ignored = -1;
  std::string pens;                               // "1 2 " as hp2xx lists them
  double minX = 0, minY = 0, maxX = 0, maxY = 0;  // plotter units
  bool clean() const { return ignored == 0 && log.find("ignored ") == std::string::npos; }
};

// Reads `file` with hp2xx, drawing it as a PNG next to it. hp2xx keeps file
// names in short buffers, so it runs in the file's folder on the bare name.
inline Hp2xxSummary ReadWithHp2xx(const std::filesystem::path& file) {
  const std::string name = file.filename().string();
  const std::string log = file.string() + ".log";
  const std::string command = "cd \"" + file.parent_path().string() + "\" && hp2xx -m png -f \"" +
                              name + ".png\" \"" + name + "\" >\"" + name +
                              ".log\" 2>&1 </dev/null";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  std::ifstream in(log, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  Hp2xxSummary r;
  r.log = s.str();
  std::smatch m;
  if (std::regex_search(r.log, m, std::regex(R"(HPGL command\(s\) ignored: (\d+))")))
    r.ignored = std::stoi(m[1]);
  if (std::regex_search(r.log, m, std::regex(R"(Pens used: ([^\n]*))"))) r.pens = m[1];
  if (std::regex_search(
          r.log, m,
          std::regex(
              R"(Coordinate range: \((-?[\d.]+), (-?[\d.]+)\) \.\.\. \((-?[\d.]+), (-?[\d.]+)\))"))) {
    r.minX = std::stod(m[1]);
    r.minY = std::stod(m[2]);
    r.maxX = std::stod(m[3]);
    r.maxY = std::stod(m[4]);
  }
  return r;
}

}  // namespace veltrica::test
