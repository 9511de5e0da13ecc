// The design rule check panel and the autorouter window in the main window:
// rules from and back to the settings file, a run with its list, progress
// text and markers, and the router window following the Autoroute tool.
#include "gui/check_actions.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <fstream>
#include <sstream>
#include <tuple>

#include "geometry/bounding_rect.h"
#include "gui/autorouter_window.h"
#include "gui/drawing_surface.h"
#include "gui/drc_panel.h"
#include "gui/main_window.h"
#include "support/fake_ui.h"
#include "support/temp_folder.h"
#include "support/test_window.h"

namespace veltrica {
namespace {

namespace fs = std::filesystem;

// Drives the check panel and the router window through their widgets, found by object name, and
// compares what they show with the board, the editor state and the settings file. The fixture
// gives each test its own folder; a test may put a VELTRI50.INI there before Open starts the
// window and read it back with Ini after closing it. The fields show millimetres, while the board
// and the rules count in hundredths of a millimetre. One test runs the panel on its own, without a
// main window.
class CheckActionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    program = (dir / "bin").string() + "/";
    fs::create_directories(program);
    // Slot 1 is English, the language of the texts compared below. The unnamed stream closes at
    // the end of the statement, so the file is complete before a window starts.
    std::ofstream(program + "SPRACHE.INI") << "[Sprache]\nSprache=1\n";
  }
  // The language slot outlives the window, so it is put back for whichever test runs next.
  void TearDown() override { SetLanguageSlot(0); }
  std::unique_ptr<MainWindow> Open() {
    auto w = std::make_unique<MainWindow>(test::TestStartOptions(dir.Path(), messages, dialogs));
    w->show();
    QApplication::processEvents();
    return w;
  }
  // A missing file gives an empty string, so the searches for a key then fail instead of the read.
  std::string Ini() {
    std::ifstream in(program + "VELTRI50.INI");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  // Declared first and so destroyed last, after the fakes. The windows are locals of the tests and
  // are gone before any of these members.
  test::TempFolder dir;
  std::string program;
  test::FakeMessages messages;
  test::FakeDialogs dialogs;
};

TEST_F(CheckActionsTest, PanelChecksTheBoardListsAndMarksEntriesAndKeepsItsRules) {
  // Has to be on disk before Open, because the panel is expected to hold these rules from the
  // start. WKupfer=5 is five hundredths, shown as 0.05 mm.
  std::ofstream(program + "VELTRI50.INI") << "[DRC]\nWKupfer=5\nTrackMin=0\n";
  auto w = Open();
  auto* drc = w->findChild<DrcPanel*>("TDRC_Dlg");
  ASSERT_NE(drc, nullptr);
  auto* copper = drc->findChild<QDoubleSpinBox*>("SE_Kupfer");
  ASSERT_NE(copper, nullptr);
  EXPECT_DOUBLE_EQ(copper->value(), 0.05);
  EXPECT_FALSE(drc->findChild<QCheckBox*>("CB_TrackMin")->isChecked());
  // The file above has no entry for this check, so it shows the default, which is on.
  EXPECT_TRUE(drc->findChild<QCheckBox*>("CB_LSFremd")->isChecked());

  Board& b = *w->Session().CurrentProject().CurrentBoard();
  // Two parallel tracks 20 wide with their centres 30 apart: 30 - 10 - 10 leaves a gap of 10,
  // which is 0.10 mm.
  for (const float y : {-500.0f, -470.0f}) {
    Element t = NewTrack(20, layer::C1);
    AppendPoint(t, {100, y});
    AppendPoint(t, {900, y});
    // Wider than the gap of 10, yet the first run lists nothing: the distance check goes by the
    // panel's rule, not by this value.
    t.Clearance = 40;
    b.Elements.push_back(t);
  }
  w->findChild<QAction*>("DRCCheck1")->trigger();
  auto* dock = w->findChild<QWidget*>("DRCDock");
  ASSERT_TRUE(dock->isVisible());

  // 0.10 mm passes 0.05 mm; at 0.15 mm "Complete..." finds it.
  drc->findChild<QPushButton*>("B_Komplett")->click();
  EXPECT_EQ(drc->List()->count(), 0);
  EXPECT_EQ(drc->Progress()->format(), "0 Entries");
  copper->setValue(0.15);
  drc->findChild<QPushButton*>("B_Komplett")->click();
  ASSERT_EQ(drc->List()->count(), 1);
  EXPECT_EQ(drc->List()->item(0)->text(), "Distance");
  EXPECT_EQ(drc->Progress()->format(), "1 Entries");
  // Every line is selected after a run, so every marker is shown.
  ASSERT_EQ(drc->Entries().size(), 1u);
  EXPECT_TRUE(drc->Entries()[0].shown);
  // The selection in the list drives the markers: a line that loses its selection hides its entry
  // on the board.
  drc->List()->clearSelection();
  EXPECT_FALSE(drc->Entries()[0].shown);
  drc->findChild<QPushButton*>("B_SelectAll")->click();
  EXPECT_TRUE(drc->Entries()[0].shown);

  // Shown in mil, the rules stay what they were.
  drc->SetMil(true);
  EXPECT_EQ(copper->suffix(), " mil");
  // 0.15 mm * 39.37 is 5.9055, which the field rounds to 5.91.
  EXPECT_NEAR(copper->value(), 5.91, 0.001);
  // Converting the rounded 5.91 mil back gives about 15.01 hundredths; the rule must still read
  // 15, or each unit switch would shift it.
  EXPECT_EQ(drc->Rules().copperDistance, 15);
  drc->SetMil(false);
  EXPECT_DOUBLE_EQ(copper->value(), 0.15);

  // Opening the panel again starts without results.
  w->findChild<QAction*>("DRCCheck1")->trigger();
  EXPECT_EQ(drc->List()->count(), 0);

  // The settings are read after the close, and must now hold the 0.15 mm set in the panel instead
  // of the 5 the file began with.
  EXPECT_TRUE(w->close());
  const std::string ini = Ini();
  EXPECT_NE(ini.find("WKupfer=15"), std::string::npos) << ini;
  EXPECT_NE(ini.find("TrackMin=0"), std::string::npos) << ini;
}

// A first panel runs to the end to give the full count, then a second one with the same rules and
// board is interrupted and compared with it.
TEST(DrcDialogTest, EscDuringARunLeavesAPartialList) {
  SetLanguageSlot(1);
  Board board;
  board.Record.BoardWidth = 100000;
  board.Record.BoardHeight = 1000;
  // A thousand tracks too thin, for the only check switched on.
  for (int i = 0; i < 1000; ++i) {
    Element t = NewTrack(10, layer::C1);
    // The last track starts at 100 + 999 * 90 = 90010 and ends at 90050, so all of them lie on the
    // board, which is 100000 wide.
    AppendPoint(t, {100.0f + i * 90, -500});
    AppendPoint(t, {140.0f + i * 90, -500});
    board.Elements.push_back(t);
  }
  DrcRules rules;
  // Each pointer to member names one switch of DrcRules, so the loop clears them all without
  // repeating the assignment. What stays on yields one entry per track.
  for (bool DrcRules::*off :
       {&DrcRules::copper, &DrcRules::drillSpacing, &DrcRules::drillMin, &DrcRules::drillMax,
        &DrcRules::ringMin, &DrcRules::silkMin, &DrcRules::silkOnPad, &DrcRules::holeOnSmd,
        &DrcRules::padWithoutMask, &DrcRules::maskOffPads})
    rules.*off = false;
  DrcPanel whole(rules, {[&board] { return &board; }, {}, {}});
  whole.Run(BoardRect(board.Record), true);
  const std::size_t all = whole.Entries().size();
  ASSERT_EQ(all, 1000u);

  DrcPanel dlg(rules, {[&board] { return &board; }, {}, {}});
  // The key waits in the queue until the run lets events through.
  QCoreApplication::postEvent(&dlg, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, {}));
  dlg.Run(BoardRect(board.Record), false);
  // Fewer than all but more than none shows that the run stopped midway and kept what it had found
  // by then.
  EXPECT_LT(dlg.Entries().size(), all);
  EXPECT_GT(dlg.Entries().size(), 0u);
  EXPECT_EQ(dlg.List()->count(), static_cast<int>(dlg.Entries().size()));
  EXPECT_EQ(dlg.Progress()->format(), QString::number(dlg.Entries().size()) + " Entries");
  // This test has no fixture to reset the language, so it does so itself.
  SetLanguageSlot(0);
}

TEST_F(CheckActionsTest, RouterWindowFollowsTheAutorouteTool) {
  auto w = Open();
  auto* router = w->findChild<AutorouterWindow*>("TAutoRouter");
  ASSERT_NE(router, nullptr);
  EXPECT_FALSE(router->isVisible());
  // No settings file was written for this test, so these are the defaults: 0.40 mm wide with 0.20
  // mm clearance.
  EXPECT_EQ(w->EditorState().RouterSettings().width, 40);
  EXPECT_EQ(w->EditorState().RouterSettings().clearance, 20);

  w->EditorState().SelectTool(Tool::Autoroute);
  EXPECT_TRUE(router->isVisible());
  EXPECT_EQ(router->Status()->text(), " Ready");
  router->findChild<QDoubleSpinBox*>("SE_AutoWidth")->setValue(0.3);
  router->findChild<QDoubleSpinBox*>("SE_AutoAbstand")->setValue(0.5);
  // The fields act at once, with no OK to press: 0.3 mm arrives in the editor as 30 and 0.5 mm as
  // 50.
  EXPECT_EQ(w->EditorState().RouterSettings().width, 30);
  EXPECT_EQ(w->EditorState().RouterSettings().clearance, 50);

  // Shown in mil, the lengths stay what they were.
  router->SetMil(true);
  EXPECT_EQ(router->findChild<QDoubleSpinBox*>("SE_AutoWidth")->suffix(), " mil");
  // 0.3 mm is about 11.81 mil; the rounding of the display must not reach the setting.
  EXPECT_EQ(router->Settings({}).width, 30);
  EXPECT_EQ(router->Settings({}).clearance, 50);
  router->SetMil(false);
  EXPECT_DOUBLE_EQ(router->findChild<QDoubleSpinBox*>("SE_AutoWidth")->value(), 0.3);

  // Closing the window leaves the tool; another tool hides the window.
  router->close();
  // The link works both ways: closing the window puts the editor back to Tool::Edit, so selecting
  // Autoroute next is a real change that shows the window again.
  EXPECT_EQ(w->EditorState().CurrentTool(), Tool::Edit);
  w->EditorState().SelectTool(Tool::Autoroute);
  EXPECT_TRUE(router->isVisible());
  w->EditorState().SelectTool(Tool::Test);
  EXPECT_FALSE(router->isVisible());
}

TEST_F(CheckActionsTest, AClickOnABandRoutesItAndTheWindowTellsTheOutcome) {
  auto w = Open();
  Board& b = *w->Session().CurrentProject().CurrentBoard();
  b.Record.ActiveLayer = layer::C1;
  b.Elements.push_back(NewSmdPad({1000, -1000}, 60, 40, layer::C1));
  b.Elements.push_back(NewSmdPad({3000, -1000}, 60, 40, layer::C1));
  // Connections hold indexes into Elements, entered on both pads. 0 and 1 are right because the
  // new board starts without elements.
  b.Elements[0].Connections = {1};
  b.Elements[1].Connections = {0};
  DrawingSurface* s = w->Surface();
  s->SetZoom(0.1);
  s->ScrollTo(0, 0);
  w->EditorState().SelectTool(Tool::Autoroute);
  // Halfway between the pads at x 1000 and 3000, so the click meets the band and neither pad. Zoom
  // and scroll must be set before this conversion.
  const IntPoint at = s->View().ToScreen({2000, -1000});
  QWidget* vp = s->viewport();
  // Qt reports the buttons held after the event: the press already includes the left button, the
  // release no longer does.
  for (const auto& [type, button, held] :
       {std::tuple{QEvent::MouseMove, Qt::NoButton, Qt::MouseButtons{}},
        std::tuple{QEvent::MouseButtonPress, Qt::LeftButton, Qt::MouseButtons{Qt::LeftButton}},
        std::tuple{QEvent::MouseButtonRelease, Qt::LeftButton, Qt::MouseButtons{}}}) {
    const QPoint p(at.x, at.y);
    QMouseEvent e(type, QPointF(p), QPointF(vp->mapToGlobal(p)), button, held, Qt::NoModifier);
    // sendEvent returns once the event has been handled, so the outcome can be checked right after
    // the loop.
    QApplication::sendEvent(vp, &e);
  }
  auto* router = w->findChild<AutorouterWindow*>("TAutoRouter");
  EXPECT_EQ(router->Status()->text(), " Successful");
  // The two pads plus one new track, appended at index 2.
  ASSERT_EQ(b.Elements.size(), 3u);
  EXPECT_TRUE(b.Elements[2].Routed);
  EXPECT_TRUE(w->findChild<QAction*>("Undo1")->isEnabled());
}

}  // namespace
}  // namespace veltrica
