// DrillExportDialog, the Excellon export options, and DrillListDialog, the drill list
// window with its two selection boxes and the copy to the clipboard.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "output/excellon.h"

class QCheckBox;
class QPlainTextEdit;
class QRadioButton;

namespace veltrica {

class MessageBoxes;

inline constexpr int kExcellonHelpContext = 34000;

class DrillExportDialog : public QDialog {  // TLochDlg
  Q_OBJECT
 public:
  explicit DrillExportDialog(QWidget* parent = nullptr);

  // Shows the options; on confirmation they go into `o` and the answer is true.
  bool ShowFor(ExcellonOptions& o);
  void Load(const ExcellonOptions& o);
  ExcellonOptions Stored() const;

  QCheckBox* CB_Bohrungen = nullptr;
  QCheckBox* CB_Vias = nullptr;
  QRadioButton* RB_Best = nullptr;
  QRadioButton* RB_Kupfer = nullptr;
  QCheckBox* CB_Sortieren = nullptr;
  QRadioButton* RB_Zoll = nullptr;
  QRadioButton* RB_MM = nullptr;
  QCheckBox* CB_LeadingZero = nullptr;

 signals:
  void helpRequested(int context);
};

class DrillListDialog : public QDialog {  // TBohrInfoDlg
  Q_OBJECT
 public:
  // `listText` gives the list for the two boxes' states.
  DrillListDialog(MessageBoxes& messages, QWidget* parent = nullptr);

  void SetSource(std::function<std::string(bool simple, bool through)> listText);
  // Refills Memo1 from the boxes.
  void Refresh();

  QPlainTextEdit* Memo1 = nullptr;
  QCheckBox* CB_Bohrungen = nullptr;
  QCheckBox* CB_Vias = nullptr;

 private:
  void Button1Click();

  MessageBoxes& messages_;
  std::function<std::string(bool, bool)> listText_;
};

}  // namespace veltrica
