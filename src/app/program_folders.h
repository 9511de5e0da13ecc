// Where the program's shipped data is: beside the executable when it runs
// from its build folder, under the prefix (share/veltrica) when installed.
#pragma once

#include <filesystem>
#include <optional>

namespace veltrica {

// The data folder of an installation seen from its program folder
// ("../share/veltrica" for bin beside share).
std::filesystem::path DataFolderFromProgram();

// <prefix>/share/veltrica when `program_folder` is the bin folder of an
// installation, that is when that data folder exists; nothing for a program
// run from its build folder.
std::optional<std::filesystem::path> InstalledDataFolder(
    const std::filesystem::path& program_folder);

}  // namespace veltrica
