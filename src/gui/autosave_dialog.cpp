#include "gui/autosave_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "app/autosave.h"
#include "gui/dialog_texts.h"

namespace veltrica {

AutosaveDialog::AutosaveDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("AutoSaveDlg");
  setWindowTitle(UiText(TextId::AutoSaveTitle));
  RB_AutoSave = new QCheckBox(UiText(TextId::AutoSaveCheck), this);
  RB_AutoSave->setObjectName("RB_AutoSave");
  intervalLabel_ = new QLabel(UiText(TextId::AutoSaveInterval), this);
  SE_Zyklus = new QSpinBox(this);
  SE_Zyklus->setObjectName("SE_Zyklus");
  SE_Zyklus->setRange(1, 60);
  SE_Zyklus->setSuffix(UiText(TextId::AutoSaveMinutes));
  intervalLabel_->setBuddy(SE_Zyklus);
  connect(RB_AutoSave, &QCheckBox::toggled, this, &AutosaveDialog::EnableInterval);

  auto* row = new QHBoxLayout;
  row->addWidget(intervalLabel_);
  row->addWidget(SE_Zyklus);
  row->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(RB_AutoSave);
  layout->addLayout(row);
  layout->addWidget(DialogButtons(this, kAutoSaveHelpContext,
                                  [this](int context) { emit helpRequested(context); }));
  EnableInterval();
}

void AutosaveDialog::EnableInterval() {
  intervalLabel_->setEnabled(RB_AutoSave->isChecked());
  SE_Zyklus->setEnabled(RB_AutoSave->isChecked());
}

void AutosaveDialog::Load(const AutoSaveChoice& current) {
  RB_AutoSave->setChecked(current.enabled);
  SE_Zyklus->setValue(std::clamp(IntervalMinutes(current.intervalMilliseconds), 1, 60));
  EnableInterval();
}

AutoSaveChoice AutosaveDialog::Choice() const {
  return {RB_AutoSave->isChecked(), IntervalMilliseconds(SE_Zyklus->value())};
}

std::optional<AutoSaveChoice> AutosaveDialog::Ask(const AutoSaveChoice& current) {
  Load(current);
  if (exec() != QDialog::Accepted) return std::nullopt;
  return Choice();
}

}  // namespace veltrica
