// gerbv as an independent reader of the Gerber and Excellon files tests
// write: its messages, the dark area of its picture, and the flashes of a
// drill file as gerbv understood them. gerbv's exit status is always 0, so a
// clean read is one with nothing on stderr.
#pragma once

#include <png.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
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

// Dark pixels of gerbv's picture of the file at `dpi`, in square mm; the
// messages gerbv gave go to `messages`.
inline double GerbvDarkSquareMm(const std::filesystem::path& file, int dpi, std::string& messages) {
  const std::filesystem::path png = file.string() + ".png";
  messages = RunGerbv("-x png -D " + std::to_string(dpi) + " -b '#FFFFFF' -f '#000000FF' -o " +
                          Quoted(png) + " " + Quoted(file),
                      file.string() + ".err");
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, png.string().c_str())) {
    ADD_FAILURE() << "gerbv wrote no picture of " << file;
    return -1;
  }
  image.format = PNG_FORMAT_GRAY;
  std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
    ADD_FAILURE() << "unreadable picture " << png;
    return -1;
  }
  std::size_t dark = 0;
  for (const png_byte p : pixels) dark += p < 128;
  const double pixelMm = 25.4 / dpi;
  return static_cast<double>(dark) * pixelMm * pixelMm;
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
