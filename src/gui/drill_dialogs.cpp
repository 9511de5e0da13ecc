/*
 * Builds two dialogs around drilling data: one edits the Excellon export options, the other shows
 * a drill list as text. The export dialog copies options into its widgets with Load() and out
 * again with Stored(), and ShowFor() puts the modal run between the two. The list dialog holds no
 * drill data itself; it asks a function given through SetSource() for the text each time Refresh()
 * runs. Its owner has to call SetSource() and then Refresh(), as setting the source alone leaves
 * the view as it was.
 */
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

#include "app/help_topics.h"
#include "gui/dialog_texts.h"
#include "language/texts.h"
#include "platform/ui.h"

namespace veltrica {

namespace {

QString T(TextId id) {
  return QString::fromStdString(Tr(id));
}

// Creates a child of parent with its caption and object name in one step. It suits widget classes
// whose constructor takes a text and then a parent; the parent owns the result.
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
  simpleHolesCheck = Named<QCheckBox>(selection, T(TextId::ExcellonSimple), "CB_Bohrungen");
  throughHolesCheck = Named<QCheckBox>(selection, T(TextId::ExcellonThrough), "CB_Vias");
  selectionLayout->addWidget(simpleHolesCheck);
  selectionLayout->addWidget(throughHolesCheck);

  auto* origin = new QGroupBox(T(TextId::ExcellonOriginGroup), this);
  auto* originLayout = new QVBoxLayout(origin);
  // Radio buttons with the same parent exclude each other. The two sides sit in this group box and
  // the two units in another, so the pairs stay independent without a button group.
  side1Option = Named<QRadioButton>(origin, T(TextId::ExcellonSide1), "RB_Best");
  side2Option = Named<QRadioButton>(origin, T(TextId::ExcellonSide2), "RB_Kupfer");
  sortCheck = Named<QCheckBox>(origin, T(TextId::ExcellonSort), "CB_Sortieren");
  originLayout->addWidget(side1Option);
  originLayout->addWidget(side2Option);
  originLayout->addWidget(sortCheck);

  auto* unit = new QGroupBox(T(TextId::ExcellonUnitGroup), this);
  auto* unitLayout = new QGridLayout(unit);
  inchOption = Named<QRadioButton>(unit, T(TextId::ExcellonInch), "RB_Zoll");
  millimetreOption = Named<QRadioButton>(unit, T(TextId::UnitMm), "RB_MM");
  deleteLeadingZerosCheck =
      Named<QCheckBox>(unit, T(TextId::ExcellonDeleteZeros), "CB_LeadingZero");
  unitLayout->addWidget(inchOption, 0, 0);
  unitLayout->addWidget(new QLabel(T(TextId::ExcellonInchFormat), unit), 0, 1);
  unitLayout->addWidget(millimetreOption, 1, 0);
  unitLayout->addWidget(new QLabel(T(TextId::ExcellonMillimetreFormat), unit), 1, 1);
  unitLayout->addWidget(deleteLeadingZerosCheck, 2, 0, 1, 2);

  auto* box = new QDialogButtonBox(this);
  QPushButton* ok = box->addButton(T(TextId::DialogOk), QDialogButtonBox::AcceptRole);
  ok->setObjectName("Button1");
  QPushButton* cancel = box->addButton(T(TextId::ExcellonCancel), QDialogButtonBox::RejectRole);
  cancel->setObjectName("Button2");
  // The standard Help button brings its own caption, which is replaced by the program's text.
  QPushButton* help = box->addButton(QDialogButtonBox::Help);
  help->setText(T(TextId::DialogHelp));
  connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // The request is passed on as the helpRequested signal, so whoever owns the dialog decides how
  // the topic is opened.
  ConnectHelp(this, help, kExcellonHelpContext, [this](int c) { emit helpRequested(c); });

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(T(TextId::ExcellonExplanation), this));
  layout->addWidget(selection);
  layout->addWidget(origin);
  layout->addWidget(unit);
  layout->addWidget(box);
  // Starts from default-constructed options, so that one button of each pair is checked even if
  // Stored() is called before any Load(). It has to come after all the widgets exist.
  Load({});
}

// For each pair only the wanted button is checked, and Qt then unchecks its neighbour. With side2
// set, side2Option goes on and side1Option off.
void DrillExportDialog::Load(const ExcellonOptions& o) {
  simpleHolesCheck->setChecked(o.simple);
  throughHolesCheck->setChecked(o.through);
  (o.side2 ? side2Option : side1Option)->setChecked(true);
  sortCheck->setChecked(o.sort);
  (o.millimetres ? millimetreOption : inchOption)->setChecked(true);
  deleteLeadingZerosCheck->setChecked(o.deleteLeadingZeros);
}

ExcellonOptions DrillExportDialog::Stored() const {
  ExcellonOptions o;
  o.simple = simpleHolesCheck->isChecked();
  o.through = throughHolesCheck->isChecked();
  // One button of a pair is enough to read, as the other is its opposite.
  o.side2 = side2Option->isChecked();
  o.sort = sortCheck->isChecked();
  o.millimetres = millimetreOption->isChecked();
  o.deleteLeadingZeros = deleteLeadingZerosCheck->isChecked();
  return o;
}

// Cancelling leaves o exactly as it was, since it is written only after the dialog was accepted.
bool DrillExportDialog::ShowFor(ExcellonOptions& o) {
  Load(o);
  if (exec() != QDialog::Accepted) return false;
  o = Stored();
  return true;
}

// Only a reference to messages is kept, so the object behind it must outlive the dialog.
DrillListDialog::DrillListDialog(MessageBoxes& messages, QWidget* parent)
    : QDialog(parent), messages_(messages) {
  setObjectName("BohrInfoDlg");
  setWindowTitle(T(TextId::DrillListTitle));
  listView = new QPlainTextEdit(this);
  listView->setObjectName("Memo1");
  listView->setReadOnly(true);
  QFont font("Courier New");
  // If Courier New is not installed, the hint asks for another fixed-width font, so that columns
  // in the list still line up.
  font.setStyleHint(QFont::Monospace);
  listView->setFont(font);
  simpleHolesCheck = Named<QCheckBox>(this, T(TextId::DrillListSimple), "CB_Bohrungen");
  throughHolesCheck = Named<QCheckBox>(this, T(TextId::DrillListThrough), "CB_Vias");
  simpleHolesCheck->setChecked(true);
  throughHolesCheck->setChecked(true);
  // clicked comes from the user and not from setChecked(), so code that sets the boxes itself must
  // call Refresh() afterwards.
  connect(simpleHolesCheck, &QCheckBox::clicked, this, &DrillListDialog::Refresh);
  connect(throughHolesCheck, &QCheckBox::clicked, this, &DrillListDialog::Refresh);

  auto* copy = new QPushButton(T(TextId::DrillListClipboard), this);
  copy->setObjectName("Button1");
  connect(copy, &QPushButton::clicked, this, &DrillListDialog::CopyToClipboardClicked);
  auto* ok = new QPushButton(T(TextId::DialogOk), this);
  ok->setObjectName("OKBtn");
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  auto* help = new QPushButton(T(TextId::DialogHelp), this);
  help->setObjectName("HelpBtn");
  ConnectHelp(this, help, help_context::kDrillList);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(copy);
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(help);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(listView, 1);
  layout->addWidget(simpleHolesCheck);
  layout->addWidget(throughHolesCheck);
  layout->addLayout(buttons);
}

void DrillListDialog::SetSource(std::function<std::string(bool, bool)> listText) {
  listText_ = std::move(listText);
}

// The view is emptied first, so without a source it ends up blank instead of keeping an old list.
void DrillListDialog::Refresh() {
  listView->clear();
  if (listText_)
    listView->setPlainText(QString::fromStdString(
        listText_(simpleHolesCheck->isChecked(), throughHolesCheck->isChecked())));
}

void DrillListDialog::CopyToClipboardClicked() {
  // The whole text goes to the clipboard, whatever part of it is selected in the view.
  QGuiApplication::clipboard()->setText(listView->toPlainText());
  messages_.Show(Tr(TextId::DrillListCopied), Tr(TextId::ProductName), MessageIcon::Information,
                 MessageButtons::Ok);
}

}  // namespace veltrica
