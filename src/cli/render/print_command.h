// The print command: the print of one board as the print window makes it at
// its defaults, on an A4 page written as a PDF file.
#pragma once

#include <array>
#include <iosfwd>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "print/print_settings.h"

namespace veltrica::cli {

inline constexpr int kPrintPdfDpi = 600;

struct PrintRequest {
  std::string file;
  std::string pdf;
  std::optional<int> board;  // 1-based; the current board when not given
  PrintSettings settings;
};

std::variant<PrintRequest, std::string> ParsePrintArguments(const std::vector<std::string>& args);

// The arguments after the command name; returns the exit status.
int RunPrint(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace veltrica::cli
