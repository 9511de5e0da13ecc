// COLORS.DAT in the settings folder: the colour picker's custom colours, one
// "#RRGGBB" line per colour, kept between runs.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas.h"
#include "platform/file_io.h"

namespace veltrica {

inline constexpr std::size_t kCustomColourCount = 16;

std::filesystem::path CustomColoursPath(const std::filesystem::path& settingsFolder);

// At most kCustomColourCount colours, in file order; lines that are not
// "#RRGGBB" are skipped.
std::vector<Colour> ParseCustomColours(std::string_view text);
std::string FormatCustomColours(const std::vector<Colour>& colours);

// Nothing when the file is missing or unreadable. A file of sixteen 32-bit
// 0x00BBGGRR values, as the print window once wrote it, reads too.
std::vector<Colour> ReadCustomColours(const std::filesystem::path& path);
WriteResult WriteCustomColours(const std::filesystem::path& path,
                               const std::vector<Colour>& colours);

}  // namespace veltrica
