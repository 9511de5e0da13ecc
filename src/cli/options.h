// Option parsing shared by the commands of veltrica-cli: "--name VALUE" and
// "--name=VALUE", and the usage error every command reports.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace veltrica::cli {

// Whether `label` spells `key` (upper case letters and digits) in any case.
bool SameLabel(std::string_view key, std::string_view label);

// Whether `arg` is the option `name`, given alone or as "name=VALUE".
bool IsOption(const std::string& arg, std::string_view name);

// The value of the option at args[i] (which IsOption accepted); a value given
// as the next argument advances i. Nothing when that argument is missing.
std::optional<std::string> OptionValue(const std::vector<std::string>& args, std::size_t& i,
                                       std::string_view name);

// A plain decimal number of millimetres within [low, high], or nothing.
std::optional<double> ParseMillimetres(const std::string& text, double low, double high);

// "veltrica-cli: COMMAND: REASON", a blank line and the usage text on err;
// returns the usage exit status.
int CommandUsageError(std::ostream& err, std::string_view command, const std::string& reason);

}  // namespace veltrica::cli
