// The milling dialogs offscreen: which options the board enables, the
// choices coming back, and the main window's menu entries, contour display
// and B_UmrisseEntfernen.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <filesystem>

#include "gui/drawing_surface.h"
#include "gui/main_window.h"
#include "gui/milling_dialogs.h"
#include "gui/milling_menu.h"
#include "language/texts.h"
#include "support/fake_ui.h"
#include "support/temp_folder.h"
#include "support/test_window.h"

namespace veltrica {
namespace {

// Checks the isolation and outline milling dialogs on their own first, then through a whole main
// window. The dialog tests load a state, work the controls and store the result, watching which
// options become available on the way. The window tests prepare a path for the file dialog, arm a
// timer that accepts the modal dialog and then run the milling command, which blocks until that
// timer fires. They end by looking at the written file, the contours kept for display or the
// painted pixels.
class MillingDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override { SetLanguageSlot(1); }
};

TEST_F(MillingDialogsTest, IsolationOptionsFollowTheBoardAndTheirSwitches) {
  IsolationMillingDialog dialog;
  EXPECT_EQ(dialog.windowTitle().toStdString(), "Isolation milling");
  IsolationDialogState s;
  // A default state describes a board with neither texts nor holes, so the options for them are
  // disabled.
  dialog.Load(s);
  EXPECT_TRUE(dialog.layerC1Option->isChecked());
  EXPECT_TRUE(dialog.noDrillsOption->isChecked());
  EXPECT_TRUE(dialog.common.bottomLeftButton->isChecked());
  EXPECT_TRUE(dialog.common.hpglOption->isChecked());
  EXPECT_FALSE(dialog.widthEntry->isEnabled());
  EXPECT_FALSE(dialog.unselectedTextOutlineOption->isEnabled() ||
               dialog.selectedTextSingleLineOption->isEnabled());
  EXPECT_FALSE(dialog.drillsOneFileOption->isEnabled() || dialog.pilotHolesCheck->isEnabled());
  EXPECT_FALSE(dialog.common.feedRateEntry->isEnabled());

  // Holes and selected texts now exist but no unselected ones, so one text group opens up while
  // the other stays closed.
  s.holes = s.selectedTexts = true;
  dialog.Load(s);
  EXPECT_TRUE(dialog.selectedTextSingleLineOption->isEnabled());
  EXPECT_FALSE(dialog.unselectedTextSingleLineOption->isEnabled());
  EXPECT_TRUE(dialog.drillsOneFileOption->isEnabled() && dialog.pilotHolesCheck->isEnabled());
  EXPECT_FALSE(dialog.toolPerDiameterCheck->isEnabled() ||
               dialog.holeMillingWidthEntry->isEnabled());
  // One tool per diameter goes with drilling into a single file. Choosing hole milling next takes
  // it away again and offers the milling width and second tool instead.
  dialog.drillsOneFileOption->click();
  EXPECT_TRUE(dialog.toolPerDiameterCheck->isEnabled());
  dialog.holeMillingOption->click();
  EXPECT_FALSE(dialog.toolPerDiameterCheck->isEnabled());
  EXPECT_TRUE(dialog.holeMillingWidthEntry->isEnabled() && dialog.secondToolCheck->isEnabled() &&
              dialog.holeMillingWidthLabel->isEnabled());
  dialog.includeWidthCheck->click();
  EXPECT_TRUE(dialog.widthEntry->isEnabled());
  // The feed rate belongs to G-code and was disabled under HPGL.
  dialog.common.gcodeOption->click();
  EXPECT_TRUE(dialog.common.feedRateEntry->isEnabled());

  dialog.layerI1Option->click();
  dialog.widthEntry->setValue(0.25);
  dialog.selectedTextSingleLineOption->click();
  dialog.secondToolCheck->click();
  dialog.holeMillingWidthEntry->setValue(0.6);
  dialog.common.mirrorYOption->click();
  // Corner buttons switch independently: top right joins bottom left, which was checked from the
  // start, so two corners come back as true.
  dialog.common.topRightButton->click();
  dialog.common.cutDepthEntry->setValue(0.15);
  dialog.common.feedRateEntry->setValue(321);
  dialog.Store(s);
  const IsolationMillingOptions& o = s.options;
  EXPECT_EQ(o.layer, layer::I1);
  EXPECT_TRUE(o.includeWidth);
  // Entries show millimetres and the options hold hundredths: 0.25 becomes 25, and likewise 0.6
  // becomes 60 and 0.15 becomes 15.
  EXPECT_EQ(o.width, 25);
  EXPECT_EQ(o.selectedTexts, TextMilling::SingleLine);
  // Its controls were never enabled, so the loaded choice comes back unchanged.
  EXPECT_EQ(o.unselectedTexts, TextMilling::Outline);
  EXPECT_EQ(o.drills, DrillOutput::Milling);
  EXPECT_TRUE(o.secondTool);
  EXPECT_EQ(o.holeMillingWidth, 60);
  EXPECT_EQ(o.mirror, Mirror::Vertical);
  EXPECT_EQ(o.corners, (ReferenceCorners{true, false, false, true}));
  EXPECT_EQ(s.output.format, MillingFormat::GCode);
  EXPECT_EQ(s.output.gcode.cutDepth, 15);
  EXPECT_EQ(s.output.gcode.feedRate, 321);
}

TEST_F(MillingDialogsTest, OutlineOffersSelectedElementsOnlyWhenThereAreSome) {
  OutlineMillingDialog dialog;
  EXPECT_EQ(dialog.windowTitle().toStdString(), "PCB outline");
  OutlineDialogState s;
  // Asks for the selected elements while none are available. The dialog falls back to all elements
  // but leaves the state alone, so the second load, with a selection, finds the wish still there.
  s.options.selectedOnly = true;
  dialog.Load(s);
  EXPECT_FALSE(dialog.selectedOnlyOption->isEnabled());
  EXPECT_TRUE(dialog.allElementsOption->isChecked());
  s.selectedAvailable = true;
  dialog.Load(s);
  EXPECT_TRUE(dialog.selectedOnlyOption->isChecked());
  dialog.common.mirrorXOption->click();
  // This corner was already checked, so the click takes it out.
  dialog.common.bottomLeftButton->click();
  dialog.Store(s);
  EXPECT_TRUE(s.options.selectedOnly);
  EXPECT_EQ(s.options.mirror, Mirror::Horizontal);
  EXPECT_FALSE(s.options.corners.bottomLeft);
}

// The outline cut and the G-code machine profile go through the dialog
// unchanged; passes and overlap of the isolation dialog too.
TEST_F(MillingDialogsTest, OutlineCutAndMachineProfileRoundTrip) {
  OutlineMillingDialog dialog;
  OutlineDialogState s;
  s.output.format = MillingFormat::GCode;
  s.output.outline = {200, 120, 20, 40, 6, 300, 30};
  s.output.gcode.spindleSpeed = 24000;
  s.output.gcode.spinUpDwell = 7;
  s.output.gcode.toolChanger = true;
  s.output.gcode.referenceMarks = true;
  s.output.gcode.probeSpacing = 1500;
  dialog.Load(s);
  EXPECT_TRUE(dialog.common.spindleSpeedEntry->isEnabled());
  // Storing into a fresh state proves that the values came through the controls; storing into s
  // could hide a field the dialog forgot.
  OutlineDialogState back;
  dialog.Store(back);
  EXPECT_EQ(back.output.outline, s.output.outline);
  EXPECT_EQ(back.output.gcode, s.output.gcode);
  // The tool changer is ticked, yet switching to HPGL disables it, as it belongs to the G-code
  // profile.
  dialog.common.hpglOption->click();
  EXPECT_FALSE(dialog.common.toolChangerCheck->isEnabled());

  IsolationMillingDialog isolation;
  IsolationDialogState i;
  i.options.includeWidth = true;
  i.options.passes = 3;
  i.options.overlapPercent = 40;
  isolation.Load(i);
  EXPECT_TRUE(isolation.overlapEntry->isEnabled());
  IsolationDialogState j;
  isolation.Store(j);
  EXPECT_EQ(j.options.passes, 3);
  EXPECT_EQ(j.options.overlapPercent, 40);
  // Overlap is between neighbouring passes, so a single pass leaves nothing to overlap.
  isolation.passesEntry->setValue(1);
  EXPECT_FALSE(isolation.overlapEntry->isEnabled());
}

TEST_F(MillingDialogsTest, ProgressWindowMarksTheCurrentStage) {
  ContourProgressWindow progress;
  EXPECT_EQ(progress.windowTitle().toStdString(), "Isolation outlines");
  progress.Stage(ContourStage::CalculateVectors);
  // Labels follow the order of the stages, and the bold one marks the stage being worked on.
  EXPECT_TRUE(progress.labels[1]->font().bold());
  EXPECT_FALSE(progress.labels[0]->font().bold());
  EXPECT_EQ(progress.labels[4]->text().toStdString(), "Optimize outlines");
  progress.Advance(1, 200);  // half a percent: the bar stays
  EXPECT_EQ(progress.progressBar->value(), 0);
  progress.Advance(100, 200);
  EXPECT_EQ(progress.progressBar->value(), 50);
  progress.Advance(200, 200);
  EXPECT_EQ(progress.progressBar->value(), 100);
}

// Confirms the modal dialog the next exec() opens.
void AcceptWhenShown() {
  // The timer waits for the next event loop, which is the one exec() starts. Call this directly
  // before the command that opens the dialog: if events are processed in between, the timer fires
  // too early and finds no modal window. The cast relies on the modal widget being a QDialog.
  QTimer::singleShot(0, [] {
    QWidget* modal = QApplication::activeModalWidget();
    ASSERT_NE(modal, nullptr);
    static_cast<QDialog*>(modal)->accept();
  });
}

TEST_F(MillingDialogsTest, WindowShowsTheContoursUntilRemoved) {
  test::TempFolder dir;
  test::FakeMessages messages;
  test::FakeDialogs dialogs;
  MainWindow window(test::TestStartOptions(dir.Path(), messages, dialogs));
  window.show();
  QApplication::processEvents();
  for (const char* name : {"UmrissHPGLplt1", "PlatinenkonturHPGLplt1"})
    EXPECT_NE(window.findChild<QAction*>(name), nullptr) << name;
  auto* remove = window.findChild<QPushButton*>("B_UmrisseEntfernen");
  ASSERT_NE(remove, nullptr);
  EXPECT_FALSE(remove->isVisible());

  Board& b = *window.Session().CurrentProject().CurrentBoard();
  // One pad on C1 gives the isolation a single closed contour to find.
  b.Elements.push_back(NewSmdPad({1000, -1000}, 400, 400, layer::C1));
  const std::string path = (dir / "iso.plt").string();
  dialogs.paths = {path};
  AcceptWhenShown();
  window.Milling()->IsolationMillingClicked();
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(window.Milling()->Commands().Contours().size(), 1u);
  EXPECT_TRUE(remove->isVisible());
  // The fallback is -1, so reading 0 shows that the chosen format was written to the settings.
  EXPECT_EQ(window.Session().Ini().ReadInteger("Milling", "Format", -1), 0);

  // Drops the contours held for display, and the button hides with them.
  remove->click();
  EXPECT_FALSE(window.Milling()->Commands().HasContours());
  EXPECT_FALSE(remove->isVisible());
}

TEST_F(MillingDialogsTest, WindowShowsTheOutlineCutterBesideTheBoard) {
  test::TempFolder dir;
  test::FakeMessages messages;
  test::FakeDialogs dialogs;
  MainWindow window(test::TestStartOptions(dir.Path(), messages, dialogs));
  // A normal window state first, so that the size set next applies.
  window.setWindowState(Qt::WindowNoState);
  window.resize(900, 700);
  window.show();
  Board& b = *window.Session().CurrentProject().CurrentBoard();
  b.Record.BoardWidth = 5000;
  b.Record.BoardHeight = 3500;
  Element edge = NewTrack(20, layer::O);
  // The first point is repeated at the end to close the outline.
  for (const FloatPoint p : {FloatPoint{0, 0}, {5000, 0}, {5000, -3500}, {0, -3500}, {0, 0}})
    AppendPoint(edge, p);
  b.Elements.push_back(edge);
  DrawingSurface* s = window.Surface();
  // The record was changed directly, so the surface has to load the new board size.
  s->LoadBoard(b.Record);
  // 5000 x 3500 units become 250 x 175 pixels, leaving room in the 900 x 700 window for what is
  // drawn beside the board.
  s->SetZoom(0.05);  // the board smaller than the view
  dialogs.paths = {(dir / "outline.plt").string()};
  AcceptWhenShown();
  window.Milling()->OutlineMillingClicked();
  ASSERT_EQ(window.Milling()->Commands().OutlinePreview().size(), 1u);
  s->viewport()->repaint();

  // The cutter runs outside the board, right of and below the paint surface.
  const QImage& shown = s->BackBuffer();
  const PixelSize surface = s->View().SurfaceSize();
  ASSERT_TRUE(surface.width < shown.width() && surface.height < shown.height());
  int right = 0, below = 0;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x) {
      const QRgb c = shown.pixel(x, y);
      // Pure cyan and pure red are the colours counted; other pixels are passed over.
      if (c != qRgb(0, 255, 255) && c != qRgb(255, 0, 0)) continue;
      // Each comparison adds 0 or 1. A pixel beyond both edges counts for both sides.
      right += x >= surface.width;
      below += y >= surface.height;
    }
  EXPECT_GT(right, 100);
  EXPECT_GT(below, 100);
}

}  // namespace
}  // namespace veltrica
