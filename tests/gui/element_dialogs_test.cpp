// The value, tile and font-text dialogs offscreen: what OK gives and what it
// refuses, the arrangement fields and the unit switch.
#include <gtest/gtest.h>

#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>

#include "gui/font_text_dialog.h"
#include "gui/tile_dialog.h"
#include "gui/value_dialog.h"
#include "language/texts.h"
#include "support/fake_ui.h"

namespace veltrica {
namespace {

class ElementDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override { SetLanguageSlot(1); }
};

// Types `text` and presses OK once the dialog runs, then cancels if it is
// still open (a refused value keeps it open).
void TypeAndAccept(ValueEntryDialog& d, const QString& text) {
  QTimer::singleShot(0, &d, [&d, text] {
    d.Edit()->setText(text);
    d.accept();
    if (d.isVisible()) d.reject();
  });
}

TEST_F(ElementDialogsTest, ValueDialogRefusesOutOfRangeAndStaysOpen) {
  test::FakeMessages messages;
  ValueEntryDialog d(nullptr, &messages);
  TypeAndAccept(d, "361");
  EXPECT_FALSE(AskValue(d, "Rotational angle [°]", 0, -360, 360));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "The value must be -360 ... 360 .");
  EXPECT_EQ(messages.shown[0].caption, Tr(TextId::ProductName));
  EXPECT_EQ(d.windowTitle().toStdString(), "Rotational angle [°]");

  TypeAndAccept(d, "-360");
  EXPECT_EQ(AskValue(d, "Rotational angle [°]", 0, -360, 360), -360);
  TypeAndAccept(d, "Q7, left");
  EXPECT_EQ(AskText(d, "Name:", "R1"), "Q7, left");
  EXPECT_EQ(messages.shown.size(), 1u);
}

TEST_F(ElementDialogsTest, TileDialogFieldsFollowTheArrangementAndTheUnit) {
  TileDialog d;
  auto* x = d.findChild<QSpinBox*>("SE_X");
  auto* row = d.findChild<QSpinBox*>("SE_Reihe");
  auto* dx = d.findChild<QDoubleSpinBox*>("SE_dX");
  ASSERT_TRUE(x && row && dx);
  EXPECT_TRUE(x->isEnabled());
  EXPECT_FALSE(row->isEnabled());
  d.RowButton()->setChecked(true);
  EXPECT_FALSE(x->isEnabled());
  EXPECT_TRUE(row->isEnabled());
  row->setValue(4);
  dx->setValue(-5);
  d.Prepare(true);  // the same length in mil
  EXPECT_NEAR(dx->value(), -196.85, 0.06);
  d.Prepare(false);
  const TileOptions o = d.Options();
  EXPECT_TRUE(o.row);
  EXPECT_EQ(o.inRow, 4);
  EXPECT_NEAR(o.dxMm, -5, 0.01);
  EXPECT_EQ(o.dyMm, 10);
  EXPECT_EQ(TileOffsets(o).size(), 4u);
}

TEST_F(ElementDialogsTest, FontTextDialogRoundTripsItsFields) {
  FontTextDialog d;
  d.Load(
      {"Gr\xF6\xDF"
       "e",
       12.5, 270});
  EXPECT_EQ(d.findChild<QLineEdit*>("Edit1")->text(), QString::fromUtf8("Größe"));
  const FontTextFields f = d.Fields();
  EXPECT_EQ(f.text,
            "Gr\xF6\xDF"
            "e");
  EXPECT_DOUBLE_EQ(f.heightMm, 12.5);
  EXPECT_EQ(f.angle, 270);
}

}  // namespace
}  // namespace veltrica
