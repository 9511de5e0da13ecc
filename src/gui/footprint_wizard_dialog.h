// FootprintWizardDialog, the footprint wizard: package type, pad kind and sizes,
// pitch, distances and pad counts, with a preview of the pads generated.
#pragma once

#include <QDialog>

#include "editor/footprint_wizard.h"
#include "view/render_options.h"

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QToolButton;

namespace veltrica {

class ElementPreviewBox;

class FootprintWizardDialog : public QDialog {  // TBTWizardDlg
  Q_OBJECT
 public:
  // `options` draws the preview; `layer` is the layer the pads go on.
  FootprintWizardDialog(const RenderOptions& options, QWidget* parent);

  // Shows the dialog for pads on `layer`, lengths in mil or mm; returns the
  // pads on OK.
  std::optional<ElementList> Run(int layer, bool mil);
  // The length fields show mil (1/1000 inch) or mm.
  void SetMil(bool mil);

  const FootprintParameters& Parameters() const { return params_; }
  // The pads of the current fields.
  const ElementList& Footprint() const { return pads_; }

  QComboBox* CB_Typ = nullptr;
  QToolButton* SB_Rund = nullptr;
  QToolButton* SB_SMD = nullptr;
  QDoubleSpinBox* SE_XPad = nullptr;
  QDoubleSpinBox* SE_YPad = nullptr;
  QDoubleSpinBox* SE_SMDX = nullptr;
  QDoubleSpinBox* SE_SMDY = nullptr;
  QDoubleSpinBox* SE_D = nullptr;
  QDoubleSpinBox* SE_Y = nullptr;
  QDoubleSpinBox* SE_X = nullptr;
  QDoubleSpinBox* SE_HAnz = nullptr;
  QDoubleSpinBox* SE_VAnz = nullptr;
  QLabel* L_Total = nullptr;

 public slots:
  void DefaultClick();

 private:
  void ShowParameters();
  void FieldsChanged();
  void EnableFields();

  const RenderOptions& options_;
  FootprintParameters params_;
  ElementList pads_;
  int layer_ = 1;
  double perMm_ = 1;  // field units per millimetre
  bool showing_ = false;
  ElementPreviewBox* PB_Vorschau = nullptr;
  QLabel* yLabel_ = nullptr;
  QLabel* xLabel_ = nullptr;
  QLabel* vLabel_ = nullptr;
};

}  // namespace veltrica
