// GridDialog, the "New grid" dialog: one grid step in the display unit,
// 0.01 to 99.9 mm, turned into the tag of a user grid entry.
#pragma once

#include <QDialog>
#include <cstdint>
#include <optional>

#include "app/help_topics.h"

class QDoubleSpinBox;
class QGroupBox;

namespace veltrica {

inline constexpr int kGridHelpContext = help_context::kGrid;

class GridDialog : public QDialog {  // TRasterDlg
  Q_OBJECT
 public:
  explicit GridDialog(QWidget* parent = nullptr);

  // Sets the field up for the display unit. The value starts at 0.50 mm and
  // is kept between uses while the unit stays the same.
  void Prepare(bool mil);
  bool Mil() const { return mil_; }
  // The user tag of the value in the field, or nothing when it is out of range.
  std::optional<std::int32_t> Tag() const;
  QDoubleSpinBox* Field() const { return stepEntry_; }

  // Shows the dialog modally; the tag on OK.
  std::optional<std::int32_t> Ask(bool mil);

 signals:
  void helpRequested(int context);

 private:
  QGroupBox* group_ = nullptr;
  QDoubleSpinBox* stepEntry_ = nullptr;  // SE_Raster
  bool mil_ = false;
  bool prepared_ = false;
};

}  // namespace veltrica
