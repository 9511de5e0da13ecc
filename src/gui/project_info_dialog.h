// ProjectInfoDialog, "Project info": title, author, company and comment of the
// project, as stored in the project file.
#pragma once

#include <QDialog>

#include "app/help_topics.h"
#include "model/project.h"

class QLineEdit;
class QPlainTextEdit;

namespace veltrica {

inline constexpr int kProjectInfoHelpContext = help_context::kProjectInfo;

class ProjectInfoDialog : public QDialog {  // TProjektInfoDlg
  Q_OBJECT
 public:
  explicit ProjectInfoDialog(QWidget* parent = nullptr);

  // The fields show the project's information.
  void Load(const ProjectInfo& info);
  // The fields into the project's information, cut to the stored lengths.
  void Store(ProjectInfo& info) const;

  // Shows the dialog modally; OK stores the fields and marks the project
  // modified, whether or not anything was edited.
  bool Edit(Project& project);

  QLineEdit* Title() const { return titleEdit_; }
  QLineEdit* Author() const { return authorEdit_; }
  QLineEdit* Company() const { return companyEdit_; }
  QPlainTextEdit* Comment() const { return commentEdit_; }

 signals:
  void helpRequested(int context);

 private:
  QLineEdit* titleEdit_ = nullptr;         // E_Titel
  QLineEdit* authorEdit_ = nullptr;        // E_Autor
  QLineEdit* companyEdit_ = nullptr;       // E_Firma
  QPlainTextEdit* commentEdit_ = nullptr;  // Memo1
};

}  // namespace veltrica
