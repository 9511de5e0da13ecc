// The layer bar: for each layer a button that shows or hides it, drawn in
// the layer's colour and crossed out while hidden, and a radio button that
// makes it the active layer; then the layer legend button.
#pragma once

#include <QToolBar>
#include <array>

#include "model/board.h"
#include "view/colour_scheme.h"

class QButtonGroup;
class QRadioButton;
class QToolButton;

namespace veltrica {

class LayerBar : public QToolBar {
  Q_OBJECT
 public:
  explicit LayerBar(QWidget* parent = nullptr);

  // Buttons, checks and colours from the board; the inner layers appear
  // only on a board that has them.
  void Show(const BoardRecord& board, const ColourScheme& scheme);
  QToolButton* VisibilityButton(int l) const { return visible_[l - 1]; }
  QRadioButton* ActiveButton(int l) const { return active_[l - 1]; }
  QToolButton* LegendButton() const { return legend_; }

 signals:
  void visibilityClicked(int layer);
  void activeClicked(int layer);
  void legendClicked();

 private:
  std::array<QToolButton*, layer::kCount> visible_{};
  std::array<QRadioButton*, layer::kCount> active_{};
  QButtonGroup* group_ = nullptr;
  QToolButton* legend_ = nullptr;
};

// The 16 x 16 picture of a layer button: the label in bold on the layer's
// colour, crossed by a white diagonal while the layer is hidden.
QPixmap LayerButtonPicture(int l, Colour colour, bool hidden);

}  // namespace veltrica
