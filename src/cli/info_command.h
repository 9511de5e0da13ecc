// The info command: the read-out of a project file as readable text or as
// one JSON object.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>

#include "cli/project_summary.h"

namespace veltrica::cli {

enum class InfoFormat { Text, Json };

std::string FormatInfoText(const ProjectSummary& summary);
// One line: the object and a line break.
std::string FormatInfoJson(const ProjectSummary& summary);

// Returns the exit status.
int RunInfo(const std::filesystem::path& path, InfoFormat format, std::ostream& out,
            std::ostream& err);

}  // namespace veltrica::cli
