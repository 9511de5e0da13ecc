/*
 * Lets the user switch the periodic backup on and pick its interval, converting between the
 * timer's milliseconds and the minutes shown. Ask loads the current state, runs the dialog and
 * returns the new choice; applying it is left to the caller.
 */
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
  enabledCheck_ = new QCheckBox(UiText(TextId::AutoSaveCheck), this);
  enabledCheck_->setObjectName("RB_AutoSave");
  intervalLabel_ = new QLabel(UiText(TextId::AutoSaveInterval), this);
  intervalEntry_ = new QSpinBox(this);
  intervalEntry_->setObjectName("SE_Zyklus");
  intervalEntry_->setRange(1, 60);
  intervalEntry_->setSuffix(UiText(TextId::AutoSaveMinutes));
  intervalLabel_->setBuddy(intervalEntry_);
  connect(enabledCheck_, &QCheckBox::toggled, this, &AutosaveDialog::EnableInterval);

  auto* row = new QHBoxLayout;
  row->addWidget(intervalLabel_);
  row->addWidget(intervalEntry_);
  row->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(enabledCheck_);
  layout->addLayout(row);
  layout->addWidget(DialogButtons(this, kAutoSaveHelpContext,
                                  [this](int context) { emit helpRequested(context); }));
  // toggled fires only on a change, so the unchecked starting state has to be applied by hand;
  // Load does the same for a state equal to the last one.
  EnableInterval();
}

void AutosaveDialog::EnableInterval() {
  intervalLabel_->setEnabled(enabledCheck_->isChecked());
  intervalEntry_->setEnabled(enabledCheck_->isChecked());
}

void AutosaveDialog::Load(const AutoSaveChoice& current) {
  enabledCheck_->setChecked(current.enabled);
  // An interval outside the range is shown at its limit, so 90 minutes appears as 60 and OK then
  // returns 60 even if nothing was touched.
  intervalEntry_->setValue(std::clamp(IntervalMinutes(current.intervalMilliseconds), 1, 60));
  EnableInterval();
}

AutoSaveChoice AutosaveDialog::Choice() const {
  // A disabled entry still has its value, so the interval is returned even with the backup
  // switched off.
  return {enabledCheck_->isChecked(), IntervalMilliseconds(intervalEntry_->value())};
}

std::optional<AutoSaveChoice> AutosaveDialog::Ask(const AutoSaveChoice& current) {
  Load(current);
  // An empty result means cancelled, which differs from a choice with `enabled` false.
  if (exec() != QDialog::Accepted) return std::nullopt;
  return Choice();
}

}  // namespace veltrica
