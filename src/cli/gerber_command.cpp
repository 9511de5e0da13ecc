/*
 * Writes one Gerber file per chosen layer of a board. DeclareGerber collects the options in a
 * shared GerberArguments, and its closure hands them to Gerber. Gerber takes the layers given or
 * those of DefaultGerberLayers, and for each one builds a fresh dialog state with Options, so
 * settings made for one layer cannot carry over to the next. Optional fields left unset keep the
 * dialog's value.
 */
#include "cli/gerber_command.h"

#include <filesystem>
#include <memory>
#include <ostream>

#include "base/rounding.h"
#include "cli/cli.h"
#include "cli/displayed_box.h"
#include "cli/input_file.h"
#include "cli/option_values.h"
#include "geometry/layer_predicates.h"
#include "output/gerber_plane.h"
#include "platform/file_io.h"

namespace veltrica::cli {

namespace {

constexpr UsageForm kGerberForms[] = {
    {"gerber FILE [--board N] [--out DIR] [--layer L]... [--mirror | --no-mirror]\n"
     "         [--outline] [--punch [--mark]] [--invert] [--pad-offset MM]\n"
     "         [--smd-offset MM] [--other-offset MM] [--language 0|1|2]",
     "Gerber RS-274X files of the layers L (C1 S1 C2 S2 I1 I2 O,\n"
     "SM1 SM2 solder masks, SMD1 SMD2 SMD masks) into DIR,\n"
     "named as the export dialog names them in the language\n"
     "slot (default 1, English). Without --layer: every layer\n"
     "holding elements and the solder masks of sides with pads.\n"
     "Options default as the dialog sets them for each layer."},
};

// The options as given; each one given replaces the dialog's default.
struct GerberArguments {
  std::vector<std::string> operands;
  std::optional<int> board;
  std::filesystem::path outDir = ".";
  // Empty means DefaultGerberLayers. Order and repeats are kept, so a layer given twice is written
  // twice under the same name.
  std::vector<GerberLayer> layers;
  // Three states: unset keeps the layer's default, true comes from --mirror and false from
  // --no-mirror.
  std::optional<bool> mirror;
  bool outline = false;
  bool punch = false;
  bool mark = false;
  bool invert = false;
  // The three offsets are in millimetres; unset differs from zero, which the SMD and other offsets
  // accept as a value.
  std::optional<double> padOffset;
  std::optional<double> smdOffset;
  std::optional<double> otherOffset;
  int slot = 1;
};

// Takes exactly one digit: "2" gives 2, while "", "3" and "02" give nothing.
std::optional<int> ParseLanguage(const std::string& text) {
  if (text.size() != 1 || text[0] < '0' || text[0] > '2') return std::nullopt;
  return text[0] - '0';
}

// The layer is chosen before the overrides are applied, so the defaults that come with it cannot
// overwrite an option the user gave. For the same reason mark is set after SetPunch: the given
// value stands whatever SetPunch does to the state.
GerberDialogState Options(const GerberArguments& a, GerberLayer l) {
  GerberDialogState s = InitialGerberDialogState();
  ChooseGerberLayer(s, l);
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

}  // namespace

// Compares the text with the label of each enum value in turn, so the labels are defined in one
// place, GerberLayerLabel.
std::optional<GerberLayer> ParseGerberLayer(std::string_view label) {
  for (int i = 0; i < kGerberLayerCount; ++i)
    if (SameLabel(GerberLayerLabel(static_cast<GerberLayer>(i)), label))
      return static_cast<GerberLayer>(i);
  return std::nullopt;
}

std::vector<GerberLayer> DefaultGerberLayers(const Board& board) {
  std::vector<GerberLayer> layers;
  // Board layers count from 1 and GerberLayer from 0: i = 0 tests layer 1 and adds enum value 0.
  // The cast relies on the first layer::kCount enum values standing in the order of the board
  // layers.
  for (int i = 0; i < layer::kCount; ++i)
    if (LayerHoldsElements(board, i + 1)) layers.push_back(static_cast<GerberLayer>(i));
  if (LayerHoldsPads(board, layer::C1)) layers.push_back(GerberLayer::SolderMask1);
  if (LayerHoldsPads(board, layer::C2)) layers.push_back(GerberLayer::SolderMask2);
  return layers;
}

namespace {

// Usage errors are thrown before the file is read. The layers are written one by one and the first
// failure ends the run; files written before it stay, and their names are already on out.
int Gerber(const GerberArguments& a, std::ostream& out, std::ostream& err) {
  if (a.operands.size() != 1) throw CommandUsage("gerber", "needs exactly one FILE");
  if (a.mark && !a.punch) throw CommandUsage("gerber", "--mark needs --punch");
  const std::optional<ChosenBoard> chosen = LoadBoard(a.operands.front(), a.board, "gerber", err);
  if (!chosen) return kExitIo;
  const Board& board = chosen->board();
  const std::vector<GerberLayer> layers = a.layers.empty() ? DefaultGerberLayers(board) : a.layers;
  for (const GerberLayer l : layers) {
    // Only copper choices get a plane. The optional lives until the end of the loop body, so the
    // raw pointer passed to GerberFile stays valid during the call; null stands for no plane.
    const std::optional<GerberPlane> plane =
        IsCopperChoice(l) ? GerberPlaneOf(board, GerberLayerNumber(l)) : std::nullopt;
    const std::filesystem::path path = a.outDir / std::string(GerberFileName(l, a.slot));
    const WriteResult written = WriteFileAtomically(
        path, GerberFile(board, Options(a, l), a.slot, plane ? &*plane : nullptr));
    if (!written.ok) {
      err << "veltrica-cli: gerber: \"" << path.string() << "\": Can not create file! ("
          << written.error << ")\n";
      return kExitIo;
    }
    out << path.string() << '\n';
  }
  return kExitOk;
}

// Binds one offset option with the range low to 9.99. The wording knows two lower limits: a
// negative low reads as -9.99 and any other as 0.01, so another limit needs a change here too.
void DeclareOffset(CommandLine& line, OptionHelp help, double low, std::optional<double>& target) {
  // Has to be built before the call below, which moves help away.
  const std::string reason =
      help.name + " needs millimetres from " + (low < 0 ? "-9.99" : "0.01") + " to 9.99";
  line.Value(
      std::move(help), [low](const std::string& text) { return ParseMillimetres(text, low, 9.99); },
      target, Needs(reason));
}

CommandWork DeclareGerber(CommandLine& line) {
  auto a = std::make_shared<GerberArguments>();
  line.Operands(a->operands);
  DeclareBoardOption(line, a->board);
  // The setter holds a reference into the shared arguments, which the closure returned at the end
  // keeps alive.
  line.Value(
      {"--out", "DIR", "the folder the files go to", a->outDir.string()}, ParseFileName,
      [&dir = a->outDir](const std::string& d) { dir = d; }, Needs("--out needs a folder"));
  line.Value(
      {"--layer", "L", "a layer to write, repeatable: C1 S1 C2 S2 I1 I2 O SM1 SM2 SMD1 SMD2",
       "those holding elements, masks of sides with pads"},
      ParseGerberLayer, [&layers = a->layers](GerberLayer l) { layers.push_back(l); },
      Needs("--layer needs one of C1 S1 C2 S2 I1 I2 O SM1 SM2 SMD1 SMD2"));
  line.Switch({"--mirror", "", "mirror the layers", "as the dialog sets it for the layer"},
              a->mirror);
  // Writes to the same optional as --mirror, with false as the value to store.
  line.Switch({"--no-mirror", "", "do not mirror the layers", ""}, a->mirror, false);
  line.Switch({"--outline", "", "add the board outline to each file", ""}, a->outline);
  line.Switch({"--punch", "", "punch the drill holes out of the pads", ""}, a->punch);
  line.Switch({"--mark", "", "with --punch: leave a small mark in the holes", ""}, a->mark);
  line.Switch({"--invert", "", "inverted solder and SMD mask output", ""}, a->invert);
  // The defaults in the help text are read from the dialog's initial state, so they follow a
  // change made there.
  const GerberDialogState dialog = InitialGerberDialogState();
  // Scales to whole hundredths before formatting, so 0.1 becomes 10 and is then shown with two
  // decimals.
  const auto mm = [](double v) { return Fixed(Round(v * 100), 2); };
  // The pad oversize must be positive, whereas the two offsets below may also be negative and
  // shrink the opening.
  DeclareOffset(line, {"--pad-offset", "MM", "mask oversize of pads", mm(dialog.padOffsetMm)}, 0.01,
                a->padOffset);
  DeclareOffset(line, {"--smd-offset", "MM", "mask oversize of SMD pads", mm(dialog.smdOffsetMm)},
                -9.99, a->smdOffset);
  DeclareOffset(
      line,
      {"--other-offset", "MM", "mask oversize of the other elements", mm(dialog.otherOffsetMm)},
      -9.99, a->otherOffset);
  line.Value(
      {"--language", "0|1|2", "the language of the file names: Russian, English, French",
       std::to_string(a->slot)},
      ParseLanguage, [&slot = a->slot](int s) { slot = s; }, Needs("--language needs 0, 1 or 2"));
  return [a](std::ostream& out, std::ostream& err) { return Gerber(*a, out, err); };
}

}  // namespace

constexpr Command kGerberCommand{"gerber", kGerberForms, DeclareGerber};

}  // namespace veltrica::cli
