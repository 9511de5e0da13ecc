// RulerWidget: the horizontal or vertical ruler beside the board view, drawing
// a graduation computed by RulerTicks and the red marker of the pointer.
#pragma once

#include <QWidget>
#include <vector>

#include "view/ruler_ticks.h"

namespace veltrica {

class RulerWidget : public QWidget {
  Q_OBJECT
 public:
  // Across the ruler: the horizontal ruler's height, the vertical one's width.
  static constexpr int kHorizontalThickness = 20;
  static constexpr int kVerticalThickness = 24;
  // The horizontal ruler draws nothing in its first 25 pixels (the corner).
  static constexpr int kHorizontalClip = 25;

  explicit RulerWidget(RulerAxis axis, QWidget* parent = nullptr);

  RulerAxis Axis() const { return axis_; }
  void SetTicks(std::vector<RulerTick> ticks);
  const std::vector<RulerTick>& Ticks() const { return ticks_; }
  // Pixel along the ruler, or -1 to hide the marker.
  void SetMarker(int position);
  int Marker() const { return marker_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  RulerAxis axis_;
  std::vector<RulerTick> ticks_;
  int marker_ = -1;
};

}  // namespace veltrica
