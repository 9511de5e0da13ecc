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
  return QString::fromStdString(FileTextToUtf8(bytes));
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
  std::string bytes = Utf8ToFileText(text.toStdString());
  if (bytes.size() > kCommentCapacity) {
    bytes.resize(kCommentCapacity);
    if (bytes.back() == '\r') bytes.pop_back();  // no half line break
  }
  return bytes;
}

// The stored form: 8-bit text of at most `capacity` characters.
std::string ToStored(const QString& text, std::size_t capacity) {
  std::string bytes = Utf8ToFileText(text.toStdString());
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
  titleEdit_ = line("E_Titel", TextId::ProjectInfoTitleLabel);
  authorEdit_ = line("E_Autor", TextId::ProjectInfoAuthor);
  companyEdit_ = line("E_Firma", TextId::ProjectInfoCompany);
  commentEdit_ = new QPlainTextEdit(this);
  commentEdit_->setObjectName("Memo1");
  form->addRow(UiText(TextId::ProjectInfoComment), commentEdit_);
  // The comment field holds a fixed number of characters; longer text is cut.
  connect(commentEdit_, &QPlainTextEdit::textChanged, this, [this] {
    const QString text = commentEdit_->toPlainText();
    if (text.size() <= static_cast<qsizetype>(kCommentCapacity)) return;
    const QSignalBlocker block(commentEdit_);
    commentEdit_->setPlainText(text.left(static_cast<qsizetype>(kCommentCapacity)));
    commentEdit_->moveCursor(QTextCursor::End);
  });

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(DialogButtons(this, kProjectInfoHelpContext,
                                  [this](int context) { emit helpRequested(context); }));
}

void ProjectInfoDialog::Load(const ProjectInfo& info) {
  titleEdit_->setText(FromStored(info.Title.Text()));
  authorEdit_->setText(FromStored(info.Author.Text()));
  companyEdit_->setText(FromStored(info.Company.Text()));
  commentEdit_->setPlainText(CommentFromStored(info.Comment));
}

void ProjectInfoDialog::Store(ProjectInfo& info) const {
  // An unchanged field keeps its stored bytes, so a round trip changes no byte.
  const auto set = [](ShortString& field, const QLineEdit* edit) {
    const std::string bytes = ToStored(edit->text(), field.Capacity());
    if (bytes != field.Text()) field.SetText(bytes);
  };
  set(info.Title, titleEdit_);
  set(info.Author, authorEdit_);
  set(info.Company, companyEdit_);
  const std::string comment = CommentToStored(commentEdit_->toPlainText());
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
