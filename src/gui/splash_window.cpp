/*
 * Decides whether a start-up picture is wanted, draws it from the SVG resource at the screen's
 * pixel density and shows it in a splash window that stays on top.
 */
#include "gui/splash_window.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QSvgRenderer>

namespace veltrica {

namespace {

constexpr int kWidth = 520;  // logical pixels, as drawn

}  // namespace

bool WantsSplash(std::vector<std::string>& parameters, bool screenshot, const QString& platform) {
  // Removes every occurrence and counts them, so the switch leaves the list even when another
  // condition already rules the splash out.
  const auto n = std::erase(parameters, std::string("--no-splash"));
  return n == 0 && !screenshot && platform != QStringLiteral("offscreen") &&
         platform != QStringLiteral("minimal");
}

QPixmap TitlePicture(int width, qreal ratio) {
  QSvgRenderer svg(QStringLiteral(":/pictures/title.svg"));
  const QSize logical = svg.defaultSize().scaled(width, width, Qt::KeepAspectRatio);
  // Allocated in device pixels: 520 by 300 logical at ratio 2 becomes 1040 by 600. With the ratio
  // set, the painter below still works in logical coordinates.
  QPixmap picture(logical * ratio);
  picture.setDevicePixelRatio(ratio);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  svg.render(&p, QRectF(QPointF(0, 0), QSizeF(logical)));
  return picture;
}

SplashWindow::SplashWindow()
    : QSplashScreen(TitlePicture(kWidth, QGuiApplication::primaryScreen()
                                             ? QGuiApplication::primaryScreen()->devicePixelRatio()
                                             : 1.0),
                    Qt::WindowStaysOnTopHint) {
  setObjectName("SplashForm");
  // Closing deletes the object, so create it with new and drop the pointer after close().
  setAttribute(Qt::WA_DeleteOnClose);
}

}  // namespace veltrica
