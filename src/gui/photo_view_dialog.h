// TRealAnsichtDlg: the photo view window: which side is looked at, whether
// the far side shows through, and whether the silkscreen is shown.
#pragma once

#include <QDialog>

#include "view/render_options.h"

class QCheckBox;
class QRadioButton;

namespace veltrica {

class TRealAnsichtDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TRealAnsichtDlg(QWidget* parent = nullptr);

  // The photo view options the controls stand for (on is left as given).
  PhotoViewOptions Options(PhotoViewOptions base) const;

 signals:
  void optionsChanged();

 private:
  QRadioButton* side1_ = nullptr;
  QRadioButton* side2_ = nullptr;
  QCheckBox* xray_ = nullptr;
  QCheckBox* components_ = nullptr;
};

}  // namespace veltrica
