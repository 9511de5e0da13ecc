#include "cli/cli.h"

#include <algorithm>
#include <iostream>

#include "cli/area_command.h"
#include "cli/autoroute_command.h"
#include "cli/convert_command.h"
#include "cli/drc_command.h"
#include "cli/drill_command.h"
#include "cli/fab_command.h"
#include "cli/gerber_command.h"
#include "cli/info_command.h"
#include "cli/macro_command.h"
#include "cli/milling_command.h"
#include "language/texts.h"
#ifdef VELTRICA_CLI_RENDER
#include "cli/render/image_command.h"
#include "cli/render/print_command.h"
#include "cli/render/render_command.h"
#endif

namespace veltrica::cli {

const std::string_view kUsage =
    "Usage: veltrica-cli COMMAND [ARGUMENTS]\n"
    "\n"
    "Commands:\n"
    "  info [--json] FILE  Show what the project FILE holds: format version, project\n"
    "                      information and, per board, size, grid, multilayer flag,\n"
    "                      element counts by kind and layer, and connections.\n"
    "                      --json prints one JSON object instead.\n"
    "  convert IN OUT      Read the project IN and save it as OUT in the current\n"
    "                      format, as Open followed by Save would.\n"
    "  area FILE [--board N] --layer L [--json]\n"
    "                      Area in square mm covered by the elements on layer L (C1\n"
    "                      S1 C2 S2 I1 I2 O) of board N (default: the current board),\n"
    "                      without thermal spokes and cutout areas, and the box\n"
    "                      around it in mm from the zero point, y down.\n"
    "  gerber FILE [--board N] [--out DIR] [--layer L]... [--mirror | --no-mirror]\n"
    "         [--outline] [--punch [--mark]] [--invert] [--pad-offset MM]\n"
    "         [--smd-offset MM] [--other-offset MM] [--language 0|1|2]\n"
    "                      Gerber RS-274X files of the layers L (C1 S1 C2 S2 I1 I2 O,\n"
    "                      SM1 SM2 solder masks, SMD1 SMD2 SMD masks) into DIR,\n"
    "                      named as the export dialog names them in the language\n"
    "                      slot (default 1, English). Without --layer: every layer\n"
    "                      holding elements and the solder masks of sides with pads.\n"
    "                      Options default as the dialog sets them for each layer.\n"
    "  drill FILE [--board N] [--out PATH] [--mm] [--no-sort] [--side2]\n"
    "         [--no-simple] [--no-plated] [--strip-zeros]\n"
    "                      The Excellon drill file (default FILE's name with .drl,\n"
    "                      in the current folder), inch 2.4 unless --mm.\n"
    "  drills FILE [--board N]\n"
    "                      The drill list: holes per diameter and the total.\n"
    "  fab FILE [--board N] --out PACKAGE.zip [--name BASE] [--strict]\n"
    "                      The fab package of board N: Gerber X2 files of the used\n"
    "                      copper, silkscreen and solder mask layers, the profile,\n"
    "                      plated and non-plated drill files (mm) and a file list,\n"
    "                      named BASE.* (default: FILE's name), unmirrored, in one\n"
    "                      zip. Checks the outline, copper and holes inside it,\n"
    "                      plated holes and empty layers first; errors, or with\n"
    "                      --strict also warnings, write nothing and exit with 1.\n"
    "  drc FILE [--board N] [--json] [--window X0,Y0,X1,Y1] [--no-RULE]...\n"
    "      [--RULE MM]...\n"
    "                      The design rule check of board N over the whole board\n"
    "                      or the window (mm from the zero point, y down): one\n"
    "                      line per violation with its layer and marker in mm;\n"
    "                      --json a list of objects. Rules start as the check\n"
    "                      panel has them (section DRC of VELTRI50.INI). Rules\n"
    "                      with a value: copper drillings drill-min drill-max\n"
    "                      track-min ring-min silk-min; switches: silk-on-pads\n"
    "                      hole-on-smd pad-without-mask mask-off-pads.\n"
    "                      Exit status 1 when there are violations.\n"
    "  autoroute IN OUT [--board N] [--width MM] [--clearance MM]\n"
    "                      Routes every rubber band of board N on its active\n"
    "                      layer, one after another (default width 0.4 mm,\n"
    "                      clearance 0.2 mm), saves OUT and prints how many were\n"
    "                      routed and how many failed.\n"
    "  isolate FILE [--board N] --layer C1|C2|I1|I2 --out PATH [--width MM]\n"
    "         [--mirror x|y] [--drill none|one|each|mill] [--gcode]\n"
    "                      The isolation-milling file of the copper layer: the\n"
    "                      outlines of its copper islands, kept MM / 2 from the\n"
    "                      copper with --width, in HPGL (G-code with --gcode).\n"
    "                      --drill adds drilling files next to PATH: all holes in\n"
    "                      one, one per diameter, or holes milled as circles.\n"
    "  outline FILE [--board N] --out PATH [--gcode]\n"
    "                      The milling file of the board outline (layer O).\n"
#ifdef VELTRICA_CLI_RENDER
    "  render FILE [--board N] --out PICTURE.png [--zoom Z | --dpi D]\n"
    "         [--scheme 0..3] [--layers C1,S1,...] [--photo] [--grid]\n"
    "                      The picture of board N (default: the current board) as\n"
    "                      the drawing area shows it, whole, without selection,\n"
    "                      crosshair or rulers, written as PNG. --zoom is pixels\n"
    "                      per 0.01 mm (default 0.1); --dpi D is zoom D / 2540.\n"
    "                      --scheme picks the colour scheme, --layers the layers\n"
    "                      shown; --photo shows the photo view, --grid the grid.\n"
    "  print FILE [--board N] --pdf OUT.pdf [--layers C1,...] [--mirror] [--invert]\n"
    "        [--frame] [--targets] [--no-info] [--scale PERCENT]\n"
    "        [--scale-x F --scale-y F]\n"
    "                      The printout of board N on an A4 page as PDF, with the\n"
    "                      print window's defaults: scale 100 %, info line on.\n"
    "                      --scale 10..1000 in steps of 10, --scale-x and --scale-y\n"
    "                      the calibration factors 0.8 to 1.2.\n"
    "  image FILE [--board N] --out PICTURE.bmp|.gif|.jpg|.emf|.png [--dpi N]\n"
    "        [--colour | --bw] [--scheme 0..3] [--zoom Z]\n"
    "                      The picture export of board N: --dpi 100 to 600\n"
    "                      (default 300), BMP black and white unless --colour,\n"
    "                      the other formats in colour; --zoom sets the EMF scale.\n"
#endif
    "  macro starter DIR   Write the starter library of footprints into DIR, one\n"
    "                      folder per kind, replacing files of the same name.\n"
    "  macro show FILE     Show the version, text lines and element count of the\n"
    "                      macro FILE.\n"
    "  help, --help        Show this text.\n"
    "\n"
    "Exit status: 0 success, 1 fab checks failed (fab), violations found (drc) or\n"
    "nothing to mill (isolate, outline), 2 wrong usage, 3 a file could not be read\n"
    "or written.\n";

namespace {

constexpr int kEnglishSlot = 1;

struct Arguments {
  std::vector<std::string> options;
  std::vector<std::string> operands;
};

// Everything after "--" is an operand, so a file may be named "-x".
Arguments Split(std::vector<std::string>::const_iterator first,
                std::vector<std::string>::const_iterator last) {
  Arguments a;
  bool optionsEnded = false;
  for (auto it = first; it != last; ++it) {
    if (!optionsEnded && *it == "--")
      optionsEnded = true;
    else if (!optionsEnded && it->size() > 1 && it->front() == '-')
      a.options.push_back(*it);
    else
      a.operands.push_back(*it);
  }
  return a;
}

bool IsHelpOption(const std::string& arg) {
  return arg == "--help" || arg == "-h";
}

bool WantsHelp(const std::vector<std::string>& args) {
  if (args.size() == 1 && args.front() == "help") return true;
  const auto end = std::find(args.begin(), args.end(), "--");
  return std::any_of(args.begin(), end, IsHelpOption);
}

int UsageError(std::ostream& err, const std::string& reason) {
  err << "veltrica-cli: " << reason << "\n\n" << kUsage;
  return kExitUsage;
}

int Info(const Arguments& a, std::ostream& out, std::ostream& err) {
  InfoFormat format = InfoFormat::Text;
  for (const std::string& option : a.options) {
    if (option != "--json") return UsageError(err, "info: unknown option \"" + option + "\"");
    format = InfoFormat::Json;
  }
  if (a.operands.size() != 1) return UsageError(err, "info needs exactly one FILE");
  return RunInfo(a.operands[0], format, out, err);
}

int Convert(const Arguments& a, std::ostream& err) {
  if (!a.options.empty())
    return UsageError(err, "convert: unknown option \"" + a.options.front() + "\"");
  if (a.operands.size() != 2) return UsageError(err, "convert needs exactly IN and OUT");
  return RunConvert(a.operands[0], a.operands[1], err);
}

}  // namespace

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  SetLanguageSlot(kEnglishSlot);
  if (WantsHelp(args)) {
    out << kUsage;
    return kExitOk;
  }
  if (args.empty()) return UsageError(err, "no command given");
  const std::string& command = args.front();
  const Arguments rest = Split(args.begin() + 1, args.end());
  if (command == "info") return Info(rest, out, err);
  if (command == "convert") return Convert(rest, err);
  if (command == "area") return RunArea({args.begin() + 1, args.end()}, out, err);
  if (command == "gerber") return RunGerber({args.begin() + 1, args.end()}, out, err);
  if (command == "drill") return RunDrill({args.begin() + 1, args.end()}, out, err);
  if (command == "macro") return RunMacro({args.begin() + 1, args.end()}, out, err);
  if (command == "drills") return RunDrills({args.begin() + 1, args.end()}, out, err);
  if (command == "fab") return RunFab({args.begin() + 1, args.end()}, out, err);
  if (command == "drc") return RunDrc({args.begin() + 1, args.end()}, out, err);
  if (command == "autoroute") return RunAutoroute({args.begin() + 1, args.end()}, out, err);
  if (command == "isolate") return RunIsolate({args.begin() + 1, args.end()}, out, err);
  if (command == "outline") return RunOutline({args.begin() + 1, args.end()}, out, err);
#ifdef VELTRICA_CLI_RENDER
  if (command == "render") return RunRender({args.begin() + 1, args.end()}, out, err);
  if (command == "print") return RunPrint({args.begin() + 1, args.end()}, out, err);
  if (command == "image") return RunImage({args.begin() + 1, args.end()}, out, err);
#endif
  if (command == "help") return UsageError(err, "help takes no arguments");
  return UsageError(err, "unknown command \"" + command + "\"");
}

int Main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return Run(args, std::cout, std::cerr);
}

}  // namespace veltrica::cli
