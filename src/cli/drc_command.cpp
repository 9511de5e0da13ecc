/*
 * Runs the design rule check on one board and prints the findings as text lines or JSON. The rules
 * start from the settings file, are changed by the options during parsing, and are then handed to
 * the check together with the chosen area. Two tables of member pointers drive the rule options,
 * so one table row yields both the option that turns a rule on and its "--no-" counterpart.
 * Lengths are kept as whole hundredths of a millimetre and turned into millimetres only for
 * output. The settings must be loaded before the options are declared, because the help defaults
 * are taken from them.
 */
#include "cli/drc_command.h"

#include <array>
#include <cmath>
#include <filesystem>
#include <memory>
#include <ostream>

#include "app/app_session.h"
#include "app/drc_settings.h"
#include "app/drc_texts.h"
#include "app/settings_location.h"
#include "base/rounding.h"
#include "cli/cli.h"
#include "cli/displayed_box.h"
#include "cli/input_file.h"
#include "cli/json_writer.h"
#include "cli/option_values.h"
#include "cli/project_summary.h"
#include "geometry/bounding_rect.h"

namespace veltrica::cli {

namespace {

struct ValueRule {
  // The option name without its dashes; "--" and "--no-" are put in front when the options are
  // declared.
  std::string_view name;
  std::string_view help;
  // A value rule has two members: whether it is checked, and its limit in hundredths of a
  // millimetre.
  bool DrcRules::*on;
  std::int32_t DrcRules::*value;
};
struct SwitchRule {
  std::string_view name;
  std::string_view help;
  bool DrcRules::*on;
};

constexpr std::array<ValueRule, 7> kValueRules{{
    {"copper", "the least copper distance", &DrcRules::copper, &DrcRules::copperDistance},
    {"drillings", "the least distance of holes", &DrcRules::drillSpacing, &DrcRules::drillDistance},
    {"drill-min", "the smallest hole", &DrcRules::drillMin, &DrcRules::drillMinimum},
    {"drill-max", "the largest hole", &DrcRules::drillMax, &DrcRules::drillMaximum},
    {"track-min", "the thinnest track", &DrcRules::trackMin, &DrcRules::trackMinimum},
    {"ring-min", "the narrowest copper ring", &DrcRules::ringMin, &DrcRules::ringMinimum},
    {"silk-min", "the thinnest silkscreen line", &DrcRules::silkMin, &DrcRules::silkMinimum},
}};
constexpr std::array<SwitchRule, 4> kSwitchRules{{
    {"silk-on-pads", "silkscreen on pads", &DrcRules::silkOnPad},
    {"hole-on-smd", "holes in SMD pads", &DrcRules::holeOnSmd},
    {"pad-without-mask", "pads without solder mask opening", &DrcRules::padWithoutMask},
    {"mask-off-pads", "solder mask openings without pad", &DrcRules::maskOffPads},
}};

std::string_view LayerLabel(int l) {
  // Layers count from 1 while the key table counts from 0; a number outside the table prints as
  // "?" instead of reading past its end.
  if (l < 1 || l > static_cast<int>(kLayerKeys.size())) return "?";
  return kLayerKeys[static_cast<std::size_t>(l - 1)];
}

// Reads exactly four numbers in millimetres and returns them in hundredths: "0,0,50,30.5" gives 0,
// 0, 5000, 3050. Any part that ParseMillimetres refuses makes the whole window fail.
std::optional<std::array<std::int64_t, 4>> ParseWindow(const std::string& text) {
  std::array<std::int64_t, 4> v{};
  std::size_t start = 0;
  for (std::size_t k = 0; k < v.size(); ++k) {
    const std::size_t comma = text.find(',', start);
    // The first three parts must be followed by a comma and the fourth must not, so three or five
    // numbers are both refused.
    if ((k + 1 < v.size()) == (comma == std::string::npos)) return std::nullopt;
    // For the last part comma is npos, so the length runs past the end and substr takes the rest
    // of the text.
    const std::string part = text.substr(start, comma - start);
    const std::optional<double> mm = ParseMillimetres(part, -1e6, 1e6);
    if (!mm) return std::nullopt;
    v[k] = Round(*mm * 100);
    start = comma + 1;
  }
  return v;
}

}  // namespace

DrcRules PanelDrcRules() {
  std::error_code ec;
  // On Linux this link names the running program. Passing ec keeps a failed read from throwing;
  // the current folder is used then.
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  const std::string folder = ec ? std::string("./") : ProgramFolderOf(exe);
  return ReadDrcRules(LoadSettingsFile(LocateSettingsFile(folder, SystemEnvironment())));
}

std::string FormatDrcText(const DrcResult& result, const BoardRecord& board) {
  std::string out;
  for (const DrcEntry& e : result.entries) {
    const auto [x0, y0, x1, y1] = DisplayedBox(e.marker, board);
    out += Tr(DrcFindingText(e.finding)) + ", layer " + std::string(LayerLabel(e.layer)) + ", " +
           Fixed(x0, 2) + " " + Fixed(y0, 2) + " " + Fixed(x1, 2) + " " + Fixed(y1, 2) + " mm\n";
  }
  return out;
}

std::string FormatDrcJson(const DrcResult& result, const BoardRecord& board) {
  // Made an array from the start, so a board without findings prints an empty list and not null.
  nlohmann::ordered_json entries = nlohmann::ordered_json::array();
  for (const DrcEntry& e : result.entries)
    entries.push_back({{"code", DrcCode(e.finding)},
                       {"text", Tr(DrcFindingText(e.finding))},
                       {"layer", LayerLabel(e.layer)},
                       {"rect_mm", DisplayedBoxMm(e.marker, board)}});
  return JsonText(entries) + '\n';
}

namespace {

constexpr UsageForm kDrcForms[] = {
    {"drc FILE [--board N] [--json] [--window X0,Y0,X1,Y1] [--no-RULE]...\n"
     "      [--RULE MM]...",
     "The design rule check of board N over the whole board\n"
     "or the window (mm from the zero point, y down): one\n"
     "line per violation with its layer and marker in mm;\n"
     "--json a list of objects. Rules start as the check\n"
     "panel has them (section DRC of VELTRI50.INI). Rules\n"
     "with a value: copper drillings drill-min drill-max\n"
     "track-min ring-min silk-min; switches: silk-on-pads\n"
     "hole-on-smd pad-without-mask mask-off-pads.\n"
     "Exit status 1 when there are violations."},
};

struct DrcArguments {
  std::vector<std::string> operands;
  std::optional<int> board;
  bool json = false;
  std::optional<std::array<std::int64_t, 4>> window;  // mm * 100, zero point, y down
  DrcRules rules;
};

int Drc(const DrcArguments& a, std::ostream& out, std::ostream& err) {
  // Checked before the file is loaded, so wrong usage is reported without reading anything.
  if (a.operands.size() != 1) throw CommandUsage("drc", "needs exactly one FILE");
  const std::optional<ChosenBoard> chosen = LoadBoard(a.operands.front(), a.board, "drc", err);
  if (!chosen) return kExitIo;
  const Board& board = chosen->board();
  // "Complete..." checks the whole drawing area, which is the board.
  const IntRect area = a.window ? WorldBox(*a.window, board.Record) : BoardRect(board.Record);
  // Violations are the result and not an error: they go to out, and only the exit status tells
  // them from a board without findings.
  const DrcResult result = RunDesignRuleCheck(board, a.rules, area);
  out << (a.json ? FormatDrcJson(result, board.Record) : FormatDrcText(result, board.Record));
  return result.entries.empty() ? kExitOk : kExitViolations;
}

std::string OnOff(bool on) {
  return on ? "on" : "off";
}

// The rules change in the order their options are given, from the panel's.
void DeclareRules(CommandLine& line, DrcRules& rules) {
  for (const ValueRule& r : kValueRules) {
    const std::string name = "--" + std::string(r.name);
    // The default shown in the help is the limit the rule starts with, or "off" when the rule
    // starts switched off, whatever limit is stored for it.
    line.Value(
        {name, "MM", "check " + std::string(r.help) + " in mm",
         rules.*r.on ? Fixed(rules.*r.value, 2) : OnOff(false)},
        [](const std::string& text) { return ParseMillimetres(text, 0, kDrcValueMax / 100.0); },
        [&rules, r](double mm) {
          // Giving a value also turns the rule on, even if the settings had it off. The last
          // option wins: "--copper 0.2 --no-copper" stores a distance of 20 but leaves the rule
          // off.
          rules.*r.on = true;
          rules.*r.value = Round(mm * 100);
        },
        Needs(name + " needs millimetres from 0 to 99.99"));
  }
  for (const SwitchRule& r : kSwitchRules)
    line.Switch(
        {"--" + std::string(r.name), "", "check for " + std::string(r.help), OnOff(rules.*r.on)},
        [&rules, r] { rules.*r.on = true; });
  // The inner callback refers to the rules themselves but copies the member pointer, since it runs
  // during parsing, long after this loop's variables are gone.
  const auto off = [&](std::string_view name, const std::string& check, bool DrcRules::*on) {
    line.Switch({"--no-" + std::string(name), "", "do not " + check, ""},
                [&rules, on] { rules.*on = false; });
  };
  for (const ValueRule& r : kValueRules) off(r.name, "check " + std::string(r.help), r.on);
  for (const SwitchRule& r : kSwitchRules) off(r.name, "check for " + std::string(r.help), r.on);
}

CommandWork DeclareDrc(CommandLine& line) {
  // The line's callbacks refer into this object, and the returned work shares its ownership, so
  // that work must be kept until parsing is over.
  auto a = std::make_shared<DrcArguments>();
  // Must come before DeclareRules, which reads the rules for the help defaults; options then
  // change only what they name.
  a->rules = PanelDrcRules();
  line.Operands(a->operands);
  DeclareBoardOption(line, a->board);
  line.Switch({"--json", "", "a JSON list of objects instead of the lines", ""}, a->json);
  line.Value({"--window", "X0,Y0,X1,Y1", "check only this window (mm, zero point, y down)",
              "the whole board"},
             ParseWindow, a->window, Needs("--window needs X0,Y0,X1,Y1 in mm"));
  DeclareRules(line, a->rules);
  // "--RULE=VALUE" is named for the rule even where the rule is unknown.
  line.UnknownOptionReason([](const std::string& arg) {
    // Also reached by a known switch that is given a value: "--silk-on-pads=1" yields
    // "--silk-on-pads takes no value", while a bare unknown name gets the usual text.
    const std::size_t equals = arg.find('=');
    if (equals != std::string::npos) return arg.substr(0, equals) + " takes no value";
    return "unknown option \"" + arg + "\"";
  });
  return [a](std::ostream& out, std::ostream& err) { return Drc(*a, out, err); };
}

}  // namespace

constexpr Command kDrcCommand{"drc", kDrcForms, DeclareDrc};

}  // namespace veltrica::cli
