// LayerLegendDialog, the layer legend: the board seen from side 1 and from side 2,
// drawn in the colours of the current scheme, so that a user can tell which
// layer faces which way and which prints read mirrored.
#pragma once

#include <QDialog>

#include "app/help_topics.h"
#include "view/colour_scheme.h"

namespace veltrica {

inline constexpr int kLayerLegendHelpContext = help_context::kLayerLegend;

class LayerLegendDialog : public QDialog {  // TLayerInfo
  Q_OBJECT
 public:
  LayerLegendDialog(const ColourScheme& scheme, QWidget* parent = nullptr);

 signals:
  void helpRequested(int context);
};

}  // namespace veltrica
