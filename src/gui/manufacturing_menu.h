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

  void AddFileEntries(QMenu* file);
  void AddOptionsEntries(QMenu* options);

  void Gerber274Xerzeugen1Click();
  void Bohrdaten1Click();
  void BohrungenAuflisten1Click();
  void FabPackageClick();

  GerberDialog* GerberExport() const { return gerberDlg_; }
  DrillExportDialog* DrillDialog() const { return lochDlg_; }
  DrillListDialog* DrillList() const { return bohrInfoDlg_; }
  ManufacturingCommands& Commands() { return *commands_; }

 private:
  const Board* CurrentBoard() const;

  AppSession& session_;
  std::function<ColourScheme()> colours_;
  GerberDialog* gerberDlg_ = nullptr;
  DrillExportDialog* lochDlg_ = nullptr;
  DrillListDialog* bohrInfoDlg_ = nullptr;
  std::unique_ptr<ManufacturingCommands> commands_;
};

}  // namespace veltrica
