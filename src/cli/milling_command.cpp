#include "cli/milling_command.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string_view>

#include "base/rounding.h"
#include "cli/cli.h"
#include "cli/input_file.h"
#include "cli/options.h"
#include "editor/milling_commands.h"
#include "language/texts.h"
#include "output/isolation_contours.h"
#include "output/milling_files.h"

namespace veltrica::cli {

namespace {

struct MillingArguments {
  std::string file;
  std::optional<int> board;
  std::optional<std::string> out;
  std::optional<int> layer;
  IsolationMillingOptions isolation;
  OutlineMillingOptions outline;
  MillingOutput output;
};

struct Choice {
  std::string_view label;
  int value;
};

constexpr Choice kLayers[] = {
    {"c1", layer::C1}, {"c2", layer::C2}, {"i1", layer::I1}, {"i2", layer::I2}};
constexpr Choice kMirrors[] = {{"x", static_cast<int>(Mirror::Horizontal)},
                               {"y", static_cast<int>(Mirror::Vertical)}};
constexpr Choice kDrills[] = {{"none", static_cast<int>(DrillOutput::None)},
                              {"one", static_cast<int>(DrillOutput::OneFile)},
                              {"each", static_cast<int>(DrillOutput::EachDiameter)},
                              {"mill", static_cast<int>(DrillOutput::Milling)}};

// The value of the choice spelt `label`, in any case.
template <std::size_t N>
std::optional<int> Pick(const Choice (&choices)[N], std::string_view label) {
  const auto lower = [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  };
  for (const Choice& c : choices)
    if (std::ranges::equal(c.label, label, {}, lower, lower)) return c.value;
  return std::nullopt;
}

// Parses FILE and the options; `isolate` takes the isolation options too.
// Returns a usage error's status, or nothing when fine.
std::optional<int> Parse(const std::vector<std::string>& args, std::string_view command,
                         bool isolate, MillingArguments& a, std::ostream& err) {
  const auto usage = [&](const std::string& reason) {
    return CommandUsageError(err, command, reason);
  };
  std::vector<std::string> operands;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const auto value = [&](std::string_view name) { return OptionValue(args, i, name); };
    if (optionsEnded || arg.size() < 2 || arg.front() != '-') {
      operands.push_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--gcode") {
      a.output.format = MillingFormat::GCode;
    } else if (IsOption(arg, "--board")) {
      const std::optional<std::string> v = value("--board");
      a.board = v ? ParseBoardNumber(*v) : std::nullopt;
      if (!a.board) return usage("--board needs a board number (1, 2, ...)");
    } else if (IsOption(arg, "--out")) {
      a.out = value("--out");
      if (!a.out || a.out->empty()) return usage("--out needs a file name");
    } else if (isolate && IsOption(arg, "--layer")) {
      const std::optional<std::string> v = value("--layer");
      a.layer = v ? Pick(kLayers, *v) : std::nullopt;
      if (!a.layer) return usage("--layer needs one of C1 C2 I1 I2");
    } else if (isolate && IsOption(arg, "--width")) {
      const std::optional<std::string> v = value("--width");
      const std::optional<double> mm = v ? ParseMillimetres(*v, 0, 4.99) : std::nullopt;
      if (!mm) return usage("--width needs millimetres from 0 to 4.99");
      a.isolation.includeWidth = true;
      a.isolation.width = Round(*mm * 100);
    } else if (isolate && IsOption(arg, "--mirror")) {
      const std::optional<std::string> v = value("--mirror");
      const std::optional<int> m = v ? Pick(kMirrors, *v) : std::nullopt;
      if (!m) return usage("--mirror needs x or y");
      a.isolation.mirror = static_cast<Mirror>(*m);
    } else if (isolate && IsOption(arg, "--drill")) {
      const std::optional<std::string> v = value("--drill");
      const std::optional<int> d = v ? Pick(kDrills, *v) : std::nullopt;
      if (!d) return usage("--drill needs none, one, each or mill");
      a.isolation.drills = static_cast<DrillOutput>(*d);
    } else {
      return usage("unknown option \"" + arg + "\"");
    }
  }
  if (operands.size() != 1) return usage("needs exactly one FILE");
  a.file = operands.front();
  if (!a.out) return usage("--out is required");
  if (isolate && !a.layer) return usage("--layer is required");
  return std::nullopt;
}

int Write(const std::filesystem::path& path, const std::vector<MillingFile>& files,
          std::string_view command, std::ostream& out, std::ostream& err) {
  if (const std::optional<std::string> failure = WriteMillingFiles(path, files)) {
    err << "veltrica-cli: " << command << ": " << *failure << '\n';
    return kExitIo;
  }
  for (const MillingFile& f : files)
    out << (f.name.empty() ? path : path.parent_path() / f.name).string() << '\n';
  return kExitOk;
}

}  // namespace

int RunIsolate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  MillingArguments a;
  if (const std::optional<int> status = Parse(args, "isolate", true, a, err)) return *status;
  int status = kExitOk;
  const std::optional<ChosenBoard> chosen = LoadBoard(a.file, a.board, "isolate", err, status);
  if (!chosen) return status;
  const Board& board = chosen->board();
  a.isolation.layer = *a.layer;
  const IsolationInput in = ContourInput(a.isolation);
  if (board.Record.GroundPlaneOn(in.layer))
    err << "veltrica-cli: isolate: " << Tr(TextId::IsolationPlaneIgnored) << '\n';
  if (!HasMillingElements(board, in)) {
    err << "veltrica-cli: isolate: " << Tr(TextId::IsolationNoElements) << '\n';
    return kExitNothing;
  }
  const std::vector<Contour> contours = ComputeIsolationContours(board, in);
  return Write(*a.out,
               IsolationMillingFiles(board, contours, a.isolation, LanguageSlot(), a.output),
               "isolate", out, err);
}

int RunOutline(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  MillingArguments a;
  if (const std::optional<int> status = Parse(args, "outline", false, a, err)) return *status;
  int status = kExitOk;
  const std::optional<ChosenBoard> chosen = LoadBoard(a.file, a.board, "outline", err, status);
  if (!chosen) return status;
  const Board& board = chosen->board();
  if (!HasOutlineElements(board, false)) {
    err << "veltrica-cli: outline: " << Tr(TextId::OutlineNoElements) << '\n';
    return kExitNothing;
  }
  return Write(*a.out, {{{}, OutlineMillingFile(board, a.outline, a.output)}}, "outline", out, err);
}

}  // namespace veltrica::cli
