// The one parser of veltrica-cli: every command declares here, once, its
// operands and options (name, value, default, help line); CLI11 reads the
// arguments, and each mistake becomes the usage error the tool has always
// given for it, the first one in the order of the arguments.
#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace CLI {
class App;
}

namespace veltrica::cli {

// A wrong command line; what() is the text after "veltrica-cli: ".
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The usage error "COMMAND: REASON".
UsageError CommandUsage(std::string_view command, const std::string& reason);

// What a usage error says about the value of an option: when none follows
// the option, and when its text will not do ("{}" stands for that text).
struct ValueReasons {
  std::string missing;
  std::string wrong;
};
// The same reason for both.
ValueReasons Needs(const std::string& reason);

// An option as its command's help shows it.
struct OptionHelp {
  std::string name;          // "--board"
  std::string value;         // what follows the name, e.g. "N"; empty for a switch
  std::string help;          // one line
  std::string defaultValue;  // what holds without the option; empty when nothing does
};

class CommandLine {
 public:
  explicit CommandLine(std::string command);
  ~CommandLine();
  CommandLine(const CommandLine&) = delete;
  CommandLine& operator=(const CommandLine&) = delete;

  const std::string& Command() const { return command_; }

  // The arguments that are no options.
  void Operands(std::vector<std::string>& target);
  // The first argument, taken as it is even when it starts with "-" (the
  // subcommand of macro).
  void LeadingWord(std::optional<std::string>& target);

  // `given` runs each time the switch is given.
  void Switch(OptionHelp help, std::function<void()> given);
  // The switch sets `target` to `value`.
  void Switch(OptionHelp help, bool& target, bool value = true);
  void Switch(OptionHelp help, std::optional<bool>& target, bool value = true);
  // `read` takes each value given to the option; false when it will not do.
  void Value(OptionHelp help, std::function<bool(const std::string&)> read, ValueReasons reasons);
  // The value read by `parse` (text to std::optional) goes to `store`.
  template <typename Parse, typename Store>
  void Value(OptionHelp help, Parse parse, Store store, ValueReasons reasons) {
    Value(
        std::move(help),
        [parse, store](const std::string& text) mutable {
          auto v = parse(text);
          if (!v) return false;
          store(*v);
          return true;
        },
        std::move(reasons));
  }
  template <typename Parse, typename T>
  void Value(OptionHelp help, Parse parse, std::optional<T>& target, ValueReasons reasons) {
    Value(
        std::move(help), parse, [&target](T v) { target = v; }, std::move(reasons));
  }

  // The reason for an argument that names no option of the command, or gives
  // a switch a value; "unknown option \"ARG\"" unless set here.
  void UnknownOptionReason(std::function<std::string(const std::string& arg)> reason);

  // Reads the arguments after the command name; throws UsageError.
  void Parse(const std::vector<std::string>& args);

  const std::vector<OptionHelp>& Options() const { return options_; }

 private:
  std::string command_;
  std::unique_ptr<CLI::App> app_;
  std::vector<OptionHelp> options_;
  std::map<std::string, std::string> missingValue_;  // by option name
  std::optional<std::string>* leadingWord_ = nullptr;
  std::function<std::string(const std::string&)> unknownOption_;
};

// An option naming a file to write, e.g. --out PATH: any text but the empty
// one, else "NAME needs a file name".
void DeclareOutputOption(CommandLine& line, OptionHelp help, std::optional<std::string>& target);

// The work a command does once its arguments are read; returns the exit
// status. Usage errors it finds before any output are thrown as UsageError.
using CommandWork = std::function<int(std::ostream& out, std::ostream& err)>;

// One way to call a command, as the usage text shows it: the synopsis after
// the program name (continuation lines indented for the usage text) and the
// lines that describe it.
struct UsageForm {
  std::string_view synopsis;
  std::string_view description;
};

// A command of veltrica-cli: its name, how it is called, and the declaration
// of its operands and options on a command line, which returns its work.
struct Command {
  std::string_view name;
  std::span<const UsageForm> forms;
  CommandWork (*declare)(CommandLine& line);
};

}  // namespace veltrica::cli
