// The main window's manufacturing commands over the current board: the
// Gerber export loop (dialog, save dialog, file, message, dialog again), the
// Excellon drill export and the drill list text. Dialogs are reached through
// callbacks so the commands run without a window.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "model/board.h"
#include "output/excellon.h"
#include "output/gerber_export.h"
#include "platform/ui.h"

namespace veltrica {

struct ManufacturingDialogs {
  // Offers to convert font texts, which have no Gerber form, before the export.
  std::function<void()> fontTextOffer;
  // GerberDialog shown modally on the state; true when OKBtn closed it.
  std::function<bool(GerberDialogState&)> gerber;
  // DrillExportDialog; true when confirmed.
  std::function<bool(ExcellonOptions&)> excellon;
  // The ground plane of a copper layer whose plane is switched on, in its
  // Gerber form (GerberPlaneOf in the window).
  std::function<std::optional<GerberPlane>(const Board&, int layer)> plane;
};

class ManufacturingCommands {
 public:
  ManufacturingCommands(MessageBoxes& messages, FileDialogs& dialogs, ManufacturingDialogs hooks);

  // The current Gerber directory, shared by the Gerber and drill exports.
  // The dialogs start beside the project file until an output has gone
  // elsewhere, and offer the project's name.
  void SetProject(std::string programFolder, std::function<std::string()> projectFile) {
    programFolder_ = std::move(programFolder);
    projectFile_ = std::move(projectFile);
  }
  void SetGerberFolder(std::string folder) { gerberFolder_ = std::move(folder); }
  const std::string& GerberFolder() const { return gerberFolder_; }
  GerberDialogState& GerberState() { return gerberState_; }
  ExcellonOptions& DrillOptions() { return drillOptions_; }

  // Gerber274Xerzeugen1Click: until the dialog is closed, each confirmation
  // asks for a file and writes the chosen layer of `board` into it.
  void GerberExport(const Board& board);
  // Bohrdaten1Click: returns whether a drill file was written.
  bool DrillExport(const Board& board);
  // "Fab package...": checks the board, asks for the zip (named after the
  // project file `projectFile`) unless an error stops it, writes the package
  // and reports every problem found. Returns whether a package was written.
  bool FabPackage(const Board& board, const std::string& projectFile);

 private:
  FileDialogRequest SaveRequest(std::string filter, std::string extension, std::string name) const;
  void EnterFolderOf(const std::string& path);

  MessageBoxes& messages_;
  FileDialogs& dialogs_;
  ManufacturingDialogs hooks_;
  std::string gerberFolder_;
  std::string programFolder_;
  std::function<std::string()> projectFile_;
  GerberDialogState gerberState_ = InitialGerberDialogState();
  ExcellonOptions drillOptions_;
};

// The drill list as Memo1 shows it, lines joined by "\n", for the current
// language slot and unit.
std::string DrillListText(const ElementList& elements, bool withSimple, bool withThrough,
                          bool inMil);

}  // namespace veltrica
