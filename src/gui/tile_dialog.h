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

  QRadioButton* TileButton() const { return RB_Kacheln; }
  QRadioButton* RowButton() const { return RB_Reihe; }

 private:
  void ArrangementChanged();
  void ApplyUnit();
  double ToMm(double shown) const;

  QDoubleSpinBox* SE_dX = nullptr;
  QDoubleSpinBox* SE_dY = nullptr;
  QRadioButton* RB_Kacheln = nullptr;
  QRadioButton* RB_Reihe = nullptr;
  QSpinBox* SE_X = nullptr;
  QSpinBox* SE_Y = nullptr;
  QSpinBox* SE_Reihe = nullptr;
  QLabel* labelX_ = nullptr;
  QLabel* labelY_ = nullptr;
  QWidget* sketchTiles_ = nullptr;
  QWidget* sketchRow_ = nullptr;
  bool mil_ = false;
};

}  // namespace veltrica
