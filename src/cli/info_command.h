// The info command: the read-out of a project file as readable text or as
// one JSON object.
#pragma once

#include <string>

#include "cli/command_line.h"
#include "cli/project_summary.h"

namespace veltrica::cli {

std::string FormatInfoText(const ProjectSummary& summary);
// One line: the object and a line break.
std::string FormatInfoJson(const ProjectSummary& summary);

extern const Command kInfoCommand;

}  // namespace veltrica::cli
