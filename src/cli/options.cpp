#include "cli/options.h"

#include <ostream>

#include "cli/cli.h"

namespace veltrica::cli {

bool IsOption(const std::string& arg, std::string_view name) {
  return arg == name || (arg.size() > name.size() && arg.compare(0, name.size(), name) == 0 &&
                         arg[name.size()] == '=');
}

std::optional<std::string> OptionValue(const std::vector<std::string>& args, std::size_t& i,
                                       std::string_view name) {
  const std::string& arg = args[i];
  if (arg == name) {
    if (i + 1 >= args.size()) return std::nullopt;
    return args[++i];
  }
  return arg.substr(name.size() + 1);
}

int CommandUsageError(std::ostream& err, std::string_view command, const std::string& reason) {
  err << "veltrica-cli: " << command << ": " << reason << "\n\n" << kUsage;
  return kExitUsage;
}

}  // namespace veltrica::cli
