/*
 * Asks for the resolution and colour mode of a picture export and shows what they lead to. The
 * slider and the two radio buttons hold the choices; there is no second copy. Info works out the
 * export figures from them on demand, UpdateExportInfo turns these into label texts after each
 * change, and OkClicked uses the same figures to ask before a very large picture.
 */
#include "gui/image_export_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>

#include "gui/dialog_texts.h"
#include "language/texts.h"

namespace veltrica {

namespace {

QString T(TextId id) {
  return QString::fromStdString(Tr(id));
}

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

}  // namespace

ImageExportDialog::ImageExportDialog(PictureFormat format, const BoardRecord& board, int dpi,
                                     MessageBoxes& messages, QWidget* parent)
    : QDialog(parent), board_(board), messages_(messages) {
  setObjectName("ExportDlg");
  setWindowTitle(T(format == PictureFormat::Gif   ? TextId::ExportGifTitle
                   : format == PictureFormat::Jpg ? TextId::ExportJpgTitle
                                                  : TextId::ExportBitmapTitle));
  auto* layout = new QVBoxLayout(this);
  auto* resolution = new QGroupBox(T(TextId::ExportResolutionGroup), this);
  auto* slider = new QHBoxLayout(resolution);
  trackBar_ = new QSlider(Qt::Horizontal, resolution);
  trackBar_->setObjectName("TrackBar");
  trackBar_->setRange(kMinExportDpi, kMaxExportDpi);
  trackBar_->setSingleStep(kExportDpiStep);
  // Arrow keys and page clicks both move by kExportDpiStep. Dragging can stop at values between
  // the ticks, so Dpi() need not be a multiple of the step.
  trackBar_->setPageStep(kExportDpiStep);
  trackBar_->setTickInterval(kExportDpiStep);
  trackBar_->setTickPosition(QSlider::TicksBelow);
  slider->addWidget(new QLabel(T(TextId::ExportLow), resolution));
  slider->addWidget(trackBar_, 1);
  slider->addWidget(new QLabel(T(TextId::ExportHigh), resolution));
  layout->addWidget(resolution);

  auto* form = new QFormLayout;
  auto label = [this](const char* name) {
    auto* l = new QLabel(this);
    l->setObjectName(name);
    return l;
  };
  original_ = label("L_Original");
  dpi_ = label("L_dpi");
  pixel_ = label("L_Pixel");
  memory_ = label("L_Speicher");
  form->addRow(T(TextId::ExportSize), original_);
  form->addRow(T(TextId::ExportResolution), dpi_);
  form->addRow(T(TextId::ExportPixels), pixel_);
  form->addRow(T(TextId::ExportMemory), memory_);
  layout->addLayout(form);

  auto* group = new QGroupBox(T(TextId::ExportFormatGroup), this);
  auto* radios = new QHBoxLayout(group);
  bw_ = new QRadioButton(T(TextId::ExportBlackWhite), group);
  bw_->setObjectName("RB_SW");
  colour_ = new QRadioButton(T(TextId::ExportColoured), group);
  colour_->setObjectName("RB_Farbe");
  radios->addWidget(bw_);
  radios->addWidget(colour_);
  layout->addWidget(group);
  // Black and white is the start value, and for bitmaps both buttons stay usable. The buttons
  // share a parent and so exclude each other: checking colour_ below clears this one.
  bw_->setChecked(true);
  // GIF and JPG pictures are always in colour.
  if (format == PictureFormat::Gif || format == PictureFormat::Jpg) {
    colour_->setChecked(true);
    bw_->setEnabled(false);
  }

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton(T(TextId::DialogOk), QDialogButtonBox::AcceptRole);
  ok->setObjectName("B_OK");
  buttons->addButton(T(TextId::DialogCancel), QDialogButtonBox::RejectRole)
      ->setObjectName("B_Cancel");
  QPushButton* help = buttons->addButton(T(TextId::DialogHelp), QDialogButtonBox::HelpRole);
  help->setObjectName("B_Help");
  // A format that is neither GIF nor JPG counts as a bitmap, as it does for the window title.
  const int context = format == PictureFormat::Gif   ? kGifExportHelpContext
                      : format == PictureFormat::Jpg ? kJpgExportHelpContext
                                                     : kBmpExportHelpContext;
  ConnectHelp(this, help, context, [this](int c) { emit helpRequested(c); });
  // OK goes through OkClicked and not from the box's accepted signal straight to accept(), which
  // would close the dialog without the size question.
  connect(ok, &QPushButton::clicked, this, &ImageExportDialog::OkClicked);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);

  // valueChanged also reports a value set by SetDpi, while clicked reports the user's choice
  // alone.
  connect(trackBar_, &QSlider::valueChanged, this, [this] { UpdateExportInfo(); });
  connect(bw_, &QRadioButton::clicked, this, [this] { UpdateExportInfo(); });
  connect(colour_, &QRadioButton::clicked, this, [this] { UpdateExportInfo(); });
  SetDpi(dpi);
  // Needed besides SetDpi: the slider sends no signal when dpi equals the value it already has,
  // and the labels would then stay empty.
  UpdateExportInfo();
}

int ImageExportDialog::Dpi() const {
  return trackBar_->value();
}

bool ImageExportDialog::Colour() const {
  return colour_->isChecked();
}

// Computed anew from the controls at each call, so the labels and the check in OkClicked cannot
// differ.
ExportInfo ImageExportDialog::Info() const {
  return ExportInfoOf(board_, Dpi(), Colour());
}

// A dpi outside the limits is moved to the nearer one and not refused, so a caller may get back
// another value from Dpi().
void ImageExportDialog::SetDpi(int dpi) {
  trackBar_->setValue(std::clamp(dpi, kMinExportDpi, kMaxExportDpi));
}

void ImageExportDialog::UpdateExportInfo() {
  const ExportInfo info = Info();
  original_->setText(Q(BoardSizeLabel(board_)));
  dpi_->setText(Q(DpiLabel(Dpi())));
  pixel_->setText(Q(PixelLabel(info)));
  memory_->setText(Q(MemoryLabel(info)));
}

// The question comes up when the picture needs more than kLargePictureKb; one of exactly that size
// passes without it. Any answer but Ok returns to the open dialog with the choices kept, so the
// user can lower the resolution and try again.
void ImageExportDialog::OkClicked() {
  if (Info().memoryKb > kLargePictureKb &&
      messages_.Show(Tr(TextId::ExportLargeBitmap), Tr(TextId::ProductName), MessageIcon::Warning,
                     MessageButtons::OkCancel) != MessageResult::Ok)
    return;
  accept();
}

}  // namespace veltrica
