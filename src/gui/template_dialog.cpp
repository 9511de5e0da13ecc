/*
 * Edits the template settings of the attached board on two tabs, one per board side. There is no
 * OK step: a field's signal goes to Change, which writes a real difference into the board at once
 * and reports it through Changed. Loading and deleting an image go through the template functions,
 * then refill the page and report in the same way. RefreshPage carries data the other way, from
 * board to fields, and raises refreshing_ so that its own writes are not taken for edits.
 */
#include "gui/template_dialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <filesystem>

#include "gui/colour_picker.h"
#include "gui/dialog_texts.h"
#include "language/texts.h"

namespace veltrica {

namespace {

QString T(TextId id) {
  return QString::fromStdString(Tr(id));
}

QIcon Swatch(Colour c) {
  QPixmap pixmap(24, 14);
  pixmap.fill(ToQColor(c));
  return QIcon(pixmap);
}

// A cancelled colour dialog returns an invalid QColor, which becomes nullopt here, so cancelling
// is not mistaken for choosing black.
std::optional<Colour> AskQtColour(QWidget* parent, Colour current) {
  const QColor chosen = QColorDialog::getColor(ToQColor(current), parent);
  if (!chosen.isValid()) return std::nullopt;
  return Rgb(static_cast<std::uint8_t>(chosen.red()), static_cast<std::uint8_t>(chosen.green()),
             static_cast<std::uint8_t>(chosen.blue()));
}

// Created without a parent; the form layout in BuildPage hands the box to the page, which then
// owns it.
QSpinBox* SpinBox(int minimum, int maximum) {
  auto* box = new QSpinBox;
  box->setRange(minimum, maximum);
  return box;
}

}  // namespace

TemplateDialog::TemplateDialog(MonoImageLoader& loader, MessageBoxes& messages,
                               FileDialogs& dialogs, QWidget* parent)
    : QDialog(parent), loader_(loader), messages_(messages), dialogs_(dialogs) {
  setObjectName("VorlageDlg");
  setWindowTitle(T(TextId::TemplateWindowTitle));
  pickColour = [this](Colour current) { return AskQtColour(this, current); };

  tabs_ = new QTabWidget(this);
  tabs_->setObjectName("PageControl1");
  tabs_->addTab(BuildPage(1), T(TextId::TemplateSide1));
  tabs_->addTab(BuildPage(2), T(TextId::TemplateSide2));

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close | QDialogButtonBox::Help, this);
  buttons->button(QDialogButtonBox::Close)->setText(T(TextId::DialogClose));
  buttons->button(QDialogButtonBox::Help)->setText(T(TextId::DialogHelp));
  // The Close button has the reject role, so it arrives here as rejected. Nothing is lost by that,
  // since edits are already in the board.
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  ConnectHelp(this, buttons->button(QDialogButtonBox::Help), kTemplateHelpContext,
              [this](int c) { emit helpRequested(c); });

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs_);
  layout->addWidget(buttons);
  // No board is attached yet, so this shows default settings with the controls disabled until
  // SetBoard is called.
  Refresh();
}

// Creates the widgets of one side and keeps them in that side's Page, where RefreshPage finds
// them. The side number is added to the object names, so side 2 gets SE_DPI2.
QWidget* TemplateDialog::BuildPage(int side) {
  auto* page = new QWidget;
  const std::string suffix = std::to_string(side);
  Page& p = PageOf(side);
  p.file = new QLabel;
  p.file->setObjectName(QString::fromStdString("L_Datei" + suffix));
  p.file->setTextInteractionFlags(Qt::TextSelectableByMouse);
  p.load = new QPushButton(T(TextId::TemplateLoadButton));
  p.load->setObjectName(QString::fromStdString("B_Laden" + suffix));
  p.remove = new QPushButton(T(TextId::TemplateDeleteButton));
  p.remove->setObjectName(QString::fromStdString("B_Loeschen" + suffix));
  p.show = new QCheckBox(T(TextId::TemplateShowCheck));
  p.show->setObjectName(QString::fromStdString("CB_Anzeigen" + suffix));
  p.dpi = SpinBox(kMinTemplateDpi, kMaxTemplateDpi);
  p.dpi->setObjectName(QString::fromStdString("SE_DPI" + suffix));
  p.dpi->setSuffix(" dpi");
  p.offsetX = SpinBox(-kMaxTemplateOffset, kMaxTemplateOffset);
  p.offsetX->setObjectName(QString::fromStdString("SE_OffsetX" + suffix));
  p.offsetY = SpinBox(-kMaxTemplateOffset, kMaxTemplateOffset);
  p.offsetY->setObjectName(QString::fromStdString("SE_OffsetY" + suffix));
  p.colour = new QPushButton;
  p.colour->setObjectName(QString::fromStdString("B_Farbe" + suffix));

  auto* fileButtons = new QHBoxLayout;
  fileButtons->addWidget(p.load);
  fileButtons->addWidget(p.remove);
  fileButtons->addStretch();
  auto* form = new QFormLayout;
  form->addRow(T(TextId::TemplateResolution), p.dpi);
  form->addRow(T(TextId::TemplateOffsetX), p.offsetX);
  form->addRow(T(TextId::TemplateOffsetY), p.offsetY);
  form->addRow(T(TextId::TemplateColour), p.colour);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(p.file);
  layout->addLayout(fileButtons);
  layout->addWidget(p.show);
  layout->addLayout(form);
  layout->addStretch();

  connect(p.load, &QPushButton::clicked, this, [this, side] { LoadBitmap(side); });
  connect(p.remove, &QPushButton::clicked, this, [this, side] { DeleteBitmap(side); });
  connect(p.colour, &QPushButton::clicked, this, [this, side] { ChooseColour(side); });
  // toggled and valueChanged also fire when the program sets a value, not only on user input.
  // Change therefore has to check refreshing_.
  connect(p.show, &QCheckBox::toggled, this,
          [this, side](bool on) { Change(side, [on](TemplateSettings& s) { s.shown = on; }); });
  connect(p.dpi, &QSpinBox::valueChanged, this,
          [this, side](int v) { Change(side, [v](TemplateSettings& s) { s.dpi = v; }); });
  connect(p.offsetX, &QSpinBox::valueChanged, this,
          [this, side](int v) { Change(side, [v](TemplateSettings& s) { s.offsetX = v; }); });
  connect(p.offsetY, &QSpinBox::valueChanged, this,
          [this, side](int v) { Change(side, [v](TemplateSettings& s) { s.offsetY = v; }); });
  return page;
}

// Both pointers are borrowed. They must stay valid until the next SetBoard call, so pass nullptr
// before the board or its images go away.
void TemplateDialog::SetBoard(BoardRecord* board, TemplateImages* images) {
  board_ = board;
  images_ = images;
  Refresh();
}

void TemplateDialog::Refresh() {
  for (int side = 1; side <= kTemplateSideCount; ++side) RefreshPage(side);
}

// Fills one page from the board. Unless both board and images are attached, it shows default
// settings and disables the controls.
void TemplateDialog::RefreshPage(int side) {
  Page& p = PageOf(side);
  const bool attached = board_ != nullptr && images_ != nullptr;
  const TemplateSettings s = attached ? GetTemplate(*board_, side) : TemplateSettings{};
  // Must be set before the first setChecked or setValue. Otherwise merely showing a board could
  // write to it, for instance storing the dpi adjusted below in place of the board's own, and
  // report a change.
  refreshing_ = true;
  p.file->setText(QString::fromStdString(std::filesystem::path(s.file).filename().string()));
  p.file->setToolTip(QString::fromStdString(s.file));
  // Showing needs a loaded image.
  p.show->setEnabled(attached && !images_->Empty(side));
  p.show->setChecked(s.shown);
  p.dpi->setValue(UsableTemplateDpi(s.dpi));
  p.offsetX->setValue(s.offsetX);
  p.offsetY->setValue(s.offsetY);
  p.colour->setIcon(Swatch(s.colour));
  // The show box is left out on purpose: it was enabled above according to whether an image is
  // loaded, and this loop would override that.
  for (QWidget* w :
       std::initializer_list<QWidget*>{p.load, p.remove, p.dpi, p.offsetX, p.offsetY, p.colour})
    w->setEnabled(attached);
  refreshing_ = false;
}

int TemplateDialog::CurrentSide() const {
  return tabs_->currentIndex() + 1;
}

// Sides count from 1 and tabs from 0, so side 2 opens tab 1. A side out of range leaves the
// current page open.
void TemplateDialog::SetCurrentSide(int side) {
  if (side >= 1 && side <= kTemplateSideCount) tabs_->setCurrentIndex(side - 1);
}

void TemplateDialog::ShowForActiveSide() {
  if (board_) SetCurrentSide(TemplateSideOf(board_->ActiveLayer));
  Refresh();
  show();
  raise();
  activateWindow();
}

// Edits a copy and compares it with the original, so setting a value that is already stored
// neither writes to the board nor emits a signal. Without a board, or during a refresh, it does
// nothing.
void TemplateDialog::Change(int side, const std::function<void(TemplateSettings&)>& edit) {
  if (refreshing_ || !board_) return;
  TemplateSettings s = GetTemplate(*board_, side);
  const TemplateSettings before = s;
  edit(s);
  if (s == before) return;
  SetTemplate(*board_, side, s);
  Changed(side);
}

// Call this after the board has been written, as listeners may read it. An edit on side 2 while
// the active layer belongs to side 1 emits templateChanged but not viewChanged.
void TemplateDialog::Changed(int side) {
  emit templateChanged(side);
  if (board_ && TemplateSideOf(board_->ActiveLayer) == side) emit viewChanged();
}

// Cancelling the file dialog, or a failed load, ends without a refresh or a change signal; a
// failure also shows a message.
void TemplateDialog::LoadBitmap(int side) {
  if (!board_ || !images_) return;
  FileDialogRequest request;
  request.title = Tr(TextId::TemplateOpenTitle);
  request.filter = Tr(TextId::TemplateFilter);
  // The remembered folder may have been deleted or moved since, so it is offered only if it still
  // exists.
  request.initialFolder = std::filesystem::is_directory(lastFolder_) ? lastFolder_ : "";
  request.defaultExtension = "bmp";
  const std::optional<std::string> path = dialogs_.OpenFile(request);
  if (!path) return;
  if (!LoadTemplate(*board_, *images_, side, *path, loader_)) {
    messages_.Show(TemplateLoadMessage(*path), Tr(TextId::ProductName), MessageIcon::Error,
                   MessageButtons::Ok);
    return;
  }
  // Remembered only after a successful load: /scans/top.bmp leaves /scans as the next starting
  // folder.
  lastFolder_ = std::filesystem::path(*path).parent_path().string();
  RefreshPage(side);
  Changed(side);
}

// Deletes without asking. The refresh comes before the signals, so listeners find the page already
// matching the board.
void TemplateDialog::DeleteBitmap(int side) {
  if (!board_ || !images_) return;
  DeleteTemplate(*board_, *images_, side);
  RefreshPage(side);
  Changed(side);
}

void TemplateDialog::ChooseColour(int side) {
  if (!board_ || !pickColour) return;
  const std::optional<Colour> chosen = pickColour(GetTemplate(*board_, side).colour);
  if (!chosen) return;
  // Going through Change means that picking the current colour again reports nothing.
  Change(side, [c = *chosen](TemplateSettings& s) { s.colour = c; });
  // Change does not touch the widgets. Spin boxes and check boxes already show what the user
  // entered, but the colour button's swatch has to be redrawn here.
  PageOf(side).colour->setIcon(Swatch(GetTemplate(*board_, side).colour));
}

}  // namespace veltrica
