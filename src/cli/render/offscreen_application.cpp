#include "cli/render/offscreen_application.h"

#include <QCoreApplication>
#include <cstdio>
#include <string>

namespace veltrica::cli {

namespace {

// Qt's notes about the missing desktop session are no concern of a
// command-line run; only its errors are passed on.
void OnlyErrors(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg)
    std::fputs((message.toStdString() + "\n").c_str(), stderr);
}

// Qt keeps references to the arguments for the application's lifetime.
char gName[] = "veltrica-cli";
char* gArgv[] = {gName, nullptr};
int gArgc = 1;

}  // namespace

OffscreenApplication::OffscreenApplication() {
  if (QCoreApplication::instance() != nullptr) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  previous_ = qInstallMessageHandler(&OnlyErrors);
  app_ = std::make_unique<QGuiApplication>(gArgc, gArgv);
}

OffscreenApplication::~OffscreenApplication() {
  if (!app_) return;
  app_.reset();
  qInstallMessageHandler(previous_);
}

}  // namespace veltrica::cli
