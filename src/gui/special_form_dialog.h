// SpecialFormDialog, the special-form dialog: a regular polygon or a spiral; the
// page open at OK decides which the Special-form tool draws.
#pragma once

#include <QDialog>
#include <optional>

#include "editor/creation.h"

class QCheckBox;
class QDoubleSpinBox;
class QSpinBox;
class QTabWidget;

namespace veltrica {

class SpecialFormDialog : public QDialog {  // TVielEckDlg
  Q_OBJECT
 public:
  explicit SpecialFormDialog(QWidget* parent = nullptr);

  void Load(const SpecialFormParameters& p);
  SpecialFormParameters Values() const;
  std::optional<SpecialFormParameters> Ask(const SpecialFormParameters& p);

  QTabWidget* Pages() const { return pages_; }
  QSpinBox* Corners() const { return cornersEntry_; }
  // The five lengths show mil (39.37 per mm) or mm.
  void SetMil(bool mil);

 private:
  QTabWidget* pages_ = nullptr;                       // PageControl1
  QSpinBox* cornersEntry_ = nullptr;                  // SE_Ecken
  QDoubleSpinBox* radiusEntry_ = nullptr;             // SE_Radius
  QDoubleSpinBox* angleOffsetEntry_ = nullptr;        // SE_Winkeloffset
  QDoubleSpinBox* lineWidthEntry_ = nullptr;          // SE_Linienbreite
  QCheckBox* fillCheck_ = nullptr;                    // CB_Gefuellt
  QDoubleSpinBox* spiralStartRadiusEntry_ = nullptr;  // SE_Spirale_Startradius
  QDoubleSpinBox* spiralDistanceEntry_ = nullptr;     // SE_Spirale_Abstand
  QDoubleSpinBox* spiralTurnsEntry_ = nullptr;        // SE_Spirale_Umdrehungen
  QDoubleSpinBox* spiralTrackWidthEntry_ = nullptr;   // SE_Spirale_Linienbreite
};

}  // namespace veltrica
