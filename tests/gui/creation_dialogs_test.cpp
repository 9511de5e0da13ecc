// The text and special-form dialogs of the drawing tools, offscreen: what
// they start from and what OK hands back.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

#include "gui/special_form_dialog.h"
#include "gui/text_dialog.h"
#include "language/texts.h"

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

// SchrifthoeheBegrenzen raises an entered height to what the stroke width
// keeps readable; a height the text already has is left as it is.
TEST(TextDialog, LimitedHeightsAreRaisedToTheMinimumOfTheirWidth) {
  const struct {
    const char* width;
    const char* typed;
    bool limited;
    double height;
  } cases[] = {
      {"RB_Duenn", "1.0", true, 2.5}, {"RB_Normal", "1.0", true, 1.5},
      {"RB_Dick", "0.5", true, 1.0},  {"RB_Dick", "1.0", true, 1.0},
      {"RB_Duenn", "3.0", true, 3.0}, {"RB_Duenn", "1.0", false, 1.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.width) + " " + c.typed + (c.limited ? " limited" : ""));
    TextDialog dialog;
    dialog.SetHeightLimited(c.limited);
    TextParameters start;
    start.heightMm = 0.7;  // below every minimum, and kept: it was not entered
    dialog.Load(start);
    EXPECT_DOUBLE_EQ(dialog.Values().heightMm, 0.7);
    dialog.findChild<QRadioButton*>(c.width)->setChecked(true);
    dialog.findChild<QDoubleSpinBox*>("SE_Hoehe")->findChild<QLineEdit*>()->setText(c.typed);
    EXPECT_DOUBLE_EQ(dialog.Values().heightMm, c.height);
  }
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

// In mil display the five lengths show mil, 39.37 to the mm, and hand back mm.
TEST(SpecialFormDialog, LengthsFollowTheMilDisplay) {
  const struct {
    const char* field;
    double SpecialFormParameters::*mm;
  } lengths[] = {
      {"SE_Radius", &SpecialFormParameters::radiusMm},
      {"SE_Linienbreite", &SpecialFormParameters::lineWidthMm},
      {"SE_Spirale_Startradius", &SpecialFormParameters::spiralStartRadiusMm},
      {"SE_Spirale_Abstand", &SpecialFormParameters::spiralDistanceMm},
      {"SE_Spirale_Linienbreite", &SpecialFormParameters::spiralLineWidthMm},
  };
  SetLanguageSlot(1);  // the unit captions in English
  SpecialFormDialog dialog;
  SpecialFormParameters start;
  start.radiusMm = 12;
  start.lineWidthMm = 0.4;
  start.spiralStartRadiusMm = 2;
  start.spiralDistanceMm = 2;
  start.spiralLineWidthMm = 0.4;
  dialog.SetMil(true);
  dialog.Load(start);
  for (const auto& l : lengths) {
    SCOPED_TRACE(l.field);
    auto* f = dialog.findChild<QDoubleSpinBox*>(l.field);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->suffix(), " mil");
    EXPECT_NEAR(f->value(), start.*l.mm * 39.37, 0.05);
    f->setValue(100);
    EXPECT_NEAR(dialog.Values().*l.mm, 100 / 39.37, 1e-9);
  }
  EXPECT_DOUBLE_EQ(dialog.Values().angleOffset, 0);  // not a length
  dialog.SetMil(false);
  EXPECT_NEAR(dialog.findChild<QDoubleSpinBox*>("SE_Radius")->value(), 2.5, 1e-9);
  EXPECT_EQ(dialog.findChild<QDoubleSpinBox*>("SE_Radius")->suffix(), " mm");
}

}  // namespace
}  // namespace veltrica
