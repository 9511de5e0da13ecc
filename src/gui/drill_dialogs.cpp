#include "gui/drill_dialogs.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "language/texts.h"
#include "platform/ui.h"

namespace veltrica {

namespace {

QString T(TextId id) {
  return QString::fromStdString(Tr(id));
}

template <typename Widget>
Widget* Named(QWidget* parent, const QString& text, const char* name) {
  auto* w = new Widget(text, parent);
  w->setObjectName(name);
  return w;
}

}  // namespace

DrillExportDialog::DrillExportDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("LochDlg");
  setWindowTitle(T(TextId::ExcellonTitle));

  auto* selection = new QGroupBox(T(TextId::ExcellonSelection), this);
  auto* selectionLayout = new QVBoxLayout(selection);
  CB_Bohrungen = Named<QCheckBox>(selection, T(TextId::ExcellonSimple), "CB_Bohrungen");
  CB_Vias = Named<QCheckBox>(selection, T(TextId::ExcellonThrough), "CB_Vias");
  selectionLayout->addWidget(CB_Bohrungen);
  selectionLayout->addWidget(CB_Vias);

  auto* origin = new QGroupBox(T(TextId::ExcellonOriginGroup), this);
  auto* originLayout = new QVBoxLayout(origin);
  RB_Best = Named<QRadioButton>(origin, T(TextId::ExcellonSide1), "RB_Best");
  RB_Kupfer = Named<QRadioButton>(origin, T(TextId::ExcellonSide2), "RB_Kupfer");
  CB_Sortieren = Named<QCheckBox>(origin, T(TextId::ExcellonSort), "CB_Sortieren");
  originLayout->addWidget(RB_Best);
  originLayout->addWidget(RB_Kupfer);
  originLayout->addWidget(CB_Sortieren);

  auto* unit = new QGroupBox(T(TextId::ExcellonUnitGroup), this);
  auto* unitLayout = new QGridLayout(unit);
  RB_Zoll = Named<QRadioButton>(unit, T(TextId::ExcellonInch), "RB_Zoll");
  // The unit labels and the millimetre button read the same in every language.
  RB_MM = Named<QRadioButton>(unit, QString::fromUtf8("мм"), "RB_MM");
  CB_LeadingZero = Named<QCheckBox>(unit, T(TextId::ExcellonDeleteZeros), "CB_LeadingZero");
  unitLayout->addWidget(RB_Zoll, 0, 0);
  unitLayout->addWidget(new QLabel(QString::fromUtf8("(формат 2.4)"), unit), 0, 1);
  unitLayout->addWidget(RB_MM, 1, 0);
  unitLayout->addWidget(new QLabel(QString::fromUtf8("(формат 3.3 )"), unit), 1, 1);
  unitLayout->addWidget(CB_LeadingZero, 2, 0, 1, 2);

  auto* box = new QDialogButtonBox(this);
  QPushButton* ok = box->addButton(T(TextId::DialogOk), QDialogButtonBox::AcceptRole);
  ok->setObjectName("Button1");
  QPushButton* cancel = box->addButton(T(TextId::ExcellonCancel), QDialogButtonBox::RejectRole);
  cancel->setObjectName("Button2");
  box->addButton(QDialogButtonBox::Help)->setText(T(TextId::DialogHelp));
  connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(box, &QDialogButtonBox::helpRequested, this,
          [this] { emit helpRequested(kExcellonHelpContext); });

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(T(TextId::ExcellonExplanation), this));
  layout->addWidget(selection);
  layout->addWidget(origin);
  layout->addWidget(unit);
  layout->addWidget(box);
  Load({});
}

void DrillExportDialog::Load(const ExcellonOptions& o) {
  CB_Bohrungen->setChecked(o.simple);
  CB_Vias->setChecked(o.through);
  (o.side2 ? RB_Kupfer : RB_Best)->setChecked(true);
  CB_Sortieren->setChecked(o.sort);
  (o.millimetres ? RB_MM : RB_Zoll)->setChecked(true);
  CB_LeadingZero->setChecked(o.deleteLeadingZeros);
}

ExcellonOptions DrillExportDialog::Stored() const {
  ExcellonOptions o;
  o.simple = CB_Bohrungen->isChecked();
  o.through = CB_Vias->isChecked();
  o.side2 = RB_Kupfer->isChecked();
  o.sort = CB_Sortieren->isChecked();
  o.millimetres = RB_MM->isChecked();
  o.deleteLeadingZeros = CB_LeadingZero->isChecked();
  return o;
}

bool DrillExportDialog::ShowFor(ExcellonOptions& o) {
  Load(o);
  if (exec() != QDialog::Accepted) return false;
  o = Stored();
  return true;
}

DrillListDialog::DrillListDialog(MessageBoxes& messages, QWidget* parent)
    : QDialog(parent), messages_(messages) {
  setObjectName("BohrInfoDlg");
  setWindowTitle(T(TextId::DrillListTitle));
  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName("Memo1");
  Memo1->setReadOnly(true);
  QFont font("Courier New");
  font.setStyleHint(QFont::Monospace);
  Memo1->setFont(font);
  CB_Bohrungen = Named<QCheckBox>(this, T(TextId::DrillListSimple), "CB_Bohrungen");
  CB_Vias = Named<QCheckBox>(this, T(TextId::DrillListThrough), "CB_Vias");
  CB_Bohrungen->setChecked(true);
  CB_Vias->setChecked(true);
  connect(CB_Bohrungen, &QCheckBox::clicked, this, &DrillListDialog::Refresh);
  connect(CB_Vias, &QCheckBox::clicked, this, &DrillListDialog::Refresh);

  auto* copy = new QPushButton(T(TextId::DrillListClipboard), this);
  copy->setObjectName("Button1");
  connect(copy, &QPushButton::clicked, this, &DrillListDialog::Button1Click);
  auto* ok = new QPushButton(T(TextId::DialogOk), this);
  ok->setObjectName("OKBtn");
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(copy);
  buttons->addStretch(1);
  buttons->addWidget(ok);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Memo1, 1);
  layout->addWidget(CB_Bohrungen);
  layout->addWidget(CB_Vias);
  layout->addLayout(buttons);
}

void DrillListDialog::SetSource(std::function<std::string(bool, bool)> listText) {
  listText_ = std::move(listText);
}

void DrillListDialog::Refresh() {
  Memo1->clear();
  if (listText_)
    Memo1->setPlainText(
        QString::fromStdString(listText_(CB_Bohrungen->isChecked(), CB_Vias->isChecked())));
}

void DrillListDialog::Button1Click() {
  QGuiApplication::clipboard()->setText(Memo1->toPlainText());
  messages_.Show(Tr(TextId::DrillListCopied), Tr(TextId::ProductName), MessageIcon::Information,
                 MessageButtons::Ok);
}

}  // namespace veltrica
