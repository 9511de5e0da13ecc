#include "gui/icons.h"

#include <QFile>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace veltrica {

namespace {

QString PathOf(const char* name) {
  return QStringLiteral(":/icons/%1.svg").arg(QLatin1String(name));
}

// Draws the SVG at whatever size is asked, so 100 % and 200 % screens both
// get a picture made for them, not a scaled bitmap; disabled buttons get it
// faded.
class SvgEngine : public QIconEngine {
 public:
  explicit SvgEngine(const QString& path) : path_(path), renderer_(path) {}
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
    if (mode == QIcon::Disabled) painter->setOpacity(0.35);
    renderer_.render(painter, QRectF(rect));
    painter->setOpacity(1.0);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    QPixmap p(size);
    p.fill(Qt::transparent);
    QPainter painter(&p);
    paint(&painter, QRect(QPoint(0, 0), size), mode, state);
    return p;
  }
  QIconEngine* clone() const override { return new SvgEngine(path_); }

 private:
  QString path_;
  QSvgRenderer renderer_;
};

}  // namespace

bool HasProjectIcon(const char* name) {
  return QFile::exists(PathOf(name));
}

QIcon ProjectIcon(const char* name) {
  if (!HasProjectIcon(name)) return QIcon();
  return QIcon(new SvgEngine(PathOf(name)));  // QIcon owns the engine
}

}  // namespace veltrica
