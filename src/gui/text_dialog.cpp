/*
 * Builds the dialog for a text element and converts between its controls and a TextParameters. Ask
 * runs one round of Load, modal dialog and Values. Thickness and style are numbers from 0 to 2 in
 * the parameters and radio button columns here. A height the user enters passes through
 * HeightEntered, which may raise it depending on the chosen thickness, while Load blocks that
 * signal so that an existing text keeps its height.
 */
#include "gui/text_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/help_topics.h"
#include "geometry/vector_font.h"
#include "gui/dialog_texts.h"
#include "model/text_encoding.h"

namespace veltrica {

namespace {

QRadioButton* Radio(QWidget* parent, QLayout* layout, const char* name, TextId text) {
  auto* b = new QRadioButton(UiText(text), parent);
  b->setObjectName(name);
  layout->addWidget(b);
  return b;
}

// setLayout also makes the box the parent of the widgets in the layout, although they were created
// as children of the dialog.
QGroupBox* Group(QWidget* parent, TextId title, QLayout* layout) {
  auto* g = new QGroupBox(UiText(title), parent);
  g->setLayout(layout);
  return g;
}

}  // namespace

TextDialog::TextDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("LinienText_Dlg");
  setWindowTitle(UiText(TextId::TextDialogTitle));
  auto* layout = new QVBoxLayout(this);

  textEdit_ = new QLineEdit(this);
  textEdit_->setObjectName("E_Text");
  // The limit also applies to setText, so Load shows at most the first 50 characters.
  textEdit_->setMaxLength(50);
  auto* textRow = new QHBoxLayout;
  textRow->addWidget(textEdit_);
  layout->addWidget(Group(this, TextId::ToolText, textRow));

  heightEntry_ = new QDoubleSpinBox(this);
  heightEntry_->setObjectName("SE_Hoehe");
  heightEntry_->setRange(0.1, 50);
  heightEntry_->setSingleStep(0.1);
  heightEntry_->setDecimals(1);
  // The height is checked once it is entered, not at every key typed.
  heightEntry_->setKeyboardTracking(false);
  connect(heightEntry_, &QDoubleSpinBox::valueChanged, this, &TextDialog::HeightEntered);
  auto* heightRow = new QHBoxLayout;
  heightRow->addWidget(heightEntry_);
  layout->addWidget(Group(this, TextId::TextDialogHeight, heightRow));

  auto* sizes = new QHBoxLayout;
  auto* width = new QVBoxLayout;
  thinOption_ = Radio(this, width, "RB_Duenn", TextId::TextDialogThin);
  normalWidthOption_ = Radio(this, width, "RB_Normal", TextId::TextDialogNormal);
  boldOption_ = Radio(this, width, "RB_Dick", TextId::TextDialogBold);
  sizes->addWidget(Group(this, TextId::TextDialogWidth, width));
  auto* style = new QVBoxLayout;
  narrowOption_ = Radio(this, style, "RB_Stil_Eng", TextId::TextDialogNarrow);
  normalStyleOption_ = Radio(this, style, "RB_Stil_Normal", TextId::TextDialogNormal);
  wideOption_ = Radio(this, style, "RB_Stil_Weit", TextId::TextDialogWide);
  sizes->addWidget(Group(this, TextId::TextDialogStyle, style));
  // Each radio column is its own choice.
  for (const auto& column : {std::array{thinOption_, normalWidthOption_, boldOption_},
                             std::array{narrowOption_, normalStyleOption_, wideOption_}}) {
    auto* g = new QButtonGroup(this);
    for (QRadioButton* b : column) g->addButton(b);
  }
  auto* mirror = new QVBoxLayout;
  mirrorXCheck_ = new QCheckBox(UiText(TextId::TextDialogHorizontal), this);
  mirrorXCheck_->setObjectName("CB_Horz");
  mirrorYCheck_ = new QCheckBox(UiText(TextId::TextDialogVertical), this);
  mirrorYCheck_->setObjectName("CB_Vert");
  mirror->addWidget(mirrorXCheck_);
  mirror->addWidget(mirrorYCheck_);
  sizes->addWidget(Group(this, TextId::TextDialogMirror, mirror));
  layout->addLayout(sizes);

  auto* orientation = new QHBoxLayout;
  angleEntry_ = new QSpinBox(this);
  angleEntry_->setObjectName("SE_Winkel");
  angleEntry_->setRange(0, 359);
  angleEntry_->setSuffix("°");
  orientation->addWidget(angleEntry_);
  for (const int angle : {0, 90, 180, 270}) {
    auto* b = new QPushButton(QString("%1°").arg(angle), this);
    b->setObjectName(QString("B_W%1").arg(angle));
    // Push buttons in a dialog are auto-default, so Enter could press a focused angle button
    // instead of OK.
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, [this, angle] { angleEntry_->setValue(angle); });
    orientation->addWidget(b);
  }
  layout->addWidget(Group(this, TextId::TextDialogOrientation, orientation));

  auto* automatic = new QFormLayout;
  addNumberCheck_ = new QCheckBox(UiText(TextId::TextDialogAddNumber), this);
  addNumberCheck_->setObjectName("CB_WillsteZahl");
  startNumberEntry_ = new QSpinBox(this);
  startNumberEntry_->setObjectName("SE_Start");
  startNumberEntry_->setRange(0, 9999);
  automatic->addRow(addNumberCheck_);
  automatic->addRow(UiText(TextId::TextDialogStartAt), startNumberEntry_);
  layout->addWidget(Group(this, TextId::TextDialogAutomatic, automatic));

  layout->addWidget(DialogButtons(this, help_context::kText, {}));
  // Needs every control created above, so it stays at the end.
  Load(TextParameters{});
}

// Raises a height that is too small for the chosen thickness and never lowers one. LimitTextHeight
// gets hundredths of a millimetre: 1.2 mm goes in as 120, and if it answered 150 the field would
// change to 1.5. That setValue calls this method again, which ends once the limit no longer
// exceeds the height. With heightLimited_ off, the entered height stands.
void TextDialog::HeightEntered(double mm) {
  if (!heightLimited_) return;
  // Choosing another width alone does not check the height again.
  const int thickness = thinOption_->isChecked() ? 0 : boldOption_->isChecked() ? 2 : 1;
  const double limited =
      LimitTextHeight(mm * 100, static_cast<TextThickness>(thickness), true) / 100;
  if (limited > mm) heightEntry_->setValue(limited);
}

// Fills every control, so nothing remains from an earlier round. A thickness or style other than 0
// or 2 selects the normal button, so a 5 would come back from Values as 1.
void TextDialog::Load(const TextParameters& p) {
  textEdit_->setText(QString::fromStdString(FileTextToUtf8(p.text)));
  {
    // The height a text has is shown as it is; only what the user enters is raised.
    const QSignalBlocker quiet(heightEntry_);
    heightEntry_->setValue(p.heightMm);
  }
  (p.thickness == 0   ? thinOption_
   : p.thickness == 2 ? boldOption_
                      : normalWidthOption_)
      ->setChecked(true);
  (p.style == 0   ? narrowOption_
   : p.style == 2 ? wideOption_
                  : normalStyleOption_)
      ->setChecked(true);
  mirrorXCheck_->setChecked(p.mirrorX);
  mirrorYCheck_->setChecked(p.mirrorY);
  // The field clamps to 0 to 359 and does not wrap, so the angle must arrive already reduced: 360
  // would turn into 359.
  angleEntry_->setValue(p.angle);
  addNumberCheck_->setChecked(p.addNumber);
  startNumberEntry_->setValue(p.startNumber);
}

// Although const, this can change the height field: interpretText may emit valueChanged and so run
// HeightEntered. It has to come before the height is read, so that the raised value is the one
// returned.
TextParameters TextDialog::Values() const {
  TextParameters p;
  // A height typed but not yet entered counts as entered.
  heightEntry_->interpretText();
  // Element texts hold the bytes of the project file, not UTF-8.
  p.text = Utf8ToFileText(textEdit_->text().toStdString());
  p.heightMm = heightEntry_->value();
  // Same coding as in Load and HeightEntered: 0 thin, 1 normal, 2 bold. Keep the three in step.
  p.thickness = thinOption_->isChecked() ? 0 : boldOption_->isChecked() ? 2 : 1;
  p.style = narrowOption_->isChecked() ? 0 : wideOption_->isChecked() ? 2 : 1;
  p.mirrorX = mirrorXCheck_->isChecked();
  p.mirrorY = mirrorYCheck_->isChecked();
  p.angle = angleEntry_->value();
  p.addNumber = addNumberCheck_->isChecked();
  p.startNumber = startNumberEntry_->value();
  return p;
}

// Returns nullopt on cancel, leaving the caller's parameters as they were.
std::optional<TextParameters> TextDialog::Ask(const TextParameters& p) {
  Load(p);
  textEdit_->setFocus();
  // Selected after Load, because setText clears the selection. The user can then type straight
  // over the old text.
  textEdit_->selectAll();
  if (exec() != QDialog::Accepted) return std::nullopt;
  return Values();
}

}  // namespace veltrica
