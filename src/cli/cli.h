// veltrica-cli: the command-line tool for batch work on project files; its
// commands, usage text and exit statuses.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace veltrica::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitChecks = 1;  // fab: the board failed its checks
// Nothing to write: the board holds nothing the command works on.
inline constexpr int kExitNothing = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitIo = 3;

// The summary of every command: shown by help, and after every usage error.
extern const std::string kUsage;

// Runs one command; output goes to `out`, messages to `err`. Messages use the
// English texts of the program.
int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int Main(int argc, char** argv);

}  // namespace veltrica::cli
