/*
 * Asks for one number or text and closes on OK only when JudgeValueEntry has no refusal. AskValue
 * and AskText each prepare the dialog with a request, run it modally and read the result. Prepare
 * has to come before exec, since accept judges the entry against the stored request_.
 */
#include "gui/value_dialog.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QVBoxLayout>

#include <QDialogButtonBox>

#include "gui/dialog_texts.h"
#include "platform/ui.h"

namespace veltrica {

ValueEntryDialog::ValueEntryDialog(QWidget* parent, MessageBoxes* messages)
    : QDialog(parent), messages_(messages) {
  setObjectName("WertEingabeDlg");
  edit_ = new QLineEdit(this);
  edit_->setObjectName("Edit1");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(edit_);
  layout->addWidget(DialogButtons(this, 0, {}));
}

void ValueEntryDialog::Prepare(const ValueRequest& request) {
  request_ = request;
  setWindowTitle(QString::fromStdString(request.title));
  edit_->setText(QString::fromStdString(request.initial));
  edit_->selectAll();
  edit_->setFocus();
}

std::string ValueEntryDialog::Text() const {
  return edit_->text().toStdString();
}

// Overrides QDialog's slot, so a refused entry is reported and selected for retyping; as long as
// QDialog::accept isn't reached, exec keeps running.
void ValueEntryDialog::accept() {
  const ValueVerdict verdict = JudgeValueEntry(request_, Text());
  if (!verdict.refusal.empty()) {
    if (messages_) {
      messages_->Show(verdict.refusal, Tr(TextId::ProductName), MessageIcon::Information,
                      MessageButtons::Ok);
    } else {
      QMessageBox::information(this, UiText(TextId::ProductName),
                               QString::fromStdString(verdict.refusal));
    }
    edit_->selectAll();
    edit_->setFocus();
    return;  // stays open
  }
  // When the verdict brings no number, value_ keeps the one from an earlier entry, or its initial
  // 0.
  if (verdict.value) value_ = *verdict.value;
  QDialog::accept();
}

std::optional<double> AskValue(ValueEntryDialog& dialog, const std::string& title, double initial,
                               double min, double max) {
  dialog.Prepare(NumberRequest(title, initial, min, max));
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Value();
}

std::optional<std::string> AskText(ValueEntryDialog& dialog, const std::string& title,
                                   const std::string& initial) {
  dialog.Prepare(TextRequest(title, initial));
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Text();
}

}  // namespace veltrica
