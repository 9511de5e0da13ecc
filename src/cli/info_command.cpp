/*
 * Prints a project summary in one of two forms. The command's closure loads the file, reduces it
 * with Summarise and passes the result to FormatInfoText or FormatInfoJson. The text form converts
 * units, numbers the boards from 1 and replaces control characters; the JSON form passes on the
 * stored values and leaves escaping and number format to JsonText. Both formatters return a string
 * and do no output themselves.
 */
#include "cli/info_command.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string_view>

#include "cli/cli.h"
#include "cli/command_line.h"
#include "cli/input_file.h"
#include "cli/json_writer.h"

namespace veltrica::cli {

namespace {

// Internal units are 0.01 mm, so millimetres are exact with two decimals.
std::string Millimetres(std::int32_t units) {
  // Widened first, because the absolute value of the smallest 32-bit integer does not fit in 32
  // bits.
  const std::int64_t v = units;
  const std::int64_t whole = std::llabs(v) / 100;
  const std::int64_t cents = std::llabs(v) % 100;
  // The sign is written separately since the whole part may be 0: -5 units give whole 0 and cents
  // 5, hence "-0.05". Cents below 10 need the extra zero; 1234 gives "12.34".
  return (v < 0 ? "-" : "") + std::to_string(whole) + (cents < 10 ? ".0" : ".") +
         std::to_string(cents);
}

// Fixed decimals without trailing zeros: a grid step that came from a mil or
// inch entry prints as 0.3333 mm, not with seventeen digits.
std::string Decimal(double value, int places) {
  std::array<char, 64> buffer{};
  const int n = std::snprintf(buffer.data(), buffer.size(), "%.*f", places, value);
  // snprintf returns the length it needed, so a result of 64 or more means the text was cut off.
  // Such huge values fall back to the shortest form.
  if (n < 0 || static_cast<std::size_t>(n) >= buffer.size()) return JsonNumber(value);
  std::string out(buffer.data(), static_cast<std::size_t>(n));
  // Zeros may go only behind a decimal point; with places = 0 a value of 100 would otherwise
  // shrink to "1". "0.5000" becomes "0.5", and "2.0000" becomes "2." and then "2".
  if (out.find('.') != std::string::npos) {
    out.erase(out.find_last_not_of('0') + 1);
    if (out.back() == '.') out.pop_back();
  }
  // A tiny negative value rounds to "-0.0000", which the trimming has turned into "-0".
  return out == "-0" ? "0" : out;
}

// Control characters would garble a terminal; line breaks are handled by the caller.
std::string Printable(std::string_view utf8) {
  std::string out(utf8);
  for (char& ch : out) {
    const auto b = static_cast<unsigned char>(ch);
    // Bytes from 0x80 up pass unchanged, so multi-byte UTF-8 characters stay whole. Tabs are kept.
    if ((b < 0x20 && ch != '\t') || b == 0x7F) ch = '?';
  }
  return out;
}

// An empty value leaves the label and colon without a trailing blank.
void Field(std::string& out, std::string_view label, std::string_view value) {
  out += label;
  out += ':';
  if (!value.empty()) {
    out += ' ';
    out += Printable(value);
  }
  out += '\n';
}

// A comment is typed in a memo field and may span lines (CR LF, LF or CR).
void CommentField(std::string& out, std::string_view comment) {
  constexpr std::string_view kLabel = "Comment:";
  out += kLabel;
  std::size_t start = 0;
  bool first = true;
  while (start < comment.size()) {
    std::size_t end = comment.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = comment.size();
    const std::string_view line = comment.substr(start, end - start);
    if (!line.empty()) {
      out += first ? std::string(" ") : std::string(kLabel.size() + 1, ' ');
      out += Printable(line);
    }
    out += '\n';
    first = false;
    start = end;
    // Skips at most one CR and then one LF, so CR LF counts as one break while two LFs keep the
    // empty line between them.
    if (start < comment.size() && comment[start] == '\r') ++start;
    if (start < comment.size() && comment[start] == '\n') ++start;
  }
  // Still true only for an empty comment, where the loop never ran and the label's line is open.
  if (first) out += '\n';
}

// Pairs counts[i] with keys[i], so keys needs at least as many entries as counts, in the same
// order. Zero counts are listed too, but other appears only when it is above zero. keyOf picks the
// printable name from a key.
template <typename Keys, typename Counts>
std::string CountList(const Keys& keys, const Counts& counts, std::size_t other, auto keyOf) {
  std::string out;
  for (std::size_t i = 0; i < counts.size(); ++i) {
    if (i > 0) out += ", ";
    out += keyOf(keys[i]);
    out += ' ';
    out += std::to_string(counts[i]);
  }
  if (other > 0) out += ", other " + std::to_string(other);
  return out;
}

}  // namespace

std::string FormatInfoText(const ProjectSummary& s) {
  std::string out;
  Field(out, "Format version", std::to_string(s.version));
  Field(out, "Title", s.title);
  Field(out, "Author", s.author);
  Field(out, "Company", s.company);
  CommentField(out, s.comment);
  Field(out, "Boards", std::to_string(s.boards.size()));
  for (std::size_t i = 0; i < s.boards.size(); ++i) {
    const BoardSummary& b = s.boards[i];
    out += "Board " + std::to_string(i + 1);
    // s.current counts from 0 while the printed number counts from 1. A current index outside the
    // list marks no board.
    if (static_cast<int>(i) == s.current) out += " (current)";
    out += ": \"" + Printable(b.name) + "\"\n";
    Field(out, "  Size",
          Millimetres(b.width) + " x " + Millimetres(b.height) + " mm (" + std::to_string(b.width) +
              " x " + std::to_string(b.height) + " units)");
    Field(out, "  Multilayer", b.multilayer ? "yes" : "no");
    // The grid is held in units and may be fractional: 31.75 units print as "0.3175 mm (31.75
    // units)".
    Field(out, "  Grid", Decimal(b.grid / 100, 4) + " mm (" + Decimal(b.grid, 2) + " units)");
    Field(out, "  Elements", std::to_string(b.elements));
    Field(out, "  By kind",
          CountList(kKindKeys, b.kinds, b.otherKinds, [](const KindKey& k) { return k.key; }));
    Field(out, "  By layer",
          CountList(kLayerKeys, b.layers, b.otherLayers, [](std::string_view k) { return k; }));
    Field(out, "  Connections", std::to_string(b.connections));
  }
  return out;
}

// Sizes and grid stay in units of 0.01 mm, and "current" counts from 0, unlike the board numbers
// in the text form.
std::string FormatInfoJson(const ProjectSummary& s) {
  nlohmann::ordered_json boards = nlohmann::ordered_json::array();
  // An ordered_json keeps the order of insertion, so the keys come out in the order of kKindKeys
  // and kLayerKeys.
  for (const BoardSummary& b : s.boards) {
    nlohmann::ordered_json kinds = nlohmann::ordered_json::object();
    for (std::size_t i = 0; i < kKindKeys.size(); ++i)
      kinds[std::string(kKindKeys[i].key)] = b.kinds[i];
    nlohmann::ordered_json layers = nlohmann::ordered_json::object();
    for (std::size_t i = 0; i < kLayerKeys.size(); ++i)
      layers[std::string(kLayerKeys[i])] = b.layers[i];
    // nlohmann turns a brace list whose entries are all pairs led by a string into an object, not
    // an array.
    boards.push_back({{"name", b.name},
                      {"width", b.width},
                      {"height", b.height},
                      {"multilayer", b.multilayer},
                      {"grid", b.grid},
                      {"elements", b.elements},
                      {"kinds", std::move(kinds)},
                      {"layers", std::move(layers)},
                      {"connections", b.connections}});
  }
  const nlohmann::ordered_json info = {{"version", s.version},       {"current", s.current},
                                       {"title", s.title},           {"author", s.author},
                                       {"company", s.company},       {"comment", s.comment},
                                       {"boards", std::move(boards)}};
  return JsonText(info) + '\n';
}

namespace {

constexpr UsageForm kInfoForms[] = {
    {"info [--json] FILE",
     "Show what the project FILE holds: format version, project\n"
     "information and, per board, size, grid, multilayer flag,\n"
     "element counts by kind and layer, and connections.\n"
     "--json prints one JSON object instead."},
};

CommandWork DeclareInfo(CommandLine& line) {
  struct Arguments {
    std::vector<std::string> operands;
    bool json = false;
  };
  auto a = std::make_shared<Arguments>();
  line.Operands(a->operands);
  line.Switch({"--json", "", "one JSON object instead of the text", ""}, a->json);
  return [a](std::ostream& out, std::ostream& err) {
    // The number of operands is checked when the command runs, not when it is declared.
    if (a->operands.size() != 1) throw UsageError("info needs exactly one FILE");
    const std::optional<ProjectFileContent> content = LoadInput(a->operands.front(), err);
    if (!content) return kExitIo;
    // Nothing goes to out until loading has succeeded, so a failed read leaves no partial output
    // there.
    const ProjectSummary summary = Summarise(*content);
    out << (a->json ? FormatInfoJson(summary) : FormatInfoText(summary));
    return kExitOk;
  };
}

}  // namespace

constexpr Command kInfoCommand{"info", kInfoForms, DeclareInfo};

}  // namespace veltrica::cli
