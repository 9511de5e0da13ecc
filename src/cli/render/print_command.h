// The print command: the print of one board as the print window makes it at
// its defaults, on an A4 page written as a PDF file.
#pragma once

#include "cli/command_line.h"

namespace veltrica::cli {

inline constexpr int kPrintPdfDpi = 600;

extern const Command kPrintCommand;

}  // namespace veltrica::cli
