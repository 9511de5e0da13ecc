// gerbv as an independent reader of the Gerber and Excellon files tests
// write: its messages and the flashes of a drill file as gerbv understood
// them. gerbv's exit status is always 0, so a clean read is one with nothing
// on stderr.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace veltrica::test {

inline bool GerbvAvailable() {
  return std::system("gerbv --version >/dev/null 2>&1") == 0;
}

#define SKIP_WITHOUT_GERBV() \
  if (!::veltrica::test::GerbvAvailable()) GTEST_SKIP() << "gerbv is not installed"

inline std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs gerbv with `arguments` (already quoted) and returns what it printed on stderr.
inline std::string RunGerbv(const std::string& arguments, const std::filesystem::path& errFile) {
  const std::string command = "gerbv " + arguments + " 2>\"" + errFile.string() + "\" >/dev/null";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  return Slurp(errFile);
}

inline std::string Quoted(const std::filesystem::path& p) {
  return "\"" + p.string() + "\"";
}

// gerbv takes a Gerber file without aperture definitions (only regions, or an
// empty layer) for RS-274D and says so; that guess is no fault of the file and
// is left out of its messages.
inline std::string WithoutFormatGuess(const std::filesystem::path& file, std::string messages) {
  if (Slurp(file).find("%ADD") != std::string::npos) return messages;
  static const std::regex guess(
      R"(\s*\*\* \(process:\d+\): WARNING \*\*: [0-9:.]+: (Most likely found a RS-274D file [^\n]*|Missing apertures/drill sizes\.\.\.trying to load anyways)\s*)");
  return std::regex_replace(messages, guess, "");
}

// Runs gerbv drawing the file's picture at `dpi` into `png`; what it says
// about the file (empty for a clean read).
inline std::string GerbvPicture(const std::filesystem::path& file, int dpi,
                                const std::filesystem::path& png) {
  return WithoutFormatGuess(
      file, RunGerbv("-x png -D " + std::to_string(dpi) + " -b '#FFFFFF' -f '#000000FF' -o " +
                         Quoted(png) + " " + Quoted(file),
                     file.string() + ".err"));
}

inline std::string GerbvMessages(const std::filesystem::path& file) {
  return GerbvPicture(file, 100, file.string() + ".png");
}

// Reads every file of the folder ending in one of `extensions` with gerbv.
inline void ExpectGerbvReadsAll(const std::filesystem::path& folder,
                                const std::vector<std::string>& extensions) {
  if (!GerbvAvailable()) return;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    for (const std::string& ext : extensions)
      if (entry.path().extension() == ext) files.push_back(entry.path());
  for (const std::filesystem::path& f : files) EXPECT_EQ(GerbvMessages(f), "") << f;
}

struct Flash {
  double xInch = 0;
  double yInch = 0;
};

// The flashes of a drill file, as gerbv writes them back in RS-274X (inches,
// six decimals).
inline std::vector<Flash> GerbvDrillFlashes(const std::filesystem::path& file,
                                            std::string& messages) {
  const std::filesystem::path out = file.string() + ".gbr";
  messages = RunGerbv("-x rs274x -o " + Quoted(out) + " " + Quoted(file), file.string() + ".err");
  const std::string text = Slurp(out);
  EXPECT_NE(text.find("%MOIN*%"), std::string::npos) << text;
  EXPECT_NE(text.find("%FSLAX36Y36*%"), std::string::npos) << text;
  std::vector<Flash> flashes;
  const std::regex flash(R"(X(-?\d+)Y(-?\d+)D03\*)");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), flash);
       it != std::sregex_iterator(); ++it)
    flashes.push_back({std::stod((*it)[1]) / 1e6, std::stod((*it)[2]) / 1e6});
  return flashes;
}

}  // namespace veltrica::test
