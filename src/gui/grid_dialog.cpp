#include "gui/grid_dialog.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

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
  SE_Raster = new QDoubleSpinBox(group_);
  SE_Raster->setObjectName("SE_Raster");
  auto* groupLayout = new QVBoxLayout(group_);
  groupLayout->addWidget(SE_Raster);

  auto* buttons = new QDialogButtonBox(
      QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
  buttons->button(QDialogButtonBox::Ok)->setText(T(TextId::DialogOk));
  buttons->button(QDialogButtonBox::Cancel)->setText(T(TextId::DialogCancel));
  buttons->button(QDialogButtonBox::Help)->setText(T(TextId::DialogHelp));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(buttons, &QDialogButtonBox::helpRequested, this,
          [this] { emit helpRequested(kGridHelpContext); });

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group_);
  layout->addWidget(buttons);
  Prepare(false);
}

void GridDialog::Prepare(bool mil) {
  if (prepared_ && mil == mil_) return;
  const GridStepField f = GridStepFieldFor(mil);
  SE_Raster->setDecimals(f.decimals);
  SE_Raster->setRange(f.minimum, f.maximum);
  SE_Raster->setSingleStep(mil ? 1.0 : 0.05);
  SE_Raster->setSuffix(QString::fromStdString(" " + f.unit));
  SE_Raster->setValue(f.initial);
  mil_ = mil;
  prepared_ = true;
}

std::optional<std::int32_t> GridDialog::Tag() const {
  return GridTagFromEntry(SE_Raster->value(), mil_);
}

std::optional<std::int32_t> GridDialog::Ask(bool mil) {
  Prepare(mil);
  SE_Raster->selectAll();
  SE_Raster->setFocus();
  if (exec() != QDialog::Accepted) return std::nullopt;
  return Tag();
}

}  // namespace veltrica
