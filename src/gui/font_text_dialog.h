// FontTextDialog, the dialog of an older font text: the text, its height in mm
// and one of four orientations.
#pragma once

#include <QDialog>
#include <optional>

#include "editor/font_text_edit.h"

class QDoubleSpinBox;
class QLineEdit;
class QRadioButton;

namespace veltrica {

class FontTextDialog : public QDialog {  // TTXT_Dlg
  Q_OBJECT
 public:
  explicit FontTextDialog(QWidget* parent = nullptr);

  void Load(const FontTextFields& f);
  FontTextFields Fields() const;
  std::optional<FontTextFields> Ask(const FontTextFields& f);

 private:
  QLineEdit* textEdit_ = nullptr;           // Edit1
  QDoubleSpinBox* heightEntry_ = nullptr;   // SE_Hoehe
  QRadioButton* angle0Option_ = nullptr;    // RB_0
  QRadioButton* angle90Option_ = nullptr;   // RB_90
  QRadioButton* angle180Option_ = nullptr;  // RB_180
  QRadioButton* angle270Option_ = nullptr;  // RB_270
};

}  // namespace veltrica
