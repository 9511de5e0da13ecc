// TileDialog, the multiple-copies dialog of "Tile...": the distances and
// either a grid of tiles or a row, kept between uses.
#pragma once

#include <QDialog>
#include <optional>

#include "editor/tile_copies.h"

class QDoubleSpinBox;
class QLabel;
class QRadioButton;
class QSpinBox;

namespace veltrica {

class TileDialog : public QDialog {  // TKachel2Dlg
  Q_OBJECT
 public:
  explicit TileDialog(QWidget* parent = nullptr);

  // Shows the distances in mil or mm; the values stay the same lengths.
  void Prepare(bool mil);
  TileOptions Options() const;
  std::optional<TileOptions> Ask(bool mil);

  QRadioButton* TileButton() const { return tilesOption_; }
  QRadioButton* RowButton() const { return rowOption_; }

 private:
  void ArrangementChanged();
  void ApplyUnit();
  double ToMm(double shown) const;

  QDoubleSpinBox* xDistanceEntry_ = nullptr;  // SE_dX
  QDoubleSpinBox* yDistanceEntry_ = nullptr;  // SE_dY
  QRadioButton* tilesOption_ = nullptr;       // RB_Kacheln
  QRadioButton* rowOption_ = nullptr;         // RB_Reihe
  QSpinBox* acrossEntry_ = nullptr;           // SE_X
  QSpinBox* downEntry_ = nullptr;             // SE_Y
  QSpinBox* inRowEntry_ = nullptr;            // SE_Reihe
  QLabel* labelX_ = nullptr;
  QLabel* labelY_ = nullptr;
  QWidget* sketchTiles_ = nullptr;
  QWidget* sketchRow_ = nullptr;
  bool mil_ = false;
};

}  // namespace veltrica
