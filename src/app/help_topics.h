// The help contexts of the dialogs and the section of the user guide each
// one opens, and the anchors of the guide's headings.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace veltrica {

// Help context numbers: those the original help file gave its dialogs, and
// this program's own (marked) for dialogs it gave none.
namespace help_context {
inline constexpr int kBoardSize = 4000;
inline constexpr int kGrid = 5000;
inline constexpr int kLayerLegend = 5500;
inline constexpr int kSpecialForm = 12000;
inline constexpr int kText = 13000;
inline constexpr int kFontText = 13100;  // own
inline constexpr int kTile = 14000;      // own
inline constexpr int kAutorouter = 19100;
inline constexpr int kAutoSave = 25000;
inline constexpr int kTemplate = 29000;
inline constexpr int kPrint = 31000;             // own
inline constexpr int kPrintCopies = 31100;       // own
inline constexpr int kPrintCalibration = 31200;  // own
inline constexpr int kPrintOptions = 31300;      // own
inline constexpr int kBmpExport = 32000;
inline constexpr int kGifExport = 32100;
inline constexpr int kJpgExport = 32150;
inline constexpr int kGerberExport = 33000;
inline constexpr int kExcellonExport = 34000;
inline constexpr int kDrillList = 34100;  // own
inline constexpr int kProjectInfo = 35100;
inline constexpr int kIsolationMilling = 35400;  // own
inline constexpr int kOutlineMilling = 35500;
inline constexpr int kGeneralSettings = 36000;
inline constexpr int kFootprintWizard = 36300;
}  // namespace help_context

// The two documents of the help.
inline constexpr std::string_view kUserGuideFile = "guide.md";
inline constexpr std::string_view kCommandLineFile = "cli.md";

struct HelpTopic {
  std::string_view file;    // kUserGuideFile or kCommandLineFile
  std::string_view anchor;  // of a heading, see HeadingAnchor; empty: the top
};

// The section a help context opens; nothing for an unknown context.
std::optional<HelpTopic> HelpTopicFor(int context);

// Every context HelpTopicFor knows, ascending.
std::vector<int> KnownHelpContexts();

// The anchor of a heading as Markdown renderers make it: lower case, blanks
// become '-', and every character but letters, digits, '-' and '_' dropped
// ("6. Export the data" gives "6-export-the-data").
std::string HeadingAnchor(std::string_view heading);

}  // namespace veltrica
