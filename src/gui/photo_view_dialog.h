// PhotoViewDialog: the photo view window: which side is looked at, whether
// the far side shows through, and whether the silkscreen is shown.
#pragma once

#include <QDialog>

#include "view/render_options.h"

class QCheckBox;
class QRadioButton;

namespace veltrica {

class PhotoViewDialog : public QDialog {  // TRealAnsichtDlg
  Q_OBJECT
 public:
  explicit PhotoViewDialog(QWidget* parent = nullptr);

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
