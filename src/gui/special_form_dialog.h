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

  QTabWidget* Pages() const { return PageControl1; }
  QSpinBox* Corners() const { return SE_Ecken; }

 private:
  QTabWidget* PageControl1 = nullptr;
  QSpinBox* SE_Ecken = nullptr;
  QDoubleSpinBox* SE_Radius = nullptr;
  QDoubleSpinBox* SE_Winkeloffset = nullptr;
  QDoubleSpinBox* SE_Linienbreite = nullptr;
  QCheckBox* CB_Gefuellt = nullptr;
  QDoubleSpinBox* SE_Spirale_Startradius = nullptr;
  QDoubleSpinBox* SE_Spirale_Abstand = nullptr;
  QDoubleSpinBox* SE_Spirale_Umdrehungen = nullptr;
  QDoubleSpinBox* SE_Spirale_Linienbreite = nullptr;
};

}  // namespace veltrica
