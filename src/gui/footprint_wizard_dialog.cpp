/*
 * Lets the user describe a component package and generates its pads with a live preview. params_
 * is the central state and keeps lengths in millimetres; the fields show them multiplied by
 * perMm_, which is 1 or the mil factor. A user's change goes into params_, and FieldsChanged()
 * then rebuilds pads_ and repaints the preview. In the other direction ShowParameters() writes
 * params_ into the widgets, with showing_ set so that their signals are ignored. Run() sets layer
 * and unit, shows the dialog and hands out the last generated pads_.
 */
#include "gui/footprint_wizard_dialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

#include "app/help_topics.h"
#include "base/units.h"
#include "gui/dialog_texts.h"
#include "gui/element_preview_box.h"
#include "language/texts.h"

namespace veltrica {

namespace {

QString T(TextId id) {
  return QString::fromStdString(Tr(id));
}

QDoubleSpinBox* Length(QWidget* parent, const char* name, double max) {
  auto* s = new QDoubleSpinBox(parent);
  s->setObjectName(name);
  s->setRange(0, max);
  s->setSingleStep(0.01);
  s->setDecimals(2);
  s->setSuffix(UnitSuffix(false));
  return s;
}

// With no decimals, the floating-point field takes whole numbers only, from 1 to 99.
QDoubleSpinBox* Count(QWidget* parent, const char* name) {
  auto* s = new QDoubleSpinBox(parent);
  s->setObjectName(name);
  s->setRange(1, 99);
  s->setDecimals(0);
  return s;
}

}  // namespace

FootprintWizardDialog::FootprintWizardDialog(const RenderOptions& options, QWidget* parent)
    : QDialog(parent), options_(options) {
  setObjectName("BTWizardDlg");
  setWindowTitle(T(TextId::WizardTitle));
  auto* layout = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  layout->addLayout(left);

  typeChoice = new QComboBox(this);
  typeChoice->setObjectName("CB_Typ");
  // The index in this box is cast to PackageType and back, so the order here must follow that
  // enumeration.
  for (TextId id : {TextId::WizardSingleRow, TextId::WizardDualRow, TextId::WizardQuad,
                    TextId::WizardSingleCircle, TextId::WizardDualCircle})
    typeChoice->addItem(T(id));
  left->addWidget(typeChoice);

  auto* padBox = new QGroupBox(T(TextId::WizardPads), this);
  auto* padLayout = new QFormLayout(padBox);
  roundPadButton = new QToolButton(padBox);
  roundPadButton->setObjectName("SB_Rund");
  roundPadButton->setText("THT");
  smdPadButton = new QToolButton(padBox);
  smdPadButton->setObjectName("SB_SMD");
  smdPadButton->setText("SMD");
  // The group is exclusive, so the two buttons act as one switch and listening to one of them is
  // enough.
  auto* kind = new QButtonGroup(this);
  for (QToolButton* b : {roundPadButton, smdPadButton}) {
    b->setCheckable(true);
    kind->addButton(b);
  }
  padOuterEntry = Length(padBox, "SE_XPad", 99.9);
  padDrillEntry = Length(padBox, "SE_YPad", 99.9);
  smdWidthEntry = Length(padBox, "SE_SMDX", 99.9);
  smdHeightEntry = Length(padBox, "SE_SMDY", 99.9);
  padLayout->addRow(roundPadButton, padOuterEntry);
  padLayout->addRow(nullptr, padDrillEntry);
  padLayout->addRow(smdPadButton, smdWidthEntry);
  padLayout->addRow(nullptr, smdHeightEntry);
  left->addWidget(padBox);

  auto* paramBox = new QGroupBox(T(TextId::WizardParameters), this);
  auto* paramLayout = new QFormLayout(paramBox);
  pitchEntry = Length(paramBox, "SE_D", 99.99);
  rowDistanceEntry = Length(paramBox, "SE_Y", 99.99);
  columnDistanceEntry = Length(paramBox, "SE_X", 99.99);
  yLabel_ = new QLabel(T(TextId::WizardY), paramBox);
  xLabel_ = new QLabel(T(TextId::WizardX), paramBox);
  paramLayout->addRow(T(TextId::WizardPitch), pitchEntry);
  paramLayout->addRow(yLabel_, rowDistanceEntry);
  paramLayout->addRow(xLabel_, columnDistanceEntry);
  left->addWidget(paramBox);

  auto* countBox = new QGroupBox(T(TextId::WizardNumberOfPads), this);
  auto* countLayout = new QFormLayout(countBox);
  horizontalCountEntry = Count(countBox, "SE_HAnz");
  verticalCountEntry = Count(countBox, "SE_VAnz");
  vLabel_ = new QLabel(T(TextId::WizardVertical), countBox);
  totalLabel = new QLabel(countBox);
  totalLabel->setObjectName("L_Total");
  countLayout->addRow(T(TextId::WizardHorizontal), horizontalCountEntry);
  countLayout->addRow(vLabel_, verticalCountEntry);
  countLayout->addRow(T(TextId::WizardTotal), totalLabel);
  left->addWidget(countBox);

  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(T(TextId::DialogOk), QDialogButtonBox::AcceptRole);
  buttons->addButton(T(TextId::DialogCancel), QDialogButtonBox::RejectRole);
  QPushButton* defaults = buttons->addButton(T(TextId::WizardDefault), QDialogButtonBox::ResetRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(defaults, &QPushButton::clicked, this, &FootprintWizardDialog::DefaultsClicked);
  QPushButton* help = buttons->addButton(QDialogButtonBox::Help);
  help->setText(T(TextId::DialogHelp));
  ConnectHelp(this, help, help_context::kFootprintWizard);
  left->addWidget(buttons);

  // The lambdas hand out the dialog's own members, so after a change it is enough to replace pads_
  // and call update().
  preview_ = new ElementPreviewBox(
      {[this]() -> const ElementList& { return pads_; },
       [this]() -> const RenderOptions& { return options_; }, [this] { return layer_; }},
      this);
  preview_->setObjectName("PB_Vorschau");
  preview_->setMinimumSize(260, 260);
  layout->addWidget(preview_, 1);

  // The form's own values; "Default" then gives the first use its start.
  roundPadButton->setChecked(true);
  // ShowParameters() comes first because DefaultsClicked() takes the type from the box, which must
  // already show params_.type. Both run before the field signals are connected below.
  ShowParameters();
  DefaultsClicked();

  connect(typeChoice, &QComboBox::currentIndexChanged, this, [this] { FieldsChanged(); });
  connect(roundPadButton, &QToolButton::toggled, this, [this] { FieldsChanged(); });
  // Each field sets only its own value, so that a field rounded to its
  // decimals (in mil) never changes the others.
  const std::pair<QDoubleSpinBox*, double FootprintParameters::*> lengths[] = {
      {padOuterEntry, &FootprintParameters::padOuterMm},
      {padDrillEntry, &FootprintParameters::padDrillMm},
      {smdWidthEntry, &FootprintParameters::smdWidthMm},
      {smdHeightEntry, &FootprintParameters::smdHeightMm},
      {pitchEntry, &FootprintParameters::pitchMm},
      {rowDistanceEntry, &FootprintParameters::rowDistanceMm},
      {columnDistanceEntry, &FootprintParameters::columnDistanceMm}};
  for (const auto& [field, member] : lengths)
    // Named in an init-capture: Clang before 16 cannot capture a structured
    // binding itself.
    connect(field, &QDoubleSpinBox::valueChanged, this, [this, member = member](double v) {
      // A value set by the program must not be written back, as the field holds it rounded. 2.54
      // mm is 99.9998 mil and shows as 100.0, which would come back as about 2.540005 mm.
      if (showing_) return;
      params_.*member = v / perMm_;
      FieldsChanged();
    });
  for (QDoubleSpinBox* s : {horizontalCountEntry, verticalCountEntry})
    connect(s, &QDoubleSpinBox::valueChanged, this, [this] { FieldsChanged(); });
}

void FootprintWizardDialog::ShowParameters() {
  showing_ = true;
  typeChoice->setCurrentIndex(static_cast<int>(params_.type));
  roundPadButton->setChecked(!params_.smd);
  // Checking either button unchecks the other. For an SMD pad it is this call that switches the
  // round button off, since the checked button of an exclusive group ignores setChecked(false).
  smdPadButton->setChecked(params_.smd);
  padOuterEntry->setValue(params_.padOuterMm * perMm_);
  padDrillEntry->setValue(params_.padDrillMm * perMm_);
  smdWidthEntry->setValue(params_.smdWidthMm * perMm_);
  smdHeightEntry->setValue(params_.smdHeightMm * perMm_);
  pitchEntry->setValue(params_.pitchMm * perMm_);
  rowDistanceEntry->setValue(params_.rowDistanceMm * perMm_);
  columnDistanceEntry->setValue(params_.columnDistanceMm * perMm_);
  horizontalCountEntry->setValue(params_.horizontal);
  verticalCountEntry->setValue(params_.vertical);
  showing_ = false;
  // One refresh after all fields are set replaces one per field. It reads the counts back from
  // their fields, so a count outside 1 to 99 ends up clamped in params_ as well.
  FieldsChanged();
}

// Takes over only the type, the pad kind and the counts; lengths reach params_ through their own
// handlers. params_ must be up to date before EnableFields() and the generator use it.
void FootprintWizardDialog::FieldsChanged() {
  if (showing_) return;
  params_.type = static_cast<PackageType>(typeChoice->currentIndex());
  params_.smd = smdPadButton->isChecked();
  params_.horizontal = horizontalCountEntry->value();
  params_.vertical = verticalCountEntry->value();
  EnableFields();
  totalLabel->setText(QString::number(FootprintPadCount(params_)));
  pads_ = GenerateFootprint(params_, static_cast<std::uint8_t>(layer_));
  preview_->update();
}

// Only a quad package uses the vertical count and the column distance, while the row distance also
// serves the two dual types. For DualRow the row distance is therefore on and the other two are
// off. A disabled field keeps its value, which returns when the type is changed back.
void FootprintWizardDialog::EnableFields() {
  const bool quad = params_.type == PackageType::Quad;
  const bool y =
      quad || params_.type == PackageType::DualRow || params_.type == PackageType::DualCircle;
  verticalCountEntry->setEnabled(quad);
  vLabel_->setEnabled(quad);
  columnDistanceEntry->setEnabled(quad);
  xLabel_->setEnabled(quad);
  rowDistanceEntry->setEnabled(y);
  yLabel_->setEnabled(y);
  padOuterEntry->setEnabled(!params_.smd);
  padDrillEntry->setEnabled(!params_.smd);
  smdWidthEntry->setEnabled(params_.smd);
  smdHeightEntry->setEnabled(params_.smd);
}

// The type chosen in the box is kept as the starting point, and the defaults then overwrite
// params_ before the fields are filled again.
void FootprintWizardDialog::DefaultsClicked() {
  params_.type = static_cast<PackageType>(typeChoice->currentIndex());
  ApplyFootprintDefaults(params_);
  ShowParameters();
}

void FootprintWizardDialog::SetMil(bool mil) {
  // 39.37 mil per mm, as every entry field converts.
  const double perMm = mil ? kEntryMilPerMm : 1;
  if (perMm == perMm_) return;
  perMm_ = perMm;
  // Changing decimals or range can alter a field's old value and send valueChanged. Unguarded,
  // 2.54 mm rounded to 2.5 would be taken as mil and stored as about 0.06 mm.
  showing_ = true;
  const std::pair<QDoubleSpinBox*, double> fields[] = {
      {padOuterEntry, 99.9},       {padDrillEntry, 99.9}, {smdWidthEntry, 99.9},
      {smdHeightEntry, 99.9},      {pitchEntry, 99.99},   {rowDistanceEntry, 99.99},
      {columnDistanceEntry, 99.99}};
  for (const auto& [field, maxMm] : fields) {
    field->setSuffix(UnitSuffix(mil));
    field->setDecimals(mil ? 1 : 2);
    field->setSingleStep(mil ? 1.0 : 0.01);
    // The limit is converted too, after the decimals are set because the bounds are rounded to
    // them: 99.9 mm becomes 3933.1 mil. With the old limit, 5 mm, or 196.85 mil, would be cut to
    // 99.9.
    field->setRange(0, maxMm * perMm_);
  }
  showing_ = false;
  // params_ was not touched above, so switching the unit back and forth loses no precision.
  ShowParameters();
}

std::optional<ElementList> FootprintWizardDialog::Run(int layer, bool mil) {
  layer_ = layer;
  SetMil(mil);
  // SetMil() returns early when the unit is unchanged, so the pads are rebuilt here to put them on
  // the new layer.
  FieldsChanged();
  if (exec() != QDialog::Accepted) return std::nullopt;
  // pads_ was rebuilt at each change, so it matches the fields on acceptance; the caller gets a
  // copy. After a cancel the parameters stay in the dialog for its next run.
  return pads_;
}

}  // namespace veltrica
