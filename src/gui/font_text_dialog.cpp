#include "gui/font_text_dialog.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "gui/dialog_texts.h"
#include "model/text_encoding.h"

namespace veltrica {

FontTextDialog::FontTextDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("TXT_Dlg");
  setWindowTitle(UiText(TextId::FontTextTitle));
  Edit1 = new QLineEdit(this);
  Edit1->setObjectName("Edit1");
  Edit1->setMaxLength(15);

  auto* heightGroup = new QGroupBox(UiText(TextId::FontTextHeightGroup), this);
  SE_Hoehe = new QDoubleSpinBox(heightGroup);
  SE_Hoehe->setObjectName("SE_Hoehe");
  SE_Hoehe->setRange(1.0, 99.9);
  SE_Hoehe->setSingleStep(0.1);
  SE_Hoehe->setDecimals(1);
  (new QVBoxLayout(heightGroup))->addWidget(SE_Hoehe);

  auto* orientation = new QGroupBox(UiText(TextId::FontTextOrientation), this);
  auto* ol = new QHBoxLayout(orientation);
  const auto button = [&](const char* name, const char* caption) {
    auto* b = new QRadioButton(QString::fromUtf8(caption), orientation);
    b->setObjectName(name);
    ol->addWidget(b);
    return b;
  };
  RB_0 = button("RB_0", "0°");
  RB_90 = button("RB_90", "90°");
  RB_180 = button("RB_180", "180°");
  RB_270 = button("RB_270", "270°");
  RB_0->setChecked(true);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Edit1);
  layout->addWidget(heightGroup);
  layout->addWidget(orientation);
  layout->addWidget(DialogButtons(this, 0, {}));
}

void FontTextDialog::Load(const FontTextFields& f) {
  Edit1->setText(QString::fromStdString(Windows1252ToUtf8(f.text)));
  SE_Hoehe->setValue(f.heightMm);
  RB_90->setChecked(f.angle == 90);
  RB_180->setChecked(f.angle == 180);
  RB_270->setChecked(f.angle == 270);
  RB_0->setChecked(f.angle != 90 && f.angle != 180 && f.angle != 270);
}

FontTextFields FontTextDialog::Fields() const {
  FontTextFields f;
  f.text = Utf8ToWindows1252(Edit1->text().toStdString());
  f.heightMm = SE_Hoehe->value();
  f.angle = RB_90->isChecked() ? 90 : RB_180->isChecked() ? 180 : RB_270->isChecked() ? 270 : 0;
  return f;
}

std::optional<FontTextFields> FontTextDialog::Ask(const FontTextFields& f) {
  Load(f);
  Edit1->selectAll();
  Edit1->setFocus();
  if (exec() != QDialog::Accepted) return std::nullopt;
  return Fields();
}

}  // namespace veltrica
