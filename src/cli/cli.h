// veltrica-cli: the command-line tool for batch work on project files.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace veltrica::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitIo = 3;

// Runs one command; output goes to `out`, messages to `err`.
int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int Main(int argc, char** argv);

}  // namespace veltrica::cli
