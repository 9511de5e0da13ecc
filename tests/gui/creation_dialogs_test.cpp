// The text and special-form dialogs of the drawing tools, offscreen: what
// they start from and what OK hands back.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include "gui/special_form_dialog.h"
#include "gui/text_dialog.h"

namespace veltrica {
namespace {

TEST(TextDialog, HandsBackTheFieldsWithTheTextInTheFilesEncoding) {
  TextDialog dialog;
  TextParameters start;
  start.text = "\xD8";  // Ø as the project file holds it
  start.thickness = 2;
  start.style = 0;
  dialog.Load(start);
  EXPECT_EQ(dialog.TextField()->text(), QString::fromUtf8("Ø"));

  dialog.TextField()->setText(QString::fromUtf8("R€"));
  dialog.findChild<QPushButton*>("B_W270")->click();
  dialog.findChild<QCheckBox*>("CB_WillsteZahl")->setChecked(true);
  dialog.findChild<QSpinBox*>("SE_Start")->setValue(7);
  const TextParameters v = dialog.Values();
  EXPECT_EQ(v.text, "R\x80");
  EXPECT_EQ(v.angle, 270);
  EXPECT_EQ(v.thickness, 2);
  EXPECT_EQ(v.style, 0);
  EXPECT_TRUE(v.addNumber);
  EXPECT_EQ(v.startNumber, 7);
}

TEST(SpecialFormDialog, KeepsThePageAndOffersNoFewerThanThreeCorners) {
  SpecialFormDialog dialog;
  SpecialFormParameters start;
  start.page = SpecialFormParameters::Page::Spiral;
  start.spiralTurns = 2.5;
  dialog.Load(start);
  EXPECT_EQ(dialog.findChild<QTabWidget*>("PageControl1")->currentIndex(), 1);
  auto* corners = dialog.findChild<QSpinBox*>("SE_Ecken");
  corners->setValue(1);
  EXPECT_EQ(corners->value(), 3);
  dialog.findChild<QDoubleSpinBox*>("SE_Spirale_Startradius")->setValue(3.5);
  const SpecialFormParameters v = dialog.Values();
  EXPECT_EQ(v.page, SpecialFormParameters::Page::Spiral);
  EXPECT_EQ(v.corners, 3);
  EXPECT_DOUBLE_EQ(v.spiralStartRadiusMm, 3.5);
  EXPECT_DOUBLE_EQ(v.spiralTurns, 2.5);
}

}  // namespace
}  // namespace veltrica
