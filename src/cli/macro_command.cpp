/*
 * Runs the macro command, whose first word picks one of three jobs: write the starter library,
 * show one macro file, or convert KiCad footprints. DeclareMacro binds the words and options of
 * the command line to a shared Arguments struct and returns the work to run later. That work
 * checks that the options fit the subcommand before it hands over to Starter, Show or
 * ImportKicadFootprints. Misuse is thrown as CommandUsage, while file trouble in Starter and Show
 * is printed to err and returned as kExitIo.
 */
#include "cli/macro_command.h"

#include <memory>
#include <ostream>

#include "cli/cli.h"
#include "cli/kicad_import.h"
#include "editor/starter_library.h"
#include "model/macro_file.h"
#include "model/project_file.h"
#include "model/text_encoding.h"
#include "platform/file_io.h"

namespace veltrica::cli {

namespace {

int Starter(const std::vector<std::string>& operands, std::ostream& out, std::ostream& err) {
  if (operands.size() != 1) throw CommandUsage("macro starter", "needs exactly one DIR");
  // An empty string means success; any other text is the reason, printed as it stands.
  const std::string error = WriteStarterLibrary(operands.front());
  if (!error.empty()) {
    err << "veltrica-cli: " << error << "\n";
    return kExitIo;
  }
  out << StarterLibrary().size() << " macros written to " << operands.front() << "\n";
  return kExitOk;
}

int Show(const std::vector<std::string>& operands, std::ostream& out, std::ostream& err) {
  if (operands.size() != 1) throw CommandUsage("macro show", "needs exactly one FILE");
  const std::string& path = operands.front();
  const std::optional<std::vector<std::uint8_t>> bytes = ReadFileBytes(path);
  if (!bytes) {
    err << "veltrica-cli: " << path << ": cannot be read\n";
    return kExitIo;
  }
  try {
    // Nothing goes to out until the whole file has been read, so a FileFormatError leaves only the
    // line on err.
    const MacroFileContent c = ReadMacroFile(*bytes);
    int pads = 0;
    for (const Element& e : c.Elements) pads += e.IsPadOrSmd() ? 1 : 0;
    out << "version: " << c.Version << "\n"
        << "name: " << Windows1252ToUtf8(c.Text1) << "\n"
        << "description: " << Windows1252ToUtf8(c.Text2) << "\n"
        << "elements: " << c.Elements.size() << "\n"
        << "pads: " << pads << "\n";
  } catch (const FileFormatError& e) {
    err << "veltrica-cli: " << path << ": " << e.what() << "\n";
    return kExitIo;
  }
  return kExitOk;
}

constexpr UsageForm kMacroForms[] = {
    {"macro starter DIR",
     "Write the starter library of footprints into DIR, one\n"
     "folder per kind, replacing files of the same name."},
    {"macro show FILE",
     "Show the version, text lines and element count of the\n"
     "macro FILE."},
    {"macro import-kicad SOURCE... --out DIR [--verbose]",
     "Convert KiCad footprints (.kicad_mod files or .pretty\n"
     "folders) into macros, DIR/LIBRARY/NAME.vmk; print how many\n"
     "were converted, had warnings and failed, the warnings\n"
     "themselves with --verbose. Exit 1 when any failed."},
};

CommandWork DeclareMacro(CommandLine& line) {
  struct Arguments {
    std::optional<std::string> subcommand;
    std::vector<std::string> operands;
    bool verbose = false;
    std::optional<std::string> out;
  };
  // Options are bound by reference to these fields, which are read only when the returned work
  // runs. The work's copy of the pointer keeps them alive after DeclareMacro has returned.
  auto a = std::make_shared<Arguments>();
  line.LeadingWord(a->subcommand);
  line.Operands(a->operands);
  line.Switch({"--verbose", "", "import-kicad: list every warning", ""}, a->verbose);
  line.Value(
      {"--out", "DIR", "import-kicad: the folder of the macros", ""},
      [](const std::string& text) {
        // An empty name counts as no value, so a->out holds a non-empty text whenever it is set.
        return text.empty() ? std::nullopt : std::optional<std::string>(text);
      },
      a->out, Needs("--out needs a folder name"));
  return [a](std::ostream& out, std::ostream& err) {
    if (!a->subcommand) throw CommandUsage("macro", "needs starter, show or import-kicad");
    const std::string& sub = *a->subcommand;
    // This test comes before the subcommand is recognised, so an unknown word given with --verbose
    // gets this message and not the unknown subcommand one.
    if (sub != "import-kicad" && (a->out || a->verbose))
      throw CommandUsage("macro " + sub, "--out and --verbose belong to import-kicad");
    if (sub == "starter") return Starter(a->operands, out, err);
    if (sub == "show") return Show(a->operands, out, err);
    if (sub == "import-kicad") {
      if (a->operands.empty()) throw CommandUsage("macro import-kicad", "needs a SOURCE");
      if (!a->out) throw CommandUsage("macro import-kicad", "needs --out DIR");
      return ImportKicadFootprints(a->operands, *a->out, a->verbose, out, err);
    }
    throw CommandUsage("macro", "unknown subcommand \"" + *a->subcommand + "\"");
  };
}

}  // namespace

constexpr Command kMacroCommand{"macro", kMacroForms, DeclareMacro};

}  // namespace veltrica::cli
