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
  QLineEdit* Edit1 = nullptr;
  QDoubleSpinBox* SE_Hoehe = nullptr;
  QRadioButton* RB_0 = nullptr;
  QRadioButton* RB_90 = nullptr;
  QRadioButton* RB_180 = nullptr;
  QRadioButton* RB_270 = nullptr;
};

}  // namespace veltrica
