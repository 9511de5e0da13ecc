/*
 * Builds the about box as one rich-text label above an OK button, and supplies the version string
 * shown in it.
 */
#include "gui/about_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtGlobal>

#include "gui/dialog_texts.h"

namespace veltrica {

QString ProgramVersion() {
  // QStringLiteral needs a literal at compile time, so the build must define the macro as a quoted
  // string.
  return QStringLiteral(VELTRICA_VERSION);
}

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("AboutDlg");
  setWindowTitle(UiText(TextId::AboutTitle));
  // The label parses its text as HTML, so a "<" or "&" in a translation has to be escaped to
  // appear as written.
  const auto paragraph = [](const QString& s) { return "<p>" + s.toHtmlEscaped() + "</p>"; };
  QString html = "<h2>" + UiText(TextId::ProductName).toHtmlEscaped() + "</h2>";
  html += paragraph(
      QString::fromStdString(TrFormat(TextId::AboutVersion, {ProgramVersion().toStdString()})));
  html += paragraph(UiText(TextId::AboutDescription));
  html += paragraph(UiText(TextId::AboutLicence));
  // qVersion() is the Qt loaded at run time and QT_VERSION_STR the one compiled against; the two
  // can differ.
  html +=
      paragraph(QString::fromStdString(TrFormat(TextId::AboutQt, {qVersion(), QT_VERSION_STR})));
  text_ = new QLabel(html, this);
  text_->setObjectName("AboutText");
  text_->setTextFormat(Qt::RichText);
  text_->setWordWrap(true);
  text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  text_->setMinimumWidth(420);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  buttons->button(QDialogButtonBox::Ok)->setText(UiText(TextId::DialogOk));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text_);
  layout->addWidget(buttons);
}

}  // namespace veltrica
