// How the usage of veltrica-cli's commands is laid out: the lines of each
// command in the summary that help and every usage error print, and the help
// of one command with its options.
#pragma once

#include <string>

#include "cli/command_line.h"

namespace veltrica::cli {

// The form's lines in the summary: the synopsis from column 2, the
// description from column 22, beside a short synopsis or below a long one.
std::string SummaryLines(const UsageForm& form);

// What "veltrica-cli COMMAND --help" prints: how the command is called and
// the options declared on `line`, each with its help line and default.
std::string CommandHelp(const Command& command, const CommandLine& line);

}  // namespace veltrica::cli
