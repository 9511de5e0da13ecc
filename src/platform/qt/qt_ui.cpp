/*
 * Puts up modal Qt message boxes and file dialogs, turns their outcome into the toolkit-free
 * results of platform/ui.h, and switches the application's wait cursor. Text is converted between
 * std::string and QString at this boundary, as UTF-8. Both file dialogs go through one Run, which
 * passes the request's filter through ToQtNameFilters. Only the busy cursor changes state between
 * calls: a nesting depth, which needs its calls to come in pairs.
 */
#include "platform/qt/qt_ui.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QStringList>

namespace veltrica {

// Reads the parts in pairs of description and patterns, so a last part without a partner is
// dropped and an empty filter gives an empty string. "Description (*.vel)|*.VEL" becomes
// "Description (*.vel *.VEL)"; further pairs follow after ";;".
QString ToQtNameFilters(const std::string& filter) {
  const QStringList parts = QString::fromStdString(filter).split('|');
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString description = parts[i].trimmed();
    QStringList patterns;
    for (const QString& raw : parts[i + 1].split(';', Qt::SkipEmptyParts)) {
      const QString p = raw.trimmed();
      // Taken literally, *.* matches just names that contain a dot, which would hide files without
      // an extension.
      if (p == "*.*" || p == "*") {
        patterns << "*";
        continue;
      }
      for (const QString& variant : {p.toLower(), p.toUpper()})
        if (!patterns.contains(variant)) patterns << variant;
    }
    // The description's own pattern list is replaced by the one Qt filters with.
    description.remove(QRegularExpression(R"(\s*\([^()]*\)\s*$)"));
    filters << description + " (" + patterns.join(' ') + ")";
  }
  return filters.join(";;");
}

namespace {

void SetIcon(QMessageBox& box, MessageIcon icon) {
  switch (icon) {
    case MessageIcon::None:
      box.setIcon(QMessageBox::NoIcon);
      break;
    case MessageIcon::Information:
      box.setIcon(QMessageBox::Information);
      break;
    case MessageIcon::Warning:
      box.setIcon(QMessageBox::Warning);
      break;
    case MessageIcon::Error:
      box.setIcon(QMessageBox::Critical);
      break;
    case MessageIcon::Question:
      box.setIcon(QMessageBox::Question);
      break;
  }
}

}  // namespace

// Returns an index into `buttons`, which is also the order of `added`, so the result does not
// depend on where the platform's style places the buttons.
std::size_t QtMessageBoxes::Choose(const std::string& text, const std::string& caption,
                                   MessageIcon icon, const std::vector<std::string>& buttons) {
  QMessageBox box(parent_);
  box.setWindowTitle(QString::fromStdString(caption));
  box.setText(QString::fromStdString(text));
  SetIcon(box, icon);
  std::vector<QPushButton*> added;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const bool last = i + 1 == buttons.size();
    added.push_back(box.addButton(QString::fromStdString(buttons[i]),
                                  last ? QMessageBox::RejectRole : QMessageBox::AcceptRole));
  }
  // Enter takes the first button and Escape or closing the box the last; a single button serves as
  // both.
  if (!added.empty()) {
    box.setDefaultButton(added.front());
    box.setEscapeButton(added.back());
  }
  box.exec();
  // With custom buttons the value of exec() does not identify the choice, so the clicked button is
  // looked up by pointer.
  for (std::size_t i = 0; i < added.size(); ++i)
    if (box.clickedButton() == added[i]) return i;
  return buttons.empty() ? 0 : buttons.size() - 1;
}

MessageResult QtMessageBoxes::Show(const std::string& text, const std::string& caption,
                                   MessageIcon icon, MessageButtons buttons) {
  QMessageBox box(parent_);
  box.setWindowTitle(QString::fromStdString(caption));
  box.setText(QString::fromStdString(text));
  SetIcon(box, icon);
  switch (buttons) {
    case MessageButtons::Ok:
      box.setStandardButtons(QMessageBox::Ok);
      break;
    case MessageButtons::OkCancel:
      box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
      break;
    case MessageButtons::YesNo:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      break;
    case MessageButtons::YesNoCancel:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      break;
  }
  switch (box.exec()) {
    case QMessageBox::Yes:
      return MessageResult::Yes;
    case QMessageBox::No:
      return MessageResult::No;
    case QMessageBox::Ok:
      return MessageResult::Ok;
    // Cancel lands here, and so does anything that is not one of the three answers above.
    default:
      return MessageResult::Cancel;
  }
}

std::optional<std::string> QtFileDialogs::Run(const FileDialogRequest& request, bool save) {
  QFileDialog dialog(parent_, QString::fromStdString(request.title),
                     QString::fromStdString(request.initialFolder));
  dialog.setNameFilter(ToQtNameFilters(request.filter));
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  // Lower case is what Linux users expect of an extension.
  dialog.setDefaultSuffix(QString::fromStdString(request.defaultExtension).toLower());
  if (!request.initialName.empty()) dialog.selectFile(QString::fromStdString(request.initialName));
  // Both a cancelled dialog and an accepted one without a file give nothing, so front() below has
  // an element to read.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().front().toStdString();
}

std::optional<std::string> QtFileDialogs::OpenFile(const FileDialogRequest& request) {
  return Run(request, false);
}

std::optional<std::string> QtFileDialogs::SaveFile(const FileDialogRequest& request) {
  return Run(request, true);
}

void QtBusyCursor::SetBusy(bool busy) {
  // Qt keeps override cursors on a stack, so only the outermost pair touches it: true, true,
  // false, false sets the cursor once and restores it once. A surplus false at depth 0 is ignored.
  if (busy) {
    if (depth_++ == 0) QApplication::setOverrideCursor(Qt::WaitCursor);
  } else if (depth_ > 0 && --depth_ == 0) {
    QApplication::restoreOverrideCursor();
  }
}

}  // namespace veltrica
