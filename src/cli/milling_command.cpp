/*
 * Writes milling files for one board: the isolation paths of a copper layer, with drilling files
 * if wanted, or the board outline. DeclareMilling first loads the saved dialog settings into a
 * shared MillingArguments, so they serve as the defaults, and then binds the options common to
 * both commands; DeclareIsolate and DeclareOutline add their own. The work they return runs
 * Isolate or Outline, which get the board through MillingBoard, stop with kExitNothing when there
 * is nothing to mill, and pass the finished files to Write. Length options are stored as whole
 * hundredths of a millimetre.
 */
#include "cli/milling_command.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string_view>

#include "app/app_session.h"
#include "app/milling_settings.h"
#include "app/settings_location.h"
#include "base/rounding.h"
#include "cli/cli.h"
#include "cli/displayed_box.h"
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
     "         [--passes N] [--overlap PERCENT] [--mirror x|y]\n"
     "         [--drill none|one|each|mill] [--gcode] [MACHINE OPTIONS]",
     "The isolation-milling file of the copper layer: the\n"
     "outlines of its copper islands, kept MM / 2 from the\n"
     "copper with --width, in HPGL (G-code with --gcode).\n"
     "Places narrower than the cutter are listed, not cut.\n"
     "--drill adds drilling files next to PATH: all holes in\n"
     "one, one per diameter, or holes milled as circles.\n"
     "The G-code machine profile starts as the milling dialog\n"
     "left it (section Milling of VELTRI50.INI)."},
};
constexpr UsageForm kOutlineForms[] = {
    {"outline FILE [--board N] --out PATH [--gcode] [--cutter MM]\n"
     "         [--thickness MM] [--breakthrough MM] [--step-down MM]\n"
     "         [--tabs N] [--tab-width MM] [--tab-height MM]\n"
     "         [MACHINE OPTIONS]",
     "The milling file of the board outline (layer O): the\n"
     "cutter's centre runs MM / 2 outside the board and inside\n"
     "its cut-outs, through the board in passes, over holding\n"
     "tabs on the board's edge."},
};

// Both commands fill this one struct; layer and isolation are set by isolate's options only. It
// must outlive the parsing, because the options keep references into it.
struct MillingArguments {
  std::vector<std::string> operands;
  std::optional<int> board;
  std::optional<std::string> out;
  std::optional<int> layer;
  IsolationMillingOptions isolation;
  OutlineMillingOptions outline;
  MillingOutput output;
};

// Values are plain int so that one Pick serves layer numbers, enums and the tool change alike; the
// setters cast back to their enum.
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
  // The reference to the table may outlive this call because the tables passed in are constants at
  // namespace scope. A label that matches no entry gives nothing, which marks the option's value
  // as unusable.
  return [&choices](const std::string& label) -> std::optional<int> {
    for (const Choice& c : choices)
      if (SameLabel(c.label, label)) return c.value;
    return std::nullopt;
  };
}

// The board of FILE, after the usage checks both commands share.
std::optional<ChosenBoard> MillingBoard(const MillingArguments& a, std::string_view command,
                                        std::ostream& err) {
  // Usage faults are thrown before LoadBoard is given FILE, so a forgotten --out is reported even
  // when FILE does not exist. --layer is tested by command name because outline has no such
  // option.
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
  // A file without a name is PATH itself; a named one lies in PATH's folder. With PATH
  // out/top.plt, a file named holes.drl is listed as out/holes.drl. The list is printed only once
  // WriteMillingFiles has reported no failure.
  for (const MillingFile& f : files)
    out << (f.name.empty() ? path : path.parent_path() / f.name).string() << '\n';
  return kExitOk;
}

int Isolate(MillingArguments& a, std::ostream& out, std::ostream& err) {
  const std::optional<ChosenBoard> chosen = MillingBoard(a, "isolate", err);
  if (!chosen) return kExitIo;
  const Board& board = chosen->board();
  // The layer must be stored before ContourInput derives its input from the isolation options.
  a.isolation.layer = *a.layer;
  const IsolationInput in = ContourInput(a.isolation);
  // This is a message only; the run goes on and the exit status is unaffected.
  if (board.Record.GroundPlaneOn(in.layer))
    err << "veltrica-cli: isolate: " << Tr(TextId::IsolationPlaneIgnored) << '\n';
  if (!HasMillingElements(board, in)) {
    err << "veltrica-cli: isolate: " << Tr(TextId::IsolationNoElements) << '\n';
    return kExitNothing;
  }
  const IsolationResult result = ComputeIsolation(board, in);
  // What could not be isolated is listed on err, yet the file is still written and the exit status
  // comes from Write alone.
  if (!result.notIsolated.empty()) {
    err << "veltrica-cli: isolate: " << Tr(TextId::IsolationNotIsolated) << '\n';
    for (const std::string& line : NotIsolatedLines(result.notIsolated))
      err << "  " << line << '\n';
  }
  return Write(*a.out,
               IsolationMillingFiles(board, result.contours, a.isolation, LanguageSlot(), a.output),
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
  // One file with an empty name, which Write lists as PATH itself.
  return Write(*a.out, {{{}, OutlineMillingFile(board, a.outline, a.output)}}, "outline", out, err);
}

// The milling dialogs' settings; the format is chosen on the command line.
MillingOutput SavedMillingSettings() {
  std::error_code ec;
  // Linux gives the running program's path through this link. With the error code overload a
  // failing read does not throw; the program folder is then taken to be "./".
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  const std::string folder = ec ? std::string("./") : ProgramFolderOf(exe);
  MillingOutput out =
      ReadMillingSettings(LoadSettingsFile(LocateSettingsFile(folder, SystemEnvironment())));
  // The saved format is overridden, so HPGL holds unless --gcode is given, whatever the settings
  // file says.
  out.format = MillingFormat::Hpgl;
  return out;
}

// A length option in millimetres from `low` to `high`, kept in units.
void MillimetreOption(CommandLine& line, const char* name, const char* help, double low,
                      double high, std::int32_t& target) {
  // Limits are compared in millimetres, before rounding. The target counts hundredths, so --cutter
  // 1.25 stores 125, and a low limit of 0.01 keeps the stored value from becoming 0. The help
  // shows the target's value at this moment as the default, so saved settings have to be loaded
  // first.
  const std::string reason = std::string(name) + " needs millimetres from " +
                             Fixed(Round(low * 100), 2) + " to " + Fixed(Round(high * 100), 2);
  line.Value(
      {name, "MM", help, Fixed(target, 2)},
      [low, high](const std::string& text) { return ParseMillimetres(text, low, high); },
      [&target](double mm) { target = Round(mm * 100); }, Needs(reason));
}

// Like MillimetreOption, but stores the number unscaled. Both limits are allowed values: with 0 to
// 90, both 0 and 90 pass, while 91 and 4.5 are refused.
void WholeOption(CommandLine& line, const char* name, const char* value, const char* help, int low,
                 int high, std::int32_t& target) {
  const std::string reason = std::string(name) + " needs a whole number from " +
                             std::to_string(low) + " to " + std::to_string(high);
  line.Value(
      {name, value, help, std::to_string(target)},
      [low, high](const std::string& text) -> std::optional<int> {
        const std::optional<int> v = ParseInt(text);
        if (!v || *v < low || *v > high) return std::nullopt;
        return v;
      },
      [&target](int v) { target = v; }, Needs(reason));
}

constexpr Choice kToolChanges[] = {{"m0", 0}, {"m6", 1}};

// What both commands take: FILE, --board, --out, --gcode and the machine profile.
std::shared_ptr<MillingArguments> DeclareMilling(CommandLine& line) {
  auto a = std::make_shared<MillingArguments>();
  // Loaded before the options are declared, since the machine options take their shown defaults
  // from here and a value on the command line then replaces the loaded one.
  a->output = SavedMillingSettings();
  line.Operands(a->operands);
  DeclareBoardOption(line, a->board);
  DeclareOutputOption(line, {"--out", "PATH", "the file to write (required)", ""}, a->out);
  // The capture refers to the field inside the shared struct, not to a local, so it is still valid
  // when the switch is met after this function has returned.
  line.Switch({"--gcode", "", "G-code instead of HPGL", ""},
              [&format = a->output.format] { format = MillingFormat::GCode; });
  GCodeSettings& g = a->output.gcode;
  MillimetreOption(line, "--safe-height", "G-code: travel this high above the board", 0.01, 50,
                   g.safeHeight);
  MillimetreOption(line, "--cut-depth", "G-code: depth of isolation cuts", 0.01, 50, g.cutDepth);
  MillimetreOption(line, "--drill-depth", "G-code: depth of holes", 0.01, 50, g.drillDepth);
  WholeOption(line, "--feed", "MM/MIN", "G-code: feed along the board", 1, 10000, g.feedRate);
  WholeOption(line, "--plunge-feed", "MM/MIN", "G-code: feed into the board", 1, 10000,
              g.plungeRate);
  WholeOption(line, "--spindle", "RPM", "G-code: spindle speed", 1, 100000, g.spindleSpeed);
  WholeOption(line, "--dwell", "S", "G-code: seconds for the spindle to spin up", 0, 600,
              g.spinUpDwell);
  line.Value(
      {"--tool-change", "m0|m6", "G-code: stop (M0) or change tools (T n M6) per drill",
       g.toolChanger ? "m6" : "m0"},
      Pick(kToolChanges), [&g](int v) { g.toolChanger = v == 1; },
      Needs("--tool-change needs m0 or m6"));
  line.Switch({"--marks", "", "G-code: cut the reference marks too", ""}, g.referenceMarks);
  MillimetreOption(line, "--probe", "G-code: probe the surface on a grid of MM (LinuxCNC)", 0, 100,
                   g.probeSpacing);
  WholeOption(line, "--probe-feed", "MM/MIN", "G-code: feed of the probe", 1, 10000, g.probeFeed);
  MillimetreOption(line, "--probe-depth", "G-code: how far down the probe may go", 0.01, 50,
                   g.probeDepth);
  return a;
}

CommandWork DeclareIsolate(CommandLine& line) {
  const std::shared_ptr<MillingArguments> a = DeclareMilling(line);
  // Leaving --layer out is noticed only when the work runs, in MillingBoard, not by this
  // declaration.
  line.Value({"--layer", "L", "the copper layer: C1 C2 I1 I2 (required)", ""}, Pick(kLayers),
             a->layer, Needs("--layer needs one of C1 C2 I1 I2"));
  // Giving --width is what sets includeWidth, even for 0. With --width 0.3, includeWidth becomes
  // true and width 30; without the option both keep their initial values.
  line.Value(
      {"--width", "MM", "keep the path MM / 2 off the copper", "on the copper's edge"},
      [](const std::string& text) { return ParseMillimetres(text, 0, 4.99); },
      [&isolation = a->isolation](double mm) {
        isolation.includeWidth = true;
        isolation.width = Round(mm * 100);
      },
      Needs("--width needs millimetres from 0 to 4.99"));
  WholeOption(line, "--passes", "N", "with --width: passes round every island", 1, 10,
              a->isolation.passes);
  WholeOption(line, "--overlap", "PERCENT", "of the width, between passes", 0, 90,
              a->isolation.overlapPercent);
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
  // These fields belong to the MillingOutput that SavedMillingSettings returned, so an option left
  // out keeps the value found there. They reach OutlineMillingFile through a->output, not
  // a->outline.
  OutlineCut& c = a->output.outline;
  MillimetreOption(line, "--cutter", "the cutter's diameter; 0: along the centre lines", 0, 10,
                   c.cutterDiameter);
  MillimetreOption(line, "--thickness", "G-code: the board's thickness", 0.01, 10, c.thickness);
  MillimetreOption(line, "--breakthrough", "G-code: how far below the board the cut goes", 0, 5,
                   c.breakthrough);
  MillimetreOption(line, "--step-down", "G-code: depth of each pass", 0.01, 10, c.stepDown);
  WholeOption(line, "--tabs", "N", "holding tabs on the board's edge", 0, 50, c.tabCount);
  MillimetreOption(line, "--tab-width", "the width of each tab", 0.01, 20, c.tabWidth);
  MillimetreOption(line, "--tab-height", "G-code: how high a tab stands", 0.01, 10, c.tabHeight);
  return [a](std::ostream& out, std::ostream& err) { return Outline(*a, out, err); };
}

}  // namespace

constexpr Command kIsolateCommand{"isolate", kIsolateForms, DeclareIsolate};
constexpr Command kOutlineCommand{"outline", kOutlineForms, DeclareOutline};

}  // namespace veltrica::cli
