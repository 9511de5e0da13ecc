/*
 * Turns the picker's colours into text lines and back. Reading goes from ReadCustomColours through
 * ParseCustomColours to ParseLine; writing formats the whole list first and hands it to one atomic
 * file write. Parsing and formatting both stop at kCustomColourCount, so a longer file or list
 * loses its tail.
 */
#include "app/custom_colours.h"

#include <cstdio>
#include <optional>

namespace veltrica {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "#RRGGBB", blanks and a CR around it allowed.
std::optional<Colour> ParseLine(std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
  while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
  if (line.size() != 7 || line[0] != '#') return std::nullopt;
  int channel[3];
  for (int k = 0; k < 3; ++k) {
    // For k = 0 the digits sit at positions 1 and 2: "1A" gives 1 * 16 + 10 = 26.
    const int hi = HexDigit(line[1 + 2 * k]);
    const int lo = HexDigit(line[2 + 2 * k]);
    if (hi < 0 || lo < 0) return std::nullopt;
    channel[k] = hi * 16 + lo;
  }
  return Rgb(static_cast<std::uint8_t>(channel[0]), static_cast<std::uint8_t>(channel[1]),
             static_cast<std::uint8_t>(channel[2]));
}

}  // namespace

std::filesystem::path CustomColoursPath(const std::filesystem::path& settingsFolder) {
  return settingsFolder / "COLORS.DAT";
}

std::vector<Colour> ParseCustomColours(std::string_view text) {
  std::vector<Colour> colours;
  // The limit counts accepted colours, so skipped lines do not use up places.
  while (!text.empty() && colours.size() < kCustomColourCount) {
    const std::size_t end = text.find('\n');
    if (const auto c = ParseLine(text.substr(0, end))) colours.push_back(*c);
    // A last line without a line break has been parsed above; npos + 1 would wrap to 0 and the
    // loop would take the same text again.
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return colours;
}

std::string FormatCustomColours(const std::vector<Colour>& colours) {
  std::string text;
  for (std::size_t i = 0; i < colours.size() && i < kCustomColourCount; ++i) {
    char line[16];
    std::snprintf(line, sizeof line, "#%02X%02X%02X\n", Red(colours[i]), Green(colours[i]),
                  Blue(colours[i]));
    text += line;
  }
  return text;
}

std::vector<Colour> ReadCustomColours(const std::filesystem::path& path) {
  const auto bytes = ReadFileBytes(path);
  if (!bytes) return {};
  std::vector<Colour> colours = ParseCustomColours(
      std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
  // Size alone would not tell the formats apart: eight text lines of 8 bytes also make 64. The
  // binary form is therefore tried only when no line parsed, and the fourth byte of each value is
  // ignored.
  if (colours.empty() && bytes->size() == 4 * kCustomColourCount) {
    for (std::size_t at = 0; at < bytes->size(); at += 4)
      colours.push_back(Rgb((*bytes)[at], (*bytes)[at + 1], (*bytes)[at + 2]));
  }
  return colours;
}

WriteResult WriteCustomColours(const std::filesystem::path& path,
                               const std::vector<Colour>& colours) {
  return WriteFileAtomically(path, std::string_view(FormatCustomColours(colours)));
}

}  // namespace veltrica
