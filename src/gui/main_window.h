// TForm1, the main window: menus, the drawing area, the board tab strip and
// the status bar, thin over the application session and its commands.
#pragma once

#include <QMainWindow>
#include <memory>
#include <optional>

#include "app/app_session.h"
#include "platform/qt/qt_ui.h"

class QLabel;
class QTabBar;
class QTimer;

namespace veltrica {

class DrawingSurface;

struct StartOptions {
  std::string programFolder;
  std::vector<std::string> parameters;  // the command line after the program name
  EnvironmentLookup env = SystemEnvironment();
  // Tests replace the dialogs; nullptr means the Qt ones.
  MessageBoxes* messages = nullptr;
  FileDialogs* dialogs = nullptr;
};

class TForm1 : public QMainWindow {
  Q_OBJECT
 public:
  explicit TForm1(StartOptions options);
  ~TForm1() override;

  AppSession& Session() { return *session_; }
  QTabBar* TabSet() const { return tabSet_; }

 public slots:
  void SB_NeuClick();
  void SB_LoadClick();
  void SB_SaveClick();
  void Speichernals1Click();
  void Platinennachladen1Click();
  void TabSetChange(int index);
  void Index1Click();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void FormShow();
  bool FormCloseQuery();
  void FormClose();
  void SplashTimerTimer();
  void BuildMenus();
  void RefreshCaption();
  void RefreshTabs();

  StartOptions options_;
  QtMessageBoxes qtMessages_;
  QtFileDialogs qtDialogs_;
  QtBusyCursor busy_;
  std::unique_ptr<AppSession> session_;
  DrawingSurface* surface_ = nullptr;
  QTabBar* tabSet_ = nullptr;
  QLabel* statusLabel_ = nullptr;
  QTimer* splashTimer_ = nullptr;
  bool shown_ = false;
  bool closed_ = false;
};

// Texts of project files are 8-bit Windows-1252.
QString FromFileText(const std::string& bytes);

}  // namespace veltrica
