#include "app/texts.h"

#include <array>
#include <cstddef>
#include <vector>

namespace veltrica {

namespace {

// One row per text, in the order of TextId. An empty primary or French text
// means the English one stands in, so filling in a language only adds data.
struct TextEntry {
  TextId id;
  std::string_view english;
  std::string_view primary = {};
  std::string_view french = {};
};

constexpr TextEntry kTexts[] = {
    {TextId::AppTitle, "Veltrica 5.0"},
    {TextId::WindowCaption, "Veltrica 6.0"},
    {TextId::ProductName, "Veltrica"},
    {TextId::CaptionOpen, "Open"},
    {TextId::FileNotFound, "File not found!"},
    {TextId::NotAVeltricaFile, "\"%1\" is not a Veltrica file."},
    {TextId::CannotWrite, "The file \"%1\" can not be written."},
    {TextId::SaveChanges, "Save changes?"},
    {TextId::DefaultBoardName, "Board 1"},
    {TextId::DamagedFile, "\"%1\" is damaged and could not be read: %2"},
    {TextId::CannotOpenFile, "\"%1\" can not be opened."},
    {TextId::LayoutFilter, "Layout files (*.vel)|*.VEL|All files (*.*)|*.*"},
    {TextId::LayoutFilterSave, "Layout files (*.vel)|*.VEL|All Files (*.*)|*.*"},

    {TextId::MenuFile, "&File"},
    {TextId::MenuFileNew, "&New..."},
    {TextId::MenuFileOpen, "&Open..."},
    {TextId::MenuFileSave, "&Save"},
    {TextId::MenuFileSaveAs, "S&ave as..."},
    {TextId::MenuFileSaveAsMacro, "Save as &macro..."},
    {TextId::MenuFileAutoSave, "&AutoSave..."},
    {TextId::MenuFileExport, "E&xport"},
    {TextId::MenuFileGerberExport, "&Gerber export..."},
    {TextId::MenuFileDrillData, "&Drill data (Excellon)..."},
    {TextId::MenuFileMillingFiles, "Milling files"},
    {TextId::MenuFileIsolationMilling, "Isolation milling (HPGL, *.plt)"},
    {TextId::MenuFileOutlineMilling, "PCB outline milling (HPGL, *.plt)"},
    {TextId::MenuFileDirectories, "Directories..."},
    {TextId::MenuFilePrinterSetup, "P&rinter Setup..."},
    {TextId::MenuFilePrint, "&Print..."},
    {TextId::MenuFileExit, "E&xit"},

    {TextId::MenuEdit, "&Edit"},

    {TextId::MenuBoard, "&Board"},
    {TextId::MenuBoardAdd, "&Add new board..."},
    {TextId::MenuBoardProperties, "&Properties"},
    {TextId::MenuBoardCopy, "Copy board"},
    {TextId::MenuBoardDelete, "&Delete board..."},
    {TextId::MenuBoardSetRight, "Set board to &right"},
    {TextId::MenuBoardSetLeft, "Set board to &left"},
    {TextId::MenuBoardMoveRight, "Move board to &right"},
    {TextId::MenuBoardMoveLeft, "Move board to &left"},
    {TextId::MenuBoardImport, "&Import boards from file..."},

    {TextId::MenuFunctions, "F&unctions"},
    {TextId::MenuOptions, "&Options"},
    {TextId::MenuLayer, "&Layer"},
    {TextId::MenuHelp, "&Help"},
    {TextId::MenuHelpIndex, "&Index..."},

    {TextId::TemplateLoadError, "Error loading scanned-copy-bitmap: %1"},
    {TextId::TemplateWindowTitle, "Scanned copy"},
    {TextId::TemplateSide1, "Board side 1"},
    {TextId::TemplateSide2, "Board side 2"},
    {TextId::TemplateLoadButton, "&Load bitmap..."},
    {TextId::TemplateDeleteButton, "Delete bitmap"},
    {TextId::TemplateShowCheck, "&Show bitmap"},
    {TextId::TemplateResolution, "Resolution:"},
    {TextId::TemplateOffsetX, "X offset (0.1 mm):"},
    {TextId::TemplateOffsetY, "Y offset (0.1 mm):"},
    {TextId::TemplateColour, "Color:"},
    {TextId::TemplateFilter, "Bitmaps (*.bmp)|*.BMP|All files (*.*)|*.*"},
    {TextId::TemplateOpenTitle, "Load bitmap"},
    {TextId::TemplateShowExclusiveHint, "Show exclusive|Display only the scanned copy"},
    {TextId::TemplateHideHint, "Hide scanned copy|Show the layout without the scanned copy"},
    {TextId::MenuOptionsScannedCopy, "&Scanned copy..."},
    {TextId::GridDialogTitle, "New grid"},
    {TextId::GridDialogGroup, "Grid size"},
    {TextId::GridAddStep, "Add grid..."},
    {TextId::GridRemoveStep, "Remove grid"},
    {TextId::GridMarking, "Mark grid lines"},
    {TextId::GridMarkingNone, "None"},
    {TextId::GridVisible, "Show grid"},
    {TextId::OriginMarkerHint, "Origin|The origin for the layout cordinates"},
    {TextId::DialogOk, "&OK"},
    {TextId::DialogCancel, "&Cancel"},
    {TextId::DialogHelp, "&Help"},
    {TextId::MenuOptionsZoomBoard, "Zoom &board"},
    {TextId::MenuOptionsZoomObjects, "Zoom &objects"},
    {TextId::MenuOptionsZoomSelection, "Zoom &selection"},
    {TextId::MenuOptionsZoomPrevious, "Zoom previous"},
    {TextId::MenuOptionsRepaint, "&Repaint"},
    {TextId::CoordinateXCaption, " X:"},
    {TextId::CoordinateYCaption, " Y:"},
    {TextId::OverviewHint, "|Board-Zoom"},
    {TextId::OverviewWindowHint, "|Board-Zoom: displayed region (move, zoom)"},
    {TextId::DialogClose, "&Close"},
    {TextId::MenuOptionsGrid, "&Grid"},
    {TextId::ConnectHint, "Connections|Draw rubberbands to mark connections"},
    {TextId::TestHint, "Test mode|Display all connected elements"},
    {TextId::MenuRemoveConnections, "&Remove connections (rubberbands)"},
    {TextId::RemoveConnectionsHint, "Remove connections (rubberbands)"},
    {TextId::ConnectionsRemovedReport,
     "%1 connections (rubberbands) removed.\n%2 connections (rubberbands) remaining."},
    {TextId::GroundPlaneHint, "Enable/disable ground plane"},
    {TextId::MenuGroundPlane, "&GroundPlane"},
    {TextId::ClearanceEntryHint,
     "Distance|Distance from ground plane for selected and new elements"},
    {TextId::CutoutHint, "Cutout|Generate cutout-areas in the ground plane"},
};

constexpr std::size_t kTextCount = static_cast<std::size_t>(TextId::Count);

constexpr bool RowsFollowIds() {
  if (std::size(kTexts) != kTextCount) return false;
  for (std::size_t i = 0; i < kTextCount; ++i) {
    if (static_cast<std::size_t>(kTexts[i].id) != i) return false;
    if (kTexts[i].english.empty()) return false;
  }
  return true;
}
static_assert(RowsFollowIds(), "every TextId needs exactly one row, in enum order, with English");

using SlotTexts = std::array<std::string, kLanguageSlotCount>;

const std::vector<SlotTexts>& Table() {
  static const std::vector<SlotTexts> table = [] {
    std::vector<SlotTexts> rows;
    rows.reserve(kTextCount);
    for (const TextEntry& e : kTexts) {
      const auto or_english = [&](std::string_view s) {
        return std::string(s.empty() ? e.english : s);
      };
      rows.push_back({or_english(e.primary), std::string(e.english), or_english(e.french)});
    }
    return rows;
  }();
  return table;
}

int g_slot = 0;

}  // namespace

void SetLanguageSlot(int slot) {
  g_slot = (slot >= 0 && slot < kLanguageSlotCount) ? slot : 0;
}

int LanguageSlot() {
  return g_slot;
}

const std::string& Tr(TextId id) {
  return Table()[static_cast<std::size_t>(id)][static_cast<std::size_t>(g_slot)];
}

std::string TrFormat(TextId id, std::initializer_list<std::string_view> args) {
  return FillPlaceholders(Tr(id), std::span(args.begin(), args.size()));
}

std::string FillPlaceholders(std::string_view pattern, std::span<const std::string_view> args) {
  const auto arg_at = [&](std::size_t n) { return args[n - 1]; };
  const auto is_digit = [](char c) { return c >= '0' && c <= '9'; };

  std::string out;
  out.reserve(pattern.size());
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c != '%' || i + 1 >= pattern.size() || !is_digit(pattern[i + 1])) {
      out += c;
      continue;
    }
    const std::size_t one = static_cast<std::size_t>(pattern[i + 1] - '0');
    if (i + 2 < pattern.size() && is_digit(pattern[i + 2])) {
      const std::size_t two = one * 10 + static_cast<std::size_t>(pattern[i + 2] - '0');
      if (two >= 1 && two <= args.size()) {
        out += arg_at(two);
        i += 2;
        continue;
      }
    }
    if (one >= 1 && one <= args.size()) {
      out += arg_at(one);
      i += 1;
      continue;
    }
    out += c;
  }
  return out;
}

}  // namespace veltrica
