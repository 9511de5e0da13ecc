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

  QComboBox* typeChoice = nullptr;                 // CB_Typ
  QToolButton* roundPadButton = nullptr;           // SB_Rund
  QToolButton* smdPadButton = nullptr;             // SB_SMD
  QDoubleSpinBox* padOuterEntry = nullptr;         // SE_XPad
  QDoubleSpinBox* padDrillEntry = nullptr;         // SE_YPad
  QDoubleSpinBox* smdWidthEntry = nullptr;         // SE_SMDX
  QDoubleSpinBox* smdHeightEntry = nullptr;        // SE_SMDY
  QDoubleSpinBox* pitchEntry = nullptr;            // SE_D
  QDoubleSpinBox* rowDistanceEntry = nullptr;      // SE_Y
  QDoubleSpinBox* columnDistanceEntry = nullptr;   // SE_X
  QDoubleSpinBox* horizontalCountEntry = nullptr;  // SE_HAnz
  QDoubleSpinBox* verticalCountEntry = nullptr;    // SE_VAnz
  QLabel* totalLabel = nullptr;                    // L_Total

 public slots:
  void DefaultsClicked();  // DefaultClick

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
  ElementPreviewBox* preview_ = nullptr;  // PB_Vorschau
  QLabel* yLabel_ = nullptr;
  QLabel* xLabel_ = nullptr;
  QLabel* vLabel_ = nullptr;
};

}  // namespace veltrica
