// ValueEntryDialog, the general value dialog: one edit, OK and Cancel, the
// caller's title. Asks for a number within a range, or for a text.
#pragma once

#include <QDialog>
#include <optional>
#include <string>

#include "editor/value_entry.h"

class QLineEdit;

namespace veltrica {

class MessageBoxes;

class ValueEntryDialog : public QDialog {  // TWertEingabeDlg
  Q_OBJECT
 public:
  // Refusals are shown through `messages` (a Qt message box when null).
  explicit ValueEntryDialog(QWidget* parent = nullptr, MessageBoxes* messages = nullptr);

  // Fills the dialog for the request; the edit's text is selected.
  void Prepare(const ValueRequest& request);
  QLineEdit* Edit() const { return edit_; }
  // The accepted number (number mode) or the edit's text (text mode).
  double Value() const { return value_; }
  std::string Text() const;

  void accept() override;

 private:
  QLineEdit* edit_ = nullptr;  // Edit1
  MessageBoxes* messages_;
  ValueRequest request_;
  double value_ = 0;
};

// Shows the dialog modally: the number on OK, nothing on Cancel.
std::optional<double> AskValue(ValueEntryDialog& dialog, const std::string& title, double initial,
                               double min, double max);
// Shows the dialog for a text: the text on OK.
std::optional<std::string> AskText(ValueEntryDialog& dialog, const std::string& title,
                                   const std::string& initial);

}  // namespace veltrica
