// Writing a board's fab package: the checks, their messages in the current
// language, and the zip written atomically only when the checks allow it.
// The window's menu command and the command line share it.
#pragma once

#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "model/board.h"
#include "output/fab_checks.h"

namespace veltrica {

// "Error: ..." or "Warning: ..." with positions in mm in the package's frame.
std::string FabProblemText(const FabProblem& p);

enum class FabOutcome {
  Written,
  Refused,      // errors, or warnings while strict: nothing written
  WriteFailed,  // nothing written; `error` says why
};

struct FabExport {
  FabOutcome outcome = FabOutcome::Refused;
  std::vector<FabProblem> problems;
  std::vector<std::string> files;  // the package's members, when written
  std::string error;
};

// Checks the board and writes its package to `zip` with file names starting
// `base` (IsFabBaseName). A failed write leaves no file behind.
FabExport ExportFabPackage(const Board& board, const std::filesystem::path& zip,
                           std::string_view base, bool strict, std::time_t modified);

}  // namespace veltrica
