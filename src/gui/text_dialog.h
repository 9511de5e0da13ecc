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

  QLineEdit* TextField() const { return textEdit_; }
  // SchrifthoeheBegrenzen: a height entered below what the chosen stroke
  // width keeps readable is raised to it (2.5, 1.5, 1.0 mm).
  void SetHeightLimited(bool on) { heightLimited_ = on; }

 private:
  void HeightEntered(double mm);

  QLineEdit* textEdit_ = nullptr;              // E_Text
  QDoubleSpinBox* heightEntry_ = nullptr;      // SE_Hoehe
  QRadioButton* thinOption_ = nullptr;         // RB_Duenn
  QRadioButton* normalWidthOption_ = nullptr;  // RB_Normal
  QRadioButton* boldOption_ = nullptr;         // RB_Dick
  QRadioButton* narrowOption_ = nullptr;       // RB_Stil_Eng
  QRadioButton* normalStyleOption_ = nullptr;  // RB_Stil_Normal
  QRadioButton* wideOption_ = nullptr;         // RB_Stil_Weit
  QCheckBox* mirrorXCheck_ = nullptr;          // CB_Horz
  QCheckBox* mirrorYCheck_ = nullptr;          // CB_Vert
  QSpinBox* angleEntry_ = nullptr;             // SE_Winkel
  QCheckBox* addNumberCheck_ = nullptr;        // CB_WillsteZahl
  QSpinBox* startNumberEntry_ = nullptr;       // SE_Start
  bool heightLimited_ = false;
};

}  // namespace veltrica
