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

// Exercises the Gerber and drill dialogs without a main window, by working their controls and
// reading the resulting state back through Stored() or from the neighbouring controls. Language
// slot 1 is set before each test, because captions and messages are compared as text and the
// dialogs take their texts from the current language.
class ManufacturingDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override { SetLanguageSlot(1); }
};

TEST_F(ManufacturingDialogsTest, LayerButtonsRunTheChoiceHandler) {
  GerberDialog dialog;
  EXPECT_EQ(dialog.windowTitle().toStdString(), "Gerber export");
  EXPECT_TRUE(dialog.LayerButton(GerberLayer::C1)->isChecked());
  EXPECT_FALSE(dialog.mirrorCheck->isChecked());
  EXPECT_FALSE(dialog.padMaskCheck->isEnabled());

  // click() acts like the user and runs the handler that sets the dependent controls.
  dialog.LayerButton(GerberLayer::C2)->click();
  EXPECT_TRUE(dialog.mirrorCheck->isChecked());
  EXPECT_TRUE(dialog.punchCheck->isEnabled());
  EXPECT_FALSE(dialog.markCheck->isEnabled());
  // The mark option depends on punching, so it stays disabled until punching is switched on.
  dialog.punchCheck->click();
  EXPECT_TRUE(dialog.markCheck->isEnabled());

  dialog.LayerButton(GerberLayer::SmdMask1)->click();
  EXPECT_FALSE(dialog.mirrorCheck->isChecked());
  // SMD mask and solder mask share this entry. Choosing the layer rewrites it, to -0.10 here and
  // to +0.10 for the solder mask below.
  EXPECT_DOUBLE_EQ(dialog.smdMaskOffsetEntry->value(), -0.10);
  EXPECT_TRUE(dialog.smdMaskCheck->isEnabled() && dialog.smdMaskOffsetEntry->isEnabled());
  EXPECT_FALSE(dialog.padMaskCheck->isEnabled() || dialog.padMaskOffsetEntry->isEnabled());
  EXPECT_FALSE(dialog.punchCheck->isEnabled());
  EXPECT_TRUE(dialog.invertCheck->isEnabled());

  dialog.LayerButton(GerberLayer::SolderMask1)->click();
  EXPECT_DOUBLE_EQ(dialog.smdMaskOffsetEntry->value(), 0.10);
  EXPECT_TRUE(dialog.padMaskCheck->isChecked() && dialog.otherMaskCheck->isChecked());
  EXPECT_EQ(dialog.Stored().layer, GerberLayer::SolderMask1);
}

TEST_F(ManufacturingDialogsTest, LengthsShowInMilAndComeBackInMillimetres) {
  GerberDialog dialog;
  GerberDialogState s = InitialGerberDialogState();
  // The layer is chosen on the state before loading, so its offset and mirroring have to survive
  // the trip through the controls.
  ChooseGerberLayer(s, GerberLayer::SolderMask2);
  dialog.Load(s, true);
  EXPECT_EQ(dialog.padMaskOffsetEntry->suffix(), " mil");
  // The state holds millimetres: 0.30 mm x 39.37 = 11.81 mil. On the way back, 19.69 / 39.37 gives
  // 0.50 mm.
  EXPECT_NEAR(dialog.padMaskOffsetEntry->value(), 11.81, 0.01);
  dialog.padMaskOffsetEntry->setValue(19.69);
  EXPECT_NEAR(dialog.Stored().padOffsetMm, 0.50, 0.001);
  EXPECT_TRUE(dialog.Stored().mirror);
}

TEST_F(ManufacturingDialogsTest, DrillOptionsStartAtTheirDefaultsAndRoundTrip) {
  DrillExportDialog dialog;
  // Read before anything is loaded or clicked, so these are the values the controls start with.
  const ExcellonOptions d = dialog.Stored();
  EXPECT_TRUE(d.simple && d.through && d.sort);
  EXPECT_FALSE(d.side2 || d.millimetres || d.deleteLeadingZeros);
  dialog.side2Option->setChecked(true);
  dialog.millimetreOption->setChecked(true);
  dialog.deleteLeadingZerosCheck->setChecked(true);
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
  EXPECT_EQ(dialog.listView->toPlainText(), "ST");
  // The click alone refreshes the list; Refresh() is not called again.
  dialog.throughHolesCheck->click();
  EXPECT_EQ(dialog.listView->toPlainText(), "S-");
  dialog.findChild<QPushButton*>("Button1")->click();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "S-");
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "The text is now in the clipboard");
  EXPECT_EQ(messages.shown[0].caption, "Veltrica");
}

}  // namespace
}  // namespace veltrica
