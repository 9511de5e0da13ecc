// The board view widgets offscreen: the virtual paint surface and its scroll
// bars, the wheel, the paint hook, the rulers, the overview map, and the main
// window's zoom commands, board switching and coordinate read-out.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QToolButton>
#include <QWheelEvent>

#include "editor/project_io.h"
#include "gui/drawing_surface.h"
#include "gui/main_window.h"
#include "gui/overview_widget.h"
#include "gui/ruler_widget.h"
#include "support/fake_ui.h"
#include "support/temp_folder.h"

namespace veltrica {
namespace {

// Lengths are in hundredths of a millimetre, so the default board is 16000 x 10000 units. Zoom is
// pixels per unit: at 0.1 the board measures 1600 x 1000 pixels.
BoardRecord Record(double zoom, int scrollX = 0, int scrollY = 0) {
  BoardRecord r;  // 160 x 100 mm
  r.Zoom = zoom;
  r.ScrollX = scrollX;
  r.ScrollY = scrollY;
  return r;
}

// Delivers the turn synchronously, so its effect can be checked on the next line. Only the
// vertical angle delta is set and the pixel delta stays null. In Qt's units 120 is one notch of an
// ordinary wheel.
void Wheel(QWidget* target, QPoint at, int delta, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QWheelEvent e(QPointF(at), QPointF(target->mapToGlobal(at)), QPoint(), QPoint(0, delta),
                Qt::NoButton, mods, Qt::NoScrollPhase, false);
  QApplication::sendEvent(target, &e);
}

void Mouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButton button,
           Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  // Qt reports the buttons still down after the event, so a release carries none, while a press or
  // a drag carries the button itself. A move sent with NoButton is plain hovering.
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
  QMouseEvent e(type, QPointF(at), QPointF(target->mapToGlobal(at)), button, held, modifiers);
  QApplication::sendEvent(target, &e);
}

// Runs a lone DrawingSurface without a main window, so nothing reacts to its signals unless a test
// connects to them.
class ViewWidgetsTest : public ::testing::Test {
 protected:
  // The surface is shown and its events are processed before the board is loaded, so the viewport
  // already has its laid-out size when the scroll ranges are worked out from it.
  void SetUp() override {
    surface.resize(420, 320);
    surface.show();
    QApplication::processEvents();
    surface.LoadBoard(Record(0.1));
  }

  QWidget* Viewport() { return surface.viewport(); }

  DrawingSurface surface;
};

TEST_F(ViewWidgetsTest, ScrollRangesSpanThePaintSurface) {
  const QScrollBar* h = surface.horizontalScrollBar();
  const QScrollBar* v = surface.verticalScrollBar();
  EXPECT_EQ(surface.View().Client().width, Viewport()->width());
  // The range is the board's size in pixels plus one: 16000 * 0.1 + 1 = 1601 across and 10000 *
  // 0.1 + 1 = 1001 down. Adding the page step to the maximum makes the sum independent of the
  // viewport's size.
  EXPECT_EQ(h->maximum() + h->pageStep(), 1601);
  EXPECT_EQ(v->maximum() + v->pageStep(), 1001);

  surface.SetZoom(0.2);
  EXPECT_EQ(h->maximum() + h->pageStep(), 3201);
  EXPECT_EQ(v->maximum() + v->pageStep(), 2001);
  // Zooming may move the view, so the bar has to be brought in line with it as well as given a new
  // range.
  EXPECT_EQ(h->value(), surface.View().ScrollX());
  EXPECT_EQ(h->singleStep(), Viewport()->width() / 16);

  // Moving a bar scrolls the view.
  surface.horizontalScrollBar()->setValue(700);
  EXPECT_EQ(surface.View().ScrollX(), 700);
}

// The surface only forwards the wheel: what a turn does is the editor's.
TEST_F(ViewWidgetsTest, WheelIsForwardedWithoutScrolling) {
  // Starts well inside both ranges, so that a scroll in either direction would show and could not
  // be hidden by a limit.
  surface.ScrollTo(500, 300);
  std::vector<std::pair<QPoint, int>> turns;
  QObject::connect(
      &surface, &DrawingSurface::wheelTurned,
      [&](QPoint p, int delta, bool, Qt::KeyboardModifiers) { turns.emplace_back(p, delta); });
  Wheel(Viewport(), QPoint(100, 80), 120);
  // Half a notch arrives as -60, unrounded. Gathering part turns into whole notches is left to
  // whoever receives the signal.
  Wheel(Viewport(), QPoint(100, 80), -60);
  ASSERT_EQ(turns.size(), 2u);
  EXPECT_EQ(turns[0], std::make_pair(QPoint(100, 80), 120));
  EXPECT_EQ(turns[1].second, -60);
  EXPECT_EQ(surface.View().ScrollY(), 300);
  EXPECT_DOUBLE_EQ(surface.View().Zoom(), 0.1);
}

TEST_F(ViewWidgetsTest, DefaultHookPaintsTheBoardBlackAndTheRestWhite) {
  surface.SetZoom(0.01);  // a 161 x 101 surface
  Viewport()->repaint();
  const QImage& frame = surface.BackBuffer();
  // The buffer has the size of the viewport, not of the board, so the pixels read below are
  // viewport coordinates. At this zoom the board covers columns 0 to 160 and rows 0 to 100, which
  // makes 161 and 101 the first white ones.
  ASSERT_EQ(frame.size(), Viewport()->size());
  EXPECT_EQ(frame.pixel(0, 0), qRgb(0, 0, 0));
  EXPECT_EQ(frame.pixel(160, 100), qRgb(0, 0, 0));
  EXPECT_EQ(frame.pixel(161, 50), qRgb(255, 255, 255));
  EXPECT_EQ(frame.pixel(50, 101), qRgb(255, 255, 255));
}

TEST_F(ViewWidgetsTest, HookGetsTheMappedCanvasAndTheClip) {
  int calls = 0;
  CanvasMapping seen;
  QRect clip;
  // The right and bottom bounds passed to the hook are exclusive, whereas QRect's two-corner
  // constructor takes the last pixel inside, hence the - 1. A right bound of 310 with a left one
  // of 10 gives a width of 300.
  surface.SetPainter([&](Canvas& canvas, const ViewTransform& view, int l, int t, int r, int b) {
    ++calls;
    // The mapping must be read before the hook replaces it with one in plain pixels for its own
    // fill.
    seen = canvas.Mapping();
    clip = QRect(QPoint(l, t), QPoint(r - 1, b - 1));
    EXPECT_EQ(&view, &surface.View());
    // Whatever the hook paints beyond the surface is covered white again.
    canvas.SetMapping({1, 1, 0, 0});
    // Blue is neither the board's default black nor the white around it, so each pixel tells who
    // painted it last.
    canvas.SetBrush({Rgb(0, 0, 255), BrushStyle::Solid});
    canvas.FillRect({static_cast<double>(l), static_cast<double>(t)},
                    {static_cast<double>(r), static_cast<double>(b)});
  });
  surface.SetZoom(0.01);
  surface.ScrollTo(0, 0);
  // Without this, the repaint still pending from the zoom could be counted together with the one
  // under test.
  QApplication::processEvents();  // the full repaint after the zoom
  calls = 0;
  // The area has to be invalidated first, since repainting the viewport alone only copies the
  // buffer. The corners match the rectangle repainted next: 10 + 300 - 1 = 309 and 20 + 100 - 1 =
  // 119.
  surface.Invalidate(ScreenRect::Of(10, 20, 309, 119));
  Viewport()->repaint(QRect(10, 20, 300, 100));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(seen, surface.View().CanvasMap());
  EXPECT_EQ(clip, QRect(10, 20, 300, 100));
  // Both pixels lie in the clip and were filled blue by the hook. Column 100 is on the 161-pixel
  // surface and stays blue, while column 200 is beyond it and is covered with white.
  EXPECT_EQ(surface.BackBuffer().pixel(100, 50), qRgb(0, 0, 255));
  EXPECT_EQ(surface.BackBuffer().pixel(200, 50), qRgb(255, 255, 255));
}

TEST_F(ViewWidgetsTest, OnlyInvalidatedPartsAreDrawnAgain) {
  int calls = 0;
  surface.SetPainter([&](Canvas&, const ViewTransform&, int, int, int, int) { ++calls; });
  Viewport()->repaint();
  EXPECT_EQ(calls, 1);
  // Uncovering the window or moving the crosshair copies from the buffer.
  Viewport()->repaint();
  EXPECT_EQ(calls, 1);
  surface.Repaint();
  Viewport()->repaint();
  // Repaint() and the viewport's own repaint together cost one call of the hook, not two.
  EXPECT_EQ(calls, 2);
}

TEST_F(ViewWidgetsTest, CrosshairFollowsThePointerWithoutRedrawingTheBoard) {
  int calls = 0;
  surface.SetPainter([&](Canvas&, const ViewTransform&, int, int, int, int) { ++calls; });
  Viewport()->repaint();
  surface.SetCrosshairEnabled(true);
  // The copy shares its pixels with the buffer until one of them is written to, so later painting
  // into the buffer leaves this picture as it was.
  const QImage before = surface.BackBuffer();
  calls = 0;
  for (const QPoint at : {QPoint(50, 60), QPoint(120, 80)}) {
    Mouse(Viewport(), QEvent::MouseMove, at, Qt::NoButton);
    Viewport()->repaint();
    ASSERT_TRUE(surface.CrosshairPosition());
    EXPECT_EQ(*surface.CrosshairPosition(), at);
  }
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(surface.BackBuffer(), before);  // the lines are drawn over the picture only
  surface.SetCrosshairEnabled(false);
  EXPECT_FALSE(surface.CrosshairPosition());
}

TEST_F(ViewWidgetsTest, OverviewClicksZoomAndDragScrolls) {
  OverviewWidget map;
  map.show();
  // The map is not connected to the surface. It learns the view only through this call, and its
  // requests go to the counters below without changing any zoom.
  map.SetView(surface.View());
  int zoomIn = 0;
  int zoomOut = 0;
  // No valid scroll position is negative, so (-1, -1) shows that no request has arrived yet.
  QPoint scroll(-1, -1);
  QObject::connect(&map, &OverviewWidget::zoomInRequested, [&] { ++zoomIn; });
  QObject::connect(&map, &OverviewWidget::zoomOutRequested, [&] { ++zoomOut; });
  QObject::connect(&map, &OverviewWidget::scrollRequested,
                   [&](int hx, int vy) { scroll = QPoint(hx, vy); });

  const OverviewGeometry g = map.Geometry();
  const QPoint inside(g.board.left + 2, g.board.top + 2);  // in the window rectangle
  Mouse(&map, QEvent::MouseButtonPress, inside, Qt::LeftButton);
  Mouse(&map, QEvent::MouseButtonRelease, inside, Qt::LeftButton);
  // The left button acts on release, because a press may still become a drag. The right button
  // needs no such wait and zooms out on the press, so no release is sent for it.
  EXPECT_EQ(zoomIn, 1);
  Mouse(&map, QEvent::MouseButtonPress, inside, Qt::RightButton);
  EXPECT_EQ(zoomOut, 1);

  Mouse(&map, QEvent::MouseButtonPress, inside, Qt::LeftButton);
  Mouse(&map, QEvent::MouseMove, inside + QPoint(10, 5), Qt::LeftButton);
  Mouse(&map, QEvent::MouseButtonRelease, inside + QPoint(10, 5), Qt::LeftButton);
  EXPECT_EQ(zoomIn, 1) << "a drag does not zoom";
  EXPECT_EQ(map.Geometry().window.left, 10);
  EXPECT_EQ(map.Geometry().window.top, 5);
  // One map pixel stands for 200 board units, so 10 pixels are 2000 units, or 200 screen pixels at
  // zoom 0.1.
  EXPECT_EQ(scroll, QPoint(200, 100));  // round(0.1 * 10 * 200), round(0.1 * 5 * 200)
}

class ViewMainWindowTest : public ::testing::Test {
 protected:
  // Starts a window whose program and home folders both lie in the temporary folder. The first
  // parameter may name a project to open. The window keeps pointers to the fixture's fakes, so it
  // must be destroyed before the fixture; a local variable in the test body ensures that.
  std::unique_ptr<MainWindow> Open(std::vector<std::string> parameters) {
    const std::string program = (dir / "bin").string() + "/";
    std::filesystem::create_directories(program);
    StartOptions o;
    o.programFolder = program;
    o.parameters = std::move(parameters);
    // Every variable but HOME reads as unset, so the tester's own environment cannot influence the
    // start.
    o.env = [this](std::string_view name) -> std::optional<std::string> {
      if (name == "HOME") return (dir / "home").string();
      return std::nullopt;
    };
    o.messages = &messages;
    o.dialogs = &dialogs;
    auto w = std::make_unique<MainWindow>(std::move(o));
    // A maximized window would not take the size set next, so the state is cleared first.
    w->setWindowState(Qt::WindowNoState);
    w->resize(900, 700);
    w->show();
    QApplication::processEvents();
    return w;
  }

  // A failed ASSERT returns from this helper only; the calling test carries on with its next line.
  static void Trigger(MainWindow& w, const char* action) {
    QAction* a = w.findChild<QAction*>(action);
    ASSERT_NE(a, nullptr) << action;
    a->trigger();
  }

  test::TempFolder dir;
  test::FakeMessages messages;
  test::FakeDialogs dialogs;
};

TEST_F(ViewMainWindowTest, SwitchingBoardsRestoresEachBoardsView) {
  Project saved = MakeDefaultProject("Top");
  // The two boards get clearly different views, so a mix-up between them shows in the zoom as well
  // as in the scroll position.
  saved.Boards[0].Record = Record(0.3, 500, 400);
  saved.Boards.emplace_back("Bottom");
  saved.Boards[1].Record = Record(0.05);
  const std::string path = (dir / "two.vel").string();
  ASSERT_TRUE(SaveProjectFile(saved, path, SaveMode::Normal).ok);

  auto w = Open({path});
  DrawingSurface* s = w->Surface();
  EXPECT_DOUBLE_EQ(s->View().Zoom(), 0.3);
  EXPECT_EQ(s->View().ScrollX(), 500);
  EXPECT_EQ(s->View().ScrollY(), 400);

  w->TabSet()->setCurrentIndex(1);
  EXPECT_DOUBLE_EQ(s->View().Zoom(), 0.05);
  s->SetZoom(0.2);
  s->ScrollTo(150, 90);
  // Refers into the session's own project, so the record's changes are seen here without saving or
  // switching boards.
  const Board& bottom = w->Session().CurrentProject().Boards[1];
  EXPECT_DOUBLE_EQ(bottom.Record.Zoom, 0.2) << "the record follows the view";
  EXPECT_EQ(bottom.Record.ScrollX, 150);

  w->TabSet()->setCurrentIndex(0);
  EXPECT_DOUBLE_EQ(s->View().Zoom(), 0.3);
  EXPECT_EQ(s->View().ScrollX(), 500);
  w->TabSet()->setCurrentIndex(1);
  EXPECT_DOUBLE_EQ(s->View().Zoom(), 0.2);
  EXPECT_EQ(s->View().ScrollY(), 90);

  // Saving stores what the view shows.
  w->SaveFileClicked();
  // Reads the file into a separate project, so the values come from the disk and not from the
  // session.
  const LoadResult again = LoadProjectFile(path);
  ASSERT_TRUE(again.Ok());
  EXPECT_DOUBLE_EQ(again.content->Boards[1].Record.Zoom, 0.2);
  EXPECT_EQ(again.content->Boards[1].Record.ScrollX, 150);
  EXPECT_DOUBLE_EQ(again.content->Boards[0].Record.Zoom, 0.3);
}

TEST_F(ViewMainWindowTest, ZoomCommandsUseTheBoardsZoomHistory) {
  auto w = Open({});
  DrawingSurface* s = w->Surface();
  Board& board = *w->Session().CurrentProject().CurrentBoard();
  s->ScrollTo(100, 50);

  Trigger(*w, "ZoomBoard1");
  ASSERT_EQ(board.ZoomHistory.size(), 1u);
  // The command stores the view as it was before the zoom. The ScrollTo above added no entry of
  // its own, which is why there is exactly one.
  EXPECT_EQ(board.ZoomHistory[0], (ZoomRecord{100, 50, 0.1}));
  const PixelSize outer = s->View().Outer();
  // The board is fitted into the outer size less 10 pixels, and the tighter direction decides. An
  // outer size of 650 x 510, for example, would give min(640 / 16000, 500 / 10000) = min(0.04,
  // 0.05) = 0.04.
  EXPECT_DOUBLE_EQ(s->View().Zoom(),
                   std::min((outer.width - 10) / 16000.0, (outer.height - 10) / 10000.0));

  // No elements: the view stays, the history still grows.
  const double fitted = s->View().Zoom();
  Trigger(*w, "ZoomObjects1");
  Trigger(*w, "ZoomSelection1");
  EXPECT_DOUBLE_EQ(s->View().Zoom(), fitted);
  EXPECT_EQ(board.ZoomHistory.size(), 3u);

  // The history is taken back from its end. The first two steps return to the fitted view stored
  // by the commands without effect, and only the third reaches the starting view at (100, 50).
  Trigger(*w, "ZoomPrevious1");
  Trigger(*w, "ZoomPrevious1");
  Trigger(*w, "ZoomPrevious1");
  EXPECT_DOUBLE_EQ(s->View().Zoom(), 0.1);
  EXPECT_EQ(s->View().ScrollX(), 100);
  EXPECT_EQ(s->View().ScrollY(), 50);
  Trigger(*w, "ZoomPrevious1");  // empty history: nothing happens
  EXPECT_DOUBLE_EQ(s->View().Zoom(), 0.1);

  // The overview map: a left click zooms in, a right click out, both pushed.
  OverviewWidget* map = w->Overview();
  const QPoint corner(map->Geometry().board.left + 1, map->Geometry().board.top + 1);
  Mouse(map, QEvent::MouseButtonPress, corner, Qt::LeftButton);
  Mouse(map, QEvent::MouseButtonRelease, corner, Qt::LeftButton);
  // One step multiplies the zoom by 1.4, and zooming out divides by it again. The tolerance allows
  // for floating-point rounding.
  EXPECT_NEAR(s->View().Zoom(), 0.14, 1e-12);
  Mouse(map, QEvent::MouseButtonPress, corner, Qt::RightButton);
  EXPECT_NEAR(s->View().Zoom(), 0.1, 1e-12);
  // Zooming out by the map adds an entry rather than taking one back, so the history, empty
  // before, now holds two.
  EXPECT_EQ(board.ZoomHistory.size(), 2u);
}

TEST_F(ViewMainWindowTest, MouseMoveShowsCoordinatesAndRulerMarkers) {
  auto w = Open({});
  QWidget* viewport = w->Surface()->viewport();
  // (50, 30) at z = 0.1 is (500, -300); the Edit tool shows it as it is.
  Mouse(viewport, QEvent::MouseMove, QPoint(50, 30), Qt::NoButton);
  // 500 units are 5 mm. World y grows upwards and is negative on the board, but the read-out shows
  // it as a positive distance from the top.
  EXPECT_EQ(w->XPosLabel()->text().toStdString(), "5 mm");
  EXPECT_EQ(w->YPosLabel()->text().toStdString(), "3 mm");
  // The markers sit at the pointer + 26 and + 2 in the standard layout.
  EXPECT_EQ(w->HorizontalRuler()->Marker(), 76);
  EXPECT_EQ(w->VerticalRuler()->Marker(), 32);

  // A drawing tool shows the point snapped to the 1.27 mm grid (508, -254).
  w->EditorState().SelectTool(Tool::Track);
  // Each coordinate goes to the nearest grid line: 500 / 127 is about 3.9, giving 4 * 127 = 508,
  // and 300 / 127 is about 2.4, giving 2 * 127 = 254.
  Mouse(viewport, QEvent::MouseMove, QPoint(50, 30), Qt::NoButton);
  EXPECT_EQ(w->XPosLabel()->text().toStdString(), "5.08 mm");
  EXPECT_EQ(w->YPosLabel()->text().toStdString(), "2.54 mm");
  Mouse(viewport, QEvent::MouseMove, QPoint(50, 30), Qt::NoButton, Qt::ControlModifier);
  EXPECT_EQ(w->XPosLabel()->text().toStdString(), "5 mm") << "Ctrl turns snapping off";
  EXPECT_EQ(w->YPosLabel()->text().toStdString(), "3 mm");
}

// Navigation as in other board editors: the wheel zooms about the point under
// the pointer, which stays where it is; Shift and Ctrl scroll; the middle
// button drags the view by the distance dragged.
TEST_F(ViewMainWindowTest, WheelAndMiddleButtonNavigate) {
  auto w = Open({});
  DrawingSurface& s = *w->Surface();
  QWidget* viewport = s.viewport();
  s.SetZoom(0.3);
  // Leaves room on all sides, so no scroll limit spoils the fixed point. Zooming in by 1.4 about
  // (200, 150) needs a scroll of (900 + 200) * 1.4 - 200 = 1340 across and (600 + 150) * 1.4 - 150
  // = 900 down.
  s.ScrollTo(900, 600);
  const QPoint at(200, 150);
  const QPoint globalBefore = viewport->mapToGlobal(at);
  const FloatPoint under = s.View().ScreenToWorld({at.x(), at.y()});
  Wheel(viewport, at, 120);
  EXPECT_NEAR(s.View().Zoom(), 0.42, 1e-12);
  const FloatPoint after = s.View().ScreenToWorld({at.x(), at.y()});
  // The view scrolls by whole pixels, so the point may be off by up to one pixel, which is 1 /
  // 0.42, or about 2.4 units.
  EXPECT_NEAR(after.x, under.x, 1 / s.View().Zoom());
  EXPECT_NEAR(after.y, under.y, 1 / s.View().Zoom());
  EXPECT_EQ(viewport->mapToGlobal(at), globalBefore);  // nothing moved the window
  Wheel(viewport, at, -60);                            // half a notch waits for the other half
  EXPECT_NEAR(s.View().Zoom(), 0.42, 1e-12);
  // The second half completes the notch: -60 and -60 make -120, one step out, and 0.42 / 1.4 =
  // 0.3.
  Wheel(viewport, at, -60);
  EXPECT_NEAR(s.View().Zoom(), 0.3, 1e-12);

  const int x = s.View().ScrollX();
  const int y = s.View().ScrollY();
  Wheel(viewport, at, -120, Qt::ShiftModifier);  // towards the user: right
  EXPECT_GT(s.View().ScrollX(), x);
  EXPECT_EQ(s.View().ScrollY(), y);
  Wheel(viewport, at, -120, Qt::ControlModifier);  // towards the user: down
  EXPECT_GT(s.View().ScrollY(), y);
  EXPECT_NEAR(s.View().Zoom(), 0.3, 1e-12) << "Shift and Ctrl do not zoom";

  // Read afresh, because the Shift and Ctrl turns above have moved the view.
  const int x0 = s.View().ScrollX();
  const int y0 = s.View().ScrollY();
  const Tool tool = w->EditorState().CurrentTool();
  Mouse(viewport, QEvent::MouseButtonPress, QPoint(300, 300), Qt::MiddleButton);
  // Built by hand because a real move names no button as its cause but lists the middle one as
  // held. The Mouse helper would put the same button in both places.
  QMouseEvent move(QEvent::MouseMove, QPointF(340, 270),
                   QPointF(viewport->mapToGlobal(QPoint(340, 270))), Qt::NoButton, Qt::MiddleButton,
                   Qt::NoModifier);
  QApplication::sendEvent(viewport, &move);
  Mouse(viewport, QEvent::MouseButtonRelease, QPoint(340, 270), Qt::MiddleButton);
  // The pointer went 40 right and 30 up, and the scroll position changes by the opposite amounts.
  EXPECT_EQ(s.View().ScrollX(), x0 - 40);  // the board follows the hand
  EXPECT_EQ(s.View().ScrollY(), y0 + 30);
  // The middle button must only navigate, so the tool stays selected and no element is drawn.
  EXPECT_EQ(w->EditorState().CurrentTool(), tool);
  EXPECT_TRUE(w->Session().CurrentProject().CurrentBoard()->Elements.empty());
}

TEST_F(ViewMainWindowTest, RulersFollowTheView) {
  auto w = Open({});
  // Looks a tick up by its exact pixel position on the ruler. "none" is returned when no tick is
  // there, which cannot be confused with a number.
  const auto label = [](const RulerWidget* r, int position) {
    for (const RulerTick& t : r->Ticks())
      if (t.position == position) return t.label;
    return std::string("none");
  };
  // z = 0.1: "10" lies 100 pixels right of the viewport's left edge.
  EXPECT_EQ(label(w->HorizontalRuler(), 126), "10");
  // The vertical ruler's offset to the viewport is 2 pixels where the horizontal one's is 26, so
  // the same 100 pixels end at 102.
  EXPECT_EQ(label(w->VerticalRuler(), 102), "10");
  w->Surface()->ScrollTo(100, 0);
  EXPECT_EQ(label(w->HorizontalRuler(), 26), "10");
  EXPECT_EQ(w->Overview()->Geometry().window.left, 5);  // 100 pixels = 1000 units = 5 map pixels
}

}  // namespace
}  // namespace veltrica

namespace veltrica {
namespace {

TEST_F(ViewMainWindowTest, LayerBarShowsHidesAndChoosesTheActiveLayer) {
  auto w = Open({});
  Board& b = *w->Session().CurrentProject().CurrentBoard();
  auto* c2 = w->findChild<QToolButton*>("SB_C2");
  auto* activeC1 = w->findChild<QRadioButton*>("RB_C1");
  ASSERT_TRUE(c2 && activeC1 && w->findChild<QToolButton*>("SB_LayerInfo"));
  // Asks whether the button would show together with the window, so the answer depends on the
  // bar's own hiding and not on the window's state.
  EXPECT_FALSE(w->findChild<QToolButton*>("SB_I1")->isVisibleTo(w.get()))
      << "a board without inner layers offers none";
  // C2 must not be the active layer here, since the active one cannot be hidden and the click
  // below would have no effect.
  b.Record.ActiveLayer = layer::C1;
  c2->click();
  EXPECT_FALSE(b.Record.Visible(layer::C2));
  // The hidden layer's button is crossed out by a white diagonal.
  const QImage crossed = c2->icon().pixmap(16, 16).toImage();
  EXPECT_EQ(crossed.pixelColor(8, 7), QColor(Qt::white));
  // Choosing a hidden layer as the active one also shows it again. The buttons are looked up by
  // name from here on, so the test does not rely on the earlier pointers outliving the change.
  w->findChild<QRadioButton*>("RB_C2")->click();
  EXPECT_EQ(b.Record.ActiveLayer, layer::C2);
  EXPECT_TRUE(b.Record.Visible(layer::C2));
  w->findChild<QToolButton*>("SB_C2")->click();  // the active layer stays shown
  EXPECT_TRUE(b.Record.Visible(layer::C2));
  EXPECT_TRUE(w->findChild<QRadioButton*>("RB_C2")->isChecked());
  w->Boards().SetMultilayer(true);
  EXPECT_TRUE(w->findChild<QToolButton*>("SB_I1")->isVisibleTo(w.get()))
      << "the inner layers appear once the board has them";
  // Checks only that both actions exist under these object names; neither is triggered.
  EXPECT_NE(w->findChild<QAction*>("Kacheln2"), nullptr);
  EXPECT_NE(w->findChild<QAction*>("Kacheln1"), nullptr);
}

}  // namespace
}  // namespace veltrica
