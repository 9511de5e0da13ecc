// The Gerber export dialog and the drill dialogs offscreen: the layer choice
// handler on the controls, lengths in either unit, the drill options and the
// drill list window.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QClipboard>
#include <QDoubleSpinBox>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "gui/drill_dialogs.h"
#include "gui/gerber_dialog.h"
#include "language/texts.h"
#include "support/fake_ui.h"

namespace veltrica {
namespace {

class ManufacturingDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override { SetLanguageSlot(1); }
};

TEST_F(ManufacturingDialogsTest, LayerButtonsRunTheChoiceHandler) {
  GerberDialog dialog;
  EXPECT_EQ(dialog.windowTitle().toStdString(), "Gerber export");
  EXPECT_TRUE(dialog.LayerButton(GerberLayer::K1)->isChecked());
  EXPECT_FALSE(dialog.Spiegeln->isChecked());
  EXPECT_FALSE(dialog.CB_Loetaugen->isEnabled());

  dialog.LayerButton(GerberLayer::K2)->click();
  EXPECT_TRUE(dialog.Spiegeln->isChecked());
  EXPECT_TRUE(dialog.BohrungenFrei->isEnabled());
  EXPECT_FALSE(dialog.Koernen->isEnabled());
  dialog.BohrungenFrei->click();
  EXPECT_TRUE(dialog.Koernen->isEnabled());

  dialog.LayerButton(GerberLayer::SMD1)->click();
  EXPECT_FALSE(dialog.Spiegeln->isChecked());
  EXPECT_DOUBLE_EQ(dialog.SE_SMDOffset->value(), -0.10);
  EXPECT_TRUE(dialog.CB_SMDPads->isEnabled() && dialog.SE_SMDOffset->isEnabled());
  EXPECT_FALSE(dialog.CB_Loetaugen->isEnabled() || dialog.SE_LAOffset->isEnabled());
  EXPECT_FALSE(dialog.BohrungenFrei->isEnabled());
  EXPECT_TRUE(dialog.Invertieren->isEnabled());

  dialog.LayerButton(GerberLayer::LStop1)->click();
  EXPECT_DOUBLE_EQ(dialog.SE_SMDOffset->value(), 0.10);
  EXPECT_TRUE(dialog.CB_Loetaugen->isChecked() && dialog.CB_Sonstige->isChecked());
  EXPECT_EQ(dialog.Stored().layer, GerberLayer::LStop1);
}

TEST_F(ManufacturingDialogsTest, LengthsShowInMilAndComeBackInMillimetres) {
  GerberDialog dialog;
  GerberDialogState s = InitialGerberDialogState();
  ChooseGerberLayer(s, GerberLayer::LStop2);
  dialog.Load(s, true);
  EXPECT_EQ(dialog.SE_LAOffset->suffix(), " mil");
  EXPECT_NEAR(dialog.SE_LAOffset->value(), 11.81, 0.01);
  dialog.SE_LAOffset->setValue(19.69);
  EXPECT_NEAR(dialog.Stored().padOffsetMm, 0.50, 0.001);
  EXPECT_TRUE(dialog.Stored().mirror);
}

TEST_F(ManufacturingDialogsTest, DrillOptionsStartAtTheirDefaultsAndRoundTrip) {
  DrillExportDialog dialog;
  const ExcellonOptions d = dialog.Stored();
  EXPECT_TRUE(d.simple && d.through && d.sort);
  EXPECT_FALSE(d.side2 || d.millimetres || d.deleteLeadingZeros);
  dialog.RB_Kupfer->setChecked(true);
  dialog.RB_MM->setChecked(true);
  dialog.CB_LeadingZero->setChecked(true);
  const ExcellonOptions o = dialog.Stored();
  EXPECT_TRUE(o.side2 && o.millimetres && o.deleteLeadingZeros);
}

TEST_F(ManufacturingDialogsTest, DrillListRefreshesAndCopies) {
  test::FakeMessages messages;
  DrillListDialog dialog(messages);
  dialog.SetSource([](bool simple, bool through) {
    return std::string(simple ? "S" : "-") + (through ? "T" : "-");
  });
  dialog.Refresh();
  EXPECT_EQ(dialog.Memo1->toPlainText(), "ST");
  dialog.CB_Vias->click();
  EXPECT_EQ(dialog.Memo1->toPlainText(), "S-");
  dialog.findChild<QPushButton*>("Button1")->click();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "S-");
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "The text is now in the clipboard");
  EXPECT_EQ(messages.shown[0].caption, "Veltrica");
}

}  // namespace
}  // namespace veltrica
