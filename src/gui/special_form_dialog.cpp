#include "gui/special_form_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "gui/dialog_texts.h"

namespace veltrica {

namespace {

QDoubleSpinBox* Field(QWidget* parent, QFormLayout* form, const char* name, TextId label,
                      double min, double max, double step, int decimals, bool mm) {
  auto* f = new QDoubleSpinBox(parent);
  f->setObjectName(name);
  f->setRange(min, max);
  f->setSingleStep(step);
  f->setDecimals(decimals);
  if (mm) f->setSuffix(" mm");
  form->addRow(UiText(label), f);
  return f;
}

}  // namespace

SpecialFormDialog::SpecialFormDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("VielEckDlg");
  setWindowTitle(UiText(TextId::SpecialFormTitle));
  auto* layout = new QVBoxLayout(this);
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName("PageControl1");
  layout->addWidget(PageControl1);

  auto* polygon = new QWidget(PageControl1);
  polygon->setObjectName("TS_Vieleck");
  auto* p = new QFormLayout(polygon);
  SE_Ecken = new QSpinBox(polygon);
  SE_Ecken->setObjectName("SE_Ecken");
  // Fewer than three corners make no outline.
  SE_Ecken->setRange(kMinPolygonCorners, kMaxPolygonCorners);
  p->addRow(UiText(TextId::SpecialFormCorners), SE_Ecken);
  SE_Radius = Field(polygon, p, "SE_Radius", TextId::SpecialFormRadius, 1, 149.9, 0.1, 1, true);
  SE_Winkeloffset = Field(polygon, p, "SE_Winkeloffset", TextId::SpecialFormAngleOffset, -180, 180,
                          0.1, 1, false);
  SE_Linienbreite =
      Field(polygon, p, "SE_Linienbreite", TextId::SpecialFormLineWidth, 0, 99.99, 0.01, 2, true);
  CB_Gefuellt = new QCheckBox(UiText(TextId::SpecialFormFill), polygon);
  CB_Gefuellt->setObjectName("CB_Gefuellt");
  p->addRow(CB_Gefuellt);
  PageControl1->addTab(polygon, UiText(TextId::SpecialFormPolygon));

  auto* spiral = new QWidget(PageControl1);
  spiral->setObjectName("TS_Spirale");
  auto* s = new QFormLayout(spiral);
  SE_Spirale_Startradius = Field(spiral, s, "SE_Spirale_Startradius",
                                 TextId::SpecialFormStartRadius, 0.1, 149.9, 0.1, 1, true);
  SE_Spirale_Abstand =
      Field(spiral, s, "SE_Spirale_Abstand", TextId::SpecialFormDistance, 0.1, 99.9, 0.1, 1, true);
  SE_Spirale_Umdrehungen =
      Field(spiral, s, "SE_Spirale_Umdrehungen", TextId::SpecialFormTurns, 1, 99.9, 0.1, 1, false);
  SE_Spirale_Linienbreite = Field(spiral, s, "SE_Spirale_Linienbreite",
                                  TextId::SpecialFormTrackWidth, 0, 99.99, 0.01, 2, true);
  PageControl1->addTab(spiral, UiText(TextId::SpecialFormSpiral));

  layout->addWidget(DialogButtons(this, 0, {}));
  Load(SpecialFormParameters{});
}

void SpecialFormDialog::Load(const SpecialFormParameters& v) {
  PageControl1->setCurrentIndex(v.page == SpecialFormParameters::Page::Spiral ? 1 : 0);
  SE_Ecken->setValue(v.corners);
  SE_Radius->setValue(v.radiusMm);
  SE_Winkeloffset->setValue(v.angleOffset);
  SE_Linienbreite->setValue(v.lineWidthMm);
  CB_Gefuellt->setChecked(v.filled);
  SE_Spirale_Startradius->setValue(v.spiralStartRadiusMm);
  SE_Spirale_Abstand->setValue(v.spiralDistanceMm);
  SE_Spirale_Umdrehungen->setValue(v.spiralTurns);
  SE_Spirale_Linienbreite->setValue(v.spiralLineWidthMm);
}

SpecialFormParameters SpecialFormDialog::Values() const {
  SpecialFormParameters v;
  v.page = PageControl1->currentIndex() == 1 ? SpecialFormParameters::Page::Spiral
                                             : SpecialFormParameters::Page::Polygon;
  v.corners = SE_Ecken->value();
  v.radiusMm = SE_Radius->value();
  v.angleOffset = SE_Winkeloffset->value();
  v.lineWidthMm = SE_Linienbreite->value();
  v.filled = CB_Gefuellt->isChecked();
  v.spiralStartRadiusMm = SE_Spirale_Startradius->value();
  v.spiralDistanceMm = SE_Spirale_Abstand->value();
  v.spiralTurns = SE_Spirale_Umdrehungen->value();
  v.spiralLineWidthMm = SE_Spirale_Linienbreite->value();
  return v;
}

std::optional<SpecialFormParameters> SpecialFormDialog::Ask(const SpecialFormParameters& p) {
  Load(p);
  if (exec() != QDialog::Accepted) return std::nullopt;
  return Values();
}

}  // namespace veltrica
