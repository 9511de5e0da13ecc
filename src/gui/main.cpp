// Program entry of the Veltrica editor.
#include <QApplication>

#include "app/app_session.h"
#include "gui/main_window.h"
#include "gui/screenshot_mode.h"
#include "gui/splash_window.h"
#include "language/texts.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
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
