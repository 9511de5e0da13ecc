// The view keeps its picture and the elements' geometry between frames:
// over a session of edits, undo, scrolls, zooms and layer switches, what the
// drawing surface shows stays, pixel for pixel, what a full redraw of the
// board without any kept state paints.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <functional>
#include <string>
#include <vector>

#include "geometry/transforms.h"
#include "gui/drawing_surface.h"
#include "gui/main_window.h"
#include "model/element_list.h"
#include "output/outline_profile.h"
#include "platform/qt/qt_canvas.h"
#include "support/fake_ui.h"
#include "support/temp_folder.h"
#include "support/test_window.h"
#include "view/board_geometry.h"
#include "view/board_painter.h"
#include "view/contour_painter.h"
#include "view/repaint_rects.h"

namespace veltrica {
namespace {

// A board of every kind of element on a grid, some pads thermal and joined
// by rubber bands, with the ground plane of C2 on.
Board SessionBoard() {
  Board b("Session");
  b.Record.BoardWidth = 12000;
  b.Record.BoardHeight = 9000;
  b.Record.ActiveLayer = layer::C2;
  b.Record.GroundPlane[layer::C2 - 1] = 1;
  b.Record.GroundPlane[layer::C1 - 1] = 1;
  // The grid has 12 columns and 8 rows: element 0 lies at (600, -600) and element 95 at (10500,
  // -7600), inside the 12000 by 9000 board. Y runs downwards into the negative.
  for (int i = 0; i < 96; ++i) {
    const float x = 600.0f + static_cast<float>(i % 12) * 900;
    const float y = -600.0f - static_cast<float>(i / 12) * 1000;
    Element e;
    // The kind repeats every 8 indices, and the tests rely on it when they pick elements by
    // number: 0, 8 and 9 are pads, 3 and 4 tracks. A change to this order changes what their edits
    // touch.
    switch (i % 8) {
      case 0:
      case 1:
        e = NewPad({x, y}, i % 3 ? layer::C2 : layer::C1, static_cast<std::uint8_t>(1 + i % 9), 40,
                   120);
        e.Plated = static_cast<std::uint8_t>(i % 2);
        SetPadThermal(e, 1);
        // Among the pads this turns 0, 25, 40, 65 and 80.
        if (i % 5 == 0) RotateElement(e, {x, y}, 30);
        break;
      case 2:
        e = NewSmdPad({x, y}, 200, 120, layer::C1);
        break;
      case 3:
      case 4:
        e = NewTrack(40 + i % 3 * 20, i % 2 ? layer::C1 : layer::C2);
        AppendPoint(e, {x - 300, y + 200});
        AppendPoint(e, {x + 250, y - 150});
        AppendPoint(e, {x + 400, y + 300});
        e.Routed = i % 3 == 0 ? 1 : 0;
        break;
      case 5: {
        e = NewZone(20, layer::C2);
        // The corners zigzag between x and x + 300 while y falls by 90 a step, so the closing edge
        // from the fifth corner back to the first runs along x and touches the third corner.
        for (int k = 0; k < 5; ++k) AppendPoint(e, {x + (k % 2) * 300.0f, y - k * 90.0f});
        e.Closed = 1;
        SetZoneHatched(e, static_cast<std::uint8_t>(i % 2));
        SetZoneHatchSpacing(e, 60);
        break;
      }
      case 6:
        e = NewCircle({x, y}, 260, 200, i % 2 ? layer::C2 : layer::S1, pad_shape::Round);
        SetCircleStartAngle(e, 30);
        SetCircleStopAngle(e, 300);
        break;
      default: {
        e = NewText({x - 200, y}, "T" + std::to_string(i), layer::S1, 200, 1, 1, 0, false, false);
        // The strokes are made by hand: three slanted tracks, 90 apart, stand in the text's stroke
        // list.
        for (int s = 0; s < 3; ++s) {
          Element stroke = NewTrack(20, layer::S1);
          AppendPoint(stroke, {x - 200 + s * 90.0f, y});
          AppendPoint(stroke, {x - 150 + s * 90.0f, y + 200});
          e.Strokes.push_back(stroke);
        }
        break;
      }
    }
    e.Clearance = 40;
    b.Elements.push_back(std::move(e));
  }
  // Rubber bands between pads of neighbouring cells.
  for (std::size_t i = 0; i + 9 < b.Elements.size(); i += 8) {
    // The loop joins 0 with 9, 8 with 17 and so on up to 80 with 89. An index divisible by 8 and
    // the one 9 further on are both pads by the switch above.
    const auto j = static_cast<std::int32_t>(i + 9);
    b.Elements[i].Connections.push_back(j);
    // The band is entered at both ends, so it can be found from either pad.
    b.Elements[i + 9].Connections.push_back(static_cast<std::int32_t>(i));
  }
  // One recorded on one side only, as a damaged file may have it.
  b.Elements[49].Connections.push_back(64);
  return b;
}

// The surface is wired up by callbacks that share the fixture's board, options and geometry. The
// change finder brings the geometry up to date and names the stale rectangles, the preparer
// readies the spokes for an area, and the painter draws from that geometry. FullRedraw uses the
// same board and options but leaves the geometry out, which makes the comparison meaningful.
class KeptPictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    board = SessionBoard();
    options.tool.connections = true;  // rubber bands between selected ends stand out
    surface.resize(420, 320);
    surface.SetPainter([this](Canvas& canvas, const ViewTransform&, int l, int t, int r, int b) {
      // The geometry is set on a copy. Setting it on the member would hand the kept state to
      // FullRedraw too, and both pictures would then share the same mistakes.
      RenderOptions o = options;
      o.geometry = &geometry;
      PaintBoard(canvas, board, o, ClipFromDevice(canvas.Mapping(), l, t, r, b));
    });
    // The outline is read at each call, so a test can fill it later. While it is empty there are
    // no paths to draw.
    surface.SetPreviewPainter([this](Canvas& canvas, const ViewTransform&, int, int, int, int) {
      PaintOutlinePaths(canvas, outline);
    });
    surface.SetChangeFinder([this] {
      SurfaceChanges out;
      // Update is given the whole list and the record and has to work out by itself what differs
      // from the state it holds.
      const BoardGeometry::Changes c = geometry.Update(board.Elements, board.Record);
      out.everything = c.everything;
      // The rectangles come in board units and are converted with the current view. The margin of
      // 5 is added after that, so it is measured on the screen and does not shrink with the zoom.
      for (const IntRect& r : c.rects)
        out.rects.push_back(WorldRectOnScreen(surface.View(), r).Grown(5));
      return out;
    });
    surface.SetPaintPreparer([this](int l, int t, int r, int b) {
      geometry.PrepareSpokes(board.Elements, board.Record,
                             ClipFromDevice(surface.View().CanvasMap(), l, t, r, b).rect);
    });
    // The callbacks are in place and the board is filled before the surface is shown, since
    // showing it may already paint.
    surface.show();
    surface.LoadBoard(board.Record);
    surface.SetZoom(0.05);
    surface.ScrollTo(0, 0);
  }

  // What a redraw of everything paints, with nothing kept.
  QImage FullRedraw() {
    // The zoom and scroll position are the surface's own, so the two pictures can differ only in
    // how they were painted.
    const ViewTransform& view = surface.View();
    const QSize size = surface.viewport()->size();
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      // The block ends this painter before the next one opens, as Qt allows one active painter on
      // an image. The next one also starts without the view's mapping, so the white strips below
      // are given in pixels.
      QPainter p(&image);
      QtCanvas canvas(p);
      // The mapping has to be set before the clip is worked out, because the clip is derived from
      // the canvas's mapping.
      ApplyViewMapping(canvas, view);
      PaintBoard(canvas, board, options,
                 ClipFromDevice(canvas.Mapping(), 0, 0, size.width(), size.height()));
    }
    QPainter p(&image);
    const PixelSize s = view.SurfaceSize();
    // The viewport column where the paint surface ends: a surface 600 wide scrolled by 250 ends at
    // 350, and a 420 wide view is white from there on. If the result is negative, the strip covers
    // the whole view.
    const int right = s.width - view.ScrollX();
    const int bottom = s.height - view.ScrollY();
    if (right < size.width())
      p.fillRect(QRect(right, 0, size.width() - right, size.height()), Qt::white);
    if (bottom < size.height())
      p.fillRect(QRect(0, bottom, size.width(), size.height() - bottom), Qt::white);
    // The milling preview over all of it, the board's edge no bound.
    QtCanvas canvas(p);
    // The view is mapped again only after the strips are filled. Drawing the paths before them
    // would wipe out what lies beyond the surface.
    ApplyViewMapping(canvas, view);
    PaintOutlinePaths(canvas, outline);
    return image;
  }

  // Lets the surface paint what it was asked to, then compares.
  void ExpectFullPicture(const std::string& step) {
    // This repaint does not tell the surface that anything changed. An area the change finder
    // missed therefore keeps its old pixels and is counted below.
    surface.viewport()->repaint();
    QApplication::processEvents();
    const QImage shown = surface.BackBuffer();
    const QImage full = FullRedraw();
    // Sizes must agree before pixels are read by position. The assertion leaves this helper only;
    // the test itself goes on with its next step.
    ASSERT_EQ(shown.size(), full.size()) << step;
    int differing = 0;
    for (int y = 0; y < full.height(); ++y)
      for (int x = 0; x < full.width(); ++x) differing += shown.pixel(x, y) != full.pixel(x, y);
    EXPECT_EQ(differing, 0) << "after " << step;
  }

  // An edit as a command makes it: the elements change, the view is told.
  void Edit(const std::string& step, const std::function<void(ElementList&)>& change) {
    // The callback works on the board directly, and ElementsChanged says nothing about which
    // elements it touched.
    change(board.Elements);
    surface.ElementsChanged();
    ExpectFullPicture(step);
  }

  Board board;
  std::vector<OutlinePath> outline;  // the milling preview shown
  RenderOptions options;
  BoardGeometry geometry;
  // Declared last and so destroyed first, while the board, options, outline and geometry that its
  // callbacks reach through the fixture still exist.
  DrawingSurface surface;
};

// The steps build on one another: each starts from the picture the previous one left, so a mistake
// in the kept state can surface several steps later. Reordering them changes what is covered.
TEST_F(KeptPictureTest, EditsUndoScrollsZoomsAndLayerSwitchesShowWhatAFullRedrawShows) {
  ExpectFullPicture("the first frame");
  const ElementList start = board.Elements;

  Edit("moving a track", [](ElementList& l) { MoveElement(l[3], 130, -70); });
  // A track laid across a thermal pad's spokes trims them, and moved away
  // leaves them whole again.
  Edit("laying a track across a thermal pad's spokes", [](ElementList& l) {
    // Pad 1 sits at (1500, -600) on C2, the layer of track 4. The new line runs upright 190 to the
    // right of its centre.
    l[4].Points = {{1690, -200}, {1690, -1000}};
  });
  Edit("moving that track away", [](ElementList& l) { MoveElement(l[4], 2000, 0); });
  // The pad stays where it is; only its clearance goes from 40 to 160, which matters because C2
  // has its ground plane on.
  Edit("growing a pad's clearance", [](ElementList& l) { l[8].Clearance = 160; });
  Edit("moving a pad with rubber bands", [](ElementList& l) { MoveElement(l[16], -200, 150); });
  // Pad 49 lists 64, but 64 lists only 73. The band that has to move along cannot be found from
  // the moved pad's own connections.
  Edit("moving the far end of a one-sided rubber band",
       [](ElementList& l) { MoveElement(l[64], 300, -200); });
  // Pads 24 and 33 are joined by the loop in SessionBoard. Nothing moves here, only the flags
  // change, yet the band between them looks different.
  Edit("selecting both ends of a rubber band", [](ElementList& l) {
    l[24].Selected = 1;
    l[33].Selected = 1;
  });
  Edit("deleting an element in the middle", [](ElementList& l) {
    std::vector<bool> remove(l.size(), false);
    // Each element after 40 moves down one index, so state kept by index no longer belongs to the
    // same element.
    remove[40] = true;
    RemoveElements(l, remove);
  });
  Edit("adding a track", [](ElementList& l) {
    Element t = NewTrack(60, layer::C2);
    AppendPoint(t, {900, -900});
    AppendPoint(t, {2500, -1500});
    t.Clearance = 40;
    l.push_back(t);
  });
  // After one deletion and one addition the list again has 96 elements, as many as the start. The
  // count alone would not give the change away.
  Edit("undoing back to the start", [&](ElementList& l) { l = start; });

  // Small steps leave most of the old picture usable, while 600 either way asks for more than the
  // 420 by 320 surface, where nothing old could be reused.
  for (const auto& [dx, dy] : std::vector<std::pair<int, int>>{
           {17, 0}, {0, 23}, {-5, 9}, {40, -11}, {600, 0}, {-3, -600}, {1, 1}}) {
    surface.ScrollBy(dx, dy);
    ExpectFullPicture("scrolling by " + std::to_string(dx) + ", " + std::to_string(dy));
  }
  Edit("moving a pad while scrolled", [](ElementList& l) { MoveElement(l[9], 90, 90); });

  // Without a real zoom the comparison after it would prove nothing, hence the assertion.
  ASSERT_TRUE(surface.ZoomIn({200, 150}));
  ExpectFullPicture("zooming in");
  surface.ScrollBy(-31, 12);
  ExpectFullPicture("scrolling after the zoom");
  ASSERT_TRUE(surface.ZoomOut({100, 100}));
  ExpectFullPicture("zooming out");

  board.Record.ActiveLayer = layer::C1;
  // The elements are unchanged, so the surface is asked to paint everything instead of looking for
  // changes.
  surface.Repaint();
  ExpectFullPicture("switching to C1 with its plane");
  Edit("moving a C1 pad", [](ElementList& l) { MoveElement(l[0], -60, 40); });
  board.Record.LayerVisible[layer::S1 - 1] = 0;
  surface.Repaint();
  ExpectFullPicture("hiding S1");
  board.Record.GroundPlane[layer::C1 - 1] = 0;
  // Unlike the layer switches above, this goes through ElementsChanged: Update has to notice from
  // the record that the plane is gone.
  surface.ElementsChanged();
  ExpectFullPicture("switching the plane off");

  surface.ScrollTo(100000, 100000);
  ExpectFullPicture("scrolling to the far corner, past the surface");
  surface.ScrollBy(-25, -14);
  ExpectFullPicture("scrolling back from the corner");
}

// Pixels of the preview's cutter colour (cut or tab) right of the paint surface.
int PathPixelsRightOfSurface(const DrawingSurface& s) {
  const QImage& shown = s.BackBuffer();
  // This is negative once the surface is scrolled out to the left, so the loop below starts at 0
  // at the least. Only exact colour matches count; blended edge pixels do not.
  const int right = s.View().SurfaceSize().width - s.View().ScrollX();
  int n = 0;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = std::max(0, right); x < shown.width(); ++x)
      n += shown.pixel(x, y) == qRgb(0, 255, 255) || shown.pixel(x, y) == qRgb(255, 0, 0);
  return n;
}

TEST_F(KeptPictureTest, TheOutlinePreviewPastTheBoardsEdgeStaysThroughPansAndEdits) {
  // The cutter round the board's edge, its tabs among it; the view wider
  // than the board, so that the right-hand run shows beside the board.
  const std::int32_t w = board.Record.BoardWidth;
  const std::int32_t h = board.Record.BoardHeight;
  outline =
      OutlinePaths({{{0, 0}, {double(w), 0}, {double(w), double(-h)}, {0, double(-h)}, {0, 0}}},
                   OutlineCut{.cutterDiameter = 200, .tabCount = 8});
  surface.resize(760, 320);
  surface.SetZoom(0.05);
  surface.ScrollTo(0, 0);
  ExpectFullPicture("showing the preview");
  // Two pictures that both lack the cutter would also agree, so its presence beside the board is
  // checked separately.
  EXPECT_GT(PathPixelsRightOfSurface(surface), 100) << "the cutter beside the board";

  for (const auto& [dx, dy] :
       std::vector<std::pair<int, int>>{{0, 23}, {0, 61}, {5, -9}, {0, 400}, {0, -37}}) {
    surface.ScrollBy(dx, dy);
    ExpectFullPicture("panning by " + std::to_string(dx) + ", " + std::to_string(dy));
  }
  EXPECT_GT(PathPixelsRightOfSurface(surface), 100) << "the cutter beside the board after panning";
  // Track 83 reaches x = 10900 and now 11500 on a board 12000 wide, which brings a partial repaint
  // close to the cutter's right-hand run.
  Edit("moving a track up to the board's right edge",
       [](ElementList& l) { MoveElement(l[83], 600, 0); });
  ASSERT_TRUE(surface.ZoomOut({300, 150}));
  ExpectFullPicture("zooming out");
}

void Mouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButton button,
           Qt::MouseButtons held) {
  // The button is the one that changed, so moves pass NoButton, while held is the state after the
  // event. sendEvent returns once the event is handled, so it can live on the stack.
  QMouseEvent e(type, QPointF(at), QPointF(target->mapToGlobal(at)), button, held, Qt::NoModifier);
  QApplication::sendEvent(target, &e);
}

void Wheel(QWidget* target, QPoint at, int delta) {
  // Qt counts wheel angles in eighths of a degree: 120 is one notch of 15 degrees.
  QWheelEvent e(QPointF(at), QPointF(target->mapToGlobal(at)), QPoint(), QPoint(0, delta),
                Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(target, &e);
}

// The same through the window as a user drives it: what the window keeps
// between frames matches what it paints when told to paint everything.
class KeptPictureWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w = std::make_unique<MainWindow>(test::TestStartOptions(dir.Path(), messages, dialogs));
    w->setWindowState(Qt::WindowNoState);
    w->resize(900, 700);
    w->show();
    Board& b = *w->Session().CurrentProject().CurrentBoard();
    const Board session = SessionBoard();
    // Only the record and the elements are replaced; the board object stays the one the window's
    // project holds.
    b.Record = session.Record;
    b.Elements = session.Elements;
    s = w->Surface();
    s->LoadBoard(b.Record);
    s->SetZoom(0.06);
    s->ScrollTo(0, 0);
    QApplication::processEvents();
  }

  void ExpectFullPicture(const std::string& step) {
    QApplication::processEvents();
    s->viewport()->repaint();
    // A deep copy, since the full repaint that follows draws into the back buffer.
    const QImage kept = s->BackBuffer().copy();
    s->Repaint();
    s->viewport()->repaint();
    EXPECT_TRUE(kept == s->BackBuffer()) << "after " << step;
  }

  // The point holds for the current zoom and scroll only, so it has to be taken anew after the
  // view moves.
  QPoint At(const Element& e) const {
    const IntPoint p = s->View().ToScreen({e.X, e.Y});
    return {p.x, p.y};
  }

  test::TempFolder dir;
  test::FakeMessages messages;
  test::FakeDialogs dialogs;
  std::unique_ptr<MainWindow> w;
  DrawingSurface* s = nullptr;
};

TEST_F(KeptPictureWindowTest, DragUndoWheelPanAndLayerSwitchKeepTheFullPicture) {
  ExpectFullPicture("opening");
  Board& b = *w->Session().CurrentProject().CurrentBoard();
  QWidget* vp = s->viewport();
  const QPoint pad = At(b.Elements[9]);
  Mouse(vp, QEvent::MouseButtonPress, pad, Qt::LeftButton, Qt::LeftButton);
  Mouse(vp, QEvent::MouseMove, pad + QPoint(25, 10), Qt::NoButton, Qt::LeftButton);
  Mouse(vp, QEvent::MouseMove, pad + QPoint(25, 10), Qt::NoButton, Qt::LeftButton);
  Mouse(vp, QEvent::MouseButtonRelease, pad + QPoint(25, 10), Qt::LeftButton, Qt::NoButton);
  // Had the drag missed the pad, undo and redo below would have nothing to show.
  ASSERT_NE(b.Elements[9].X, SessionBoard().Elements[9].X) << "the drag moved the pad";
  ExpectFullPicture("dragging a pad");
  w->findChild<QAction*>("Undo1")->trigger();
  ExpectFullPicture("undo");
  w->findChild<QAction*>("Redo1")->trigger();
  ExpectFullPicture("redo");
  w->EditorState().DeleteSelection();
  ExpectFullPicture("deleting the selection");

  Wheel(vp, QPoint(300, 200), 120);
  ExpectFullPicture("a wheel step in");
  Mouse(vp, QEvent::MouseButtonPress, QPoint(300, 300), Qt::MiddleButton, Qt::MiddleButton);
  Mouse(vp, QEvent::MouseMove, QPoint(263, 321), Qt::NoButton, Qt::MiddleButton);
  Mouse(vp, QEvent::MouseMove, QPoint(250, 340), Qt::NoButton, Qt::MiddleButton);
  Mouse(vp, QEvent::MouseButtonRelease, QPoint(250, 340), Qt::MiddleButton, Qt::NoButton);
  ExpectFullPicture("panning with the middle button");
  // The first pan went by (-50, 40) and this one goes by (40, -40), so the view ends 10 pixels off
  // its start and not on the old picture.
  Mouse(vp, QEvent::MouseButtonPress, QPoint(250, 340), Qt::MiddleButton, Qt::MiddleButton);
  Mouse(vp, QEvent::MouseMove, QPoint(290, 300), Qt::NoButton, Qt::MiddleButton);
  Mouse(vp, QEvent::MouseButtonRelease, QPoint(290, 300), Qt::MiddleButton, Qt::NoButton);
  ExpectFullPicture("panning back");
  // This path reaches the surface through the scroll bar, with no mouse event involved.
  s->horizontalScrollBar()->setValue(s->horizontalScrollBar()->value() + 37);
  ExpectFullPicture("moving the scroll bar");
  // The step out is taken about another point than the step in.
  Wheel(vp, QPoint(100, 120), -120);
  ExpectFullPicture("a wheel step out");
  w->EditorState().SetActiveLayer(layer::C1);
  ExpectFullPicture("switching the active layer");
  w->EditorState().SelectAll();
  ExpectFullPicture("selecting everything");
}

}  // namespace
}  // namespace veltrica
