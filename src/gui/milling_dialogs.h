// IsolationMillingDialog (isolation milling), OutlineMillingDialog (board outline milling)
// and ContourProgressWindow, the progress window of the contour computation.
#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <array>

#include "app/help_topics.h"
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

inline constexpr int kOutlineMillingHelpContext = help_context::kOutlineMilling;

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

  QToolButton* bottomLeftButton = nullptr;      // SB_Nullpunkt_UL
  QToolButton* bottomRightButton = nullptr;     // SB_Nullpunkt_UR
  QToolButton* topLeftButton = nullptr;         // SB_Nullpunkt_OL
  QToolButton* topRightButton = nullptr;        // SB_Nullpunkt_OR
  QRadioButton* noMirrorOption = nullptr;       // RB_Spiegeln_Aus
  QRadioButton* mirrorXOption = nullptr;        // RB_Spiegel_X
  QRadioButton* mirrorYOption = nullptr;        // RB_Spiegel_Y
  QRadioButton* hpglOption = nullptr;           // RB_HPGL
  QRadioButton* gcodeOption = nullptr;          // RB_GCode
  QDoubleSpinBox* safeHeightEntry = nullptr;    // SE_SafeHeight
  QDoubleSpinBox* cutDepthEntry = nullptr;      // SE_CutDepth
  QDoubleSpinBox* drillDepthEntry = nullptr;    // SE_DrillDepth
  QSpinBox* feedRateEntry = nullptr;            // SE_Feed
  QSpinBox* plungeRateEntry = nullptr;          // SE_Plunge
  QSpinBox* spindleSpeedEntry = nullptr;        // SE_Spindle
  QSpinBox* spinUpDwellEntry = nullptr;         // SE_Dwell
  QCheckBox* toolChangerCheck = nullptr;        // CB_ToolChanger
  QCheckBox* referenceMarksCheck = nullptr;     // CB_ReferenceMarks
  QDoubleSpinBox* probeSpacingEntry = nullptr;  // SE_ProbeSpacing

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

  QRadioButton* layerC1Option = nullptr;                   // RB_K1
  QRadioButton* layerC2Option = nullptr;                   // RB_K2
  QRadioButton* layerI1Option = nullptr;                   // RB_I1
  QRadioButton* layerI2Option = nullptr;                   // RB_I2
  QCheckBox* includeWidthCheck = nullptr;                  // CB_ISO
  QDoubleSpinBox* widthEntry = nullptr;                    // SE_Staerke
  QSpinBox* passesEntry = nullptr;                         // passes round every island
  QSpinBox* overlapEntry = nullptr;                        // overlap of passes, percent
  QRadioButton* unselectedTextOutlineOption = nullptr;     // RB_Text_Out
  QRadioButton* unselectedTextSingleLineOption = nullptr;  // RB_Text_Single
  QRadioButton* selectedTextOutlineOption = nullptr;       // RB_MText_Out
  QRadioButton* selectedTextSingleLineOption = nullptr;    // RB_MText_Single
  QRadioButton* noDrillsOption = nullptr;                  // RB_Bohrungen_Keine
  QRadioButton* drillsOneFileOption = nullptr;             // RB_Bohrungen_Extra
  QCheckBox* toolPerDiameterCheck = nullptr;               // CB_BohrLayer
  QRadioButton* drillsEachDiameterOption = nullptr;        // RB_Bohrungen_AlleExtra
  QRadioButton* holeMillingOption = nullptr;               // RB_Bohrungen_Fraesen
  QDoubleSpinBox* holeMillingWidthEntry = nullptr;         // SE_Fraesbreite
  QLabel* holeMillingWidthLabel = nullptr;                 // L_Fraesbreite
  QCheckBox* secondToolCheck = nullptr;                    // CB_Layer2
  QCheckBox* pilotHolesCheck = nullptr;                    // CB_Zentrierung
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

  QRadioButton* allElementsOption = nullptr;   // RB_AlleElemente
  QRadioButton* selectedOnlyOption = nullptr;  // RB_NurMarkierte
  // How the outline is cut.
  QDoubleSpinBox* cutterEntry = nullptr;
  QDoubleSpinBox* thicknessEntry = nullptr;
  QDoubleSpinBox* breakthroughEntry = nullptr;
  QDoubleSpinBox* stepDownEntry = nullptr;
  QSpinBox* tabCountEntry = nullptr;
  QDoubleSpinBox* tabWidthEntry = nullptr;
  QDoubleSpinBox* tabHeightEntry = nullptr;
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

  QProgressBar* progressBar = nullptr;  // ProgressBar1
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
