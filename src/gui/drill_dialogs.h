// DrillExportDialog, the Excellon export options, and DrillListDialog, the drill list
// window with its two selection boxes and the copy to the clipboard.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "app/help_topics.h"
#include "output/excellon.h"

class QCheckBox;
class QPlainTextEdit;
class QRadioButton;

namespace veltrica {

class MessageBoxes;

inline constexpr int kExcellonHelpContext = help_context::kExcellonExport;

class DrillExportDialog : public QDialog {  // TLochDlg
  Q_OBJECT
 public:
  explicit DrillExportDialog(QWidget* parent = nullptr);

  // Shows the options; on confirmation they go into `o` and the answer is true.
  bool ShowFor(ExcellonOptions& o);
  void Load(const ExcellonOptions& o);
  ExcellonOptions Stored() const;

  QCheckBox* simpleHolesCheck = nullptr;         // CB_Bohrungen
  QCheckBox* throughHolesCheck = nullptr;        // CB_Vias
  QRadioButton* side1Option = nullptr;           // RB_Best
  QRadioButton* side2Option = nullptr;           // RB_Kupfer
  QCheckBox* sortCheck = nullptr;                // CB_Sortieren
  QRadioButton* inchOption = nullptr;            // RB_Zoll
  QRadioButton* millimetreOption = nullptr;      // RB_MM
  QCheckBox* deleteLeadingZerosCheck = nullptr;  // CB_LeadingZero

 signals:
  void helpRequested(int context);
};

class DrillListDialog : public QDialog {  // TBohrInfoDlg
  Q_OBJECT
 public:
  // `listText` gives the list for the two boxes' states.
  DrillListDialog(MessageBoxes& messages, QWidget* parent = nullptr);

  void SetSource(std::function<std::string(bool simple, bool through)> listText);
  // Refills listView from the boxes.
  void Refresh();

  QPlainTextEdit* listView = nullptr;      // Memo1
  QCheckBox* simpleHolesCheck = nullptr;   // CB_Bohrungen
  QCheckBox* throughHolesCheck = nullptr;  // CB_Vias

 private:
  void CopyToClipboardClicked();  // Button1Click

  MessageBoxes& messages_;
  std::function<std::string(bool, bool)> listText_;
};

}  // namespace veltrica
