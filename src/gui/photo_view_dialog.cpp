/*
 * Offers two exclusive side buttons and two check boxes in a tool window, and translates their
 * state into photo view options when asked.
 */
#include "gui/photo_view_dialog.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "language/texts.h"

namespace veltrica {

namespace {

QString T(TextId id) {
  return QString::fromStdString(Tr(id));
}

}  // namespace

PhotoViewDialog::PhotoViewDialog(QWidget* parent) : QDialog(parent, Qt::Tool) {
  setObjectName("RealAnsichtDlg");
  QString caption = T(TextId::ToolPhotoview);
  setWindowTitle(caption);
  auto* layout = new QVBoxLayout(this);
  side1_ = new QRadioButton(T(TextId::PhotoSide1), this);
  side1_->setObjectName("RB_Seite1");
  side2_ = new QRadioButton(T(TextId::PhotoSide2), this);
  side2_->setObjectName("RB_Seite2");
  xray_ = new QCheckBox(T(TextId::PhotoXRay), this);
  xray_->setObjectName("CB_Durchsicht");
  components_ = new QCheckBox(T(TextId::PhotoComponents), this);
  components_->setObjectName("CB_Bestueckung");
  // Set before the signals are connected, so the defaults raise no optionsChanged.
  side1_->setChecked(true);
  components_->setChecked(true);
  for (QWidget* w : {static_cast<QWidget*>(side1_), static_cast<QWidget*>(side2_),
                     static_cast<QWidget*>(xray_), static_cast<QWidget*>(components_)})
    layout->addWidget(w);
  for (QRadioButton* r : {side1_, side2_})
    connect(r, &QRadioButton::toggled, this, [this](bool on) {
      // Switching sides toggles both buttons, one off and one on; answering just the one going on
      // gives a single signal per switch.
      if (on) emit optionsChanged();
    });
  for (QCheckBox* c : {xray_, components_})
    connect(c, &QCheckBox::toggled, this, &PhotoViewDialog::optionsChanged);
}

PhotoViewOptions PhotoViewDialog::Options(PhotoViewOptions base) const {
  // Works on the caller's copy, so fields not assigned here come back as they were passed in.
  base.side = side2_->isChecked() ? 2 : 1;
  base.seeThrough = xray_->isChecked();
  base.components = components_->isChecked();
  return base;
}

}  // namespace veltrica
