#include "gui/dialog_texts.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QWidget>

namespace veltrica {

QString UiText(TextId id) {
  return QString::fromStdString(MessageText(id));
}

std::string MessageText(TextId id) {
  std::string text = Tr(id);
  for (char& c : text)
    if (c == '\r') c = '\n';
  return text;
}

QString UnitSuffix(bool mil) {
  return ' ' + UiText(mil ? TextId::UnitMil : TextId::UnitMm);
}

void SetHint(QWidget* widget, TextId hint) {
  const QString text = UiText(hint);
  const qsizetype bar = text.indexOf('|');
  widget->setToolTip(bar < 0 ? text : text.left(bar));
  widget->setStatusTip(bar < 0 ? text : text.mid(bar + 1));
}

QDialogButtonBox* DialogButtons(QDialog* dialog, int helpContext,
                                std::function<void(int)> helpRequested) {
  QDialogButtonBox::StandardButtons which = QDialogButtonBox::Ok | QDialogButtonBox::Cancel;
  if (helpContext > 0) which |= QDialogButtonBox::Help;
  auto* buttons = new QDialogButtonBox(which, dialog);
  buttons->button(QDialogButtonBox::Ok)->setText(UiText(TextId::DialogOk));
  buttons->button(QDialogButtonBox::Cancel)->setText(UiText(TextId::DialogCancel));
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  if (helpContext > 0) {
    buttons->button(QDialogButtonBox::Help)->setText(UiText(TextId::DialogHelp));
    QObject::connect(buttons, &QDialogButtonBox::helpRequested, dialog,
                     [helpContext, helpRequested] {
                       if (helpRequested) helpRequested(helpContext);
                     });
  }
  return buttons;
}

}  // namespace veltrica
