// AutorouterWindow: the small always-on-top window of the Autoroute tool with the
// track width, the clearance and the status line. Closing it (close box or
// Esc) tells the main window, which then leaves the tool.
#pragma once

#include <QWidget>
#include <string>

#include "check/autorouter.h"

class QDoubleSpinBox;
class QLabel;

namespace veltrica {

class AutorouterWindow : public QWidget {  // TAutoRouter
  Q_OBJECT
 public:
  explicit AutorouterWindow(QWidget* parent = nullptr);

  AutorouteSettings Settings(const AutorouteSettings& base) const;
  // Width and clearance in mil or mm, as the program shows lengths.
  void SetMil(bool mil);
  // Every status text is shown with one leading blank, which the caller gives.
  void ShowStatus(const std::string& text);
  QLabel* Status() const { return statusLabel_; }

 signals:
  void settingsChanged();
  void closed();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QDoubleSpinBox* trackWidthEntry_ = nullptr;  // SE_AutoWidth
  QDoubleSpinBox* clearanceEntry_ = nullptr;   // SE_AutoAbstand
  QLabel* statusLabel_ = nullptr;              // P_AutoInfo
};

}  // namespace veltrica
