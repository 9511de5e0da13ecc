/*
 * Lets the user choose layers, colours, scale and target for a print, shows the result in a live
 * preview, and sends it to a printer, a PDF file or the clipboard. The dialog and its preview
 * share one PrintSettings object: control handlers write into it, Refresh updates the dependent
 * controls, and the next paint reads it again. Preview, page and clipboard picture go through the
 * same RenderPrint and differ in the mapping they supply for each copy. SetJob has to supply a
 * board before anything can be printed; until then the preview shows an empty sheet.
 */
#include "gui/print_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>
#include <filesystem>

#include "app/help_topics.h"
#include "base/rounding.h"
#include "editor/output_location.h"
#include "gui/colour_picker.h"
#include "gui/dialog_texts.h"
#include "gui/print_option_dialogs.h"
#include "language/texts.h"
#include "platform/file_io.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_picture.h"
#include "print/picture_export.h"
#include "print/print_layout.h"

namespace veltrica {

namespace {

QString T(TextId id) {
  return QString::fromStdString(Tr(id));
}

// Used both for the page geometry and for painting the PDF; the two have to agree, or the drawing
// would not fit the page.
constexpr int kPdfResolution = 600;
constexpr int kClipboardDpi = 300;
constexpr int kRulerSize = 15;
// Indexed by layer number, so the order has to follow the layer indexes. The names serve as
// captions and, after "CB_", as object names.
constexpr std::array<const char*, layer::kCount> kLayerNames{"C1", "S1", "C2", "S2",
                                                             "I1", "I2", "O"};

std::string NowText() {
  const QLocale locale;
  const QDateTime now = QDateTime::currentDateTime();
  return (locale.toString(now.date(), QLocale::ShortFormat) + " " +
          locale.toString(now.time(), QLocale::LongFormat))
      .toStdString();
}

}  // namespace

// --- PrintPreview ---

PrintPreview::PrintPreview(PrintSettings& settings, PageFn page, QWidget* parent)
    : QWidget(parent), settings_(settings), page_(std::move(page)) {
  setObjectName("PrintPreview");
  // Without tracking, move events arrive only while a button is held, and the red ruler marks
  // would not follow the pointer.
  setMouseTracking(true);
  setMinimumSize(200, 240);
}

PreviewSheet PrintPreview::Sheet() const {
  // Worked out afresh on each call, so a resized widget or another page takes effect with the next
  // paint.
  return PreviewSheetOf(page_(), width(), height());
}

void PrintPreview::PaintSheet(QImage& image) const {
  const PageGeometry page = page_();
  const PreviewSheet sheet = Sheet();
  QPainter painter(&image);
  painter.fillRect(image.rect(), palette().window());
  const QRectF paper(sheet.left, sheet.top, sheet.width, sheet.height);
  painter.fillRect(paper.translated(4, 4), Qt::darkGray);
  painter.fillRect(paper, Qt::white);

  // Rulers above and left of the sheet: a tick every 10 mm, numbers every 50 mm.
  QFont font("Arial");
  font.setPixelSize(11);
  painter.setFont(font);
  painter.setPen(Qt::black);
  // Pixels per millimetre: at 0.5 mm per pixel this is 2, and the tick for 50 mm lies 100 pixels
  // from the sheet's edge.
  const double mm = 1 / sheet.mmPerPixel;
  for (int m = 0; m <= static_cast<int>(page.PageWidthMm()); m += 10) {
    const double x = sheet.left + m * mm;
    const int len = m % 50 == 0 ? kRulerSize : 4;
    painter.drawLine(QPointF(x, sheet.top - len), QPointF(x, sheet.top - 1));
    if (m % 50 == 0 && m > 0) painter.drawText(QPointF(x + 2, sheet.top - 4), QString::number(m));
  }
  for (int m = 0; m <= static_cast<int>(page.PageHeightMm()); m += 10) {
    const double y = sheet.top + m * mm;
    const int len = m % 50 == 0 ? kRulerSize : 4;
    painter.drawLine(QPointF(sheet.left - len, y), QPointF(sheet.left - 1, y));
    if (m % 50 == 0 && m > 0) {
      // The origin moves to the tick before the turn, so the number reads upwards beside it.
      // Restoring the painter keeps the turn from affecting the next tick.
      painter.save();
      painter.translate(sheet.left - 4, y - 2);
      painter.rotate(-90);
      painter.drawText(QPointF(0, 0), QString::number(m));
      painter.restore();
    }
  }
  // A negative x, as when a drag runs out past the left edge, draws no marks.
  if (pointer_.x() >= 0) {
    painter.setPen(Qt::red);
    painter.drawLine(QPointF(pointer_.x(), sheet.top - kRulerSize),
                     QPointF(pointer_.x(), sheet.top - 1));
    painter.drawLine(QPointF(sheet.left - kRulerSize, pointer_.y()),
                     QPointF(sheet.left - 1, pointer_.y()));
  }

  const QRectF printable(sheet.printableLeft, sheet.printableTop, sheet.printableWidth,
                         sheet.printableHeight);
  painter.fillRect(printable, Qt::white);
  if (settings_.quarterGrid) {
    painter.setPen(QColor(192, 192, 192));
    // Three lines each way make quarters: an area 400 pixels wide gets them at 100, 200 and 300
    // from its left edge.
    for (int q = 1; q <= 3; ++q) {
      const double x = printable.left() + printable.width() * q / 4;
      const double y = printable.top() + printable.height() * q / 4;
      painter.drawLine(QPointF(x, printable.top()), QPointF(x, printable.bottom()));
      painter.drawLine(QPointF(printable.left(), y), QPointF(printable.right(), y));
    }
  }
  // Width 0 is a cosmetic pen, one pixel wide whatever the painter's scale.
  painter.setPen(QPen(Qt::red, 0, Qt::DotLine));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(printable);

  // Sheet, rulers and grid are already painted here, so a dialog without a job still shows its
  // page.
  if (!source_ || !source_->board) return;
  // Copies can reach beyond the sheet; the clip keeps them off the rulers and the background.
  painter.setClipRect(paper);
  QtCanvas canvas(painter, QtCanvas::Backend::Painter);
  if (settings_.infoLine)
    DrawInfoLine(canvas, sheet.left, sheet.top, sheet.width, sheet.height, source_->info,
                 NowText());
  const PrintJobInput input{*source_->board, *source_->templates, settings_, *source_->view,
                            source_->displayInMil};
  // The callback supplies the mapping from board to preview for the copy at the given row and
  // column.
  RenderPrint(canvas, input, [&](int row, int column) {
    return PreviewCopyMapping(settings_, source_->board->Record, page, sheet, row, column);
  });
}

void PrintPreview::paintEvent(QPaintEvent*) {
  QImage image(size(), QImage::Format_RGB32);
  // A widget without area gives a null image, which can't be painted on.
  if (image.isNull()) return;
  PaintSheet(image);
  QPainter(this).drawImage(0, 0, image);
}

void PrintPreview::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) dragFrom_ = e->position().toPoint();
}

void PrintPreview::mouseMoveEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  pointer_ = p;
  if (dragFrom_) {
    // Passes the old position less the new one, then makes the new one the start. Each event thus
    // reports its own step: a drag from x = 100 over 103 to 105 gives -3 and then -2. Without the
    // new start the second value would be -5 and count the first step twice.
    DragBoardOnSheet(settings_, page_(), Sheet(), dragFrom_->x() - p.x(), dragFrom_->y() - p.y());
    dragFrom_ = p;
    emit boardMoved();
  }
  // Needed without a drag too, since the ruler marks follow the pointer.
  update();
}

void PrintPreview::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) dragFrom_.reset();
}

// --- PrintDialog ---

PrintDialog::PrintDialog(PrintSettings& settings, std::string settingsFolder,
                         MessageBoxes& messages, FileDialogs& dialogs, QWidget* parent)
    : QDialog(parent),
      settings_(settings),
      settingsFolder_(std::move(settingsFolder)),
      messages_(messages),
      dialogs_(dialogs),
      pdfLayout_(DefaultPdfLayout()) {
  setObjectName("Print_Dlg");
  // The controls have to exist before LoadFields fills them. TargetChanged is called by hand
  // because the target list gets its first selection before its signal is connected, so nothing
  // has set up the printer yet.
  BuildControls();
  LoadFields();
  TargetChanged();
}

// Defined here, where QPrinter is a complete type, as the owning pointer needs that to delete it.
PrintDialog::~PrintDialog() = default;

void PrintDialog::BuildControls() {
  auto* top = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  top->addLayout(left);
  // The preview fetches the page through this callback and so follows a change of printer or PDF
  // layout without being told the new geometry.
  preview_ = new PrintPreview(
      settings_, [this] { return Page(); }, this);
  top->addWidget(preview_, 1);

  auto colourButton = [this](int which, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString("SB_Farbe%1").arg(which));
    b->setFixedSize(18, 18);
    connect(b, &QToolButton::clicked, this, [this, which] { ColourClicked(which); });
    // The index is both the button's place in this array and the key that ColourSlot turns into a
    // colour of the settings.
    colourButtons_[static_cast<std::size_t>(which)] = b;
    return b;
  };
  auto onChange = [this](QCheckBox* box) {
    connect(box, &QCheckBox::toggled, this, [this] {
      // setChecked raises toggled as well. Without this test the first box changed by LoadFields
      // would make ReadFields copy the boxes not yet loaded over the settings.
      if (!loading_) ReadFields();
    });
  };

  auto* layers = new QGroupBox(this);
  auto* layerGrid = new QGridLayout(layers);
  for (int l = 0; l < layer::kCount; ++l) {
    auto* box = new QCheckBox(kLayerNames[static_cast<std::size_t>(l)], layers);
    box->setObjectName(QString("CB_%1").arg(kLayerNames[static_cast<std::size_t>(l)]));
    layerBoxes_[static_cast<std::size_t>(l)] = box;
    onChange(box);
    layerGrid->addWidget(box, l, 0);
    layerGrid->addWidget(colourButton(l, layers), l, 1);
  }
  left->addWidget(layers);

  auto* special = new QGroupBox(T(TextId::PrintWindowSpecialLayer), this);
  auto* specialGrid = new QGridLayout(special);
  // Each entry holds the address of the member that receives the new check box. The order has to
  // match specialNames below and the colour indexes from layer::kCount on, which ColourSlot reads
  // as mask 1, mask 2 and drill plan.
  const std::array<std::pair<QCheckBox**, TextId>, 3> specials{
      std::pair{&mask1_, TextId::PrintSoldermask1}, std::pair{&mask2_, TextId::PrintSoldermask2},
      std::pair{&drills_, TextId::PrintDrillings}};
  const std::array<const char*, 3> specialNames{"CB_Loetstop1", "CB_Loetstop2", "CB_Bohrplan"};
  for (int i = 0; i < 3; ++i) {
    QCheckBox*& box = *specials[static_cast<std::size_t>(i)].first;
    box = new QCheckBox(T(specials[static_cast<std::size_t>(i)].second), special);
    box->setObjectName(specialNames[static_cast<std::size_t>(i)]);
    onChange(box);
    specialGrid->addWidget(box, i, 0);
    specialGrid->addWidget(colourButton(layer::kCount + i, special), i, 1);
  }
  auto* options = new QPushButton(T(TextId::PrintOptionsButton), special);
  options->setObjectName("B_Optionen");
  connect(options, &QPushButton::clicked, this, [this] {
    PrintOptionsDialog dialog(settings_, source_.displayInMil, this);
    if (dialog.exec() == QDialog::Accepted) Refresh();
  });
  specialGrid->addWidget(options, 3, 0, 1, 2);
  left->addWidget(special);

  const std::array<std::tuple<QCheckBox**, TextId, const char*>, 7> flags{
      std::tuple{&mirror_, TextId::PrintMirror, "CB_Spiegeln"},
      std::tuple{&targets_, TextId::PrintTargets, "CB_Passer"},
      std::tuple{&frame_, TextId::PrintBoardOutline, "CB_Rahmen"},
      std::tuple{&scanned_, TextId::PrintScannedCopy, "CB_Vorlage"},
      std::tuple{&invert_, TextId::PrintInvert, "CB_Invers"},
      std::tuple{&grid_, TextId::PrintGrid, "CB_Gitter"},
      std::tuple{&info_, TextId::PrintInfoLine, "CB_Infozeile"}};
  for (const auto& [slot, text, name] : flags) {
    *slot = new QCheckBox(T(text), this);
    (*slot)->setObjectName(name);
    onChange(*slot);
    left->addWidget(*slot);
  }

  auto* scaling = new QGroupBox(T(TextId::PrintScaling), this);
  auto* scalingLayout = new QGridLayout(scaling);
  oneToOne_ = new QRadioButton("1:1", scaling);
  oneToOne_->setObjectName("RB_1zu1");
  free_ = new QRadioButton(T(TextId::PrintScaleFree), scaling);
  free_->setObjectName("RB_Frei");
  scale_ = new QSlider(Qt::Horizontal, scaling);
  scale_->setObjectName("TB_Massstab");
  scale_->setRange(kMinScalePosition, kMaxScalePosition);
  scaleLabel_ = new QLabel(scaling);
  scaleLabel_->setObjectName("L_Massstab");
  scalingLayout->addWidget(oneToOne_, 0, 0);
  scalingLayout->addWidget(free_, 1, 0);
  scalingLayout->addWidget(scaleLabel_, 1, 1);
  scalingLayout->addWidget(scale_, 2, 0, 1, 2);
  // One connection covers both radio buttons, as they exclude each other: choosing 1:1 switches
  // this one off and arrives here with on false.
  connect(free_, &QRadioButton::toggled, this, [this](bool on) {
    if (loading_) return;
    ChangeOneToOne(settings_, !on);
    Refresh();
  });
  connect(scale_, &QSlider::valueChanged, this, [this](int p) {
    if (loading_) return;
    ChangeScalePosition(settings_, p);
    Refresh();
  });
  left->addWidget(scaling);

  auto* targetRow = new QHBoxLayout;
  targetRow->addWidget(new QLabel(T(TextId::PrintPrinterLabel), this));
  target_ = new QComboBox(this);
  target_->setObjectName("CB_Drucker");
  for (const QString& name : QPrinterInfo::availablePrinterNames()) target_->addItem(name);
  // The PDF entry has to stay last, because TargetChanged recognises it by its position and not by
  // its text.
  target_->addItem(T(TextId::PrintPdfTarget));
  const QString defaultPrinter = QPrinterInfo::defaultPrinterName();
  // Starts with the system's default printer if it is listed, otherwise with the PDF entry at the
  // end.
  if (!defaultPrinter.isEmpty() && target_->findText(defaultPrinter) >= 0)
    target_->setCurrentIndex(target_->findText(defaultPrinter));
  else
    target_->setCurrentIndex(target_->count() - 1);
  connect(target_, &QComboBox::currentIndexChanged, this, [this] { TargetChanged(); });
  targetRow->addWidget(target_, 1);
  left->addLayout(targetRow);

  auto* buttons = new QGridLayout;
  auto button = [&](TextId text, const char* name, int row, int column, auto slot) {
    auto* b = new QPushButton(T(text), this);
    b->setObjectName(name);
    connect(b, &QPushButton::clicked, this, slot);
    buttons->addWidget(b, row, column);
    return b;
  };
  button(TextId::PrintCentre, "B_Zentrieren", 0, 0, [this] { CentreOnSheet(); });
  button(TextId::PrintClipboard, "B_Zwischenablage", 0, 1, [this] { CopyPreviewBitmap(); });
  button(TextId::PrintCalibrate, "B_Korrektur", 1, 0, [this] {
    PrintCorrectionDialog dialog(settings_, messages_, this);
    if (dialog.exec() == QDialog::Accepted) Refresh();
  });
  button(TextId::PrintTile, "B_Nutzen", 1, 1, [this] {
    PrintCopiesDialog dialog(settings_, this);
    if (dialog.exec() == QDialog::Accepted) Refresh();
  });
  button(TextId::PrintPrinterButton, "B_Drucker", 2, 0, [this] { PrinterSetup(); });
  // The button's own click handler is empty; ConnectHelp attaches the help topic.
  ConnectHelp(this, button(TextId::DialogHelp, "B_Hilfe", 2, 1, [] {}), help_context::kPrint);
  button(TextId::PrintPrint, "B_Drucken", 3, 0, [this] { PrintJob(); })->setDefault(true);
  button(TextId::DialogCancel, "B_Abbrechen", 3, 1, [this] { reject(); });
  left->addLayout(buttons);
  left->addStretch(1);
}

void PrintDialog::LoadFields() {
  // Keeps the handlers from writing back while the controls are being filled; the one Refresh at
  // the end then does the update for all of them.
  loading_ = true;
  for (int l = 0; l < layer::kCount; ++l)
    layerBoxes_[static_cast<std::size_t>(l)]->setChecked(
        settings_.layerTicked[static_cast<std::size_t>(l)]);
  mask1_->setChecked(settings_.mask1);
  mask2_->setChecked(settings_.mask2);
  drills_->setChecked(settings_.drillPlan);
  mirror_->setChecked(settings_.mirror);
  targets_->setChecked(settings_.targets);
  frame_->setChecked(settings_.frame);
  scanned_->setChecked(settings_.scannedCopy);
  invert_->setChecked(settings_.invert);
  grid_->setChecked(settings_.quarterGrid);
  info_->setChecked(settings_.infoLine);
  oneToOne_->setChecked(settings_.oneToOne);
  // An exclusive radio button can't be switched off by itself, so for a free scale it is this call
  // that clears 1:1.
  free_->setChecked(!settings_.oneToOne);
  scale_->setValue(settings_.scalePosition);
  loading_ = false;
  Refresh();
}

void PrintDialog::ReadFields() {
  // Copies all the check boxes, whichever of them changed. The scale is not read here, since its
  // controls change the settings in their own handlers.
  for (int l = 0; l < layer::kCount; ++l)
    settings_.layerTicked[static_cast<std::size_t>(l)] =
        layerBoxes_[static_cast<std::size_t>(l)]->isChecked();
  settings_.mask1 = mask1_->isChecked();
  settings_.mask2 = mask2_->isChecked();
  settings_.drillPlan = drills_->isChecked();
  settings_.mirror = mirror_->isChecked();
  settings_.targets = targets_->isChecked();
  settings_.frame = frame_->isChecked();
  settings_.scannedCopy = scanned_->isChecked();
  settings_.invert = invert_->isChecked();
  settings_.quarterGrid = grid_->isChecked();
  settings_.infoLine = info_->isChecked();
  Refresh();
}

void PrintDialog::Refresh() {
  scale_->setEnabled(!settings_.oneToOne);
  // A scale position counts in steps of ten percent, so position 15 reads "150 %".
  scaleLabel_->setText(QString("%1 %").arg(settings_.scalePosition * 10));
  for (int i = 0; i < static_cast<int>(colourButtons_.size()); ++i) {
    QPixmap swatch(12, 12);
    swatch.fill(ToQColor(ColourSlot(i)));
    colourButtons_[static_cast<std::size_t>(i)]->setIcon(QIcon(swatch));
  }
  preview_->update();
}

Colour& PrintDialog::ColourSlot(int which) {
  // Indexes below layer::kCount are layers, the next two the solder masks, and anything above
  // falls through to the drill plan. With seven layers, 6 is the last layer, 7 and 8 are the masks
  // and 9 is the drill plan. The result is a reference, so ColourClicked can assign through it.
  if (which < layer::kCount) return settings_.layerColour[static_cast<std::size_t>(which)];
  if (which == layer::kCount) return settings_.mask1Colour;
  if (which == layer::kCount + 1) return settings_.mask2Colour;
  return settings_.drillPlanColour;
}

void PrintDialog::ColourClicked(int which) {
  LoadCustomColours(settingsFolder_);
  const QColor chosen = QColorDialog::getColor(ToQColor(ColourSlot(which)), this);
  // Saved even if the dialog was cancelled, since the custom colours may have been edited before
  // that. A failed write is reported, but the chosen colour still takes effect below.
  if (!SaveCustomColours(settingsFolder_).ok)
    messages_.Show(TrFormat(TextId::CannotWrite,
                            {(std::filesystem::path(settingsFolder_) / "COLORS.DAT").string()}),
                   Tr(TextId::ProductName), MessageIcon::Error, MessageButtons::Ok);
  // An invalid colour means that the dialog was cancelled.
  if (!chosen.isValid()) return;
  ColourSlot(which) = FromQColor(chosen);
  Refresh();
}

void PrintDialog::SetJob(PrintJobSource source) {
  source_ = std::move(source);
  // The preview gets the address of the dialog's own member, so the job has to be moved in first,
  // and a later SetJob is seen through the same pointer.
  preview_->SetSource(&source_);
  LoadFields();
}

bool PrintDialog::PdfChosen() const {
  // Having no printer object is what stands for the PDF target; TargetChanged keeps it that way.
  return !printer_;
}

void PrintDialog::TargetChanged() {
  const bool pdf = target_->currentIndex() == target_->count() - 1;
  if (pdf) {
    printer_.reset();
  } else {
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer_->setPrinterName(target_->currentText());
  }
  setWindowTitle(target_->currentText());
  preview_->update();
}

PageGeometry PrintDialog::Page() const {
  // A printer supplies its own resolution, while the PDF layout is measured at the fixed one.
  if (printer_) return PageGeometryOf(*printer_, printer_->resolution());
  return PageGeometryOf(pdfLayout_, kPdfResolution);
}

PrintJobInput PrintDialog::Input() const {
  // Dereferences the board, the templates and the view without a test, so callers have to make
  // sure first that a job is set.
  return {*source_.board, *source_.templates, settings_, *source_.view, source_.displayInMil};
}

void PrintDialog::DrawPage(Canvas& canvas, const PageGeometry& page,
                           const std::string& when) const {
  if (settings_.infoLine)
    DrawInfoLine(canvas, 0, 0, page.pageWidth, page.pageHeight, source_.info, when);
  RenderPrint(canvas, Input(), [&](int row, int column) {
    // Maps to the page's own dots, where the preview uses sheet pixels.
    return PageCopyMapping(settings_, source_.board->Record, page, row, column);
  });
}

bool PrintDialog::PrintToPdf(const std::string& path) {
  if (!source_.board) return false;
  // Taken once before painting starts and handed to DrawPage for the info line.
  const std::string when = NowText();
  return PaintPdf(QString::fromStdString(path),
                  QString::fromStdString(PrintJobTitle(source_.projectPath)), pdfLayout_,
                  kPdfResolution,
                  [&](Canvas& canvas, const PageGeometry& page) { DrawPage(canvas, page, when); });
}

void PrintDialog::PrintJob() {
  if (!source_.board) return;
  std::string where;
  bool ok = false;
  if (PdfChosen()) {
    FileDialogRequest request;
    request.filter = Tr(TextId::PrintPdfFilter);
    request.defaultExtension = "pdf";
    const OutputStart start = OutputStartFor(lastPdfFolder_, {}, source_.projectPath, {}, "pdf");
    request.initialFolder = start.folder;
    request.initialName = start.name;
    const std::optional<std::string> path = dialogs_.SaveFile(request);
    // Cancelling the file dialog leaves the print dialog open with its settings as they are.
    if (!path) return;
    where = *path;
    ok = PrintToPdf(*path);
    // The folder is remembered after a successful write only, so a failed target isn't offered
    // again next time.
    if (ok) lastPdfFolder_ = std::filesystem::path(*path).parent_path().string();
  } else {
    where = printer_->printerName().toStdString();
    // The name has to be set before painting begins, because that is when the job is handed to the
    // print system.
    printer_->setDocName(QString::fromStdString(PrintJobTitle(source_.projectPath)));
    const PageGeometry page = Page();
    const std::string when = NowText();
    ok = PaintPage(*printer_, page, [&](Canvas& canvas) { DrawPage(canvas, page, when); });
  }
  // A failure names the file or the printer and keeps the dialog open for another try; accept is
  // reached on success alone.
  if (!ok) {
    messages_.Show(TrFormat(TextId::PrintFailed, {where}), Tr(TextId::ProductName),
                   MessageIcon::Error, MessageButtons::Ok);
    return;
  }
  accept();
}

void PrintDialog::CentreOnSheet() {
  if (!source_.board) return;
  // The qualification is needed: inside this class the plain name finds the member without
  // parameters and hides the free function.
  veltrica::CentreOnSheet(settings_, source_.board->Record,
                          PrintedElementsRect(*source_.board, settings_), Page());
  preview_->update();
}

void PrintDialog::CopyPreviewBitmap() {
  if (!source_.board) return;
  const BoardRecord& b = source_.board->Record;
  const ExportInfo info = ExportInfoOf(b, kClipboardDpi, true);
  // Only the first copy falls inside the picture: one copy at the corner.
  PrintSettings one = settings_;
  // Changes a local copy, so the user's number of copies and position on the sheet survive.
  one.copiesAcross = one.copiesDown = 1;
  one.sheetX = one.sheetY = 0;
  // Pixels per board unit, used for both axes: 1000 pixels for a width of 5000 units give 0.2. A
  // board of width 0 gets 1 and so avoids the division.
  const double z = b.BoardWidth > 0 ? static_cast<double>(info.width) / b.BoardWidth : 1;
  const PrintJobInput input{*source_.board, *source_.templates, one, *source_.view,
                            source_.displayInMil};
  std::optional<RgbImage> image;
  // If the size is not allowed, nothing is painted and the image stays empty, which leads to the
  // message below.
  if (PictureSizeAllowed(info))
    image = PaintRgbImage(static_cast<int>(info.width), static_cast<int>(info.height),
                          fixed_colour::White, [&](Canvas& canvas) {
                            RenderPrint(canvas, input, [&](int row, int column) {
                              return CopyMapping(one, b, z, z, 0, 0, row, column);
                            });
                          });
  if (!image) {
    messages_.Show(TrFormat(TextId::ExportTooLarge, {PixelLabel(info)}), Tr(TextId::ProductName),
                   MessageIcon::Error, MessageButtons::Ok);
    return;
  }
  // The row length is given explicitly because QImage otherwise expects rows padded to four bytes:
  // 101 pixels take 303 bytes here, not 304.
  const QImage view(image->rgb.data(), image->width, image->height, image->width * 3,
                    QImage::Format_RGB888);
  // The view merely borrows the pixels of the local image, so the clipboard needs a deep copy that
  // outlives this method.
  QApplication::clipboard()->setImage(view.copy());
  messages_.Show(Tr(TextId::PrintClipboardCopied), Tr(TextId::ProductName),
                 MessageIcon::Information, MessageButtons::Ok);
}

void PrintDialog::PrinterSetup() {
  if (printer_) {
    QPrintDialog dialog(printer_.get(), this);
    if (dialog.exec() == QDialog::Accepted) {
      const int index = target_->findText(printer_->printerName());
      if (index >= 0) target_->setCurrentIndex(index);
    }
  } else {
    // A temporary printer in PDF format carries the layout into the page setup dialog; the layout
    // is taken back only if the user accepts.
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setPageLayout(pdfLayout_);
    QPageSetupDialog dialog(&pdf, this);
    if (dialog.exec() == QDialog::Accepted) pdfLayout_ = pdf.pageLayout();
  }
  preview_->update();
}

}  // namespace veltrica
