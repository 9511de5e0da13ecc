// AutosaveDialog, "AutoSave": whether the backup is written periodically and
// its interval in minutes.
#pragma once

#include <QDialog>
#include <optional>

#include "app/help_topics.h"

class QCheckBox;
class QSpinBox;
class QLabel;

namespace veltrica {

inline constexpr int kAutoSaveHelpContext = help_context::kAutoSave;

struct AutoSaveChoice {
  bool enabled = false;
  int intervalMilliseconds = 300000;
};

class AutosaveDialog : public QDialog {  // TAutoSaveDlg
  Q_OBJECT
 public:
  explicit AutosaveDialog(QWidget* parent = nullptr);

  // The controls show the timer's state: the interval in whole minutes, 1 to 60.
  void Load(const AutoSaveChoice& current);
  AutoSaveChoice Choice() const;
  // Shows the dialog modally; the new state on OK.
  std::optional<AutoSaveChoice> Ask(const AutoSaveChoice& current);

  QCheckBox* Enabled() const { return enabledCheck_; }
  QSpinBox* Interval() const { return intervalEntry_; }

 signals:
  void helpRequested(int context);

 private:
  void EnableInterval();

  QCheckBox* enabledCheck_ = nullptr;  // RB_AutoSave
  QLabel* intervalLabel_ = nullptr;
  QSpinBox* intervalEntry_ = nullptr;  // SE_Zyklus
};

}  // namespace veltrica
