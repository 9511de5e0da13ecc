#include "gui/screenshot_mode.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QPixmap>
#include <QRect>
#include <QScreen>
#include <QTimer>
#include <QTreeWidget>
#include <QWidget>
#include <cstdio>

#include "gui/macro_panel.h"

namespace veltrica {
namespace {

// Long enough for a dialog or the board to be painted before the next step.
constexpr int kStepMs = 800;
constexpr int kWidth = 1360;
constexpr int kHeight = 900;

QString Plain(QString text) {
  return text.remove(QLatin1Char('&')).trimmed();
}

// "type:NAME=TEXT" types into the line edit NAME, "drop:NAME" drops the
// macro panel's preview in the middle of the widget NAME; false when there
// is no such widget.
bool Act(QWidget& window, const QString& verb, const QString& name, const QString& value) {
  if (verb == "type") {
    auto* edit = window.findChild<QLineEdit*>(name);
    if (edit) edit->setText(value);
    return edit != nullptr;
  }
  if (verb == "drop") {
    auto* target = window.findChild<QWidget*>(name);
    if (!target) return false;
    QMimeData data;
    data.setData(kMacroMimeType, QByteArray());
    const QPointF at = QRectF(target->rect()).center();
    for (QEvent::Type type : {QEvent::DragEnter, QEvent::DragMove}) {
      QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier,
                          type);
      QApplication::sendEvent(target, &move);
    }
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return true;
  }
  return false;
}

// Makes the first entry with the text in a visible tree (the macro library)
// the current one, with its folders opened.
bool SelectTreeEntry(const QString& text) {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!top->isVisible()) continue;
    for (QTreeWidget* tree : top->findChildren<QTreeWidget*>()) {
      if (!tree->isVisible()) continue;
      const QList<QTreeWidgetItem*> found =
          tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
      if (found.isEmpty()) continue;
      for (QTreeWidgetItem* up = found.front()->parent(); up; up = up->parent())
        up->setExpanded(true);
      tree->setCurrentItem(found.front());
      return true;
    }
  }
  return false;
}

// Presses the first enabled, visible button of any window with the text, else
// the first enabled action, else selects a tree entry; a dialog's buttons are
// found while it is open.
bool Press(QWidget& window, const QString& text) {
  const qsizetype colon = text.indexOf(QLatin1Char(':'));
  if (colon > 0) {
    const QString verb = text.left(colon);
    const QString rest = text.mid(colon + 1);
    const qsizetype equals = rest.indexOf(QLatin1Char('='));
    if (verb == "type" || verb == "drop")
      return Act(window, verb, equals < 0 ? rest : rest.left(equals),
                 equals < 0 ? QString() : rest.mid(equals + 1));
  }
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!top->isVisible()) continue;
    for (QAbstractButton* b : top->findChildren<QAbstractButton*>())
      if (b->isVisible() && b->isEnabled() && Plain(b->text()) == text) {
        b->click();
        return true;
      }
  }
  for (QAction* a : window.findChildren<QAction*>())
    if (a->isEnabled() && Plain(a->text()) == text) {
      a->trigger();
      return true;
    }
  return SelectTreeEntry(text);
}

void Step(QWidget& window, const ScreenshotRequest& request, qsizetype next) {
  if (next < request.clicks.size()) {
    const QString text = request.clicks[next];
    QTimer::singleShot(kStepMs, &window,
                       [&window, request, next] { Step(window, request, next + 1); });
    if (!Press(window, text)) {
      std::fprintf(stderr, "screenshot: nothing to press called \"%s\"\n", qPrintable(text));
      QCoreApplication::exit(1);
    }
    return;
  }
  QTimer::singleShot(kStepMs, &window, [request] {
    // The main window and any dialog over it; the rest of the screen is empty.
    QRect area;
    for (const QWidget* top : QApplication::topLevelWidgets())
      if (top->isVisible() && top->windowType() != Qt::Popup && top->windowType() != Qt::ToolTip)
        area |= top->frameGeometry();
    const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(),
                                                                      area.width(), area.height());
    const bool saved = !shot.isNull() && shot.save(request.picture, "PNG");
    if (!saved) std::fprintf(stderr, "screenshot: cannot write %s\n", qPrintable(request.picture));
    QCoreApplication::exit(saved ? 0 : 1);
  });
}

}  // namespace

ScreenshotRequest ScreenshotRequestFromEnvironment() {
  ScreenshotRequest r;
  r.picture = qEnvironmentVariable("VELTRICA_SCREENSHOT");
  const QString clicks = qEnvironmentVariable("VELTRICA_SCREENSHOT_CLICKS");
  if (!clicks.isEmpty()) r.clicks = clicks.split(QLatin1Char('|'), Qt::SkipEmptyParts);
  return r;
}

void StartScreenshot(QWidget& window, const ScreenshotRequest& request) {
  // One size for every picture, whatever the settings remember.
  window.setGeometry(0, 0, kWidth, kHeight);
  QTimer::singleShot(kStepMs, &window, [&window, request] { Step(window, request, 0); });
}

}  // namespace veltrica
