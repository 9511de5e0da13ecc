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

  E_Text = new QLineEdit(this);
  E_Text->setObjectName("E_Text");
  E_Text->setMaxLength(50);
  auto* textRow = new QHBoxLayout;
  textRow->addWidget(E_Text);
  layout->addWidget(Group(this, TextId::ToolText, textRow));

  SE_Hoehe = new QDoubleSpinBox(this);
  SE_Hoehe->setObjectName("SE_Hoehe");
  SE_Hoehe->setRange(0.1, 50);
  SE_Hoehe->setSingleStep(0.1);
  SE_Hoehe->setDecimals(1);
  auto* heightRow = new QHBoxLayout;
  heightRow->addWidget(SE_Hoehe);
  layout->addWidget(Group(this, TextId::TextDialogHeight, heightRow));

  auto* sizes = new QHBoxLayout;
  auto* width = new QVBoxLayout;
  RB_Duenn = Radio(this, width, "RB_Duenn", TextId::TextDialogThin);
  RB_Normal = Radio(this, width, "RB_Normal", TextId::TextDialogNormal);
  RB_Dick = Radio(this, width, "RB_Dick", TextId::TextDialogBold);
  sizes->addWidget(Group(this, TextId::TextDialogWidth, width));
  auto* style = new QVBoxLayout;
  RB_Stil_Eng = Radio(this, style, "RB_Stil_Eng", TextId::TextDialogNarrow);
  RB_Stil_Normal = Radio(this, style, "RB_Stil_Normal", TextId::TextDialogNormal);
  RB_Stil_Weit = Radio(this, style, "RB_Stil_Weit", TextId::TextDialogWide);
  sizes->addWidget(Group(this, TextId::TextDialogStyle, style));
  // Each radio column is its own choice.
  for (const auto& column : {std::array{RB_Duenn, RB_Normal, RB_Dick},
                             std::array{RB_Stil_Eng, RB_Stil_Normal, RB_Stil_Weit}}) {
    auto* g = new QButtonGroup(this);
    for (QRadioButton* b : column) g->addButton(b);
  }
  auto* mirror = new QVBoxLayout;
  CB_Horz = new QCheckBox(UiText(TextId::TextDialogHorizontal), this);
  CB_Horz->setObjectName("CB_Horz");
  CB_Vert = new QCheckBox(UiText(TextId::TextDialogVertical), this);
  CB_Vert->setObjectName("CB_Vert");
  mirror->addWidget(CB_Horz);
  mirror->addWidget(CB_Vert);
  sizes->addWidget(Group(this, TextId::TextDialogMirror, mirror));
  layout->addLayout(sizes);

  auto* orientation = new QHBoxLayout;
  SE_Winkel = new QSpinBox(this);
  SE_Winkel->setObjectName("SE_Winkel");
  SE_Winkel->setRange(0, 359);
  SE_Winkel->setSuffix("°");
  orientation->addWidget(SE_Winkel);
  for (const int angle : {0, 90, 180, 270}) {
    auto* b = new QPushButton(QString("%1°").arg(angle), this);
    b->setObjectName(QString("B_W%1").arg(angle));
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, [this, angle] { SE_Winkel->setValue(angle); });
    orientation->addWidget(b);
  }
  layout->addWidget(Group(this, TextId::TextDialogOrientation, orientation));

  auto* automatic = new QFormLayout;
  CB_WillsteZahl = new QCheckBox(UiText(TextId::TextDialogAddNumber), this);
  CB_WillsteZahl->setObjectName("CB_WillsteZahl");
  SE_Start = new QSpinBox(this);
  SE_Start->setObjectName("SE_Start");
  SE_Start->setRange(0, 9999);
  automatic->addRow(CB_WillsteZahl);
  automatic->addRow(UiText(TextId::TextDialogStartAt), SE_Start);
  layout->addWidget(Group(this, TextId::TextDialogAutomatic, automatic));

  layout->addWidget(DialogButtons(this, 0, {}));
  Load(TextParameters{});
}

void TextDialog::Load(const TextParameters& p) {
  E_Text->setText(QString::fromStdString(Windows1252ToUtf8(p.text)));
  SE_Hoehe->setValue(p.heightMm);
  (p.thickness == 0 ? RB_Duenn : p.thickness == 2 ? RB_Dick : RB_Normal)->setChecked(true);
  (p.style == 0 ? RB_Stil_Eng : p.style == 2 ? RB_Stil_Weit : RB_Stil_Normal)->setChecked(true);
  CB_Horz->setChecked(p.mirrorX);
  CB_Vert->setChecked(p.mirrorY);
  SE_Winkel->setValue(p.angle);
  CB_WillsteZahl->setChecked(p.addNumber);
  SE_Start->setValue(p.startNumber);
}

TextParameters TextDialog::Values() const {
  TextParameters p;
  // Element texts hold the bytes of the project file, not UTF-8.
  p.text = Utf8ToWindows1252(E_Text->text().toStdString());
  p.heightMm = SE_Hoehe->value();
  p.thickness = RB_Duenn->isChecked() ? 0 : RB_Dick->isChecked() ? 2 : 1;
  p.style = RB_Stil_Eng->isChecked() ? 0 : RB_Stil_Weit->isChecked() ? 2 : 1;
  p.mirrorX = CB_Horz->isChecked();
  p.mirrorY = CB_Vert->isChecked();
  p.angle = SE_Winkel->value();
  p.addNumber = CB_WillsteZahl->isChecked();
  p.startNumber = SE_Start->value();
  return p;
}

std::optional<TextParameters> TextDialog::Ask(const TextParameters& p) {
  Load(p);
  E_Text->setFocus();
  E_Text->selectAll();
  if (exec() != QDialog::Accepted) return std::nullopt;
  return Values();
}

}  // namespace veltrica
