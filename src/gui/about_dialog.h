// AboutDialog: the program's name, version, licence and the Qt it runs on.
#pragma once

#include <QDialog>

class QLabel;

namespace veltrica {

class AboutDialog : public QDialog {
  Q_OBJECT
 public:
  explicit AboutDialog(QWidget* parent = nullptr);

  QLabel* Text() const { return text_; }

 private:
  QLabel* text_ = nullptr;
};

// The version this program was built as, e.g. "6.0".
QString ProgramVersion();

}  // namespace veltrica
