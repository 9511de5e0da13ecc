// ProjectInfoDialog, "Project info": title, author, company and comment of the
// project, as stored in the project file.
#pragma once

#include <QDialog>

#include "model/project.h"

class QLineEdit;
class QPlainTextEdit;

namespace veltrica {

inline constexpr int kProjectInfoHelpContext = 35100;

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

  QLineEdit* Title() const { return E_Titel; }
  QLineEdit* Author() const { return E_Autor; }
  QLineEdit* Company() const { return E_Firma; }
  QPlainTextEdit* Comment() const { return Memo1; }

 signals:
  void helpRequested(int context);

 private:
  QLineEdit* E_Titel = nullptr;
  QLineEdit* E_Autor = nullptr;
  QLineEdit* E_Firma = nullptr;
  QPlainTextEdit* Memo1 = nullptr;
};

}  // namespace veltrica
