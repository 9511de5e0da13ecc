// GerberDialog, the Gerber export dialog: the layer buttons with their colour
// swatches, the options and the mask options, over the export's dialog state.
#pragma once

#include <QDialog>
#include <array>

#include "app/help_topics.h"
#include "output/gerber_export.h"
#include "view/colour_scheme.h"

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QRadioButton;

namespace veltrica {

inline constexpr int kGerberHelpContext = help_context::kGerberExport;

class GerberDialog : public QDialog {  // TGerberDlg
  Q_OBJECT
 public:
  explicit GerberDialog(QWidget* parent = nullptr);

  // Fills the swatches with the layers' screen colours.
  void SetSwatches(const ColourScheme& scheme);
  // Shows the dialog on `state` with lengths in mm or mil; on OKBtn the state
  // takes the dialog's choices and the answer is true.
  bool ShowFor(GerberDialogState& state, bool mil);

  // The controls as the state shows them, and the state as the controls hold it.
  void Load(const GerberDialogState& state, bool mil);
  GerberDialogState Stored() const;

  QRadioButton* LayerButton(GerberLayer l) const { return layers_[static_cast<std::size_t>(l)]; }
  QCheckBox* mirrorCheck = nullptr;                // Spiegeln
  QCheckBox* outlineCheck = nullptr;               // Umriss
  QCheckBox* punchCheck = nullptr;                 // BohrungenFrei
  QCheckBox* markCheck = nullptr;                  // Koernen
  QCheckBox* padMaskCheck = nullptr;               // CB_Loetaugen
  QCheckBox* smdMaskCheck = nullptr;               // CB_SMDPads
  QCheckBox* otherMaskCheck = nullptr;             // CB_Sonstige
  QCheckBox* invertCheck = nullptr;                // Invertieren
  QDoubleSpinBox* padMaskOffsetEntry = nullptr;    // SE_LAOffset
  QDoubleSpinBox* smdMaskOffsetEntry = nullptr;    // SE_SMDOffset
  QDoubleSpinBox* otherMaskOffsetEntry = nullptr;  // SE_SonstigeOffset

 signals:
  void helpRequested(int context);

 private:
  void LayerClicked();  // RB_LayerClick
  void PunchClicked();  // BohrungenFreiClick
  double FromField(const QDoubleSpinBox* field) const;
  void ToField(QDoubleSpinBox* field, double mm, double lowMm, double highMm);

  std::array<QRadioButton*, kGerberLayerCount> layers_{};
  std::array<QLabel*, kGerberLayerCount> swatches_{};
  GerberDialogState state_;
  bool mil_ = false;
};

}  // namespace veltrica
