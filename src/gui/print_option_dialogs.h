// The small windows of the print window: calibration (PrintCorrectionDialog), the
// copies layout ("Tile") and the mask and drill plan options
// (PrintOptionsDialog). Each edits a PrintSettings and applies it on OK.
#pragma once

#include <QDialog>

#include "platform/ui.h"
#include "print/print_settings.h"

class QCheckBox;
class QDoubleSpinBox;
class QLineEdit;
class QSpinBox;

namespace veltrica {

class PrintCorrectionDialog : public QDialog {  // TKorrekturDlg
  Q_OBJECT
 public:
  PrintCorrectionDialog(PrintSettings& settings, MessageBoxes& messages, QWidget* parent = nullptr);
  // Shows the stored factors with 5 decimals.
  void LoadFields();
  // OK: both factors in 0.8..1.2 are stored and the window closes; otherwise
  // the message is shown, the window stays open and the factors stay.
  void OkClicked();  // B_OKClick

 private:
  PrintSettings& settings_;
  MessageBoxes& messages_;
  QLineEdit* horizontal_ = nullptr;
  QLineEdit* vertical_ = nullptr;
};

class PrintCopiesDialog : public QDialog {  // TCopiesDlg
  Q_OBJECT
 public:
  explicit PrintCopiesDialog(PrintSettings& settings, QWidget* parent = nullptr);
  void LoadFields();
  void OkClicked();  // B_OKClick

 private:
  PrintSettings& settings_;
  QSpinBox* across_ = nullptr;
  QSpinBox* down_ = nullptr;
  QDoubleSpinBox* spacing_ = nullptr;
};

class PrintOptionsDialog : public QDialog {  // TPrintOptionsDlg
  Q_OBJECT
 public:
  PrintOptionsDialog(PrintSettings& settings, bool mil, QWidget* parent = nullptr);
  void LoadFields();
  void OkClicked();  // B_OKClick

 private:
  double ToDisplay(std::int32_t units) const;
  std::int32_t FromDisplay(double value) const;

  PrintSettings& settings_;
  bool mil_;
  QCheckBox* pads_ = nullptr;
  QCheckBox* smd_ = nullptr;
  QCheckBox* others_ = nullptr;
  QDoubleSpinBox* padOffset_ = nullptr;
  QDoubleSpinBox* smdOffset_ = nullptr;
  QDoubleSpinBox* otherOffset_ = nullptr;
  QDoubleSpinBox* textHeight_ = nullptr;
};

}  // namespace veltrica
