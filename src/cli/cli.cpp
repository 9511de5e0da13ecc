/*
 * Turns an argument list into one command run and an exit status. Run looks the first argument up
 * in a fixed table, answers a request for help before anything else, then lets the command declare
 * its options on a CommandLine, parses the remaining arguments into them and calls the work the
 * declaration returned. Exceptions from those last steps end here as a message on err and a
 * status. The usage text is built from the same table, so a command added there appears in both
 * lookup and summary.
 */
#include "cli/cli.h"

#include <algorithm>
#include <array>
#include <iostream>
#include <new>

#include "base/work_limits.h"
#include "cli/area_command.h"
#include "cli/autoroute_command.h"
#include "cli/command_line.h"
#include "cli/convert_command.h"
#include "cli/drc_command.h"
#include "cli/drill_command.h"
#include "cli/fab_command.h"
#include "cli/gerber_command.h"
#include "cli/info_command.h"
#include "cli/kicad_command.h"
#include "cli/macro_command.h"
#include "cli/milling_command.h"
#include "cli/usage_text.h"
#include "language/texts.h"
#ifdef VELTRICA_CLI_RENDER
#include "cli/render/image_command.h"
#include "cli/render/print_command.h"
#include "cli/render/render_command.h"
#endif

namespace veltrica::cli {

namespace {

constexpr int kEnglishSlot = 1;

// In the order the summary lists them.
constexpr std::array kCommands = {
    &kInfoCommand,      &kConvertCommand, &kAreaCommand,    &kGerberCommand,
    &kDrillCommand,     &kDrillsCommand,  &kFabCommand,     &kDrcCommand,
    &kAutorouteCommand, &kIsolateCommand, &kOutlineCommand,
#ifdef VELTRICA_CLI_RENDER
    &kRenderCommand,    &kPrintCommand,   &kImageCommand,
#endif
    &kMacroCommand,     &kKicadCommand,
};

constexpr UsageForm kHelpForm{"help, --help", "Show this text."};

std::string Summary() {
  std::string text =
      "Usage: veltrica-cli COMMAND [ARGUMENTS]\n"
      "\n"
      "Commands:\n";
  // A command with several forms gets one entry per form. Help is no Command, so its entry is
  // added by hand after the loop.
  for (const Command* command : kCommands)
    for (const UsageForm& form : command->forms) text += SummaryLines(form);
  text += SummaryLines(kHelpForm);
  text +=
      "\n"
      "Exit status: 0 success, 1 fab checks failed (fab), violations found (drc) or\n"
      "nothing to mill (isolate, outline), 2 wrong usage, 3 a file could not be read\n"
      "or written.\n";
  return text;
}

const Command* FindCommand(const std::string& name) {
  const auto found = std::find_if(kCommands.begin(), kCommands.end(),
                                  [&](const Command* c) { return c->name == name; });
  return found == kCommands.end() ? nullptr : *found;
}

bool IsHelpOption(const std::string& arg) {
  return arg == "--help" || arg == "-h";
}

// "help" alone, or --help or -h before any "--": help wins over every other
// argument. The position of the first one, or nothing.
std::optional<std::size_t> HelpAsked(const std::vector<std::string>& args) {
  if (args.size() == 1 && args.front() == "help") return 0;
  // Arguments from "--" on are operands, so "drc -- --help" is no request for help, while "drc x
  // --help" gives position 2.
  const auto end = std::find(args.begin(), args.end(), "--");
  const auto help = std::find_if(args.begin(), end, IsHelpOption);
  if (help == end) return std::nullopt;
  return static_cast<std::size_t>(help - args.begin());
}

int PrintUsageError(std::ostream& err, const std::string& text) {
  err << "veltrica-cli: " << text << "\n\n" << kUsage;
  return kExitUsage;
}

}  // namespace

// Built during static initialisation from commands defined in other source files, which is sound
// only while those are constant-initialised, as constexpr ones are.
const std::string kUsage = Summary();

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  SetLanguageSlot(kEnglishSlot);
  const Command* command = args.empty() ? nullptr : FindCommand(args.front());
  if (const std::optional<std::size_t> help = HelpAsked(args)) {
    if (command != nullptr && *help > 0) {
      CommandLine line(args.front());
      // The returned work is dropped at once, and with it any argument storage it owns, so this
      // line serves only to show the options and must not be parsed.
      command->declare(line);
      out << CommandHelp(*command, line);
    } else {
      out << kUsage;
    }
    return kExitOk;
  }
  if (args.empty()) return PrintUsageError(err, "no command given");
  if (command == nullptr) {
    // A lone "help" was answered above; "help drc" gets here because help is not in the table.
    if (args.front() == "help") return PrintUsageError(err, "help takes no arguments");
    return PrintUsageError(err, "unknown command \"" + args.front() + "\"");
  }
  try {
    CommandLine line(args.front());
    // Declaring must come before parsing, since it binds the options to their targets; work reads
    // those targets only when it is called below.
    const CommandWork work = command->declare(line);
    line.Parse({args.begin() + 1, args.end()});
    return work(out, err);
  } catch (const UsageError& e) {
    // UsageError is a std::runtime_error, so its handler must stand before the one for
    // std::exception, or wrong usage would exit with 3 instead of 2.
    return PrintUsageError(err, e.what());
  } catch (const WorkLimitError& e) {
    err << "veltrica-cli: " << args.front() << ": " << e.what() << '\n';
    return kExitIo;
  } catch (const std::bad_alloc&) {
    err << "veltrica-cli: " << args.front() << ": there is not enough memory for this file\n";
    return kExitIo;
  } catch (const std::exception& e) {
    // Whatever else goes wrong with a file is reported as a failure, never an abort.
    err << "veltrica-cli: " << args.front() << ": " << e.what() << '\n';
    return kExitIo;
  }
}

int Main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return Run(args, std::cout, std::cerr);
}

}  // namespace veltrica::cli
