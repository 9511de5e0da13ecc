/*
 * Maps the help context number of a dialog to a section of the user guide, and derives the anchor
 * of a guide heading. One constant table drives the first part: HelpTopicFor searches it and
 * KnownHelpContexts lists its numbers, so a new row reaches both. HeadingAnchor does not use the
 * table, whose anchors are literals in the form it produces.
 */
#include "app/help_topics.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace veltrica {

namespace {

namespace hc = help_context;

constexpr std::array<std::pair<int, std::string_view>, 25> kGuideSections = {{
    {hc::kBoardSize, "board-properties"},
    {hc::kGrid, "grid-steps"},
    {hc::kLayerLegend, "layer-information"},
    {hc::kSpecialForm, "special-forms"},
    {hc::kText, "texts"},
    {hc::kFontText, "old-font-texts"},
    {hc::kTile, "multiple-copies"},
    {hc::kAutorouter, "autorouter"},
    {hc::kAutoSave, "autosave"},
    {hc::kTemplate, "scanned-copy"},
    {hc::kPrint, "printing"},
    {hc::kPrintCopies, "printing"},
    {hc::kPrintCalibration, "printing"},
    {hc::kPrintOptions, "printing"},
    {hc::kBmpExport, "pictures"},
    {hc::kGifExport, "pictures"},
    {hc::kJpgExport, "pictures"},
    {hc::kGerberExport, "gerber-export"},
    {hc::kExcellonExport, "drill-data-excellon"},
    {hc::kDrillList, "drill-data-excellon"},
    {hc::kProjectInfo, "project-information"},
    {hc::kIsolationMilling, "isolation-milling"},
    {hc::kOutlineMilling, "outline-milling"},
    {hc::kGeneralSettings, "general-settings"},
    {hc::kFootprintWizard, "footprint-wizard"},
}};

}  // namespace

// The first matching row wins, so a second row with the same number would not be reached. The
// returned views point at string constants and stay valid.
std::optional<HelpTopic> HelpTopicFor(int context) {
  for (const auto& [number, anchor] : kGuideSections)
    if (number == context) return HelpTopic{kUserGuideFile, anchor};
  return std::nullopt;
}

std::vector<int> KnownHelpContexts() {
  std::vector<int> contexts;
  for (const auto& entry : kGuideSections) contexts.push_back(entry.first);
  std::sort(contexts.begin(), contexts.end());
  return contexts;
}

std::string HeadingAnchor(std::string_view heading) {
  std::string anchor;
  for (const char c : heading) {
    // The character functions are undefined for negative values, which bytes from 0x80 up have
    // where char is signed.
    const auto u = static_cast<unsigned char>(c);
    if (std::isalnum(u) || c == '-' || c == '_') {
      anchor += static_cast<char>(std::tolower(u));
    } else if (c == ' ') {
      // Runs are not merged: "A & B" loses its "&" and gives "a--b".
      anchor += '-';
    } else if (u >= 0x80) {
      anchor += c;  // letters beyond ASCII stay, as they do on the web
    }
  }
  return anchor;
}

}  // namespace veltrica
