/*
 * Writes one Gerber file for each chosen layer of a board. Parse collects the options, leaving
 * unset those that must not disturb a default, and RunGerber takes the layers from --layer or,
 * without it, from DefaultGerberLayers. For each layer, Options builds a new dialog state, so
 * nothing carries over from one layer to the next. The file is then produced, saved and its path
 * printed before the next layer begins.
 */
#include "cli/gerber_command.h"

#include <filesystem>
#include <ostream>

#include "cli/cli.h"
#include "cli/input_file.h"
#include "cli/options.h"
#include "geometry/layer_predicates.h"
#include "platform/file_io.h"

namespace veltrica::cli {

namespace {

int UsageError(std::ostream& err, const std::string& reason) {
  return CommandUsageError(err, "gerber", reason);
}

// The options as given; each one given replaces the dialog's default.
struct GerberArguments {
  std::string file;
  std::optional<int> board;
  std::filesystem::path outDir = ".";
  std::vector<GerberLayer> layers;
  std::optional<bool> mirror;
  bool outline = false;
  bool punch = false;
  bool mark = false;
  bool invert = false;
  std::optional<double> padOffset;
  std::optional<double> smdOffset;
  std::optional<double> otherOffset;
  int slot = 1;
};

// An option in millimetres with its permitted range and the field it fills. The usage message in
// Parse spells out the limits as text, so a change to the range has to be made there too.
struct OffsetOption {
  std::string_view name;
  double low;
  double high;
  std::optional<double> GerberArguments::*target;
};

constexpr OffsetOption kOffsets[] = {
    {"--pad-offset", 0.01, 9.99, &GerberArguments::padOffset},
    {"--smd-offset", -9.99, 9.99, &GerberArguments::smdOffset},
    {"--other-offset", -9.99, 9.99, &GerberArguments::otherOffset},
};

// Parses args into a; returns a usage error's status, or nothing when fine.
std::optional<int> Parse(const std::vector<std::string>& args, GerberArguments& a,
                         std::ostream& err) {
  std::vector<std::string> operands;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const auto value = [&](std::string_view name) { return OptionValue(args, i, name); };
    if (optionsEnded || arg.size() < 2 || arg.front() != '-') {
      operands.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--mirror" || arg == "--no-mirror") {
      // Stores true or false, while an option that was not given leaves the field empty; Options
      // needs to tell these three cases apart.
      a.mirror = arg == "--mirror";
    } else if (arg == "--outline") {
      a.outline = true;
    } else if (arg == "--punch") {
      a.punch = true;
    } else if (arg == "--mark") {
      a.mark = true;
    } else if (arg == "--invert") {
      a.invert = true;
    } else if (IsOption(arg, "--board")) {
      const std::optional<std::string> v = value("--board");
      a.board = v ? ParseBoardNumber(*v) : std::nullopt;
      if (!a.board) return UsageError(err, "--board needs a board number (1, 2, ...)");
    } else if (IsOption(arg, "--out")) {
      const std::optional<std::string> v = value("--out");
      if (!v || v->empty()) return UsageError(err, "--out needs a folder");
      a.outDir = *v;
    } else if (IsOption(arg, "--layer")) {
      const std::optional<std::string> v = value("--layer");
      const std::optional<GerberLayer> l = v ? ParseGerberLayer(*v) : std::nullopt;
      if (!l) return UsageError(err, "--layer needs one of C1 S1 C2 S2 I1 I2 O SM1 SM2 SMD1 SMD2");
      // Layers are kept in the order given, and that is the order in which the files are written.
      a.layers.push_back(*l);
    } else if (IsOption(arg, "--language")) {
      const std::optional<std::string> v = value("--language");
      // Exactly one character is accepted, so 01 is refused as well as 3. The digit then becomes
      // the slot number, 2 from the character 2.
      if (!v || v->size() != 1 || (*v)[0] < '0' || (*v)[0] > '2')
        return UsageError(err, "--language needs 0, 1 or 2");
      a.slot = (*v)[0] - '0';
    } else {
      bool known = false;
      for (const OffsetOption& o : kOffsets) {
        if (!IsOption(arg, o.name)) continue;
        known = true;
        const std::optional<std::string> v = value(o.name);
        // Tested right after the assignment: a missing value and one outside the range both leave
        // the field empty and end in the usage error.
        a.*o.target = v ? ParseMillimetres(*v, o.low, o.high) : std::nullopt;
        if (!(a.*o.target))
          return UsageError(err, std::string(o.name) + " needs millimetres from " +
                                     (o.low < 0 ? "-9.99" : "0.01") + " to 9.99");
      }
      if (!known) return UsageError(err, "unknown option \"" + arg + "\"");
    }
  }
  if (operands.size() != 1) return UsageError(err, "needs exactly one FILE");
  // Checked after the loop so that --mark may come before --punch on the command line.
  if (a.mark && !a.punch) return UsageError(err, "--mark needs --punch");
  a.file = operands.front();
  return std::nullopt;
}

GerberDialogState Options(const GerberArguments& a, GerberLayer l) {
  GerberDialogState s = InitialGerberDialogState();
  // The layer is chosen before the options are applied, so that whatever this sets for the layer
  // can't replace what the user asked for.
  ChooseGerberLayer(s, l);
  // Mirroring and the three offsets are written only if given and otherwise keep the state's
  // values. Outline, punch, mark and invert are always written, so leaving them out means off.
  if (a.mirror) s.mirror = *a.mirror;
  s.outline = a.outline;
  SetPunch(s, a.punch);
  s.mark = a.mark;
  s.invert = a.invert;
  if (a.padOffset) s.padOffsetMm = *a.padOffset;
  if (a.smdOffset) s.smdOffsetMm = *a.smdOffset;
  if (a.otherOffset) s.otherOffsetMm = *a.otherOffset;
  return s;
}

// Takes a layer number counted from 1. An element's own layer decides first; a plated pad then
// also counts for the copper layers it doesn't name, so a board with nothing but such pads on C1
// still holds elements on C2. For I1 and I2 this applies only if the board has inner layers.
bool HoldsElements(const Board& board, int l) {
  const bool inner = l == layer::I1 || l == layer::I2;
  for (const TObjekt& e : board.Elements) {
    if (e.Layer == l) return true;
    // A plated pad shows on both sides, and on the inner layers of a multilayer board.
    if (IsPlatedCopperPad(e) && layer::IsCopper(l) && (!inner || board.Record.InnerLayers))
      return true;
  }
  return false;
}

bool HoldsPads(const Board& board, int l) {
  for (const TObjekt& e : board.Elements)
    if (e.IsPadOrSmd() && OnLayer(e, l)) return true;
  return false;
}

}  // namespace

std::optional<GerberLayer> ParseGerberLayer(std::string_view label) {
  // Compares the text with the label of each enumerator in turn, so the accepted names follow
  // GerberLayerLabel and need no second list here.
  for (int i = 0; i < kGerberLayerCount; ++i)
    if (SameLabel(GerberLayerLabel(static_cast<GerberLayer>(i)), label))
      return static_cast<GerberLayer>(i);
  return std::nullopt;
}

std::vector<GerberLayer> DefaultGerberLayers(const Board& board) {
  std::vector<GerberLayer> layers;
  // Relies on the first enumerators following the layer numbers in order, shifted by one: i = 0
  // stands for layer number 1. Reordering either side would pair layers with the wrong files.
  for (int i = 0; i < layer::kCount; ++i)
    if (HoldsElements(board, i + 1)) layers.push_back(static_cast<GerberLayer>(i));
  if (HoldsPads(board, layer::C1)) layers.push_back(GerberLayer::LStop1);
  if (HoldsPads(board, layer::C2)) layers.push_back(GerberLayer::LStop2);
  return layers;
}

int RunGerber(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  GerberArguments a;
  if (const std::optional<int> status = Parse(args, a, err)) return *status;
  int status = kExitOk;
  const std::optional<ChosenBoard> chosen = LoadBoard(a.file, a.board, "gerber", err, status);
  if (!chosen) return status;
  const Board& board = chosen->board();
  const std::vector<GerberLayer> layers = a.layers.empty() ? DefaultGerberLayers(board) : a.layers;
  for (const GerberLayer l : layers) {
    const int number = GerberLayerNumber(l);
    // Only a warning: the layer's file is still written and the exit status stays the same.
    if (IsCopperChoice(l) && board.Record.GroundPlaneOn(number))
      err << "veltrica-cli: gerber: the ground plane of " << GerberLayerLabel(l)
          << " is not written yet\n";
    const std::filesystem::path path = a.outDir / std::string(GerberFileName(l, a.slot));
    const WriteResult written =
        WriteFileAtomically(path, PlotteGerberfile(board, Options(a, l), a.slot));
    // The first failed write ends the run. Files of earlier layers stay on disk, and their paths
    // have already been printed.
    if (!written.ok) {
      err << "veltrica-cli: gerber: \"" << path.string() << "\": Can not create file! ("
          << written.error << ")\n";
      return kExitIo;
    }
    out << path.string() << '\n';
  }
  return kExitOk;
}

}  // namespace veltrica::cli
