// CoordinateReadout: the unit button with its "mm" or "mil" caption beside
// the coordinate panel of the status bar (P_Koordinaten) with the X and Y
// captions and values. While a move shows its displacement (dX, dY) or an
// arc handle its angles (Start, Stop) the panel is red with white text.
#pragma once

#include <QWidget>

#include "base/units.h"

class QLabel;
class QToolButton;

namespace veltrica {

class CoordinateReadout : public QWidget {
  Q_OBJECT
 public:
  explicit CoordinateReadout(QWidget* parent = nullptr);

  // The pointer's position, on the normal panel.
  void ShowPosition(const CoordinateTexts& t);
  // The displacement of a move or a block being placed.
  void ShowDelta(const CoordinateTexts& t);
  // The start and stop angles of an arc handle being dragged.
  void ShowAngles(int start, int stop);
  // Nothing shown (New, another tool).
  void Clear();
  // The unit button's caption.
  void ShowUnit(bool mil);

  QLabel* XValue() const { return xValue_; }
  QLabel* YValue() const { return yValue_; }
  QLabel* XCaption() const { return xCaption_; }
  QLabel* YCaption() const { return yCaption_; }
  QToolButton* UnitButton() const { return unit_; }
  // The panel of the captions and values.
  QWidget* Panel() const { return panel_; }
  // Whether the panel is red: a displacement or angles are shown.
  bool Highlighted() const { return highlighted_; }

 signals:
  void unitClicked();

 private:
  void SetHighlighted(bool on);

  QToolButton* unit_ = nullptr;  // the unit button
  QWidget* panel_ = nullptr;     // P_Koordinaten
  QLabel* xCaption_ = nullptr;   // L_X
  QLabel* xValue_ = nullptr;     // L_XPos
  QLabel* yCaption_ = nullptr;   // L_Y
  QLabel* yValue_ = nullptr;     // L_YPos
  bool highlighted_ = false;
};

}  // namespace veltrica
