#include "cli/milling_command.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string_view>

#include "base/rounding.h"
#include "cli/cli.h"
#include "cli/input_file.h"
#include "cli/option_values.h"
#include "editor/milling_commands.h"
#include "language/texts.h"
#include "output/isolation_contours.h"
#include "output/milling_files.h"

namespace veltrica::cli {

namespace {

constexpr UsageForm kIsolateForms[] = {
    {"isolate FILE [--board N] --layer C1|C2|I1|I2 --out PATH [--width MM]\n"
     "         [--mirror x|y] [--drill none|one|each|mill] [--gcode]",
     "The isolation-milling file of the copper layer: the\n"
     "outlines of its copper islands, kept MM / 2 from the\n"
     "copper with --width, in HPGL (G-code with --gcode).\n"
     "--drill adds drilling files next to PATH: all holes in\n"
     "one, one per diameter, or holes milled as circles."},
};
constexpr UsageForm kOutlineForms[] = {
    {"outline FILE [--board N] --out PATH [--gcode]",
     "The milling file of the board outline (layer O)."},
};

struct MillingArguments {
  std::vector<std::string> operands;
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

// Reads the choice spelt in any case.
template <std::size_t N>
auto Pick(const Choice (&choices)[N]) {
  return [&choices](const std::string& label) -> std::optional<int> {
    for (const Choice& c : choices)
      if (SameLabel(c.label, label)) return c.value;
    return std::nullopt;
  };
}

// The board of FILE, after the usage checks both commands share.
std::optional<ChosenBoard> MillingBoard(const MillingArguments& a, std::string_view command,
                                        std::ostream& err) {
  if (a.operands.size() != 1) throw CommandUsage(command, "needs exactly one FILE");
  if (!a.out) throw CommandUsage(command, "--out is required");
  if (command == "isolate" && !a.layer) throw CommandUsage(command, "--layer is required");
  return LoadBoard(a.operands.front(), a.board, command, err);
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

int Isolate(MillingArguments& a, std::ostream& out, std::ostream& err) {
  const std::optional<ChosenBoard> chosen = MillingBoard(a, "isolate", err);
  if (!chosen) return kExitIo;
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

int Outline(const MillingArguments& a, std::ostream& out, std::ostream& err) {
  const std::optional<ChosenBoard> chosen = MillingBoard(a, "outline", err);
  if (!chosen) return kExitIo;
  const Board& board = chosen->board();
  if (!HasOutlineElements(board, false)) {
    err << "veltrica-cli: outline: " << Tr(TextId::OutlineNoElements) << '\n';
    return kExitNothing;
  }
  return Write(*a.out, {{{}, OutlineMillingFile(board, a.outline, a.output)}}, "outline", out, err);
}

// What both commands take: FILE, --board, --out and --gcode.
std::shared_ptr<MillingArguments> DeclareMilling(CommandLine& line) {
  auto a = std::make_shared<MillingArguments>();
  line.Operands(a->operands);
  DeclareBoardOption(line, a->board);
  DeclareOutputOption(line, {"--out", "PATH", "the file to write (required)", ""}, a->out);
  line.Switch({"--gcode", "", "G-code instead of HPGL", ""},
              [&format = a->output.format] { format = MillingFormat::GCode; });
  return a;
}

CommandWork DeclareIsolate(CommandLine& line) {
  const std::shared_ptr<MillingArguments> a = DeclareMilling(line);
  line.Value({"--layer", "L", "the copper layer: C1 C2 I1 I2 (required)", ""}, Pick(kLayers),
             a->layer, Needs("--layer needs one of C1 C2 I1 I2"));
  line.Value(
      {"--width", "MM", "keep the path MM / 2 off the copper", "on the copper's edge"},
      [](const std::string& text) { return ParseMillimetres(text, 0, 4.99); },
      [&isolation = a->isolation](double mm) {
        isolation.includeWidth = true;
        isolation.width = Round(mm * 100);
      },
      Needs("--width needs millimetres from 0 to 4.99"));
  line.Value(
      {"--mirror", "x|y", "mirror at the x or y axis", "not mirrored"}, Pick(kMirrors),
      [&mirror = a->isolation.mirror](int m) { mirror = static_cast<Mirror>(m); },
      Needs("--mirror needs x or y"));
  line.Value(
      {"--drill", "none|one|each|mill",
       "drilling files beside PATH: none, one file, one per diameter, or milled", "none"},
      Pick(kDrills),
      [&drills = a->isolation.drills](int d) { drills = static_cast<DrillOutput>(d); },
      Needs("--drill needs none, one, each or mill"));
  return [a](std::ostream& out, std::ostream& err) { return Isolate(*a, out, err); };
}

CommandWork DeclareOutline(CommandLine& line) {
  const std::shared_ptr<MillingArguments> a = DeclareMilling(line);
  return [a](std::ostream& out, std::ostream& err) { return Outline(*a, out, err); };
}

}  // namespace

constexpr Command kIsolateCommand{"isolate", kIsolateForms, DeclareIsolate};
constexpr Command kOutlineCommand{"outline", kOutlineForms, DeclareOutline};

}  // namespace veltrica::cli
