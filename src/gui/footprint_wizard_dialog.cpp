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
  s->setSuffix(" mm");
  return s;
}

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

  CB_Typ = new QComboBox(this);
  CB_Typ->setObjectName("CB_Typ");
  for (TextId id : {TextId::WizardSingleRow, TextId::WizardDualRow, TextId::WizardQuad,
                    TextId::WizardSingleCircle, TextId::WizardDualCircle})
    CB_Typ->addItem(T(id));
  left->addWidget(CB_Typ);

  auto* padBox = new QGroupBox(T(TextId::WizardPads), this);
  auto* padLayout = new QFormLayout(padBox);
  SB_Rund = new QToolButton(padBox);
  SB_Rund->setObjectName("SB_Rund");
  SB_Rund->setText("THT");
  SB_SMD = new QToolButton(padBox);
  SB_SMD->setObjectName("SB_SMD");
  SB_SMD->setText("SMD");
  auto* kind = new QButtonGroup(this);
  for (QToolButton* b : {SB_Rund, SB_SMD}) {
    b->setCheckable(true);
    kind->addButton(b);
  }
  SE_XPad = Length(padBox, "SE_XPad", 99.9);
  SE_YPad = Length(padBox, "SE_YPad", 99.9);
  SE_SMDX = Length(padBox, "SE_SMDX", 99.9);
  SE_SMDY = Length(padBox, "SE_SMDY", 99.9);
  padLayout->addRow(SB_Rund, SE_XPad);
  padLayout->addRow(nullptr, SE_YPad);
  padLayout->addRow(SB_SMD, SE_SMDX);
  padLayout->addRow(nullptr, SE_SMDY);
  left->addWidget(padBox);

  auto* paramBox = new QGroupBox(T(TextId::WizardParameters), this);
  auto* paramLayout = new QFormLayout(paramBox);
  SE_D = Length(paramBox, "SE_D", 99.99);
  SE_Y = Length(paramBox, "SE_Y", 99.99);
  SE_X = Length(paramBox, "SE_X", 99.99);
  yLabel_ = new QLabel(T(TextId::WizardY), paramBox);
  xLabel_ = new QLabel(T(TextId::WizardX), paramBox);
  paramLayout->addRow(T(TextId::WizardPitch), SE_D);
  paramLayout->addRow(yLabel_, SE_Y);
  paramLayout->addRow(xLabel_, SE_X);
  left->addWidget(paramBox);

  auto* countBox = new QGroupBox(T(TextId::WizardNumberOfPads), this);
  auto* countLayout = new QFormLayout(countBox);
  SE_HAnz = Count(countBox, "SE_HAnz");
  SE_VAnz = Count(countBox, "SE_VAnz");
  vLabel_ = new QLabel(T(TextId::WizardVertical), countBox);
  L_Total = new QLabel(countBox);
  L_Total->setObjectName("L_Total");
  countLayout->addRow(T(TextId::WizardHorizontal), SE_HAnz);
  countLayout->addRow(vLabel_, SE_VAnz);
  countLayout->addRow(T(TextId::WizardTotal), L_Total);
  left->addWidget(countBox);

  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(T(TextId::DialogOk), QDialogButtonBox::AcceptRole);
  buttons->addButton(T(TextId::DialogCancel), QDialogButtonBox::RejectRole);
  QPushButton* defaults = buttons->addButton(T(TextId::WizardDefault), QDialogButtonBox::ResetRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(defaults, &QPushButton::clicked, this, &FootprintWizardDialog::DefaultClick);
  left->addWidget(buttons);

  PB_Vorschau = new ElementPreviewBox(
      {[this]() -> const ElementList& { return pads_; },
       [this]() -> const RenderOptions& { return options_; }, [this] { return layer_; }},
      this);
  PB_Vorschau->setObjectName("PB_Vorschau");
  PB_Vorschau->setMinimumSize(260, 260);
  layout->addWidget(PB_Vorschau, 1);

  // The form's own values; "Default" then gives the first use its start.
  SB_Rund->setChecked(true);
  ShowParameters();
  DefaultClick();

  connect(CB_Typ, &QComboBox::currentIndexChanged, this, [this] { FieldsChanged(); });
  connect(SB_Rund, &QToolButton::toggled, this, [this] { FieldsChanged(); });
  // Each field sets only its own value, so that a field rounded to its
  // decimals (in mil) never changes the others.
  const std::pair<QDoubleSpinBox*, double FootprintParameters::*> lengths[] = {
      {SE_XPad, &FootprintParameters::padOuterMm},   {SE_YPad, &FootprintParameters::padDrillMm},
      {SE_SMDX, &FootprintParameters::smdWidthMm},   {SE_SMDY, &FootprintParameters::smdHeightMm},
      {SE_D, &FootprintParameters::pitchMm},         {SE_Y, &FootprintParameters::rowDistanceMm},
      {SE_X, &FootprintParameters::columnDistanceMm}};
  for (const auto& [field, member] : lengths)
    // Named in an init-capture: Clang before 16 cannot capture a structured
    // binding itself.
    connect(field, &QDoubleSpinBox::valueChanged, this, [this, member = member](double v) {
      if (showing_) return;
      params_.*member = v / perMm_;
      FieldsChanged();
    });
  for (QDoubleSpinBox* s : {SE_HAnz, SE_VAnz})
    connect(s, &QDoubleSpinBox::valueChanged, this, [this] { FieldsChanged(); });
}

void FootprintWizardDialog::ShowParameters() {
  showing_ = true;
  CB_Typ->setCurrentIndex(static_cast<int>(params_.type));
  SB_Rund->setChecked(!params_.smd);
  SB_SMD->setChecked(params_.smd);
  SE_XPad->setValue(params_.padOuterMm * perMm_);
  SE_YPad->setValue(params_.padDrillMm * perMm_);
  SE_SMDX->setValue(params_.smdWidthMm * perMm_);
  SE_SMDY->setValue(params_.smdHeightMm * perMm_);
  SE_D->setValue(params_.pitchMm * perMm_);
  SE_Y->setValue(params_.rowDistanceMm * perMm_);
  SE_X->setValue(params_.columnDistanceMm * perMm_);
  SE_HAnz->setValue(params_.horizontal);
  SE_VAnz->setValue(params_.vertical);
  showing_ = false;
  FieldsChanged();
}

void FootprintWizardDialog::FieldsChanged() {
  if (showing_) return;
  params_.type = static_cast<PackageType>(CB_Typ->currentIndex());
  params_.smd = SB_SMD->isChecked();
  params_.horizontal = SE_HAnz->value();
  params_.vertical = SE_VAnz->value();
  EnableFields();
  L_Total->setText(QString::number(FootprintPadCount(params_)));
  pads_ = GenerateFootprint(params_, static_cast<std::uint8_t>(layer_));
  PB_Vorschau->update();
}

void FootprintWizardDialog::EnableFields() {
  const bool quad = params_.type == PackageType::Quad;
  const bool y =
      quad || params_.type == PackageType::DualRow || params_.type == PackageType::DualCircle;
  SE_VAnz->setEnabled(quad);
  vLabel_->setEnabled(quad);
  SE_X->setEnabled(quad);
  xLabel_->setEnabled(quad);
  SE_Y->setEnabled(y);
  yLabel_->setEnabled(y);
  SE_XPad->setEnabled(!params_.smd);
  SE_YPad->setEnabled(!params_.smd);
  SE_SMDX->setEnabled(params_.smd);
  SE_SMDY->setEnabled(params_.smd);
}

void FootprintWizardDialog::DefaultClick() {
  params_.type = static_cast<PackageType>(CB_Typ->currentIndex());
  ApplyFootprintDefaults(params_);
  ShowParameters();
}

void FootprintWizardDialog::SetMil(bool mil) {
  const double perMm = mil ? 1 / 0.0254 : 1;
  if (perMm == perMm_) return;
  perMm_ = perMm;
  showing_ = true;
  const std::pair<QDoubleSpinBox*, double> fields[] = {
      {SE_XPad, 99.9}, {SE_YPad, 99.9}, {SE_SMDX, 99.9}, {SE_SMDY, 99.9},
      {SE_D, 99.99},   {SE_Y, 99.99},   {SE_X, 99.99}};
  for (const auto& [field, maxMm] : fields) {
    field->setSuffix(mil ? " mil" : " mm");
    field->setDecimals(mil ? 1 : 2);
    field->setSingleStep(mil ? 1.0 : 0.01);
    field->setRange(0, maxMm * perMm_);
  }
  showing_ = false;
  ShowParameters();
}

std::optional<ElementList> FootprintWizardDialog::Run(int layer, bool mil) {
  layer_ = layer;
  SetMil(mil);
  FieldsChanged();
  if (exec() != QDialog::Accepted) return std::nullopt;
  return pads_;
}

}  // namespace veltrica
