#include "gui/project_info_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "gui/dialog_texts.h"
#include "model/text_encoding.h"

namespace veltrica {

namespace {

QString FromStored(const std::string& bytes) {
  return QString::fromStdString(Windows1252ToUtf8(bytes));
}

// The comment keeps its lines with CR LF in the file, as the memo always
// wrote them; the edit field uses LF.
QString CommentFromStored(const std::string& bytes) {
  QString text = FromStored(bytes);
  text.replace("\r\n", "\n");
  return text;
}

std::string CommentToStored(QString text) {
  text.replace("\r\n", "\n");
  text.replace('\n', "\r\n");
  std::string bytes = Utf8ToWindows1252(text.toStdString());
  if (bytes.size() > kCommentCapacity) {
    bytes.resize(kCommentCapacity);
    if (bytes.back() == '\r') bytes.pop_back();  // no half line break
  }
  return bytes;
}

// The stored form: 8-bit text of at most `capacity` characters.
std::string ToStored(const QString& text, std::size_t capacity) {
  std::string bytes = Utf8ToWindows1252(text.toStdString());
  if (bytes.size() > capacity) bytes.resize(capacity);
  return bytes;
}

}  // namespace

ProjectInfoDialog::ProjectInfoDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("ProjektInfoDlg");
  setWindowTitle(UiText(TextId::ProjectInfoTitle));
  auto* form = new QFormLayout;
  auto line = [&](const char* name, TextId label) {
    auto* e = new QLineEdit(this);
    e->setObjectName(name);
    e->setMaxLength(static_cast<int>(kProjectInfoCapacity));
    form->addRow(UiText(label), e);
    return e;
  };
  E_Titel = line("E_Titel", TextId::ProjectInfoTitleLabel);
  E_Autor = line("E_Autor", TextId::ProjectInfoAuthor);
  E_Firma = line("E_Firma", TextId::ProjectInfoCompany);
  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName("Memo1");
  form->addRow(UiText(TextId::ProjectInfoComment), Memo1);
  // The comment field holds a fixed number of characters; longer text is cut.
  connect(Memo1, &QPlainTextEdit::textChanged, this, [this] {
    const QString text = Memo1->toPlainText();
    if (text.size() <= static_cast<qsizetype>(kCommentCapacity)) return;
    const QSignalBlocker block(Memo1);
    Memo1->setPlainText(text.left(static_cast<qsizetype>(kCommentCapacity)));
    Memo1->moveCursor(QTextCursor::End);
  });

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(DialogButtons(this, kProjectInfoHelpContext,
                                  [this](int context) { emit helpRequested(context); }));
}

void ProjectInfoDialog::Load(const ProjectInfo& info) {
  E_Titel->setText(FromStored(info.Title.Text()));
  E_Autor->setText(FromStored(info.Author.Text()));
  E_Firma->setText(FromStored(info.Company.Text()));
  Memo1->setPlainText(CommentFromStored(info.Comment));
}

void ProjectInfoDialog::Store(ProjectInfo& info) const {
  // An unchanged field keeps its stored bytes, so a round trip changes no byte.
  const auto set = [](ShortString& field, const QLineEdit* edit) {
    const std::string bytes = ToStored(edit->text(), field.Capacity());
    if (bytes != field.Text()) field.SetText(bytes);
  };
  set(info.Title, E_Titel);
  set(info.Author, E_Autor);
  set(info.Company, E_Firma);
  const std::string comment = CommentToStored(Memo1->toPlainText());
  if (comment != info.Comment) info.Comment = comment;
}

bool ProjectInfoDialog::Edit(Project& project) {
  Load(project.Info);
  if (exec() != QDialog::Accepted) return false;
  Store(project.Info);
  project.Modified = true;
  return true;
}

}  // namespace veltrica
