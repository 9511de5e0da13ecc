// Program entry of the Veltrica editor.
#include <QApplication>
#include <QMessageBox>
#include <exception>
#include <new>

#include "app/app_session.h"
#include "gui/main_window.h"
#include "gui/screenshot_mode.h"
#include "gui/splash_window.h"
#include "language/texts.h"

namespace {

// Whatever a command throws (a file asking for more than the limits allow,
// memory running out) ends that command with a message; the program goes on
// and the project keeps what it had, for commands build their results aside.
class Application : public QApplication {
 public:
  using QApplication::QApplication;

  bool notify(QObject* receiver, QEvent* event) override {
    try {
      return QApplication::notify(receiver, event);
    } catch (const std::bad_alloc&) {
      Report("out of memory");
    } catch (const std::exception& e) {
      Report(e.what());
    }
    return false;
  }

 private:
  static void Report(const std::string& what) {
    QMessageBox::critical(
        activeWindow(), QString::fromStdString(veltrica::Tr(veltrica::TextId::ProductName)),
        QString::fromStdString(veltrica::TrFormat(veltrica::TextId::CommandFailed, {what})));
  }
};

}  // namespace

int main(int argc, char** argv) {
  Application app(argc, argv);
  // Ties the windows to veltrica.desktop, whose icon the desktop shows for them.
  QGuiApplication::setDesktopFileName(QStringLiteral("veltrica"));
  veltrica::StartOptions options;
  options.programFolder =
      veltrica::ProgramFolderOf(QCoreApplication::applicationFilePath().toStdString());
  const QStringList args = QCoreApplication::arguments();
  for (qsizetype i = 1; i < args.size(); ++i) options.parameters.push_back(args[i].toStdString());
  const auto shot = veltrica::ScreenshotRequestFromEnvironment();
  options.splash = veltrica::WantsSplash(options.parameters, !shot.picture.isEmpty(),
                                         QGuiApplication::platformName());

  veltrica::MainWindow window(std::move(options));
  QApplication::setApplicationName(
      QString::fromStdString(veltrica::Tr(veltrica::TextId::AppTitle)));
  window.show();
  if (!shot.picture.isEmpty()) veltrica::StartScreenshot(window, shot);
  return QApplication::exec();
}
