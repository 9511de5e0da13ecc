#include "cli/drc_command.h"

#include <array>
#include <cmath>
#include <filesystem>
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
#include "cli/options.h"
#include "cli/project_summary.h"
#include "geometry/bounding_rect.h"

namespace veltrica::cli {

namespace {

int UsageError(std::ostream& err, const std::string& reason) {
  return CommandUsageError(err, "drc", reason);
}

struct ValueRule {
  std::string_view name;
  bool DrcRules::*on;
  std::int32_t DrcRules::*value;
};
struct SwitchRule {
  std::string_view name;
  bool DrcRules::*on;
};

constexpr std::array<ValueRule, 7> kValueRules{{
    {"copper", &DrcRules::copper, &DrcRules::copperDistance},
    {"drillings", &DrcRules::drillSpacing, &DrcRules::drillDistance},
    {"drill-min", &DrcRules::drillMin, &DrcRules::drillMinimum},
    {"drill-max", &DrcRules::drillMax, &DrcRules::drillMaximum},
    {"track-min", &DrcRules::trackMin, &DrcRules::trackMinimum},
    {"ring-min", &DrcRules::ringMin, &DrcRules::ringMinimum},
    {"silk-min", &DrcRules::silkMin, &DrcRules::silkMinimum},
}};
constexpr std::array<SwitchRule, 4> kSwitchRules{{
    {"silk-on-pads", &DrcRules::silkOnPad},
    {"hole-on-smd", &DrcRules::holeOnSmd},
    {"pad-without-mask", &DrcRules::padWithoutMask},
    {"mask-off-pads", &DrcRules::maskOffPads},
}};

std::string_view LayerLabel(int l) {
  if (l < 1 || l > static_cast<int>(kLayerKeys.size())) return "?";
  return kLayerKeys[static_cast<std::size_t>(l - 1)];
}

std::optional<std::array<std::int64_t, 4>> ParseWindow(const std::string& text) {
  std::array<std::int64_t, 4> v{};
  std::size_t start = 0;
  for (std::size_t k = 0; k < v.size(); ++k) {
    const std::size_t comma = text.find(',', start);
    if ((k + 1 < v.size()) == (comma == std::string::npos)) return std::nullopt;
    const std::string part = text.substr(start, comma - start);
    const std::optional<double> mm = ParseMillimetres(part, -1e6, 1e6);
    if (!mm) return std::nullopt;
    v[k] = Round(*mm * 100);
    start = comma + 1;
  }
  return v;
}

struct DrcOptions {
  std::string file;
  std::optional<int> board;
  bool json = false;
  std::optional<std::array<std::int64_t, 4>> window;  // mm * 100, zero point, y down
  DrcRules rules;
};

}  // namespace

DrcRules PanelDrcRules() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  const std::string folder = ec ? std::string("./") : ProgramFolderOf(exe);
  return ReadDrcRules(LoadSettingsFile(LocateSettingsFile(folder, SystemEnvironment())));
}

bool RuleTakesValue(std::string_view option) {
  for (const ValueRule& r : kValueRules)
    if (option == "--" + std::string(r.name)) return true;
  return false;
}

std::optional<std::string> ApplyRuleOption(std::string_view option,
                                           const std::optional<std::string>& value,
                                           DrcRules& rules) {
  const bool off = option.starts_with("--no-");
  const std::string_view name = option.substr(off ? 5 : 2);
  for (const ValueRule& r : kValueRules) {
    if (name != r.name) continue;
    if (off) {
      rules.*r.on = false;
      return std::nullopt;
    }
    const std::optional<double> mm =
        value ? ParseMillimetres(*value, 0, kDrcValueMax / 100.0) : std::nullopt;
    if (!mm) return "--" + std::string(name) + " needs millimetres from 0 to 99.99";
    rules.*r.on = true;
    rules.*r.value = Round(*mm * 100);
    return std::nullopt;
  }
  for (const SwitchRule& r : kSwitchRules) {
    if (name != r.name) continue;
    rules.*r.on = !off;
    return std::nullopt;
  }
  return "unknown option \"" + std::string(option) + "\"";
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
  JsonWriter w;
  w.BeginArray();
  for (const DrcEntry& e : result.entries) {
    w.BeginObject();
    w.Key("code");
    w.Int(DrcCode(e.finding));
    w.Key("text");
    w.String(Tr(DrcFindingText(e.finding)));
    w.Key("layer");
    w.String(LayerLabel(e.layer));
    w.Key("rect_mm");
    w.BeginArray();
    for (const std::int64_t v : DisplayedBox(e.marker, board))
      w.Number(static_cast<double>(v) / 100);
    w.EndArray();
    w.EndObject();
  }
  w.EndArray();
  return w.Text() + '\n';
}

int RunDrc(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  DrcOptions o;
  o.rules = PanelDrcRules();
  std::vector<std::string> operands;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (optionsEnded || arg.size() < 2 || arg.front() != '-') {
      operands.push_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--json") {
      o.json = true;
    } else if (IsOption(arg, "--board")) {
      const std::optional<std::string> v = OptionValue(args, i, "--board");
      o.board = v ? ParseBoardNumber(*v) : std::nullopt;
      if (!o.board) return UsageError(err, "--board needs a board number (1, 2, ...)");
    } else if (IsOption(arg, "--window")) {
      const std::optional<std::string> v = OptionValue(args, i, "--window");
      o.window = v ? ParseWindow(*v) : std::nullopt;
      if (!o.window) return UsageError(err, "--window needs X0,Y0,X1,Y1 in mm");
    } else {
      const std::string name = arg.substr(0, arg.find('='));
      std::optional<std::string> value;
      if (RuleTakesValue(name))
        value = OptionValue(args, i, name);
      else if (name != arg)
        return UsageError(err, name + " takes no value");
      if (const auto reason = ApplyRuleOption(name, value, o.rules))
        return UsageError(err, *reason);
    }
  }
  if (operands.size() != 1) return UsageError(err, "needs exactly one FILE");
  o.file = operands.front();

  int status = kExitOk;
  const std::optional<ChosenBoard> chosen = LoadBoard(o.file, o.board, "drc", err, status);
  if (!chosen) return status;
  const Board& board = chosen->board();
  // "Complete..." checks the whole drawing area, which is the board.
  const IntRect area = o.window ? WorldBox(*o.window, board.Record) : BoardRect(board.Record);
  const DrcResult result = RunDesignRuleCheck(board, o.rules, area);
  out << (o.json ? FormatDrcJson(result, board.Record) : FormatDrcText(result, board.Record));
  return result.entries.empty() ? kExitOk : kExitViolations;
}

}  // namespace veltrica::cli
