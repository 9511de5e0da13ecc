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

#include "gui/main_window.h"
#include "gui/milling_dialogs.h"
#include "gui/milling_menu.h"
#include "language/texts.h"
#include "support/fake_ui.h"
#include "support/temp_folder.h"
#include "support/test_window.h"

namespace veltrica {
namespace {

class MillingDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override { SetLanguageSlot(1); }
};

TEST_F(MillingDialogsTest, IsolationOptionsFollowTheBoardAndTheirSwitches) {
  IsolationMillingDialog dialog;
  EXPECT_EQ(dialog.windowTitle().toStdString(), "Isolation milling");
  IsolationDialogState s;
  dialog.Load(s);
  EXPECT_TRUE(dialog.RB_K1->isChecked());
  EXPECT_TRUE(dialog.RB_Bohrungen_Keine->isChecked());
  EXPECT_TRUE(dialog.common.SB_Nullpunkt_UL->isChecked());
  EXPECT_TRUE(dialog.common.RB_HPGL->isChecked());
  EXPECT_FALSE(dialog.SE_Staerke->isEnabled());
  EXPECT_FALSE(dialog.RB_Text_Out->isEnabled() || dialog.RB_MText_Single->isEnabled());
  EXPECT_FALSE(dialog.RB_Bohrungen_Extra->isEnabled() || dialog.CB_Zentrierung->isEnabled());
  EXPECT_FALSE(dialog.common.SE_Feed->isEnabled());

  s.holes = s.selectedTexts = true;
  dialog.Load(s);
  EXPECT_TRUE(dialog.RB_MText_Single->isEnabled());
  EXPECT_FALSE(dialog.RB_Text_Single->isEnabled());
  EXPECT_TRUE(dialog.RB_Bohrungen_Extra->isEnabled() && dialog.CB_Zentrierung->isEnabled());
  EXPECT_FALSE(dialog.CB_BohrLayer->isEnabled() || dialog.SE_Fraesbreite->isEnabled());
  dialog.RB_Bohrungen_Extra->click();
  EXPECT_TRUE(dialog.CB_BohrLayer->isEnabled());
  dialog.RB_Bohrungen_Fraesen->click();
  EXPECT_FALSE(dialog.CB_BohrLayer->isEnabled());
  EXPECT_TRUE(dialog.SE_Fraesbreite->isEnabled() && dialog.CB_Layer2->isEnabled() &&
              dialog.L_Fraesbreite->isEnabled());
  dialog.CB_ISO->click();
  EXPECT_TRUE(dialog.SE_Staerke->isEnabled());
  dialog.common.RB_GCode->click();
  EXPECT_TRUE(dialog.common.SE_Feed->isEnabled());

  dialog.RB_I1->click();
  dialog.SE_Staerke->setValue(0.25);
  dialog.RB_MText_Single->click();
  dialog.CB_Layer2->click();
  dialog.SE_Fraesbreite->setValue(0.6);
  dialog.common.RB_Spiegel_Y->click();
  dialog.common.SB_Nullpunkt_OR->click();
  dialog.common.SE_CutDepth->setValue(0.15);
  dialog.common.SE_Feed->setValue(321);
  dialog.Store(s);
  const IsolationMillingOptions& o = s.options;
  EXPECT_EQ(o.layer, layer::I1);
  EXPECT_TRUE(o.includeWidth);
  EXPECT_EQ(o.width, 25);
  EXPECT_EQ(o.selectedTexts, TextMilling::SingleLine);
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
  s.options.selectedOnly = true;
  dialog.Load(s);
  EXPECT_FALSE(dialog.RB_NurMarkierte->isEnabled());
  EXPECT_TRUE(dialog.RB_AlleElemente->isChecked());
  s.selectedAvailable = true;
  dialog.Load(s);
  EXPECT_TRUE(dialog.RB_NurMarkierte->isChecked());
  dialog.common.RB_Spiegel_X->click();
  dialog.common.SB_Nullpunkt_UL->click();
  dialog.Store(s);
  EXPECT_TRUE(s.options.selectedOnly);
  EXPECT_EQ(s.options.mirror, Mirror::Horizontal);
  EXPECT_FALSE(s.options.corners.bottomLeft);
}

TEST_F(MillingDialogsTest, ProgressWindowMarksTheCurrentStage) {
  ContourProgressWindow progress;
  EXPECT_EQ(progress.windowTitle().toStdString(), "Isolation outlines");
  progress.Stage(ContourStage::CalculateVectors);
  EXPECT_TRUE(progress.labels[1]->font().bold());
  EXPECT_FALSE(progress.labels[0]->font().bold());
  EXPECT_EQ(progress.labels[4]->text().toStdString(), "Optimize outlines");
  progress.Advance(1, 200);  // half a percent: the bar stays
  EXPECT_EQ(progress.ProgressBar1->value(), 0);
  progress.Advance(100, 200);
  EXPECT_EQ(progress.ProgressBar1->value(), 50);
  progress.Advance(200, 200);
  EXPECT_EQ(progress.ProgressBar1->value(), 100);
}

// Confirms the modal dialog the next exec() opens.
void AcceptWhenShown() {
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
  b.Elements.push_back(NewSmdPad({1000, -1000}, 400, 400, layer::C1));
  const std::string path = (dir / "iso.plt").string();
  dialogs.paths = {path};
  AcceptWhenShown();
  window.Milling()->UmrissHPGLplt1Click();
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(window.Milling()->Commands().Contours().size(), 1u);
  EXPECT_TRUE(remove->isVisible());
  EXPECT_EQ(window.Session().Ini().ReadInteger("Milling", "Format", -1), 0);

  remove->click();
  EXPECT_FALSE(window.Milling()->Commands().HasContours());
  EXPECT_FALSE(remove->isVisible());
}

}  // namespace
}  // namespace veltrica
