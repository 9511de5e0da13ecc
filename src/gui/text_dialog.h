// TextDialog, the text dialog of the Text tool: the text, its height,
// stroke width, style, mirroring, angle and the running number.
#pragma once

#include <QDialog>
#include <optional>

#include "editor/creation.h"

class QCheckBox;
class QDoubleSpinBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace veltrica {

class TextDialog : public QDialog {  // TLinienText_Dlg
  Q_OBJECT
 public:
  explicit TextDialog(QWidget* parent = nullptr);

  void Load(const TextParameters& p);
  TextParameters Values() const;
  // Shows the dialog modally, starting from `p`; the values on OK.
  std::optional<TextParameters> Ask(const TextParameters& p);

  QLineEdit* TextField() const { return E_Text; }

 private:
  QLineEdit* E_Text = nullptr;
  QDoubleSpinBox* SE_Hoehe = nullptr;
  QRadioButton* RB_Duenn = nullptr;
  QRadioButton* RB_Normal = nullptr;
  QRadioButton* RB_Dick = nullptr;
  QRadioButton* RB_Stil_Eng = nullptr;
  QRadioButton* RB_Stil_Normal = nullptr;
  QRadioButton* RB_Stil_Weit = nullptr;
  QCheckBox* CB_Horz = nullptr;
  QCheckBox* CB_Vert = nullptr;
  QSpinBox* SE_Winkel = nullptr;
  QCheckBox* CB_WillsteZahl = nullptr;
  QSpinBox* SE_Start = nullptr;
};

}  // namespace veltrica
