// The main window's layout at the screen sizes users have: the docked panels
// share the side area without growing the window, leave the board most of
// it, keep their sizes across a restart, and the tool bars fit without an
// overflow arrow.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QSplitter>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <fstream>

#include "gui/autorouter_window.h"
#include "gui/check_actions.h"
#include "gui/drawing_surface.h"
#include "gui/main_window.h"
#include "gui/selection_panels.h"
#include "gui/side_panels.h"
#include "language/texts.h"
#include "support/fake_ui.h"
#include "support/temp_folder.h"
#include "support/test_window.h"

namespace veltrica {
namespace {

using Panel = SidePanels::Panel;

class WindowLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override { SetLanguageSlot(1); }
  void Start(QSize size, const std::string& ini = {}) {
    const auto o = test::TestStartOptions(dir.Path(), messages, dialogs);
    // A restart reads what the last window wrote.
    if (!std::filesystem::exists(o.programFolder + "VELTRI50.INI"))
      std::ofstream(o.programFolder + "VELTRI50.INI")
          << "[Window]\r\nWindowMax=0\r\nWindowW=" << size.width()
          << "\r\nWindowH=" << size.height() << "\r\n"
          << ini;
    w = std::make_unique<MainWindow>(o);
    w->show();
    Settle();
  }
  void Settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
  }
  void Open(Panel p, bool on) {
    w->Side()->Show(p, on);
    Settle();
  }

  test::TempFolder dir;
  test::FakeMessages messages;
  test::FakeDialogs dialogs;
  std::unique_ptr<MainWindow> w;
};

TEST_F(WindowLayoutTest, PanelsNeverGrowTheWindowAndLeaveTheBoardMostOfIt) {
  const Panel all[] = {Panel::Properties, Panel::Drc, Panel::Macros};
  for (const QSize screen : {QSize(1366, 768), QSize(1024, 700), QSize(1920, 1080)}) {
    Start(screen);
    const QSize before = w->size();
    ASSERT_EQ(before, screen);
    // Every pair of panels, opened one after the other, then closed again.
    for (std::size_t a = 0; a < 3; ++a)
      for (std::size_t b = a + 1; b < 3; ++b) {
        Open(all[a], true);
        Open(all[b], true);
        EXPECT_EQ(w->size(), before) << screen.width() << " panels " << a << b;
        const int board = w->Surface()->width();
        EXPECT_GE(board, w->width() * 6 / 10) << screen.width() << " panels " << a << b;
        for (const Panel p : all) Open(p, false);
        EXPECT_EQ(w->size(), before) << screen.width();
      }
    // All three at once still fit.
    for (const Panel p : all) Open(p, true);
    EXPECT_EQ(w->size(), before) << screen.width() << " all panels";
    w.reset();
    std::filesystem::remove(dir / "bin" / "VELTRI50.INI");
  }
}

TEST_F(WindowLayoutTest, SplitterSizesAndVisibilityComeBackAfterARestart) {
  Start(QSize(1366, 768));
  Open(Panel::Properties, true);
  Open(Panel::Drc, true);
  QSplitter* main = w->findChild<QSplitter*>("Splitter1");
  QSplitter* side = w->Side()->Splitter();
  ASSERT_NE(main, nullptr);
  // The user drags both splitters.
  main->setSizes({main->width() - 360, 360});
  emit main->splitterMoved(0, 1);
  side->setSizes({200, 380, 0});
  emit side->splitterMoved(200, 1);
  Settle();
  const int width = main->sizes().value(1);
  const QList<int> heights = side->sizes();
  w->close();
  w.reset();

  Start(QSize(1366, 768));
  main = w->findChild<QSplitter*>("Splitter1");
  side = w->Side()->Splitter();
  EXPECT_TRUE(w->Side()->Shown(Panel::Properties));
  EXPECT_TRUE(w->Side()->Shown(Panel::Drc));
  EXPECT_FALSE(w->Side()->Shown(Panel::Macros));
  EXPECT_EQ(main->sizes().value(1), width);
  EXPECT_EQ(side->sizes(), heights);
}

TEST_F(WindowLayoutTest, ToolBarsFitWithoutAnOverflowArrow) {
  Start(QSize(1366, 768));
  for (const QToolBar* bar : w->findChildren<QToolBar*>()) {
    if (bar->isHidden()) continue;
    const auto* more = bar->findChild<QToolButton*>("qt_toolbar_ext_button");
    EXPECT_TRUE(more == nullptr || more->isHidden()) << bar->objectName().toStdString();
  }
}

// Every tool button and tool-bar command is found by its picture, drawn for
// 100 % and 200 % alike; the caption stays as the tip.
TEST_F(WindowLayoutTest, EveryToolAndCommandHasItsPicture) {
  Start(QSize(1366, 768));
  int buttons = 0;
  for (const QToolBar* bar : w->findChildren<QToolBar*>()) {
    for (const QToolButton* b : bar->findChildren<QToolButton*>()) {
      if (b->objectName().startsWith("qt_") || b->objectName() == "SB_LayerInfo") continue;
      if (b->parentWidget() != bar) continue;  // the layer buttons show their colours
      ++buttons;
      const std::string name = b->objectName().toStdString();
      ASSERT_FALSE(b->icon().isNull()) << name;
      EXPECT_FALSE(b->toolTip().isEmpty()) << name;
      for (const int size : {24, 48}) {
        const QImage image = b->icon().pixmap(QSize(size, size)).toImage();
        ASSERT_EQ(image.width(), size) << name;
        int drawn = 0;
        for (int y = 0; y < size; ++y)
          for (int x = 0; x < size; ++x) drawn += qAlpha(image.pixel(x, y)) > 0;
        EXPECT_GT(drawn, size * size / 20) << name << " at " << size;
      }
    }
  }
  EXPECT_GE(buttons, 30);
}

// The board's keys act on the board while the pointer is over it, whatever
// field had the focus, and never type into that field; the layer keys act
// from anywhere; Enter or Esc in a field gives the keys back to the board.
TEST_F(WindowLayoutTest, BoardKeysNeverTypeIntoAField) {
  Start(QSize(1366, 768), "[Optionen]\r\nEigenschaften=1\r\n");
  w->EditorState().UpdateCommands();  // the board page of the panel
  auto* name = w->findChild<QLineEdit*>("E_Board");
  ASSERT_NE(name, nullptr);
  const QString before = name->text();
  QWidget* viewport = w->Surface()->viewport();
  QTest::mouseMove(viewport, QPoint(200, 200));
  name->setFocus();
  QTest::keyClick(name, Qt::Key_L);
  EXPECT_EQ(name->text(), before);
  EXPECT_EQ(w->EditorState().CurrentTool(), Tool::Track);
  EXPECT_TRUE(w->Surface()->hasFocus());

  // The pointer elsewhere: letters are the field's again, layer keys are not.
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(w->Surface(), &leave);
  name->setFocus();
  QTest::keyClick(name, Qt::Key_X);
  EXPECT_EQ(name->text(), before + "x");
  EXPECT_EQ(w->EditorState().CurrentTool(), Tool::Track);
  QTest::keyClick(name, Qt::Key_F1);
  EXPECT_EQ(w->Session().CurrentProject().CurrentBoard()->Record.ActiveLayer, layer::C1);

  // Enter in a field: the board has the keys afterwards.
  name->setFocus();
  QTest::keyClick(name, Qt::Key_Return);
  Settle();
  EXPECT_TRUE(w->Surface()->hasFocus());
}

// The status bar forgets what belonged to the last tool or project, and the
// autorouter window opens over the board, not over the menus.
TEST_F(WindowLayoutTest, StatusResetsAndTheRouterOpensBesideTheBoard) {
  Start(QSize(1366, 768));
  QWidget* viewport = w->Surface()->viewport();
  QTest::mouseMove(viewport, QPoint(120, 90));
  ASSERT_FALSE(w->XPosLabel()->text().isEmpty());
  w->EditorState().SelectTool(Tool::Track);
  EXPECT_TRUE(w->XPosLabel()->text().isEmpty());
  EXPECT_TRUE(w->YPosLabel()->text().isEmpty());
  QTest::mouseMove(viewport, QPoint(130, 90));
  ASSERT_FALSE(w->XPosLabel()->text().isEmpty());
  w->NewFileClicked();
  EXPECT_TRUE(w->XPosLabel()->text().isEmpty());

  w->EditorState().SelectTool(Tool::Autoroute);
  Settle();
  const QWidget* router = w->findChild<CheckActions*>()->Router();
  ASSERT_TRUE(router->isVisible());
  const QRect board(viewport->mapToGlobal(QPoint(0, 0)), viewport->size());
  EXPECT_TRUE(board.contains(router->geometry().topLeft()));
}

}  // namespace
}  // namespace veltrica
