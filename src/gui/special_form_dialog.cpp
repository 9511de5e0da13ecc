/*
 * Builds a dialog with a polygon tab and a spiral tab and moves its field contents to and from a
 * SpecialFormParameters. Ask runs one round: Load fills both tabs, the dialog runs modally, and
 * Values reads both tabs back, with the open tab deciding the page. Lengths pass through
 * SetLengthMm and LengthMm, so the parameters stay in mm even after SetMil has switched the fields
 * to mil. Corners, angle and turns have no length unit and are read directly.
 */
#include "gui/special_form_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/help_topics.h"
#include "gui/dialog_texts.h"
#include "gui/length_entry.h"

namespace veltrica {

namespace {

// The length fields: limits in mm, decimals in mm and mil, steps.
constexpr LengthRange kRadiusRange{1, 149.9, 1, 1, 0.1, 0.1};
// Serves the polygon's line width and the spiral's track width. Read in order: 0 to 99.99 mm, two
// decimals in mm and one in mil, steps of 0.01 mm or 0.1 mil.
constexpr LengthRange kLineWidthRange{0, 99.99, 2, 1, 0.01, 0.1};
constexpr LengthRange kStartRadiusRange{0.1, 149.9, 1, 1, 0.1, 0.1};
// These limits appear again in the Field calls of the constructor, which set the fields up before
// SetMil is first called. Change both places together, or the allowed range shifts when the unit
// is switched.
constexpr LengthRange kDistanceRange{0.1, 99.9, 1, 1, 0.1, 0.1};

// Makes one number field and adds it to the form as a labelled row. `mm` adds the millimetre
// suffix; the angle and the turns pass false because they are not lengths.
QDoubleSpinBox* Field(QWidget* parent, QFormLayout* form, const char* name, TextId label,
                      double min, double max, double step, int decimals, bool mm) {
  auto* f = new QDoubleSpinBox(parent);
  f->setObjectName(name);
  // A spin box rounds its limits to its current decimals. A new one has two, so 99.99 gets through
  // here unchanged; a limit with three decimals would need setDecimals first.
  f->setRange(min, max);
  f->setSingleStep(step);
  f->setDecimals(decimals);
  if (mm) f->setSuffix(UnitSuffix(false));
  form->addRow(UiText(label), f);
  return f;
}

}  // namespace

SpecialFormDialog::SpecialFormDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("VielEckDlg");
  setWindowTitle(UiText(TextId::SpecialFormTitle));
  auto* layout = new QVBoxLayout(this);
  pages_ = new QTabWidget(this);
  pages_->setObjectName("PageControl1");
  layout->addWidget(pages_);

  auto* polygon = new QWidget(pages_);
  polygon->setObjectName("TS_Vieleck");
  auto* p = new QFormLayout(polygon);
  cornersEntry_ = new QSpinBox(polygon);
  cornersEntry_->setObjectName("SE_Ecken");
  // Fewer than three corners make no outline.
  cornersEntry_->setRange(kMinPolygonCorners, kMaxPolygonCorners);
  p->addRow(UiText(TextId::SpecialFormCorners), cornersEntry_);
  radiusEntry_ = Field(polygon, p, "SE_Radius", TextId::SpecialFormRadius, 1, 149.9, 0.1, 1, true);
  angleOffsetEntry_ = Field(polygon, p, "SE_Winkeloffset", TextId::SpecialFormAngleOffset, -180,
                            180, 0.1, 1, false);
  lineWidthEntry_ =
      Field(polygon, p, "SE_Linienbreite", TextId::SpecialFormLineWidth, 0, 99.99, 0.01, 2, true);
  fillCheck_ = new QCheckBox(UiText(TextId::SpecialFormFill), polygon);
  fillCheck_->setObjectName("CB_Gefuellt");
  p->addRow(fillCheck_);
  pages_->addTab(polygon, UiText(TextId::SpecialFormPolygon));

  auto* spiral = new QWidget(pages_);
  spiral->setObjectName("TS_Spirale");
  auto* s = new QFormLayout(spiral);
  spiralStartRadiusEntry_ = Field(spiral, s, "SE_Spirale_Startradius",
                                  TextId::SpecialFormStartRadius, 0.1, 149.9, 0.1, 1, true);
  spiralDistanceEntry_ =
      Field(spiral, s, "SE_Spirale_Abstand", TextId::SpecialFormDistance, 0.1, 99.9, 0.1, 1, true);
  spiralTurnsEntry_ =
      Field(spiral, s, "SE_Spirale_Umdrehungen", TextId::SpecialFormTurns, 1, 99.9, 0.1, 1, false);
  spiralTrackWidthEntry_ = Field(spiral, s, "SE_Spirale_Linienbreite",
                                 TextId::SpecialFormTrackWidth, 0, 99.99, 0.01, 2, true);
  // The spiral must stay the second tab: Load and Values take index 1 for the spiral and index 0
  // for the polygon.
  pages_->addTab(spiral, UiText(TextId::SpecialFormSpiral));

  layout->addWidget(DialogButtons(this, help_context::kSpecialForm, {}));
  // Comes last because Load writes to the fields of both tabs, so all of them must exist by now.
  Load(SpecialFormParameters{});
}

void SpecialFormDialog::SetMil(bool mil) {
  SetLengthUnit(radiusEntry_, mil, kRadiusRange);
  SetLengthUnit(lineWidthEntry_, mil, kLineWidthRange);
  SetLengthUnit(spiralStartRadiusEntry_, mil, kStartRadiusRange);
  SetLengthUnit(spiralDistanceEntry_, mil, kDistanceRange);
  SetLengthUnit(spiralTrackWidthEntry_, mil, kLineWidthRange);
}

// Fills both tabs, not just the one it opens. The plain spin boxes clamp to their range and round
// to their decimals, so an angle offset of 22.54 is shown, and later returned by Values, as 22.5.
void SpecialFormDialog::Load(const SpecialFormParameters& v) {
  pages_->setCurrentIndex(v.page == SpecialFormParameters::Page::Spiral ? 1 : 0);
  cornersEntry_->setValue(v.corners);
  SetLengthMm(radiusEntry_, v.radiusMm);
  angleOffsetEntry_->setValue(v.angleOffset);
  SetLengthMm(lineWidthEntry_, v.lineWidthMm);
  fillCheck_->setChecked(v.filled);
  SetLengthMm(spiralStartRadiusEntry_, v.spiralStartRadiusMm);
  SetLengthMm(spiralDistanceEntry_, v.spiralDistanceMm);
  spiralTurnsEntry_->setValue(v.spiralTurns);
  SetLengthMm(spiralTrackWidthEntry_, v.spiralLineWidthMm);
}

SpecialFormParameters SpecialFormDialog::Values() const {
  SpecialFormParameters v;
  // Any index other than 1 counts as the polygon.
  v.page = pages_->currentIndex() == 1 ? SpecialFormParameters::Page::Spiral
                                       : SpecialFormParameters::Page::Polygon;
  v.corners = cornersEntry_->value();
  v.radiusMm = LengthMm(radiusEntry_);
  v.angleOffset = angleOffsetEntry_->value();
  v.lineWidthMm = LengthMm(lineWidthEntry_);
  v.filled = fillCheck_->isChecked();
  v.spiralStartRadiusMm = LengthMm(spiralStartRadiusEntry_);
  v.spiralDistanceMm = LengthMm(spiralDistanceEntry_);
  v.spiralTurns = spiralTurnsEntry_->value();
  v.spiralLineWidthMm = LengthMm(spiralTrackWidthEntry_);
  return v;
}

// Cancelling returns nullopt, so the caller can keep the parameters it had. The rejected entries
// stay in the fields until the next Load, which is why each round starts with one.
std::optional<SpecialFormParameters> SpecialFormDialog::Ask(const SpecialFormParameters& p) {
  Load(p);
  if (exec() != QDialog::Accepted) return std::nullopt;
  return Values();
}

}  // namespace veltrica
