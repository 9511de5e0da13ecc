// IsolationMillingDialog (isolation milling), OutlineMillingDialog (board outline milling)
// and ContourProgressWindow, the progress window of the contour computation.
#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <array>

#include "editor/milling_commands.h"

class QCheckBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QRadioButton;
class QSpinBox;
class QToolButton;

namespace veltrica {

inline constexpr int kOutlineMillingHelpContext = 35500;

// The corner buttons, the mirror group and the output format with the
// G-code settings: the part both milling dialogs share.
class MillingCommonControls {
 public:
  explicit MillingCommonControls(QWidget* dialog);

  QGroupBox* ReferenceGroup() const { return reference_; }
  QGroupBox* MirrorGroup() const { return mirror_; }
  QGroupBox* FormatGroup() const { return format_; }
  void Load(const ReferenceCorners& corners, Mirror mirror, const MillingOutput& output);
  ReferenceCorners Corners() const;
  Mirror ChosenMirror() const;
  MillingOutput Output(MillingOutput base) const;

  QToolButton* SB_Nullpunkt_UL = nullptr;
  QToolButton* SB_Nullpunkt_UR = nullptr;
  QToolButton* SB_Nullpunkt_OL = nullptr;
  QToolButton* SB_Nullpunkt_OR = nullptr;
  QRadioButton* RB_Spiegeln_Aus = nullptr;
  QRadioButton* RB_Spiegel_X = nullptr;
  QRadioButton* RB_Spiegel_Y = nullptr;
  QRadioButton* RB_HPGL = nullptr;
  QRadioButton* RB_GCode = nullptr;
  QDoubleSpinBox* SE_SafeHeight = nullptr;
  QDoubleSpinBox* SE_CutDepth = nullptr;
  QDoubleSpinBox* SE_DrillDepth = nullptr;
  QSpinBox* SE_Feed = nullptr;
  QSpinBox* SE_Plunge = nullptr;

 private:
  void UpdateEnabled();

  QGroupBox* reference_ = nullptr;
  QGroupBox* mirror_ = nullptr;
  QGroupBox* format_ = nullptr;
  std::array<QLabel*, 4> cornerLabels_{};
};

class IsolationMillingDialog : public QDialog {  // TUmrissDlg
  Q_OBJECT
 public:
  explicit IsolationMillingDialog(QWidget* parent = nullptr);

  // Shows the state; on confirmation the choices go into it and the answer is true.
  bool ShowFor(IsolationDialogState& s);
  void Load(const IsolationDialogState& s);
  void Store(IsolationDialogState& s) const;

  QRadioButton* RB_K1 = nullptr;
  QRadioButton* RB_K2 = nullptr;
  QRadioButton* RB_I1 = nullptr;
  QRadioButton* RB_I2 = nullptr;
  QCheckBox* CB_ISO = nullptr;
  QDoubleSpinBox* SE_Staerke = nullptr;
  QRadioButton* RB_Text_Out = nullptr;
  QRadioButton* RB_Text_Single = nullptr;
  QRadioButton* RB_MText_Out = nullptr;
  QRadioButton* RB_MText_Single = nullptr;
  QRadioButton* RB_Bohrungen_Keine = nullptr;
  QRadioButton* RB_Bohrungen_Extra = nullptr;
  QCheckBox* CB_BohrLayer = nullptr;
  QRadioButton* RB_Bohrungen_AlleExtra = nullptr;
  QRadioButton* RB_Bohrungen_Fraesen = nullptr;
  QDoubleSpinBox* SE_Fraesbreite = nullptr;
  QLabel* L_Fraesbreite = nullptr;
  QCheckBox* CB_Layer2 = nullptr;
  QCheckBox* CB_Zentrierung = nullptr;
  MillingCommonControls common;

 private:
  void UpdateEnabled();

  bool unselectedTexts_ = false;
  bool selectedTexts_ = false;
  bool holes_ = false;
};

class OutlineMillingDialog : public QDialog {  // TKonturFraesenDlg
  Q_OBJECT
 public:
  explicit OutlineMillingDialog(QWidget* parent = nullptr);

  bool ShowFor(OutlineDialogState& s);
  void Load(const OutlineDialogState& s);
  void Store(OutlineDialogState& s) const;

  QRadioButton* RB_AlleElemente = nullptr;
  QRadioButton* RB_NurMarkierte = nullptr;
  MillingCommonControls common;

 signals:
  void helpRequested(int context);
};

// The progress window: the stage labels, the current one bold with its mark
// blinking, and a bar that moves in steps of more than 1 %.
class ContourProgressWindow : public QDialog, public ContourProgress {  // TF_VAnzeige
  Q_OBJECT
 public:
  explicit ContourProgressWindow(QWidget* parent = nullptr);

  void Stage(ContourStage stage) override;
  void Advance(std::size_t done, std::size_t total) override;

  QProgressBar* ProgressBar1 = nullptr;
  std::array<QLabel*, kContourStageCount> labels{};
  std::array<QLabel*, kContourStageCount> marks{};

 private:
  void Pump();

  int stage_ = -1;
  int shownPercent_ = -1;
  bool markOn_ = true;
  QElapsedTimer blink_;
};

}  // namespace veltrica
