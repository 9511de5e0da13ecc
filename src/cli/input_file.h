// Reading the project file a command works on, as Open reads it, and telling
// the user why it could not be read.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>

#include "model/project_file.h"

namespace veltrica::cli {

// The file's content, or nothing after the reason has gone to `err`.
std::optional<ProjectFileContent> LoadInput(const std::filesystem::path& path, std::ostream& err);

}  // namespace veltrica::cli
