/*
 * Builds three small dialogs that edit parts of one shared PrintSettings. Each constructor creates
 * its widgets, adds the common button row and then calls LoadFields, which needs the widgets to
 * exist. The settings change only in OkClicked, so cancelling leaves them alone. Lengths are kept
 * as whole hundredths of a millimetre and converted to millimetres or mil for display, then
 * rounded back on OK.
 */
#include "gui/print_option_dialogs.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/help_topics.h"
#include "base/rounding.h"
#include "gui/dialog_texts.h"
#include "language/texts.h"

namespace veltrica {

namespace {

QString T(TextId id) {
  return QString::fromStdString(Tr(id));
}

// OK, Cancel and Help in the program's captions; OK goes to `ok`.
template <typename Dialog>
void AddButtons(Dialog* dialog, QVBoxLayout* layout, void (Dialog::*ok)(), int helpContext) {
  auto* buttons = new QDialogButtonBox(dialog);
  QPushButton* okButton = buttons->addButton(T(TextId::DialogOk), QDialogButtonBox::AcceptRole);
  okButton->setObjectName("B_OK");
  buttons->addButton(T(TextId::DialogCancel), QDialogButtonBox::RejectRole)
      ->setObjectName("B_Cancel");
  QPushButton* help = buttons->addButton(T(TextId::DialogHelp), QDialogButtonBox::HelpRole);
  help->setObjectName("B_Help");
  ConnectHelp(dialog, help, helpContext);
  // OK is wired to the dialog's own handler and not to accept(), so the window closes only if that
  // handler calls accept(). This lets the calibration dialog stay open on bad input.
  QObject::connect(okButton, &QPushButton::clicked, dialog, ok);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  layout->addWidget(buttons);
}

// Copies lie 0..50 mm apart.
constexpr double kMaxSpacingMm = kMaxCopySpacing / 100.0;
// 1 mm is 39.37 mil; used in both directions by ToDisplay and FromDisplay.
constexpr double kMilPerMm = 39.37;

}  // namespace

PrintCorrectionDialog::PrintCorrectionDialog(PrintSettings& settings, MessageBoxes& messages,
                                             QWidget* parent)
    : QDialog(parent), settings_(settings), messages_(messages) {
  setObjectName("KorrekturDlg");
  setWindowTitle(T(TextId::CalibrationTitle));
  auto* layout = new QVBoxLayout(this);
  auto* text = new QLabel(T(TextId::CalibrationExplanation), this);
  text->setWordWrap(true);
  layout->addWidget(text);
  auto* form = new QFormLayout;
  horizontal_ = new QLineEdit(this);
  horizontal_->setObjectName("E_Horizontal");
  vertical_ = new QLineEdit(this);
  vertical_->setObjectName("E_Vertikal");
  form->addRow(T(TextId::CalibrationHorizontal), horizontal_);
  form->addRow(T(TextId::CalibrationVertical), vertical_);
  layout->addLayout(form);
  AddButtons(this, layout, &PrintCorrectionDialog::OkClicked, help_context::kPrintCalibration);
  LoadFields();
}

// QString::number writes a decimal point whatever the system locale, which OkClicked can read
// back. Pressing OK stores the text as shown, so a factor with more than 5 decimals is rounded to
// 5.
void PrintCorrectionDialog::LoadFields() {
  horizontal_->setText(QString::number(settings_.calibrationX, 'f', 5));
  vertical_->setText(QString::number(settings_.calibrationY, 'f', 5));
}

void PrintCorrectionDialog::OkClicked() {
  // Both a point and a comma are taken as the decimal sign.
  auto read = [](const QLineEdit* e, bool& ok) {
    return e->text().trimmed().replace(',', '.').toDouble(&ok);
  };
  bool okX = false;
  bool okY = false;
  const double x = read(horizontal_, okX);
  const double y = read(vertical_, okY);
  // Both factors are checked before either is stored, so a bad vertical value cannot leave a new
  // horizontal one behind.
  if (!okX || !okY || !CalibrationAcceptable(x, y)) {
    messages_.Show(Tr(TextId::CalibrationRange), Tr(TextId::ProductName), MessageIcon::Warning,
                   MessageButtons::Ok);
    return;
  }
  settings_.calibrationX = x;
  settings_.calibrationY = y;
  accept();
}

PrintCopiesDialog::PrintCopiesDialog(PrintSettings& settings, QWidget* parent)
    : QDialog(parent), settings_(settings) {
  setObjectName("CopiesDlg");
  setWindowTitle(T(TextId::TileTitle));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  across_ = new QSpinBox(this);
  across_->setObjectName("SE_Horizontal");
  // The minimum of 1 in both directions keeps at least one copy on the sheet. The spin boxes hold
  // values inside their ranges, so OkClicked needs no check of its own.
  across_->setRange(1, kMaxCopies);
  down_ = new QSpinBox(this);
  down_->setObjectName("SE_Vertikal");
  down_->setRange(1, kMaxCopies);
  spacing_ = new QDoubleSpinBox(this);
  spacing_->setObjectName("SE_Abstand");
  spacing_->setRange(0, kMaxSpacingMm);
  // Two decimals match the stored unit: a step of 0.01 mm is exactly one unit.
  spacing_->setDecimals(2);
  form->addRow(T(TextId::TileAcross), across_);
  form->addRow(T(TextId::TileDown), down_);
  form->addRow(T(TextId::TileSpacing), spacing_);
  layout->addLayout(form);
  AddButtons(this, layout, &PrintCopiesDialog::OkClicked, help_context::kPrintCopies);
  LoadFields();
}

// A stored value outside a spin box's range is shown as the nearest limit, and OK then stores that
// limit.
void PrintCopiesDialog::LoadFields() {
  across_->setValue(settings_.copiesAcross);
  down_->setValue(settings_.copiesDown);
  spacing_->setValue(settings_.copySpacing / 100.0);
}

void PrintCopiesDialog::OkClicked() {
  settings_.copiesAcross = across_->value();
  settings_.copiesDown = down_->value();
  // Rounding is needed because decimal fractions are inexact: 0.29 * 100 comes out just under 29,
  // and plain truncation would store 28.
  settings_.copySpacing = Round(spacing_->value() * 100);
  accept();
}

// The display unit is fixed for the life of the dialog. It must be set before the entries are
// built, since their decimals and ranges depend on it.
PrintOptionsDialog::PrintOptionsDialog(PrintSettings& settings, bool mil, QWidget* parent)
    : QDialog(parent), settings_(settings), mil_(mil) {
  setObjectName("PrintOptionsDlg");
  setWindowTitle(T(TextId::PrintOptionsTitle));
  auto* layout = new QVBoxLayout(this);
  auto* mask = new QGroupBox(T(TextId::PrintOptionsSoldermask), this);
  auto* maskForm = new QFormLayout(mask);
  auto offsetEntry = [&](const char* name) {
    auto* e = new QDoubleSpinBox(mask);
    e->setObjectName(name);
    e->setDecimals(mil_ ? 1 : 2);
    // Offsets run from 1 to 999 units, which is 0.01 to 9.99 mm, or 0.4 to 393.3 mil after
    // rounding to one decimal. Zero cannot be entered.
    e->setRange(ToDisplay(1), ToDisplay(999));
    return e;
  };
  // The box and entry are references to the member pointers, so each call fills in the two members
  // it is given.
  auto row = [&](QCheckBox*& box, QDoubleSpinBox*& entry, TextId caption, const char* boxName,
                 const char* entryName) {
    box = new QCheckBox(T(caption), mask);
    box->setObjectName(boxName);
    entry = offsetEntry(entryName);
    auto* line = new QHBoxLayout;
    line->addWidget(new QLabel(T(TextId::PrintOptionsOffset), mask));
    line->addWidget(entry);
    maskForm->addRow(box, line);
    // Only a change of the check mark emits this signal, so LoadFields also has to set the
    // starting state.
    connect(box, &QCheckBox::toggled, entry, &QWidget::setEnabled);
  };
  row(pads_, padOffset_, TextId::PrintOptionsPads, "CB_Pads", "SE_Pads");
  row(smd_, smdOffset_, TextId::PrintOptionsSmd, "CB_SMD", "SE_SMD");
  row(others_, otherOffset_, TextId::PrintOptionsOthers, "CB_Sonstige", "SE_Sonstige");
  layout->addWidget(mask);
  auto* drill = new QGroupBox(T(TextId::PrintDrillings), this);
  auto* drillForm = new QFormLayout(drill);
  textHeight_ = new QDoubleSpinBox(drill);
  textHeight_->setObjectName("SE_Textheight");
  textHeight_->setDecimals(mil_ ? 1 : 2);
  // 10 to 990 units are 0.1 to 9.9 mm, or about 3.9 to 389.8 mil.
  textHeight_->setRange(ToDisplay(10), ToDisplay(990));
  drillForm->addRow(T(TextId::PrintOptionsTextHeight), textHeight_);
  layout->addWidget(drill);
  AddButtons(this, layout, &PrintOptionsDialog::OkClicked, help_context::kPrintOptions);
  LoadFields();
}

// 25 units are 0.25 mm, or 9.8425 mil, which the entry shows as 9.8.
double PrintOptionsDialog::ToDisplay(std::int32_t units) const {
  return mil_ ? units / 100.0 * kMilPerMm : units / 100.0;
}

// Undoes ToDisplay despite the rounded display: 9.8 mil gives 24.89 and rounds to 25 units again.
// One decimal is enough because 0.1 mil is only about a quarter of a unit.
std::int32_t PrintOptionsDialog::FromDisplay(double value) const {
  return Round((mil_ ? value / kMilPerMm : value) * 100);
}

void PrintOptionsDialog::LoadFields() {
  pads_->setChecked(settings_.maskPads);
  smd_->setChecked(settings_.maskSmd);
  others_->setChecked(settings_.maskOthers);
  // Set directly because setChecked(false) on a box that is already clear emits no toggled signal,
  // and the offset of a switched-off option would stay editable.
  padOffset_->setEnabled(settings_.maskPads);
  smdOffset_->setEnabled(settings_.maskSmd);
  otherOffset_->setEnabled(settings_.maskOthers);
  padOffset_->setValue(ToDisplay(settings_.padMaskOversize));
  smdOffset_->setValue(ToDisplay(settings_.smdMaskOversize));
  otherOffset_->setValue(ToDisplay(settings_.otherMaskOversize));
  textHeight_->setValue(ToDisplay(settings_.drillPlanTextHeight));
}

void PrintOptionsDialog::OkClicked() {
  settings_.maskPads = pads_->isChecked();
  settings_.maskSmd = smd_->isChecked();
  settings_.maskOthers = others_->isChecked();
  // Offsets are stored even for options that are switched off, so the value is still there when
  // the option is turned on again.
  settings_.padMaskOversize = FromDisplay(padOffset_->value());
  settings_.smdMaskOversize = FromDisplay(smdOffset_->value());
  settings_.otherMaskOversize = FromDisplay(otherOffset_->value());
  settings_.drillPlanTextHeight = FromDisplay(textHeight_->value());
  accept();
}

}  // namespace veltrica
