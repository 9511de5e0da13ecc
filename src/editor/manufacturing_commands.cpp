#include "editor/manufacturing_commands.h"

#include <filesystem>

#include "app/texts.h"
#include "platform/file_io.h"

namespace veltrica {

namespace {

bool FolderExists(const std::string& folder) {
  std::error_code ec;
  return !folder.empty() && std::filesystem::is_directory(folder, ec);
}

}  // namespace

ManufacturingCommands::ManufacturingCommands(MessageBoxes& messages, FileDialogs& dialogs,
                                             ManufacturingDialogs hooks)
    : messages_(messages), dialogs_(dialogs), hooks_(std::move(hooks)) {}

FileDialogRequest ManufacturingCommands::SaveRequest(std::string filter, std::string extension,
                                                     std::string name) const {
  FileDialogRequest r;
  r.filter = std::move(filter);
  r.defaultExtension = std::move(extension);
  r.initialName = std::move(name);
  if (FolderExists(gerberFolder_)) r.initialFolder = gerberFolder_;
  return r;
}

void ManufacturingCommands::EnterFolderOf(const std::string& path) {
  gerberFolder_ = std::filesystem::path(path).parent_path().string();
}

void ManufacturingCommands::GerberExport(const Board& board) {
  if (!hooks_.gerber) return;
  if (hooks_.fontTextOffer) hooks_.fontTextOffer();
  while (hooks_.gerber(gerberState_)) {
    const GerberLayer l = gerberState_.layer;
    const std::optional<std::string> path = dialogs_.SaveFile(SaveRequest(
        Tr(TextId::GerberFilter), "GBR", std::string(GerberFileName(l, LanguageSlot()))));
    if (!path) continue;
    const int number = GerberLayerNumber(l);
    std::optional<GerberPlane> plane;
    if (IsCopperChoice(l) && board.Record.GroundPlaneOn(number) && hooks_.plane)
      plane = hooks_.plane(board, number);
    const std::string text =
        PlotteGerberfile(board, gerberState_, LanguageSlot(), plane ? &*plane : nullptr);
    // The file is complete on disk before success is reported.
    if (WriteFileAtomically(*path, text).ok) {
      messages_.Show(Tr(TextId::GerberCreated), Tr(TextId::GerberMessageCaption),
                     MessageIcon::Information, MessageButtons::Ok);
      EnterFolderOf(*path);
    } else {
      messages_.Show(Tr(TextId::GerberNotCreated), Tr(TextId::GerberMessageCaption),
                     MessageIcon::Error, MessageButtons::Ok);
    }
  }
}

bool ManufacturingCommands::DrillExport(const Board& board) {
  if (!hooks_.excellon || !hooks_.excellon(drillOptions_)) return false;
  const std::optional<std::string> path =
      dialogs_.SaveFile(SaveRequest(Tr(TextId::DrillFilter), "DRL", {}));
  if (!path) return false;
  if (!WriteFileAtomically(*path, ExcellonFile(board, drillOptions_)).ok) {
    messages_.Show(TrFormat(TextId::CannotWrite, {*path}), Tr(TextId::ProductName),
                   MessageIcon::Error, MessageButtons::Ok);
    return false;
  }
  EnterFolderOf(*path);
  return true;
}

std::string DrillListText(const ElementList& elements, bool withSimple, bool withThrough,
                          bool inMil) {
  std::string text;
  for (const std::string& line :
       DrillListLines(elements, withSimple, withThrough, inMil, Tr(TextId::DrillListTotal))) {
    if (!text.empty()) text += '\n';
    text += line;
  }
  return text;
}

}  // namespace veltrica
