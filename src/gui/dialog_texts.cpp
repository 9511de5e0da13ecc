/*
 * Turns entries of the texts table into widget texts and wires the buttons of dialogs. A help
 * request, by click or F1, runs through the button's clicked signal to RequestHelp, which calls
 * the single handler shared by the whole program.
 */
#include "gui/dialog_texts.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QShortcut>
#include <QWidget>

namespace veltrica {

QString UiText(TextId id) {
  return QString::fromStdString(MessageText(id));
}

std::string MessageText(TextId id) {
  std::string text = Tr(id);
  // Replaced one for one, so a "\r\n" pair would give two line breaks.
  for (char& c : text)
    if (c == '\r') c = '\n';
  return text;
}

QString UnitSuffix(bool mil) {
  return ' ' + UiText(mil ? TextId::UnitMil : TextId::UnitMm);
}

void SetHint(QWidget* widget, TextId hint) {
  const QString text = UiText(hint);
  // "Save|Saves the board" gives the tool tip "Save" and the status tip "Saves the board". Only
  // the first bar splits; without one both get the whole text.
  const qsizetype bar = text.indexOf('|');
  widget->setToolTip(bar < 0 ? text : text.left(bar));
  widget->setStatusTip(bar < 0 ? text : text.mid(bar + 1));
}

namespace {

// A static inside the function is built on first use, so a handler can be set at any time, even
// during static initialisation.
std::function<void(int)>& HelpHandler() {
  static std::function<void(int)> handler;
  return handler;
}

}  // namespace

void SetHelpHandler(std::function<void(int context)> handler) {
  HelpHandler() = std::move(handler);
}

void RequestHelp(int context) {
  if (HelpHandler()) HelpHandler()(context);
}

void ConnectHelp(QWidget* dialog, QAbstractButton* button, int context,
                 std::function<void(int)> alsoTell) {
  // With `dialog` as the context object the connection ends when the dialog is destroyed. The
  // lambda copies its captures, since it outlives this call.
  QObject::connect(button, &QAbstractButton::clicked, dialog, [context, alsoTell] {
    if (alsoTell) alsoTell(context);
    RequestHelp(context);
  });
  // F1 presses the button, so that it answers like a click.
  auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), dialog);
  // click() does nothing on a disabled button, so F1 is then silent too.
  QObject::connect(f1, &QShortcut::activated, button, &QAbstractButton::click);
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
    QPushButton* help = buttons->button(QDialogButtonBox::Help);
    help->setText(UiText(TextId::DialogHelp));
    ConnectHelp(dialog, help, helpContext, std::move(helpRequested));
  }
  return buttons;
}

}  // namespace veltrica
