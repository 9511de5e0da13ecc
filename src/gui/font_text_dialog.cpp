/*
 * Asks for a short text, its height and one of four right-angle orientations. Ask() fills the
 * widgets from the given fields, runs the dialog modally and returns the new fields, or nothing
 * when it is cancelled. The text is converted from the file's encoding on the way in and back to
 * it on the way out.
 */
#include "gui/font_text_dialog.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/help_topics.h"
#include "gui/dialog_texts.h"
#include "model/text_encoding.h"

namespace veltrica {

FontTextDialog::FontTextDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("TXT_Dlg");
  setWindowTitle(UiText(TextId::FontTextTitle));
  textEdit_ = new QLineEdit(this);
  textEdit_->setObjectName("Edit1");
  // The limit also cuts a longer text that Load() puts in.
  textEdit_->setMaxLength(15);

  auto* heightGroup = new QGroupBox(UiText(TextId::FontTextHeightGroup), this);
  heightEntry_ = new QDoubleSpinBox(heightGroup);
  heightEntry_->setObjectName("SE_Hoehe");
  heightEntry_->setRange(1.0, 99.9);
  heightEntry_->setSingleStep(0.1);
  heightEntry_->setDecimals(1);
  (new QVBoxLayout(heightGroup))->addWidget(heightEntry_);

  auto* orientation = new QGroupBox(UiText(TextId::FontTextOrientation), this);
  auto* ol = new QHBoxLayout(orientation);
  const auto button = [&](const char* name, const char* caption) {
    auto* b = new QRadioButton(QString::fromUtf8(caption), orientation);
    b->setObjectName(name);
    ol->addWidget(b);
    return b;
  };
  angle0Option_ = button("RB_0", "0°");
  angle90Option_ = button("RB_90", "90°");
  angle180Option_ = button("RB_180", "180°");
  angle270Option_ = button("RB_270", "270°");
  angle0Option_->setChecked(true);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(textEdit_);
  layout->addWidget(heightGroup);
  layout->addWidget(orientation);
  layout->addWidget(DialogButtons(this, help_context::kFontText, {}));
}

void FontTextDialog::Load(const FontTextFields& f) {
  textEdit_->setText(QString::fromStdString(FileTextToUtf8(f.text)));
  // The field rounds to one decimal and clamps to its range, so 2.54 is read back as 2.5 and 0.5
  // as 1.0.
  heightEntry_->setValue(f.heightMm);
  angle90Option_->setChecked(f.angle == 90);
  angle180Option_->setChecked(f.angle == 180);
  angle270Option_->setChecked(f.angle == 270);
  // Any other angle, such as 45, falls back to 0. Exactly one of the four calls passes true, and
  // that one unchecks the previous button, as Qt does not let the checked button of an exclusive
  // set be switched off directly.
  angle0Option_->setChecked(f.angle != 90 && f.angle != 180 && f.angle != 270);
}

FontTextFields FontTextDialog::Fields() const {
  FontTextFields f;
  f.text = Utf8ToFileText(textEdit_->text().toStdString());
  f.heightMm = heightEntry_->value();
  f.angle = angle90Option_->isChecked()    ? 90
            : angle180Option_->isChecked() ? 180
            : angle270Option_->isChecked() ? 270
                                           : 0;
  return f;
}

std::optional<FontTextFields> FontTextDialog::Ask(const FontTextFields& f) {
  Load(f);
  // Must follow Load(), because setting the text drops the selection; typing then replaces the old
  // text.
  textEdit_->selectAll();
  textEdit_->setFocus();
  if (exec() != QDialog::Accepted) return std::nullopt;
  return Fields();
}

}  // namespace veltrica
