/*
 * Finds the shipped data folder relative to the program folder: with the default path, /usr/bin
 * gives /usr/share/veltrica.
 */
#include "app/program_folders.h"

#include <system_error>

#ifndef VELTRICA_DATA_FROM_PROGRAM
#define VELTRICA_DATA_FROM_PROGRAM "../share/veltrica"
#endif

namespace veltrica {

namespace fs = std::filesystem;

fs::path DataFolderFromProgram() {
  return VELTRICA_DATA_FROM_PROGRAM;
}

std::optional<fs::path> InstalledDataFolder(const fs::path& program_folder) {
  if (program_folder.empty()) return std::nullopt;
  const fs::path data = (program_folder / DataFolderFromProgram()).lexically_normal();
  // With the error code, a failed check counts as no installation instead of throwing.
  std::error_code ec;
  if (!fs::is_directory(data, ec)) return std::nullopt;
  return data;
}

}  // namespace veltrica
