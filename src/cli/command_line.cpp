#include "cli/command_line.h"

#include <CLI/CLI.hpp>

#include "cli/option_values.h"

namespace veltrica::cli {

namespace {

bool IsSwitch(const CLI::Option& option) {
  return option.get_expected_max() == 0;
}

// The arguments CLI11 reads, and the first one that names no option of the
// command or gives a switch a value. The tool has always stopped there (where
// CLI11 would take a switch's value, or a lone negative number as an
// operand), so CLI11 reads only the arguments before it, and a wrong value
// among them is still reported first. An empty "--name=" value stays a value
// instead of taking the next argument.
struct Scan {
  std::vector<std::string> known;  // reversed, as CLI11 takes them
  std::optional<std::size_t> unknown;
};

Scan ScanArguments(const CLI::App& app, const std::vector<std::string>& args, std::size_t first) {
  std::vector<std::string> known;
  std::optional<std::size_t> unknown;
  for (std::size_t i = first; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--") {
      known.insert(known.end(), args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
      break;
    }
    if (arg.size() < 2 || arg.front() != '-') {
      known.push_back(arg);
      continue;
    }
    const std::size_t equals = arg.find('=');
    const std::string name = arg.substr(0, equals);
    const CLI::Option* option = app.get_option_no_throw(name);
    if (option == nullptr || (IsSwitch(*option) && equals != std::string::npos)) {
      unknown = i;
      break;
    }
    if (equals + 1 == arg.size()) {  // "--name=": the empty text is the value
      known.push_back(name);
      known.emplace_back();
    } else {
      known.push_back(arg);
      // The value follows, whatever it looks like.
      if (!IsSwitch(*option) && equals == std::string::npos && i + 1 < args.size())
        known.push_back(args[++i]);
    }
  }
  return {{known.rbegin(), known.rend()}, unknown};
}

std::string WithValue(const std::string& reason, const std::string& value) {
  std::string out = reason;
  if (const std::size_t at = out.find("{}"); at != std::string::npos) out.replace(at, 2, value);
  return out;
}

}  // namespace

UsageError CommandUsage(std::string_view command, const std::string& reason) {
  return UsageError(std::string(command) + ": " + reason);
}

ValueReasons Needs(const std::string& reason) {
  return {reason, reason};
}

CommandLine::CommandLine(std::string command)
    : command_(std::move(command)),
      app_(std::make_unique<CLI::App>("", command_)),
      unknownOption_([](const std::string& arg) { return "unknown option \"" + arg + "\""; }) {
  // Help is asked for before a command line is read. CLI11 counts the "--"
  // that ends the options as an extra argument.
  app_->set_help_flag();
  app_->allow_extras();
}

CommandLine::~CommandLine() = default;

void CommandLine::Operands(std::vector<std::string>& target) {
  app_->add_option("operands", target);
}

void CommandLine::LeadingWord(std::optional<std::string>& target) {
  leadingWord_ = &target;
}

void CommandLine::Switch(OptionHelp help, std::function<void()> given) {
  app_->add_flag_callback(help.name, std::move(given), help.help)->trigger_on_parse();
  options_.push_back(std::move(help));
}

void CommandLine::Switch(OptionHelp help, bool& target, bool value) {
  Switch(std::move(help), [&target, value] { target = value; });
}

void CommandLine::Switch(OptionHelp help, std::optional<bool>& target, bool value) {
  Switch(std::move(help), [&target, value] { target = value; });
}

void CommandLine::Value(OptionHelp help, std::function<bool(const std::string&)> read,
                        ValueReasons reasons) {
  missingValue_[help.name] = reasons.missing;
  const std::string command = command_;
  app_->add_option_function<std::string>(
          help.name,
          [read = std::move(read), wrong = std::move(reasons.wrong),
           command](const std::string& text) {
            if (!read(text)) throw CommandUsage(command, WithValue(wrong, text));
          },
          help.help)
      ->type_name(help.value)
      ->trigger_on_parse();
  options_.push_back(std::move(help));
}

void CommandLine::UnknownOptionReason(std::function<std::string(const std::string&)> reason) {
  unknownOption_ = std::move(reason);
}

void CommandLine::Parse(const std::vector<std::string>& args) {
  std::size_t first = 0;
  if (leadingWord_ != nullptr && !args.empty()) {
    *leadingWord_ = args.front();
    first = 1;
  }
  Scan scan = ScanArguments(*app_, args, first);
  try {
    app_->parse(scan.known);
  } catch (const CLI::ArgumentMismatch& e) {
    // Only the last argument can run out of a value.
    const auto missing = missingValue_.find(args.back());
    throw CommandUsage(command_, missing != missingValue_.end() ? missing->second : e.what());
  } catch (const CLI::ParseError& e) {
    throw CommandUsage(command_, e.what());
  }
  if (scan.unknown) throw CommandUsage(command_, unknownOption_(args[*scan.unknown]));
}

void DeclareOutputOption(CommandLine& line, OptionHelp help, std::optional<std::string>& target) {
  const std::string reason = help.name + " needs a file name";
  line.Value(std::move(help), ParseFileName, target, Needs(reason));
}

}  // namespace veltrica::cli
