/*
 * Lays out command usage as plain text in fixed columns. Both public functions split a form's
 * texts with Lines; SummaryLines sets them out for the overall list, and CommandHelp adds the
 * program name and a table of the options declared on the CommandLine, labelled by OptionLabel.
 */
#include "cli/usage_text.h"

#include <algorithm>
#include <vector>

namespace veltrica::cli {

namespace {

constexpr std::size_t kDescriptionColumn = 22;
constexpr std::size_t kHelpLineWidth = 100;

// The views point into text, which must outlive them. A final newline adds no empty line, but an
// empty line in the middle is kept.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    lines.push_back(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return lines;
}

// "--colour,--color" as "--colour, --color", with the value after it.
std::string OptionLabel(const OptionHelp& option) {
  std::string label;
  for (const char c : option.name) label += c == ',' ? std::string(", ") : std::string(1, c);
  if (!option.value.empty()) label += " " + option.value;
  return label;
}

}  // namespace

std::string SummaryLines(const UsageForm& form) {
  const std::vector<std::string_view> synopsis = Lines(form.synopsis);
  std::string out = "  ";
  for (const std::string_view line : synopsis) {
    out += line;
    out += '\n';
  }
  const std::vector<std::string_view> description = Lines(form.description);
  // Reads the first synopsis line, so a form must have a non-empty synopsis.
  const std::size_t synopsisEnd = 2 + synopsis.front().size();
  // The description fits beside a synopsis of up to 18 characters: 2 + 18 + 2 = 22. With 4
  // characters the synopsis ends at 6 and 16 spaces fill the gap.
  bool beside = synopsis.size() == 1 && synopsisEnd + 2 <= kDescriptionColumn;
  for (const std::string_view line : description) {
    if (beside) {
      out.pop_back();
      out += std::string(kDescriptionColumn - synopsisEnd, ' ');
      beside = false;
    } else {
      out += std::string(kDescriptionColumn, ' ');
    }
    out += line;
    out += '\n';
  }
  return out;
}

std::string CommandHelp(const Command& command, const CommandLine& line) {
  // The synopsis' continuation lines are indented for the summary's "  ".
  const std::string program = "  veltrica-cli ";
  std::string out = "Usage:\n";
  for (const UsageForm& form : command.forms) {
    bool first = true;
    for (const std::string_view l : Lines(form.synopsis)) {
      // The prefix is 15 characters wide, so continuation lines get 13 and add their own indent.
      out += first ? program : std::string(program.size() - 2, ' ');
      out += l;
      out += '\n';
      first = false;
    }
    for (const std::string_view l : Lines(form.description)) {
      out += "    ";
      out += l;
      out += '\n';
    }
  }
  const std::vector<OptionHelp>& options = line.Options();
  if (options.empty()) return out;
  // Measured over all labels first, so that the help texts start in one column, at width + 4.
  std::size_t width = 0;
  for (const OptionHelp& o : options) width = std::max(width, OptionLabel(o).size());
  out += "\nOptions:\n";
  for (const OptionHelp& o : options) {
    const std::string label = OptionLabel(o);
    std::string entry = "  " + label + std::string(width - label.size() + 2, ' ') + o.help;
    if (!o.defaultValue.empty()) {
      const std::string fallback = "(default: " + o.defaultValue + ")";
      // A long line goes on below the help column.
      entry += entry.size() + 1 + fallback.size() > kHelpLineWidth
                   ? "\n" + std::string(width + 4, ' ') + fallback
                   : " " + fallback;
    }
    out += entry + '\n';
  }
  return out;
}

}  // namespace veltrica::cli
