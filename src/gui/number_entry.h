// NumberEntry: the numeric entry of lengths and angles: an edit box, a drag
// handle right of it and an optional unit label, thin over NumberEntryModel.
#pragma once

#include <QColor>
#include <QFrame>

#include "editor/value_field.h"

class QLabel;
class QLineEdit;

namespace veltrica {

class NumberEntryHandle;

class NumberEntry : public QFrame {  // TDezSpinEdit
  Q_OBJECT
 public:
  explicit NumberEntry(QWidget* parent = nullptr, NumberEntryLimits mm = {});

  // Limits, step and decimals in mm (converted at once in mil display).
  void SetLimits(NumberEntryLimits mm);
  const NumberEntryModel& Model() const { return model_; }

  // The box text read in mm (clamped); a text that is not a number reads as
  // the last value shown, so malformed input keeps the previous value.
  double GetValue() const;
  void SetValue(double mm);
  QString GetText() const;
  void SetText(const QString& text);
  void SetMIL(bool on);
  void SetUnitShown(bool on);  // SetMitEinheit
  void SetEnabled(bool on);
  void SetEditTextColor(QColor c);
  void SetEditBKColor(QColor c);

  QLineEdit* Box() const { return box_; }
  QWidget* Handle() const;

 signals:
  void editEnter(NumberEntry* sender);
  void editExit(NumberEntry* sender);
  // The first change after the focus entered, just before its editChange.
  void backup(NumberEntry* sender);
  void editChange(NumberEntry* sender);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  friend class NumberEntryHandle;
  void TextEdited();
  void ApplyColours();
  void HandleSteps(int n, bool ctrl);
  void HandleClicked(bool up, bool ctrl);  // HandleClick
  void ShowText(const std::string& text);

  NumberEntryModel model_;
  QLineEdit* box_ = nullptr;
  NumberEntryHandle* handle_ = nullptr;
  QLabel* unit_ = nullptr;
  QColor text_{Qt::yellow};
  QColor background_{Qt::black};
  bool enabled_ = true;
  bool enteredSinceFocus_ = false;
  double lastMm_ = 0;  // what a malformed text reads as
};

}  // namespace veltrica
