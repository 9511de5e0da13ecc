// The files of a board's fab package: Gerber X2 files of the used copper,
// silkscreen and solder mask layers (with the ground plane), the profile from
// the outline layer, plated and non-plated drill files and a list of them
// all, unmirrored and in one frame; and the zip archive that holds them.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/board.h"

namespace veltrica {

struct FabFile {
  std::string name;      // BASE.GTL, BASE-PTH.drl, ...
  std::string function;  // what the file is, as the list names it
  std::string data;
};

// "Vendor,Application,Version" as the files' generation attribute gives it.
std::string_view FabGenerator();

// Whether `base` can begin the package's file names on any system: well-formed
// UTF-8, not empty, at most 100 bytes, no folder separators, no control or
// reserved characters, not "." or "..", no trailing dot or blank, and no name
// Windows reserves for a device (CON, PRN, AUX, NUL, COM1..9, LPT1..9, with
// any extension).
bool IsFabBaseName(std::string_view base);

// Every file of the package, the list last. The board's checks are the
// caller's (CheckForFab).
std::vector<FabFile> FabPackageFiles(const Board& board, std::string_view base);

// The zip archive of the files, or nothing when it cannot be built.
std::optional<std::vector<std::uint8_t>> FabPackageZip(const std::vector<FabFile>& files,
                                                       std::time_t modified);

}  // namespace veltrica
