#include "gui/milling_dialogs.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/rounding.h"
#include "gui/dialog_texts.h"

namespace veltrica {

namespace {

template <typename Widget>
Widget* Make(QWidget* parent, TextId text, const char* name) {
  auto* w = new Widget(UiText(text), parent);
  w->setObjectName(name);
  return w;
}

QDoubleSpinBox* Millimetres(QWidget* parent, const char* name, double low, double high) {
  auto* s = new QDoubleSpinBox(parent);
  s->setObjectName(name);
  s->setDecimals(2);
  s->setSingleStep(0.05);
  s->setRange(low, high);
  return s;
}

double ToMillimetres(std::int32_t units) {
  return units / 100.0;
}

std::int32_t ToUnits(const QDoubleSpinBox* s) {
  return Round(s->value() * 100);
}

QGroupBox* Group(QWidget* parent, TextId title, std::initializer_list<QWidget*> widgets) {
  auto* g = new QGroupBox(UiText(title), parent);
  auto* l = new QVBoxLayout(g);
  for (QWidget* w : widgets) l->addWidget(w);
  return g;
}

// The OK and Cancel row; the cancel button carries the dialog's own caption.
QDialogButtonBox* OkCancel(QDialog* dialog, int helpContext,
                           std::function<void(int)> help = nullptr) {
  QDialogButtonBox* buttons = DialogButtons(dialog, helpContext, std::move(help));
  if (QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel))
    cancel->setText(UiText(TextId::MillingCancel));
  return buttons;
}

}  // namespace

MillingCommonControls::MillingCommonControls(QWidget* dialog) {
  reference_ = new QGroupBox(UiText(TextId::MillingReference), dialog);
  auto* grid = new QGridLayout(reference_);
  const std::array<std::pair<const char*, TextId>, 4> corners{{
      {"SB_Nullpunkt_OL", TextId::MillingTopLeft},
      {"SB_Nullpunkt_OR", TextId::MillingTopRight},
      {"SB_Nullpunkt_UL", TextId::MillingBottomLeft},
      {"SB_Nullpunkt_UR", TextId::MillingBottomRight},
  }};
  std::array<QToolButton*, 4> buttons{};
  for (std::size_t i = 0; i < corners.size(); ++i) {
    buttons[i] = new QToolButton(reference_);
    buttons[i]->setObjectName(corners[i].first);
    buttons[i]->setCheckable(true);
    buttons[i]->setText("+");
    cornerLabels_[i] = new QLabel(UiText(corners[i].second), reference_);
    const int row = i < 2 ? 0 : 2;
    const int column = static_cast<int>(i % 2) * 2;
    grid->addWidget(buttons[i], row, column);
    grid->addWidget(cornerLabels_[i], row, column + 1);
    QObject::connect(buttons[i], &QToolButton::toggled, reference_, [this] { UpdateEnabled(); });
  }
  grid->addWidget(new QLabel(UiText(TextId::MillingHoles), reference_), 1, 1, 1, 2,
                  Qt::AlignCenter);
  SB_Nullpunkt_OL = buttons[0];
  SB_Nullpunkt_OR = buttons[1];
  SB_Nullpunkt_UL = buttons[2];
  SB_Nullpunkt_UR = buttons[3];

  RB_Spiegeln_Aus = Make<QRadioButton>(dialog, TextId::MillingMirrorNone, "RB_Spiegeln_Aus");
  RB_Spiegel_X = Make<QRadioButton>(dialog, TextId::MillingMirrorX, "RB_Spiegel_X");
  RB_Spiegel_Y = Make<QRadioButton>(dialog, TextId::MillingMirrorY, "RB_Spiegel_Y");
  mirror_ =
      Group(dialog, TextId::MillingMirrorGroup, {RB_Spiegeln_Aus, RB_Spiegel_X, RB_Spiegel_Y});

  format_ = new QGroupBox(UiText(TextId::MillingFormatGroup), dialog);
  auto* form = new QFormLayout(format_);
  RB_HPGL = Make<QRadioButton>(format_, TextId::MillingFormatHpgl, "RB_HPGL");
  RB_GCode = Make<QRadioButton>(format_, TextId::MillingFormatGCode, "RB_GCode");
  auto* formats = new QHBoxLayout;
  formats->addWidget(RB_HPGL);
  formats->addWidget(RB_GCode);
  form->addRow(formats);
  SE_SafeHeight = Millimetres(format_, "SE_SafeHeight", 0.01, 50);
  SE_CutDepth = Millimetres(format_, "SE_CutDepth", 0.01, 50);
  SE_DrillDepth = Millimetres(format_, "SE_DrillDepth", 0.01, 50);
  SE_Feed = new QSpinBox(format_);
  SE_Feed->setObjectName("SE_Feed");
  SE_Feed->setRange(1, 10000);
  SE_Plunge = new QSpinBox(format_);
  SE_Plunge->setObjectName("SE_Plunge");
  SE_Plunge->setRange(1, 10000);
  form->addRow(UiText(TextId::MillingSafeHeight), SE_SafeHeight);
  form->addRow(UiText(TextId::MillingCutDepth), SE_CutDepth);
  form->addRow(UiText(TextId::MillingDrillDepth), SE_DrillDepth);
  form->addRow(UiText(TextId::MillingFeedRate), SE_Feed);
  form->addRow(UiText(TextId::MillingPlungeRate), SE_Plunge);
  QObject::connect(RB_GCode, &QRadioButton::toggled, format_, [this] { UpdateEnabled(); });
}

void MillingCommonControls::UpdateEnabled() {
  const std::array<QToolButton*, 4> buttons{SB_Nullpunkt_OL, SB_Nullpunkt_OR, SB_Nullpunkt_UL,
                                            SB_Nullpunkt_UR};
  for (std::size_t i = 0; i < buttons.size(); ++i)
    cornerLabels_[i]->setEnabled(buttons[i]->isChecked());
  const bool g = RB_GCode->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{SE_SafeHeight, SE_CutDepth, SE_DrillDepth,
                                                    SE_Feed, SE_Plunge})
    w->setEnabled(g);
}

void MillingCommonControls::Load(const ReferenceCorners& c, Mirror mirror,
                                 const MillingOutput& output) {
  SB_Nullpunkt_UL->setChecked(c.bottomLeft);
  SB_Nullpunkt_UR->setChecked(c.bottomRight);
  SB_Nullpunkt_OL->setChecked(c.topLeft);
  SB_Nullpunkt_OR->setChecked(c.topRight);
  RB_Spiegeln_Aus->setChecked(mirror == Mirror::None);
  RB_Spiegel_X->setChecked(mirror == Mirror::Horizontal);
  RB_Spiegel_Y->setChecked(mirror == Mirror::Vertical);
  RB_HPGL->setChecked(output.format == MillingFormat::Hpgl);
  RB_GCode->setChecked(output.format == MillingFormat::GCode);
  SE_SafeHeight->setValue(ToMillimetres(output.gcode.safeHeight));
  SE_CutDepth->setValue(ToMillimetres(output.gcode.cutDepth));
  SE_DrillDepth->setValue(ToMillimetres(output.gcode.drillDepth));
  SE_Feed->setValue(output.gcode.feedRate);
  SE_Plunge->setValue(output.gcode.plungeRate);
  UpdateEnabled();
}

ReferenceCorners MillingCommonControls::Corners() const {
  return {SB_Nullpunkt_UL->isChecked(), SB_Nullpunkt_UR->isChecked(), SB_Nullpunkt_OL->isChecked(),
          SB_Nullpunkt_OR->isChecked()};
}

Mirror MillingCommonControls::ChosenMirror() const {
  if (RB_Spiegel_X->isChecked()) return Mirror::Horizontal;
  if (RB_Spiegel_Y->isChecked()) return Mirror::Vertical;
  return Mirror::None;
}

MillingOutput MillingCommonControls::Output(MillingOutput base) const {
  base.format = RB_GCode->isChecked() ? MillingFormat::GCode : MillingFormat::Hpgl;
  base.gcode.safeHeight = ToUnits(SE_SafeHeight);
  base.gcode.cutDepth = ToUnits(SE_CutDepth);
  base.gcode.drillDepth = ToUnits(SE_DrillDepth);
  base.gcode.feedRate = SE_Feed->value();
  base.gcode.plungeRate = SE_Plunge->value();
  return base;
}

IsolationMillingDialog::IsolationMillingDialog(QWidget* parent) : QDialog(parent), common(this) {
  setObjectName("UmrissDlg");
  setWindowTitle(UiText(TextId::IsolationCaption));

  RB_K1 = new QRadioButton("C1", this);
  RB_K1->setObjectName("RB_K1");
  RB_K2 = new QRadioButton("C2", this);
  RB_K2->setObjectName("RB_K2");
  RB_I1 = new QRadioButton("I1", this);
  RB_I1->setObjectName("RB_I1");
  RB_I2 = new QRadioButton("I2", this);
  RB_I2->setObjectName("RB_I2");
  auto* layers = new QWidget(this);
  auto* layerRow = new QHBoxLayout(layers);
  for (QRadioButton* b : {RB_K1, RB_K2, RB_I1, RB_I2}) layerRow->addWidget(b);

  CB_ISO = Make<QCheckBox>(this, TextId::MillingInclude, "CB_ISO");
  SE_Staerke = Millimetres(this, "SE_Staerke", 0, 4.99);
  QGroupBox* width = Group(this, TextId::MillingWidthGroup, {CB_ISO, SE_Staerke});

  RB_Text_Out = Make<QRadioButton>(this, TextId::MillingTextOutline, "RB_Text_Out");
  RB_Text_Single = Make<QRadioButton>(this, TextId::MillingTextSingle, "RB_Text_Single");
  RB_MText_Out = Make<QRadioButton>(this, TextId::MillingTextOutline, "RB_MText_Out");
  RB_MText_Single = Make<QRadioButton>(this, TextId::MillingTextSingle, "RB_MText_Single");
  auto* text = new QGroupBox(UiText(TextId::MillingTextGroup), this);
  auto* textGrid = new QGridLayout(text);
  // Each pair is its own exclusive group.
  auto* unselected = new QWidget(text);
  auto* unselectedRow = new QVBoxLayout(unselected);
  unselectedRow->addWidget(RB_Text_Out);
  unselectedRow->addWidget(RB_Text_Single);
  auto* selected = new QWidget(text);
  auto* selectedRow = new QVBoxLayout(selected);
  selectedRow->addWidget(RB_MText_Out);
  selectedRow->addWidget(RB_MText_Single);
  RB_Text_Out->setParent(unselected);
  RB_Text_Single->setParent(unselected);
  RB_MText_Out->setParent(selected);
  RB_MText_Single->setParent(selected);
  textGrid->addWidget(unselected, 1, 0);
  textGrid->addWidget(new QLabel(UiText(TextId::MillingTextMarked), text), 0, 1);
  textGrid->addWidget(selected, 1, 1);

  RB_Bohrungen_Keine = Make<QRadioButton>(this, TextId::MillingNoOutput, "RB_Bohrungen_Keine");
  RB_Bohrungen_Extra = Make<QRadioButton>(this, TextId::MillingOneFile, "RB_Bohrungen_Extra");
  CB_BohrLayer = Make<QCheckBox>(this, TextId::MillingOwnLayers, "CB_BohrLayer");
  RB_Bohrungen_AlleExtra =
      Make<QRadioButton>(this, TextId::MillingEachDiameter, "RB_Bohrungen_AlleExtra");
  RB_Bohrungen_Fraesen =
      Make<QRadioButton>(this, TextId::MillingHoleMilling, "RB_Bohrungen_Fraesen");
  L_Fraesbreite = new QLabel(UiText(TextId::MillingHoleWidth), this);
  SE_Fraesbreite = Millimetres(this, "SE_Fraesbreite", 0, 4.99);
  CB_Layer2 = Make<QCheckBox>(this, TextId::MillingSecondLayer, "CB_Layer2");
  auto* milling = new QWidget(this);
  auto* millingRow = new QHBoxLayout(milling);
  millingRow->addWidget(L_Fraesbreite);
  millingRow->addWidget(SE_Fraesbreite);
  millingRow->addWidget(CB_Layer2);
  QGroupBox* drillings = Group(this, TextId::MillingDrillingsGroup,
                               {RB_Bohrungen_Keine, RB_Bohrungen_Extra, CB_BohrLayer,
                                RB_Bohrungen_AlleExtra, RB_Bohrungen_Fraesen, milling});

  CB_Zentrierung = Make<QCheckBox>(this, TextId::MillingPilotHoles, "CB_Zentrierung");
  QGroupBox* options = Group(this, TextId::MillingOptionsGroup, {CB_Zentrierung});

  for (QAbstractButton* b :
       std::initializer_list<QAbstractButton*>{CB_ISO, RB_Bohrungen_Keine, RB_Bohrungen_Extra,
                                               RB_Bohrungen_AlleExtra, RB_Bohrungen_Fraesen})
    connect(b, &QAbstractButton::toggled, this, &IsolationMillingDialog::UpdateEnabled);

  auto* left = new QVBoxLayout;
  left->addWidget(layers);
  left->addWidget(width);
  left->addWidget(text);
  left->addWidget(options);
  left->addWidget(common.MirrorGroup());
  auto* right = new QVBoxLayout;
  right->addWidget(drillings);
  right->addWidget(common.ReferenceGroup());
  right->addWidget(common.FormatGroup());
  auto* columns = new QHBoxLayout;
  columns->addLayout(left);
  columns->addLayout(right);
  auto* all = new QVBoxLayout(this);
  all->addLayout(columns);
  all->addWidget(OkCancel(this, 0));
  Load(IsolationDialogState{});
}

void IsolationMillingDialog::UpdateEnabled() {
  SE_Staerke->setEnabled(CB_ISO->isChecked());
  for (QWidget* w : {RB_Text_Out, RB_Text_Single}) w->setEnabled(unselectedTexts_);
  for (QWidget* w : {RB_MText_Out, RB_MText_Single}) w->setEnabled(selectedTexts_);
  for (QWidget* w : std::initializer_list<QWidget*>{RB_Bohrungen_Keine, RB_Bohrungen_Extra,
                                                    RB_Bohrungen_AlleExtra, RB_Bohrungen_Fraesen,
                                                    CB_Zentrierung})
    w->setEnabled(holes_);
  CB_BohrLayer->setEnabled(holes_ && RB_Bohrungen_Extra->isChecked());
  const bool milled = holes_ && RB_Bohrungen_Fraesen->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{CB_Layer2, SE_Fraesbreite, L_Fraesbreite})
    w->setEnabled(milled);
}

void IsolationMillingDialog::Load(const IsolationDialogState& s) {
  const IsolationMillingOptions& o = s.options;
  unselectedTexts_ = s.unselectedTexts;
  selectedTexts_ = s.selectedTexts;
  holes_ = s.holes;
  RB_K1->setChecked(o.layer == layer::C1);
  RB_K2->setChecked(o.layer == layer::C2);
  RB_I1->setChecked(o.layer == layer::I1);
  RB_I2->setChecked(o.layer == layer::I2);
  CB_ISO->setChecked(o.includeWidth);
  SE_Staerke->setValue(ToMillimetres(o.width));
  RB_Text_Out->setChecked(o.unselectedTexts == TextMilling::Outline);
  RB_Text_Single->setChecked(o.unselectedTexts == TextMilling::SingleLine);
  RB_MText_Out->setChecked(o.selectedTexts == TextMilling::Outline);
  RB_MText_Single->setChecked(o.selectedTexts == TextMilling::SingleLine);
  RB_Bohrungen_Keine->setChecked(o.drills == DrillOutput::None);
  RB_Bohrungen_Extra->setChecked(o.drills == DrillOutput::OneFile);
  RB_Bohrungen_AlleExtra->setChecked(o.drills == DrillOutput::EachDiameter);
  RB_Bohrungen_Fraesen->setChecked(o.drills == DrillOutput::Milling);
  CB_BohrLayer->setChecked(o.toolPerDiameter);
  SE_Fraesbreite->setValue(ToMillimetres(o.holeMillingWidth));
  CB_Layer2->setChecked(o.secondTool);
  CB_Zentrierung->setChecked(o.pilotHoles);
  common.Load(o.corners, o.mirror, s.output);
  UpdateEnabled();
}

void IsolationMillingDialog::Store(IsolationDialogState& s) const {
  IsolationMillingOptions& o = s.options;
  o.layer = RB_K2->isChecked()   ? layer::C2
            : RB_I1->isChecked() ? layer::I1
            : RB_I2->isChecked() ? layer::I2
                                 : layer::C1;
  o.includeWidth = CB_ISO->isChecked();
  o.width = ToUnits(SE_Staerke);
  o.unselectedTexts = RB_Text_Single->isChecked() ? TextMilling::SingleLine : TextMilling::Outline;
  o.selectedTexts = RB_MText_Single->isChecked() ? TextMilling::SingleLine : TextMilling::Outline;
  o.drills = RB_Bohrungen_Extra->isChecked()       ? DrillOutput::OneFile
             : RB_Bohrungen_AlleExtra->isChecked() ? DrillOutput::EachDiameter
             : RB_Bohrungen_Fraesen->isChecked()   ? DrillOutput::Milling
                                                   : DrillOutput::None;
  o.toolPerDiameter = CB_BohrLayer->isChecked();
  o.holeMillingWidth = ToUnits(SE_Fraesbreite);
  o.secondTool = CB_Layer2->isChecked();
  o.pilotHoles = CB_Zentrierung->isChecked();
  o.corners = common.Corners();
  o.mirror = common.ChosenMirror();
  s.output = common.Output(s.output);
}

bool IsolationMillingDialog::ShowFor(IsolationDialogState& s) {
  Load(s);
  if (exec() != QDialog::Accepted) return false;
  Store(s);
  return true;
}

OutlineMillingDialog::OutlineMillingDialog(QWidget* parent) : QDialog(parent), common(this) {
  setObjectName("KonturFraesenDlg");
  setWindowTitle(UiText(TextId::OutlineCaption));
  RB_AlleElemente = Make<QRadioButton>(this, TextId::MillingAllElements, "RB_AlleElemente");
  RB_NurMarkierte = Make<QRadioButton>(this, TextId::MillingSelectedElements, "RB_NurMarkierte");
  QGroupBox* layerGroup =
      Group(this, TextId::MillingOutlineLayer, {RB_AlleElemente, RB_NurMarkierte});
  auto* left = new QVBoxLayout;
  left->addWidget(layerGroup);
  left->addWidget(common.MirrorGroup());
  auto* right = new QVBoxLayout;
  right->addWidget(common.ReferenceGroup());
  right->addWidget(common.FormatGroup());
  auto* columns = new QHBoxLayout;
  columns->addLayout(left);
  columns->addLayout(right);
  auto* all = new QVBoxLayout(this);
  all->addLayout(columns);
  all->addWidget(OkCancel(this, kOutlineMillingHelpContext,
                          [this](int context) { emit helpRequested(context); }));
  Load(OutlineDialogState{});
}

void OutlineMillingDialog::Load(const OutlineDialogState& s) {
  RB_NurMarkierte->setEnabled(s.selectedAvailable);
  RB_NurMarkierte->setChecked(s.selectedAvailable && s.options.selectedOnly);
  RB_AlleElemente->setChecked(!RB_NurMarkierte->isChecked());
  common.Load(s.options.corners, s.options.mirror, s.output);
}

void OutlineMillingDialog::Store(OutlineDialogState& s) const {
  s.options.selectedOnly = RB_NurMarkierte->isChecked();
  s.options.corners = common.Corners();
  s.options.mirror = common.ChosenMirror();
  s.output = common.Output(s.output);
}

bool OutlineMillingDialog::ShowFor(OutlineDialogState& s) {
  Load(s);
  if (exec() != QDialog::Accepted) return false;
  Store(s);
  return true;
}

ContourProgressWindow::ContourProgressWindow(QWidget* parent) : QDialog(parent) {
  setObjectName("F_VAnzeige");
  setWindowTitle(UiText(TextId::ContourProgressTitle));
  setModal(true);
  auto* grid = new QGridLayout(this);
  const std::array<TextId, kContourStageCount> texts{
      TextId::ContourStageSegments, TextId::ContourStageVectors, TextId::ContourStageVectorList,
      TextId::ContourStageOutlines, TextId::ContourStageOptimize};
  for (std::size_t i = 0; i < texts.size(); ++i) {
    marks[i] = new QLabel(this);
    marks[i]->setFixedWidth(16);
    labels[i] = new QLabel(UiText(texts[i]), this);
    grid->addWidget(marks[i], static_cast<int>(i), 0);
    grid->addWidget(labels[i], static_cast<int>(i), 1);
  }
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setObjectName("ProgressBar1");
  ProgressBar1->setRange(0, 100);
  grid->addWidget(ProgressBar1, kContourStageCount, 0, 1, 2);
  blink_.start();
}

void ContourProgressWindow::Stage(ContourStage stage) {
  if (!isVisible()) show();
  stage_ = static_cast<int>(stage);
  for (int i = 0; i < kContourStageCount; ++i) {
    QFont f = labels[static_cast<std::size_t>(i)]->font();
    f.setBold(i == stage_);
    labels[static_cast<std::size_t>(i)]->setFont(f);
    marks[static_cast<std::size_t>(i)]->setText(i < stage_ ? QStringLiteral("\u2713") : QString());
  }
  shownPercent_ = 0;
  ProgressBar1->setValue(0);
  markOn_ = true;
  blink_.restart();
  Pump();
}

void ContourProgressWindow::Advance(std::size_t done, std::size_t total) {
  if (total == 0) return;
  const int percent = static_cast<int>(done * 100 / total);
  if (percent > shownPercent_ + 1 || (percent == 100 && shownPercent_ != 100)) {
    shownPercent_ = percent;
    ProgressBar1->setValue(percent);
  }
  if (blink_.elapsed() >= 500) Pump();
}

void ContourProgressWindow::Pump() {
  if (blink_.elapsed() >= 500) {
    markOn_ = !markOn_;
    blink_.restart();
  }
  if (stage_ >= 0)
    marks[static_cast<std::size_t>(stage_)]->setText(markOn_ ? QStringLiteral("\u25B6")
                                                             : QString());
  // The computation runs on this thread: let the window repaint.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace veltrica
