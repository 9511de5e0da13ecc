// The menu entries of the manufacturing output: Gerber export, drill data and
// the fab package in the File menu, the drill list in the Options menu, with their dialogs.
#pragma once

#include <QObject>
#include <functional>
#include <memory>

#include "editor/manufacturing_commands.h"
#include "view/colour_scheme.h"

class QMenu;
class QWidget;

namespace veltrica {

class AppSession;
class DrillListDialog;
class GerberDialog;
class DrillExportDialog;

class ManufacturingMenu : public QObject {
  Q_OBJECT
 public:
  // `colours` gives the current screen colours for the dialog's swatches.
  ManufacturingMenu(QWidget* window, AppSession& session, MessageBoxes& messages,
                    FileDialogs& dialogs, std::function<ColourScheme()> colours);
  ~ManufacturingMenu() override;

  // Gerber export, drill data and the fab package, put first in File ▸ Export.
  void AddExportEntries(QMenu* exportMenu);
  void AddOptionsEntries(QMenu* options);

  void GerberExportClicked();  // Gerber274Xerzeugen1Click
  void DrillDataClicked();     // Bohrdaten1Click
  void DrillListClicked();     // BohrungenAuflisten1Click
  void FabPackageClicked();    // FabPackageClick

  GerberDialog* GerberExport() const { return gerberDialog_; }
  DrillExportDialog* DrillDialog() const { return drillExportDialog_; }
  DrillListDialog* DrillList() const { return drillListDialog_; }
  ManufacturingCommands& Commands() { return *commands_; }

 private:
  const Board* CurrentBoard() const;

  AppSession& session_;
  std::function<ColourScheme()> colours_;
  GerberDialog* gerberDialog_ = nullptr;
  DrillExportDialog* drillExportDialog_ = nullptr;
  DrillListDialog* drillListDialog_ = nullptr;
  std::unique_ptr<ManufacturingCommands> commands_;
};

}  // namespace veltrica
