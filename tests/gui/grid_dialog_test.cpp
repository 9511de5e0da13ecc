// The new-grid dialog offscreen: the field per display unit and the tag of
// its value.
#include "gui/grid_dialog.h"

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

#include "language/texts.h"

namespace veltrica {
namespace {

// Checks the dialog's field and the tag made from it, which is the grid step in hundredths of a
// millimetre whatever unit is shown. Prepare sets the unit and resets the field when the unit
// changes; Ask runs the dialog and returns the tag, or nothing on Cancel.
class GridDialogTest : public ::testing::Test {
 protected:
  void SetUp() override { SetLanguageSlot(1); }
};

TEST_F(GridDialogTest, FieldStartsAtHalfAMillimetreInEitherUnit) {
  GridDialog dialog;
  EXPECT_EQ(dialog.windowTitle().toStdString(), Tr(TextId::GridDialogTitle));
  EXPECT_EQ(dialog.Field()->value(), 0.5);
  EXPECT_EQ(dialog.Field()->suffix(), " mm");
  EXPECT_EQ(dialog.Field()->minimum(), 0.01);
  EXPECT_EQ(dialog.Field()->maximum(), 99.9);
  EXPECT_EQ(dialog.Tag(), 50);
  dialog.Field()->setValue(1.27);
  EXPECT_EQ(dialog.Tag(), 127);
  dialog.Field()->setValue(500);  // held at the maximum
  EXPECT_EQ(dialog.Tag(), 9990);

  dialog.Field()->setValue(2.54);
  dialog.Prepare(false);  // same unit: the last value stays
  EXPECT_EQ(dialog.Tag(), 254);

  dialog.Prepare(true);
  EXPECT_TRUE(dialog.Mil());
  EXPECT_EQ(dialog.Field()->suffix(), " mil");
  // 0.5 mm is 19.685 mil, shown with one decimal as 19.7. That is 50.04 hundredths, which rounds
  // back to the same tag of 50.
  EXPECT_NEAR(dialog.Field()->value(), 19.7, 1e-9);
  EXPECT_EQ(dialog.Tag(), 50);
  dialog.Field()->setValue(100);
  EXPECT_EQ(dialog.Tag(), 254);
  dialog.Field()->setValue(0);  // held at the minimum, still a step
  EXPECT_EQ(dialog.Tag(), 1);
}

TEST_F(GridDialogTest, AskAnswersTheTagOnOkAndNothingOnCancel) {
  GridDialog dialog;
  auto press = [&](QDialogButtonBox::StandardButton which) {
    // Queued before Ask, which blocks: the click happens inside the dialog's own event loop.
    QTimer::singleShot(0, &dialog, [&dialog, which] {
      dialog.findChild<QDialogButtonBox*>()->button(which)->click();
    });
  };
  press(QDialogButtonBox::Ok);
  EXPECT_EQ(dialog.Ask(false), 50);
  press(QDialogButtonBox::Cancel);
  EXPECT_EQ(dialog.Ask(false), std::nullopt);

  QSignalSpy help(&dialog, &GridDialog::helpRequested);
  dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Help)->click();
  ASSERT_EQ(help.count(), 1);
  // The signal carries the context that selects the help section.
  EXPECT_EQ(help.at(0).at(0).toInt(), kGridHelpContext);
}

}  // namespace
}  // namespace veltrica
