/*
 * Asks for one grid step in millimetres or mil and turns it into a grid tag. Prepare fits the
 * field to the unit, Ask runs the dialog, and Tag converts the entry by the unit Prepare last set.
 */
#include "gui/grid_dialog.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/dialog_texts.h"
#include "language/texts.h"
#include "view/grid_list.h"

namespace veltrica {

namespace {

QString T(TextId id) {
  return QString::fromStdString(Tr(id));
}

}  // namespace

GridDialog::GridDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("RasterDlg");
  setWindowTitle(T(TextId::GridDialogTitle));
  group_ = new QGroupBox(T(TextId::GridDialogGroup), this);
  stepEntry_ = new QDoubleSpinBox(group_);
  stepEntry_->setObjectName("SE_Raster");
  auto* groupLayout = new QVBoxLayout(group_);
  groupLayout->addWidget(stepEntry_);

  auto* buttons = new QDialogButtonBox(
      QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
  buttons->button(QDialogButtonBox::Ok)->setText(T(TextId::DialogOk));
  buttons->button(QDialogButtonBox::Cancel)->setText(T(TextId::DialogCancel));
  buttons->button(QDialogButtonBox::Help)->setText(T(TextId::DialogHelp));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  ConnectHelp(this, buttons->button(QDialogButtonBox::Help), kGridHelpContext,
              [this](int c) { emit helpRequested(c); });

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group_);
  layout->addWidget(buttons);
  // Gives the field its limits and start value, so Tag and Field can be used before the first Ask.
  Prepare(false);
}

void GridDialog::Prepare(bool mil) {
  // Keeps the last entry while the unit stays the same, even one left by a cancelled dialog.
  // prepared_ lets the constructor's first call through, as mil_ is already false then.
  if (prepared_ && mil == mil_) return;
  const GridStepField f = GridStepFieldFor(mil);
  // Decimals come first because the range and value are rounded to them; the range comes before
  // the value because it clamps it.
  stepEntry_->setDecimals(f.decimals);
  stepEntry_->setRange(f.minimum, f.maximum);
  stepEntry_->setSingleStep(mil ? 1.0 : 0.05);
  stepEntry_->setSuffix(QString::fromStdString(" " + f.unit));
  stepEntry_->setValue(f.initial);
  mil_ = mil;
  prepared_ = true;
}

std::optional<std::int32_t> GridDialog::Tag() const {
  return GridTagFromEntry(stepEntry_->value(), mil_);
}

std::optional<std::int32_t> GridDialog::Ask(bool mil) {
  Prepare(mil);
  stepEntry_->selectAll();
  stepEntry_->setFocus();
  // Nothing is returned both on cancel and when Tag rejects the entry, so a caller cannot tell the
  // two apart.
  if (exec() != QDialog::Accepted) return std::nullopt;
  return Tag();
}

}  // namespace veltrica
