#include "cli/macro_command.h"

#include <ostream>

#include "cli/cli.h"
#include "cli/options.h"
#include "editor/starter_library.h"
#include "model/macro_file.h"
#include "model/project_file.h"
#include "model/text_encoding.h"
#include "platform/file_io.h"

namespace veltrica::cli {

namespace {

int Starter(const std::vector<std::string>& operands, std::ostream& out, std::ostream& err) {
  if (operands.size() != 1) return CommandUsageError(err, "macro starter", "needs exactly one DIR");
  const std::string error = WriteStarterLibrary(operands.front());
  if (!error.empty()) {
    err << "veltrica-cli: " << error << "\n";
    return kExitIo;
  }
  out << StarterLibrary().size() << " macros written to " << operands.front() << "\n";
  return kExitOk;
}

int Show(const std::vector<std::string>& operands, std::ostream& out, std::ostream& err) {
  if (operands.size() != 1) return CommandUsageError(err, "macro show", "needs exactly one FILE");
  const std::string& path = operands.front();
  const std::optional<std::vector<std::uint8_t>> bytes = ReadFileBytes(path);
  if (!bytes) {
    err << "veltrica-cli: " << path << ": cannot be read\n";
    return kExitIo;
  }
  try {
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

}  // namespace

int RunMacro(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty()) return CommandUsageError(err, "macro", "needs starter or show");
  std::vector<std::string> operands;
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i].size() > 1 && args[i].front() == '-')
      return CommandUsageError(err, "macro", "unknown option \"" + args[i] + "\"");
    operands.push_back(args[i]);
  }
  if (args.front() == "starter") return Starter(operands, out, err);
  if (args.front() == "show") return Show(operands, out, err);
  return CommandUsageError(err, "macro", "unknown subcommand \"" + args.front() + "\"");
}

}  // namespace veltrica::cli
