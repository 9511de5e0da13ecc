/*
 * Lets the user enter the distances and counts for multiple copies, laid out as a grid or as a
 * single row. The constructor builds the fields, and ArrangementChanged enables only the counts of
 * the chosen arrangement. The distance fields show mm or mil according to mil_, while Options
 * hands out mm in either case. Ask runs one use: Prepare switches the unit, exec shows the dialog
 * and Options reads the fields.
 */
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
#include "app/help_topics.h"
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
    // A square is 7 pixels wide in a pitch of 9; four columns give a width of 37 pixels, with the
    // last square covering 28 to 34.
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
  xDistanceEntry_ = lengthField("SE_dX");
  yDistanceEntry_ = lengthField("SE_dY");
  dl->addWidget(new QLabel(UiText(TextId::TileXDistance), distance), 0, 0);
  dl->addWidget(xDistanceEntry_, 0, 1);
  dl->addWidget(new QLabel(UiText(TextId::TileYDistance), distance), 1, 0);
  dl->addWidget(yDistanceEntry_, 1, 1);

  auto* count = new QGroupBox(UiText(TextId::TileCountGroup), this);
  auto* cl = new QGridLayout(count);
  tilesOption_ = new QRadioButton(UiText(TextId::TileArrangeTiles), count);
  tilesOption_->setObjectName("RB_Kacheln");
  rowOption_ = new QRadioButton(UiText(TextId::TileArrangeRow), count);
  rowOption_->setObjectName("RB_Reihe");
  tilesOption_->setChecked(true);
  acrossEntry_ = CountField("SE_X", 2, count);
  downEntry_ = CountField("SE_Y", 2, count);
  inRowEntry_ = CountField("SE_Reihe", 2, count);
  labelX_ = new QLabel(UiText(TextId::TileCountX), count);
  labelY_ = new QLabel(UiText(TextId::TileCountY), count);
  sketchTiles_ = new ArrangementSketch(4, 3, tilesOption_, count);
  sketchRow_ = new ArrangementSketch(4, 1, rowOption_, count);
  cl->addWidget(tilesOption_, 0, 0);
  cl->addWidget(sketchTiles_, 0, 1);
  cl->addWidget(labelX_, 1, 0);
  cl->addWidget(acrossEntry_, 1, 1);
  cl->addWidget(labelY_, 2, 0);
  cl->addWidget(downEntry_, 2, 1);
  cl->addWidget(rowOption_, 3, 0);
  cl->addWidget(sketchRow_, 3, 1);
  cl->addWidget(inRowEntry_, 4, 1);
  // The two buttons share a parent and so exclude each other: choosing the row unchecks the tiles,
  // and this one signal covers both directions.
  connect(tilesOption_, &QRadioButton::toggled, this, [this] { ArrangementChanged(); });

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(distance);
  layout->addWidget(count);
  layout->addWidget(DialogButtons(this, help_context::kTile, {}));
  ApplyUnit();
  xDistanceEntry_->setValue(10);
  yDistanceEntry_->setValue(10);
  ArrangementChanged();
}

void TileDialog::ArrangementChanged() {
  const bool tiles = tilesOption_->isChecked();
  for (QWidget* w : {static_cast<QWidget*>(acrossEntry_), static_cast<QWidget*>(downEntry_),
                     static_cast<QWidget*>(labelX_), static_cast<QWidget*>(labelY_)})
    w->setEnabled(tiles);
  inRowEntry_->setEnabled(!tiles);
  // The sketches look up the state of their radio button only while painting, so both need a
  // repaint after a change.
  sketchTiles_->update();
  sketchRow_->update();
}

void TileDialog::Prepare(bool mil) {
  if (mil == mil_) return;
  // Read in mm before mil_ changes, because ToMm goes by mil_, and before ApplyUnit, whose new
  // range and decimals may alter the fields' values.
  const double x = ToMm(xDistanceEntry_->value());
  const double y = ToMm(yDistanceEntry_->value());
  mil_ = mil;
  ApplyUnit();
  // The new range has to stand before the values are set: 50 mm is about 1968 mil, which the mm
  // limit of 299.99 would cut off.
  xDistanceEntry_->setValue(mil ? MmToEntryMil(x) : x);
  yDistanceEntry_->setValue(mil ? MmToEntryMil(y) : y);
}

void TileDialog::ApplyUnit() {
  for (QDoubleSpinBox* f : {xDistanceEntry_, yDistanceEntry_}) {
    const double limit = mil_ ? MmToEntryMil(kMaxDistanceMm) : kMaxDistanceMm;
    // The decimals come first since the spin box rounds its range to them: with one decimal still
    // set, 299.99 would become 300.0.
    f->setDecimals(mil_ ? 1 : 2);
    f->setRange(-limit, limit);
    f->setSingleStep(mil_ ? 1 : 0.01);
    f->setSuffix(UnitSuffix(mil_));
  }
}

double TileDialog::ToMm(double shown) const {
  return mil_ ? EntryMilToMm(shown) : shown;
}

// All three counts are filled in for either arrangement; row tells which of them apply.
TileOptions TileDialog::Options() const {
  TileOptions o;
  o.dxMm = ToMm(xDistanceEntry_->value());
  o.dyMm = ToMm(yDistanceEntry_->value());
  o.row = rowOption_->isChecked();
  o.across = acrossEntry_->value();
  o.down = downEntry_->value();
  o.inRow = inRowEntry_->value();
  return o;
}

// Cancel gives nullopt but doesn't restore the fields, so the next call on this dialog starts from
// the entries left there.
std::optional<TileOptions> TileDialog::Ask(bool mil) {
  Prepare(mil);
  if (exec() != QDialog::Accepted) return std::nullopt;
  return Options();
}

}  // namespace veltrica
