#include "gui/tile_dialog.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <QDialogButtonBox>
#include "base/units.h"

#include "gui/dialog_texts.h"

namespace veltrica {

namespace {

constexpr double kMaxDistanceMm = 299.99;

// Squares in a grid (columns x rows), navy when the arrangement is chosen.
class ArrangementSketch : public QWidget {
 public:
  ArrangementSketch(int columns, int rows, QRadioButton* chosen, QWidget* parent)
      : QWidget(parent), columns_(columns), rows_(rows), chosen_(chosen) {
    setFixedSize(columns * 9 + 1, rows * 9 + 1);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setPen(Qt::NoPen);
    p.setBrush(chosen_->isChecked() ? QColor(0, 0, 128) : QColor(Qt::gray));
    for (int r = 0; r < rows_; ++r)
      for (int c = 0; c < columns_; ++c) p.drawRect(c * 9 + 1, r * 9 + 1, 7, 7);
  }

 private:
  int columns_;
  int rows_;
  QRadioButton* chosen_;
};

QSpinBox* CountField(const char* name, int value, QWidget* parent) {
  auto* f = new QSpinBox(parent);
  f->setObjectName(name);
  f->setRange(1, 99);
  f->setValue(value);
  return f;
}

}  // namespace

TileDialog::TileDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("Kachel2Dlg");
  setWindowTitle(UiText(TextId::TileCopiesTitle));

  auto* distance = new QGroupBox(UiText(TextId::TileDistanceGroup), this);
  auto* dl = new QGridLayout(distance);
  const auto lengthField = [&](const char* name) {
    auto* f = new QDoubleSpinBox(distance);
    f->setObjectName(name);
    return f;
  };
  SE_dX = lengthField("SE_dX");
  SE_dY = lengthField("SE_dY");
  dl->addWidget(new QLabel(UiText(TextId::TileXDistance), distance), 0, 0);
  dl->addWidget(SE_dX, 0, 1);
  dl->addWidget(new QLabel(UiText(TextId::TileYDistance), distance), 1, 0);
  dl->addWidget(SE_dY, 1, 1);

  auto* count = new QGroupBox(UiText(TextId::TileCountGroup), this);
  auto* cl = new QGridLayout(count);
  RB_Kacheln = new QRadioButton(UiText(TextId::TileArrangeTiles), count);
  RB_Kacheln->setObjectName("RB_Kacheln");
  RB_Reihe = new QRadioButton(UiText(TextId::TileArrangeRow), count);
  RB_Reihe->setObjectName("RB_Reihe");
  RB_Kacheln->setChecked(true);
  SE_X = CountField("SE_X", 2, count);
  SE_Y = CountField("SE_Y", 2, count);
  SE_Reihe = CountField("SE_Reihe", 2, count);
  labelX_ = new QLabel(UiText(TextId::TileCountX), count);
  labelY_ = new QLabel(UiText(TextId::TileCountY), count);
  sketchTiles_ = new ArrangementSketch(4, 3, RB_Kacheln, count);
  sketchRow_ = new ArrangementSketch(4, 1, RB_Reihe, count);
  cl->addWidget(RB_Kacheln, 0, 0);
  cl->addWidget(sketchTiles_, 0, 1);
  cl->addWidget(labelX_, 1, 0);
  cl->addWidget(SE_X, 1, 1);
  cl->addWidget(labelY_, 2, 0);
  cl->addWidget(SE_Y, 2, 1);
  cl->addWidget(RB_Reihe, 3, 0);
  cl->addWidget(sketchRow_, 3, 1);
  cl->addWidget(SE_Reihe, 4, 1);
  connect(RB_Kacheln, &QRadioButton::toggled, this, [this] { ArrangementChanged(); });

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(distance);
  layout->addWidget(count);
  layout->addWidget(DialogButtons(this, 0, {}));
  ApplyUnit();
  SE_dX->setValue(10);
  SE_dY->setValue(10);
  ArrangementChanged();
}

void TileDialog::ArrangementChanged() {
  const bool tiles = RB_Kacheln->isChecked();
  for (QWidget* w : {static_cast<QWidget*>(SE_X), static_cast<QWidget*>(SE_Y),
                     static_cast<QWidget*>(labelX_), static_cast<QWidget*>(labelY_)})
    w->setEnabled(tiles);
  SE_Reihe->setEnabled(!tiles);
  sketchTiles_->update();
  sketchRow_->update();
}

void TileDialog::Prepare(bool mil) {
  if (mil == mil_) return;
  const double x = ToMm(SE_dX->value());
  const double y = ToMm(SE_dY->value());
  mil_ = mil;
  ApplyUnit();
  SE_dX->setValue(mil ? MmToEntryMil(x) : x);
  SE_dY->setValue(mil ? MmToEntryMil(y) : y);
}

void TileDialog::ApplyUnit() {
  for (QDoubleSpinBox* f : {SE_dX, SE_dY}) {
    const double limit = mil_ ? MmToEntryMil(kMaxDistanceMm) : kMaxDistanceMm;
    f->setDecimals(mil_ ? 1 : 2);
    f->setRange(-limit, limit);
    f->setSingleStep(mil_ ? 1 : 0.01);
    f->setSuffix(mil_ ? " mil" : " mm");
  }
}

double TileDialog::ToMm(double shown) const {
  return mil_ ? EntryMilToMm(shown) : shown;
}

TileOptions TileDialog::Options() const {
  TileOptions o;
  o.dxMm = ToMm(SE_dX->value());
  o.dyMm = ToMm(SE_dY->value());
  o.row = RB_Reihe->isChecked();
  o.across = SE_X->value();
  o.down = SE_Y->value();
  o.inRow = SE_Reihe->value();
  return o;
}

std::optional<TileOptions> TileDialog::Ask(bool mil) {
  Prepare(mil);
  if (exec() != QDialog::Accepted) return std::nullopt;
  return Options();
}

}  // namespace veltrica
