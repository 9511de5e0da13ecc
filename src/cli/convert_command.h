// The convert command: a project file read and written again in the current
// format, exactly as Open followed by Save would do it; or a KiCad board
// imported into a project of its own.
#pragma once

#include <filesystem>
#include <iosfwd>

#include "cli/command_line.h"

namespace veltrica::cli {

// Returns the exit status. `out` is not touched unless the save succeeds;
// the report of a KiCad import goes to `report`.
int RunConvert(const std::filesystem::path& in, const std::filesystem::path& out,
               std::ostream& report, std::ostream& err);

extern const Command kConvertCommand;

}  // namespace veltrica::cli
