/*
 * Recognises options in their two spellings, fetches and converts their values, and reports usage
 * errors. A command calls IsOption first and OptionValue only after a match, because OptionValue
 * relies on the name being there.
 */
#include "cli/options.h"

#include <charconv>
#include <ostream>

#include "cli/cli.h"

namespace veltrica::cli {

bool SameLabel(std::string_view key, std::string_view label) {
  if (key.size() != label.size()) return false;
  // Only `label` is folded to upper case, so a `key` with lower-case letters would never match
  // them.
  for (std::size_t j = 0; j < key.size(); ++j)
    if (key[j] != (label[j] >= 'a' && label[j] <= 'z' ? label[j] - 'a' + 'A' : label[j]))
      return false;
  return true;
}

bool IsOption(const std::string& arg, std::string_view name) {
  // The '=' is required right after the name, so "--outer" is not taken for "--out".
  return arg == name || (arg.size() > name.size() && arg.compare(0, name.size(), name) == 0 &&
                         arg[name.size()] == '=');
}

std::optional<std::string> OptionValue(const std::vector<std::string>& args, std::size_t& i,
                                       std::string_view name) {
  const std::string& arg = args[i];
  if (arg == name) {
    if (i + 1 >= args.size()) return std::nullopt;
    // The next argument is taken whatever it looks like, even with a leading dash.
    return args[++i];
  }
  return arg.substr(name.size() + 1);
}

std::optional<double> ParseMillimetres(const std::string& text, double low, double high) {
  double v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // Text left over after the number, as in "0.2mm", is refused.
  if (ec != std::errc{} || end != text.data() + text.size() || v < low || v > high)
    return std::nullopt;
  return v;
}

int CommandUsageError(std::ostream& err, std::string_view command, const std::string& reason) {
  err << "veltrica-cli: " << command << ": " << reason << "\n\n" << kUsage;
  return kExitUsage;
}

}  // namespace veltrica::cli
