/*
 * Builds the two milling dialogs, for isolation and for the board outline, and the progress window
 * of the contour computation. Both dialogs embed the same block of controls for reference corners,
 * mirroring and output format, and pass it their state along with their own fields. ShowFor is the
 * round trip: Load copies the state into the controls, the dialog runs, and Store writes it back
 * only after OK. Lengths are hundredths of a millimetre in the state and millimetres in the
 * fields. The progress window is driven from inside the computation by Stage and Advance, which
 * keep it painted through Pump.
 */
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

#include "app/help_topics.h"
#include "base/rounding.h"
#include "gui/dialog_texts.h"

namespace veltrica {

namespace {

// Works for any widget class whose constructor takes a text and a parent. The parent owns the
// result, so callers keep plain pointers and delete nothing.
template <typename Widget>
Widget* Make(QWidget* parent, TextId text, const char* name) {
  auto* w = new Widget(UiText(text), parent);
  w->setObjectName(name);
  return w;
}

// The bounds are in millimetres, and two decimals match the 0.01 mm unit of the stored values. The
// range also limits setValue: 500 units loaded into a field that ends at 4.99 show as 4.99 and are
// stored as 499.
QDoubleSpinBox* Millimetres(QWidget* parent, const char* name, double low, double high) {
  auto* s = new QDoubleSpinBox(parent);
  s->setObjectName(name);
  s->setDecimals(2);
  s->setSingleStep(0.05);
  s->setRange(low, high);
  return s;
}

QSpinBox* WholeNumber(QWidget* parent, const char* name, int low, int high) {
  auto* s = new QSpinBox(parent);
  s->setObjectName(name);
  s->setRange(low, high);
  return s;
}

// One unit is 0.01 mm, so 125 units give 1.25.
double ToMillimetres(std::int32_t units) {
  return units / 100.0;
}

// Rounding matters here: 0.29 * 100 is slightly below 29 in a double, and a plain cast would store
// 28.
std::int32_t ToUnits(const QDoubleSpinBox* s) {
  return Round(s->value() * 100);
}

// Adding a widget to the group's layout also moves it from its old parent into the group box.
// Radio buttons passed in one call therefore become siblings, and Qt lets only one of them be
// checked.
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
  // button() returns null when the row has no Cancel button.
  if (QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel))
    cancel->setText(UiText(TextId::MillingCancel));
  return buttons;
}

}  // namespace

// Creates three group boxes as children of the dialog but does not place them; each dialog puts
// them into its own columns. The connections below capture this object, so it must stay at its
// address as long as the buttons can emit signals.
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
    // The corners sit in rows 0 and 2 and in columns 0 and 2, each label one column to the right
    // of its button. Index 3, bottom right, gives row 2 and column 2, with its label in column 3.
    // Row 1 stays free for the caption in the middle.
    const int row = i < 2 ? 0 : 2;
    const int column = static_cast<int>(i % 2) * 2;
    grid->addWidget(buttons[i], row, column);
    grid->addWidget(cornerLabels_[i], row, column + 1);
    // UpdateEnabled reads the format controls, which are created further down. Nothing in this
    // constructor may toggle a corner before they exist.
    QObject::connect(buttons[i], &QToolButton::toggled, reference_, [this] { UpdateEnabled(); });
  }
  grid->addWidget(new QLabel(UiText(TextId::MillingHoles), reference_), 1, 1, 1, 2,
                  Qt::AlignCenter);
  // The order is that of `corners` above. UpdateEnabled lists the buttons in this order too,
  // because it pairs them with cornerLabels_ by index.
  topLeftButton = buttons[0];
  topRightButton = buttons[1];
  bottomLeftButton = buttons[2];
  bottomRightButton = buttons[3];

  noMirrorOption = Make<QRadioButton>(dialog, TextId::MillingMirrorNone, "RB_Spiegeln_Aus");
  mirrorXOption = Make<QRadioButton>(dialog, TextId::MillingMirrorX, "RB_Spiegel_X");
  mirrorYOption = Make<QRadioButton>(dialog, TextId::MillingMirrorY, "RB_Spiegel_Y");
  mirror_ =
      Group(dialog, TextId::MillingMirrorGroup, {noMirrorOption, mirrorXOption, mirrorYOption});

  format_ = new QGroupBox(UiText(TextId::MillingFormatGroup), dialog);
  auto* form = new QFormLayout(format_);
  hpglOption = Make<QRadioButton>(format_, TextId::MillingFormatHpgl, "RB_HPGL");
  gcodeOption = Make<QRadioButton>(format_, TextId::MillingFormatGCode, "RB_GCode");
  auto* formats = new QHBoxLayout;
  formats->addWidget(hpglOption);
  formats->addWidget(gcodeOption);
  form->addRow(formats);
  // The lower limit keeps heights and depths above zero: a stored 0 loads as 0.01 and comes back
  // as 1 unit. The probe spacing further down does accept 0.
  safeHeightEntry = Millimetres(format_, "SE_SafeHeight", 0.01, 50);
  cutDepthEntry = Millimetres(format_, "SE_CutDepth", 0.01, 50);
  drillDepthEntry = Millimetres(format_, "SE_DrillDepth", 0.01, 50);
  feedRateEntry = WholeNumber(format_, "SE_Feed", 1, 10000);
  plungeRateEntry = WholeNumber(format_, "SE_Plunge", 1, 10000);
  form->addRow(UiText(TextId::MillingSafeHeight), safeHeightEntry);
  form->addRow(UiText(TextId::MillingCutDepth), cutDepthEntry);
  form->addRow(UiText(TextId::MillingDrillDepth), drillDepthEntry);
  form->addRow(UiText(TextId::MillingFeedRate), feedRateEntry);
  form->addRow(UiText(TextId::MillingPlungeRate), plungeRateEntry);
  spindleSpeedEntry = WholeNumber(format_, "SE_Spindle", 1, 100000);
  spindleSpeedEntry->setSingleStep(1000);
  spinUpDwellEntry = WholeNumber(format_, "SE_Dwell", 0, 600);
  toolChangerCheck = Make<QCheckBox>(format_, TextId::MillingToolChanger, "CB_ToolChanger");
  referenceMarksCheck =
      Make<QCheckBox>(format_, TextId::MillingReferenceMarks, "CB_ReferenceMarks");
  form->addRow(UiText(TextId::MillingSpindleSpeed), spindleSpeedEntry);
  form->addRow(UiText(TextId::MillingSpinUpDwell), spinUpDwellEntry);
  form->addRow(toolChangerCheck);
  form->addRow(referenceMarksCheck);
  probeSpacingEntry = Millimetres(format_, "SE_ProbeSpacing", 0, 100);
  form->addRow(UiText(TextId::MillingProbeSpacing), probeSpacingEntry);
  // One connection covers both directions. The two format buttons share a parent, so choosing HPGL
  // unchecks G-code, which emits toggled as well.
  QObject::connect(gcodeOption, &QRadioButton::toggled, format_, [this] { UpdateEnabled(); });
}

// Greys the label of each corner that is not chosen, and all the G-code fields while HPGL is the
// format. Greyed fields keep their values, and Output still reads them, so the G-code settings
// survive a run with HPGL.
void MillingCommonControls::UpdateEnabled() {
  const std::array<QToolButton*, 4> buttons{topLeftButton, topRightButton, bottomLeftButton,
                                            bottomRightButton};
  for (std::size_t i = 0; i < buttons.size(); ++i)
    cornerLabels_[i]->setEnabled(buttons[i]->isChecked());
  const bool g = gcodeOption->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{
           safeHeightEntry, cutDepthEntry, drillDepthEntry, feedRateEntry, plungeRateEntry,
           spindleSpeedEntry, spinUpDwellEntry, toolChangerCheck, referenceMarksCheck,
           probeSpacingEntry})
    w->setEnabled(g);
}

// Fills the shared controls from the state. The setters emit signals on the way, so UpdateEnabled
// may run several times with only part of the values loaded; the call at the end settles the
// result.
void MillingCommonControls::Load(const ReferenceCorners& c, Mirror mirror,
                                 const MillingOutput& output) {
  bottomLeftButton->setChecked(c.bottomLeft);
  bottomRightButton->setChecked(c.bottomRight);
  topLeftButton->setChecked(c.topLeft);
  topRightButton->setChecked(c.topRight);
  // Qt ignores setChecked(false) on the checked button of an exclusive group. It is the one line
  // whose comparison holds that moves the choice and unchecks the others, so the order of the
  // lines does not matter.
  noMirrorOption->setChecked(mirror == Mirror::None);
  mirrorXOption->setChecked(mirror == Mirror::Horizontal);
  mirrorYOption->setChecked(mirror == Mirror::Vertical);
  hpglOption->setChecked(output.format == MillingFormat::Hpgl);
  gcodeOption->setChecked(output.format == MillingFormat::GCode);
  safeHeightEntry->setValue(ToMillimetres(output.gcode.safeHeight));
  cutDepthEntry->setValue(ToMillimetres(output.gcode.cutDepth));
  drillDepthEntry->setValue(ToMillimetres(output.gcode.drillDepth));
  feedRateEntry->setValue(output.gcode.feedRate);
  plungeRateEntry->setValue(output.gcode.plungeRate);
  spindleSpeedEntry->setValue(output.gcode.spindleSpeed);
  spinUpDwellEntry->setValue(output.gcode.spinUpDwell);
  toolChangerCheck->setChecked(output.gcode.toolChanger);
  referenceMarksCheck->setChecked(output.gcode.referenceMarks);
  probeSpacingEntry->setValue(ToMillimetres(output.gcode.probeSpacing));
  // toggled fires only on a change. When the loaded values equal the shown ones, or at the first
  // load with nothing checked, this call alone sets the greying.
  UpdateEnabled();
}

// The values go in by position: bottom left, bottom right, top left, top right. This is not the
// order of the button arrays above, which start at the top.
ReferenceCorners MillingCommonControls::Corners() const {
  return {bottomLeftButton->isChecked(), bottomRightButton->isChecked(), topLeftButton->isChecked(),
          topRightButton->isChecked()};
}

// Anything but a checked X or Y button counts as no mirroring, so a group with nothing checked is
// covered too.
Mirror MillingCommonControls::ChosenMirror() const {
  if (mirrorXOption->isChecked()) return Mirror::Horizontal;
  if (mirrorYOption->isChecked()) return Mirror::Vertical;
  return Mirror::None;
}

// Takes the old output by value and overwrites only what these controls show. Other parts, such as
// the outline cut, pass through unchanged, so callers must hand in their current output and not a
// fresh one.
MillingOutput MillingCommonControls::Output(MillingOutput base) const {
  base.format = gcodeOption->isChecked() ? MillingFormat::GCode : MillingFormat::Hpgl;
  base.gcode.safeHeight = ToUnits(safeHeightEntry);
  base.gcode.cutDepth = ToUnits(cutDepthEntry);
  base.gcode.drillDepth = ToUnits(drillDepthEntry);
  base.gcode.feedRate = feedRateEntry->value();
  base.gcode.plungeRate = plungeRateEntry->value();
  base.gcode.spindleSpeed = spindleSpeedEntry->value();
  base.gcode.spinUpDwell = spinUpDwellEntry->value();
  base.gcode.toolChanger = toolChangerCheck->isChecked();
  base.gcode.referenceMarks = referenceMarksCheck->isChecked();
  base.gcode.probeSpacing = ToUnits(probeSpacingEntry);
  return base;
}

// `common` is built after the QDialog base, so it can already use the dialog as a parent. The body
// creates the fields, then connects them, then arranges them. The connections come after the
// fields because UpdateEnabled touches almost all of them.
IsolationMillingDialog::IsolationMillingDialog(QWidget* parent) : QDialog(parent), common(this) {
  setObjectName("UmrissDlg");
  setWindowTitle(UiText(TextId::IsolationCaption));

  layerC1Option = new QRadioButton("C1", this);
  layerC1Option->setObjectName("RB_K1");
  layerC2Option = new QRadioButton("C2", this);
  layerC2Option->setObjectName("RB_K2");
  layerI1Option = new QRadioButton("I1", this);
  layerI1Option->setObjectName("RB_I1");
  layerI2Option = new QRadioButton("I2", this);
  layerI2Option->setObjectName("RB_I2");
  auto* layers = new QWidget(this);
  auto* layerRow = new QHBoxLayout(layers);
  // The row gives the four buttons a parent of their own, which makes the layer a choice separate
  // from the other radio buttons of the dialog.
  for (QRadioButton* b : {layerC1Option, layerC2Option, layerI1Option, layerI2Option})
    layerRow->addWidget(b);

  includeWidthCheck = Make<QCheckBox>(this, TextId::MillingInclude, "CB_ISO");
  widthEntry = Millimetres(this, "SE_Staerke", 0, 4.99);
  passesEntry = WholeNumber(this, "SE_Passes", 1, 10);
  overlapEntry = WholeNumber(this, "SE_Overlap", 0, 90);
  auto* passes = new QWidget(this);
  auto* passesRow = new QHBoxLayout(passes);
  passesRow->setContentsMargins(0, 0, 0, 0);
  passesRow->addWidget(new QLabel(UiText(TextId::MillingPasses), passes));
  passesRow->addWidget(passesEntry);
  passesRow->addWidget(new QLabel(UiText(TextId::MillingOverlap), passes));
  passesRow->addWidget(overlapEntry);
  QGroupBox* width =
      Group(this, TextId::MillingWidthGroup, {includeWidthCheck, widthEntry, passes});

  // Both pairs use the same two captions; the object names and the column heading tell them apart.
  unselectedTextOutlineOption = Make<QRadioButton>(this, TextId::MillingTextOutline, "RB_Text_Out");
  unselectedTextSingleLineOption =
      Make<QRadioButton>(this, TextId::MillingTextSingle, "RB_Text_Single");
  selectedTextOutlineOption = Make<QRadioButton>(this, TextId::MillingTextOutline, "RB_MText_Out");
  selectedTextSingleLineOption =
      Make<QRadioButton>(this, TextId::MillingTextSingle, "RB_MText_Single");
  auto* text = new QGroupBox(UiText(TextId::MillingTextGroup), this);
  auto* textGrid = new QGridLayout(text);
  // Each pair is its own exclusive group.
  auto* unselected = new QWidget(text);
  auto* unselectedRow = new QVBoxLayout(unselected);
  unselectedRow->addWidget(unselectedTextOutlineOption);
  unselectedRow->addWidget(unselectedTextSingleLineOption);
  auto* selected = new QWidget(text);
  auto* selectedRow = new QVBoxLayout(selected);
  selectedRow->addWidget(selectedTextOutlineOption);
  selectedRow->addWidget(selectedTextSingleLineOption);
  // Qt groups radio buttons by their parent widget and not by layout. With one common parent,
  // choosing a style for the marked texts would uncheck the style of the others.
  unselectedTextOutlineOption->setParent(unselected);
  unselectedTextSingleLineOption->setParent(unselected);
  selectedTextOutlineOption->setParent(selected);
  selectedTextSingleLineOption->setParent(selected);
  textGrid->addWidget(unselected, 1, 0);
  textGrid->addWidget(new QLabel(UiText(TextId::MillingTextMarked), text), 0, 1);
  textGrid->addWidget(selected, 1, 1);

  noDrillsOption = Make<QRadioButton>(this, TextId::MillingNoOutput, "RB_Bohrungen_Keine");
  drillsOneFileOption = Make<QRadioButton>(this, TextId::MillingOneFile, "RB_Bohrungen_Extra");
  toolPerDiameterCheck = Make<QCheckBox>(this, TextId::MillingOwnLayers, "CB_BohrLayer");
  drillsEachDiameterOption =
      Make<QRadioButton>(this, TextId::MillingEachDiameter, "RB_Bohrungen_AlleExtra");
  holeMillingOption = Make<QRadioButton>(this, TextId::MillingHoleMilling, "RB_Bohrungen_Fraesen");
  holeMillingWidthLabel = new QLabel(UiText(TextId::MillingHoleWidth), this);
  holeMillingWidthEntry = Millimetres(this, "SE_Fraesbreite", 0, 4.99);
  secondToolCheck = Make<QCheckBox>(this, TextId::MillingSecondLayer, "CB_Layer2");
  auto* milling = new QWidget(this);
  auto* millingRow = new QHBoxLayout(milling);
  millingRow->addWidget(holeMillingWidthLabel);
  millingRow->addWidget(holeMillingWidthEntry);
  millingRow->addWidget(secondToolCheck);
  // The four radio buttons become siblings in this box and form one choice. The check box between
  // them takes no part in it, and the milling row is a nested widget that is greyed through its
  // single fields.
  QGroupBox* drillings = Group(this, TextId::MillingDrillingsGroup,
                               {noDrillsOption, drillsOneFileOption, toolPerDiameterCheck,
                                drillsEachDiameterOption, holeMillingOption, milling});

  pilotHolesCheck = Make<QCheckBox>(this, TextId::MillingPilotHoles, "CB_Zentrierung");
  QGroupBox* options = Group(this, TextId::MillingOptionsGroup, {pilotHolesCheck});

  // These are the buttons whose state decides the greying of other fields. A new dependency in
  // UpdateEnabled needs its button in this list as well.
  for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
           includeWidthCheck, noDrillsOption, drillsOneFileOption, drillsEachDiameterOption,
           holeMillingOption})
    connect(b, &QAbstractButton::toggled, this, &IsolationMillingDialog::UpdateEnabled);
  // The number of passes also counts, since the overlap field depends on it.
  connect(passesEntry, &QSpinBox::valueChanged, this, &IsolationMillingDialog::UpdateEnabled);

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
  all->addWidget(OkCancel(this, help_context::kIsolationMilling));
  // Loading a default state gives every radio group a first choice where the defaults name one,
  // and sets the greying before the dialog is first shown.
  Load(IsolationDialogState{});
}

// Derives the greying from the controls and from the three flags that Load took from the state:
// whether there are unselected texts, selected texts and holes. It changes no values, so it can
// run at any time once the fields exist.
void IsolationMillingDialog::UpdateEnabled() {
  widthEntry->setEnabled(includeWidthCheck->isChecked());
  passesEntry->setEnabled(includeWidthCheck->isChecked());
  // An overlap needs at least two passes: with 1 the field is grey, with 2 it opens, provided the
  // width is included.
  overlapEntry->setEnabled(includeWidthCheck->isChecked() && passesEntry->value() > 1);
  for (QWidget* w : {unselectedTextOutlineOption, unselectedTextSingleLineOption})
    w->setEnabled(unselectedTexts_);
  for (QWidget* w : {selectedTextOutlineOption, selectedTextSingleLineOption})
    w->setEnabled(selectedTexts_);
  for (QWidget* w : std::initializer_list<QWidget*>{noDrillsOption, drillsOneFileOption,
                                                    drillsEachDiameterOption, holeMillingOption,
                                                    pilotHolesCheck})
    w->setEnabled(holes_);
  // The check box belongs to the single-file choice, so it needs both holes and that option.
  toolPerDiameterCheck->setEnabled(holes_ && drillsOneFileOption->isChecked());
  // The milling fields stay grey on a board without holes, even if milling is still the checked
  // option from the loaded settings.
  const bool milled = holes_ && holeMillingOption->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{secondToolCheck, holeMillingWidthEntry,
                                                    holeMillingWidthLabel})
    w->setEnabled(milled);
}

void IsolationMillingDialog::Load(const IsolationDialogState& s) {
  const IsolationMillingOptions& o = s.options;
  // The flags come first because the setters below can trigger UpdateEnabled, which reads them.
  unselectedTexts_ = s.unselectedTexts;
  selectedTexts_ = s.selectedTexts;
  holes_ = s.holes;
  // A layer other than these four matches no line, and the button that was checked before stays
  // checked.
  layerC1Option->setChecked(o.layer == layer::C1);
  layerC2Option->setChecked(o.layer == layer::C2);
  layerI1Option->setChecked(o.layer == layer::I1);
  layerI2Option->setChecked(o.layer == layer::I2);
  includeWidthCheck->setChecked(o.includeWidth);
  widthEntry->setValue(ToMillimetres(o.width));
  passesEntry->setValue(o.passes);
  overlapEntry->setValue(o.overlapPercent);
  unselectedTextOutlineOption->setChecked(o.unselectedTexts == TextMilling::Outline);
  unselectedTextSingleLineOption->setChecked(o.unselectedTexts == TextMilling::SingleLine);
  selectedTextOutlineOption->setChecked(o.selectedTexts == TextMilling::Outline);
  selectedTextSingleLineOption->setChecked(o.selectedTexts == TextMilling::SingleLine);
  noDrillsOption->setChecked(o.drills == DrillOutput::None);
  drillsOneFileOption->setChecked(o.drills == DrillOutput::OneFile);
  drillsEachDiameterOption->setChecked(o.drills == DrillOutput::EachDiameter);
  holeMillingOption->setChecked(o.drills == DrillOutput::Milling);
  toolPerDiameterCheck->setChecked(o.toolPerDiameter);
  holeMillingWidthEntry->setValue(ToMillimetres(o.holeMillingWidth));
  secondToolCheck->setChecked(o.secondTool);
  pilotHolesCheck->setChecked(o.pilotHoles);
  common.Load(o.corners, o.mirror, s.output);
  // A change of the three flags emits no signal, so the greying has to be brought up to date here.
  UpdateEnabled();
}

// Reads every control, greyed or not. Choices that do not apply now, such as the overlap with a
// single pass, are therefore kept for the next time.
void IsolationMillingDialog::Store(IsolationDialogState& s) const {
  IsolationMillingOptions& o = s.options;
  // C1 is the fallback when none of the other three buttons is checked.
  o.layer = layerC2Option->isChecked()   ? layer::C2
            : layerI1Option->isChecked() ? layer::I1
            : layerI2Option->isChecked() ? layer::I2
                                         : layer::C1;
  o.includeWidth = includeWidthCheck->isChecked();
  o.width = ToUnits(widthEntry);
  o.passes = passesEntry->value();
  o.overlapPercent = overlapEntry->value();
  o.unselectedTexts =
      unselectedTextSingleLineOption->isChecked() ? TextMilling::SingleLine : TextMilling::Outline;
  o.selectedTexts =
      selectedTextSingleLineOption->isChecked() ? TextMilling::SingleLine : TextMilling::Outline;
  o.drills = drillsOneFileOption->isChecked()        ? DrillOutput::OneFile
             : drillsEachDiameterOption->isChecked() ? DrillOutput::EachDiameter
             : holeMillingOption->isChecked()        ? DrillOutput::Milling
                                                     : DrillOutput::None;
  o.toolPerDiameter = toolPerDiameterCheck->isChecked();
  o.holeMillingWidth = ToUnits(holeMillingWidthEntry);
  o.secondTool = secondToolCheck->isChecked();
  o.pilotHoles = pilotHolesCheck->isChecked();
  o.corners = common.Corners();
  o.mirror = common.ChosenMirror();
  // The old output goes in as the base, so the outline settings of the other dialog are not lost.
  s.output = common.Output(s.output);
}

// Returns true and changes `s` only after OK. On Cancel `s` stays as it was, and the next call
// loads the controls from the state again, which drops the abandoned entries.
bool IsolationMillingDialog::ShowFor(IsolationDialogState& s) {
  Load(s);
  if (exec() != QDialog::Accepted) return false;
  Store(s);
  return true;
}

// Unlike the isolation dialog, this one passes a help callback: the request leaves as the signal
// helpRequested, and whoever is connected decides how to show the topic.
OutlineMillingDialog::OutlineMillingDialog(QWidget* parent) : QDialog(parent), common(this) {
  setObjectName("KonturFraesenDlg");
  setWindowTitle(UiText(TextId::OutlineCaption));
  allElementsOption = Make<QRadioButton>(this, TextId::MillingAllElements, "RB_AlleElemente");
  selectedOnlyOption = Make<QRadioButton>(this, TextId::MillingSelectedElements, "RB_NurMarkierte");
  QGroupBox* layerGroup =
      Group(this, TextId::MillingOutlineLayer, {allElementsOption, selectedOnlyOption});
  auto* cut = new QGroupBox(UiText(TextId::MillingCutGroup), this);
  auto* cutForm = new QFormLayout(cut);
  cutterEntry = Millimetres(cut, "SE_Cutter", 0, 10);
  thicknessEntry = Millimetres(cut, "SE_Thickness", 0.01, 10);
  breakthroughEntry = Millimetres(cut, "SE_Breakthrough", 0, 5);
  stepDownEntry = Millimetres(cut, "SE_StepDown", 0.01, 10);
  // A count of 0 is allowed and means no tabs, while the width and height of a tab start at 0.01
  // and so cannot become zero.
  tabCountEntry = WholeNumber(cut, "SE_Tabs", 0, 50);
  tabWidthEntry = Millimetres(cut, "SE_TabWidth", 0.01, 20);
  tabHeightEntry = Millimetres(cut, "SE_TabHeight", 0.01, 10);
  cutForm->addRow(UiText(TextId::MillingCutterDiameter), cutterEntry);
  cutForm->addRow(UiText(TextId::MillingBoardThickness), thicknessEntry);
  cutForm->addRow(UiText(TextId::MillingBreakthrough), breakthroughEntry);
  cutForm->addRow(UiText(TextId::MillingStepDown), stepDownEntry);
  cutForm->addRow(UiText(TextId::MillingTabCount), tabCountEntry);
  cutForm->addRow(UiText(TextId::MillingTabWidth), tabWidthEntry);
  cutForm->addRow(UiText(TextId::MillingTabHeight), tabHeightEntry);
  auto* left = new QVBoxLayout;
  left->addWidget(layerGroup);
  left->addWidget(cut);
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
  selectedOnlyOption->setEnabled(s.selectedAvailable);
  selectedOnlyOption->setChecked(s.selectedAvailable && s.options.selectedOnly);
  allElementsOption->setChecked(!selectedOnlyOption->isChecked());
  const OutlineCut& c = s.output.outline;
  cutterEntry->setValue(ToMillimetres(c.cutterDiameter));
  thicknessEntry->setValue(ToMillimetres(c.thickness));
  breakthroughEntry->setValue(ToMillimetres(c.breakthrough));
  stepDownEntry->setValue(ToMillimetres(c.stepDown));
  tabCountEntry->setValue(c.tabCount);
  tabWidthEntry->setValue(ToMillimetres(c.tabWidth));
  tabHeightEntry->setValue(ToMillimetres(c.tabHeight));
  // The outline fields have no greying that depends on other fields, so there is no UpdateEnabled
  // in this class; common.Load takes care of the shared controls.
  common.Load(s.options.corners, s.options.mirror, s.output);
}

void OutlineMillingDialog::Store(OutlineDialogState& s) const {
  s.options.selectedOnly = selectedOnlyOption->isChecked();
  s.options.corners = common.Corners();
  s.options.mirror = common.ChosenMirror();
  // This replaces the whole output with a copy that still holds the old outline. The reference
  // taken next points into the new value, and the lines after it overwrite the seven outline
  // values.
  s.output = common.Output(s.output);
  OutlineCut& c = s.output.outline;
  c.cutterDiameter = ToUnits(cutterEntry);
  c.thickness = ToUnits(thicknessEntry);
  c.breakthrough = ToUnits(breakthroughEntry);
  c.stepDown = ToUnits(stepDownEntry);
  c.tabCount = tabCountEntry->value();
  c.tabWidth = ToUnits(tabWidthEntry);
  c.tabHeight = ToUnits(tabHeightEntry);
}

// Leaves `s` untouched and returns false unless the dialog was closed with OK.
bool OutlineMillingDialog::ShowFor(OutlineDialogState& s) {
  Load(s);
  if (exec() != QDialog::Accepted) return false;
  Store(s);
  return true;
}

// Builds one row per stage, a mark and a text, with the percent bar below them across both
// columns. The window does not show itself; the first call of Stage does that.
ContourProgressWindow::ContourProgressWindow(QWidget* parent) : QDialog(parent) {
  setObjectName("F_VAnzeige");
  setWindowTitle(UiText(TextId::ContourProgressTitle));
  setModal(true);
  auto* grid = new QGridLayout(this);
  // The texts stand in the order of the ContourStage values, because Stage uses the value as the
  // row number. A new stage needs its text here too: a short list would still compile and fill up
  // with zero values.
  const std::array<TextId, kContourStageCount> texts{
      TextId::ContourStageSegments, TextId::ContourStageVectors, TextId::ContourStageVectorList,
      TextId::ContourStageOutlines, TextId::ContourStageOptimize};
  for (std::size_t i = 0; i < texts.size(); ++i) {
    marks[i] = new QLabel(this);
    // The fixed width keeps the texts from shifting when a mark appears or blinks.
    marks[i]->setFixedWidth(16);
    labels[i] = new QLabel(UiText(texts[i]), this);
    grid->addWidget(marks[i], static_cast<int>(i), 0);
    grid->addWidget(labels[i], static_cast<int>(i), 1);
  }
  progressBar = new QProgressBar(this);
  progressBar->setObjectName("ProgressBar1");
  progressBar->setRange(0, 100);
  grid->addWidget(progressBar, kContourStageCount, 0, 1, 2);
  // Starts the clock here so that Advance and Pump can read the elapsed time even before the first
  // Stage.
  blink_.start();
}

// Begins a stage and shows the window if needed. With show() instead of exec() the call returns at
// once and the computation goes on, while the modal flag set in the constructor blocks the other
// windows.
void ContourProgressWindow::Stage(ContourStage stage) {
  if (!isVisible()) show();
  stage_ = static_cast<int>(stage);
  // Rows before the current one get a tick, the current one turns bold, and later ones are blank.
  // For stage 2, rows 0 and 1 are ticked and row 2 is bold; its arrow comes from Pump.
  for (int i = 0; i < kContourStageCount; ++i) {
    QFont f = labels[static_cast<std::size_t>(i)]->font();
    f.setBold(i == stage_);
    labels[static_cast<std::size_t>(i)]->setFont(f);
    marks[static_cast<std::size_t>(i)]->setText(i < stage_ ? QStringLiteral("\u2713") : QString());
  }
  shownPercent_ = 0;
  progressBar->setValue(0);
  // With the mark on and the clock restarted, Pump finds less than 500 ms elapsed and does not
  // flip the mark, so a new stage starts with a visible arrow.
  markOn_ = true;
  blink_.restart();
  Pump();
}

// Meant to be called often from the computation's loops: most calls only compare numbers. A total
// of 0 returns early, as the division below would fail.
void ContourProgressWindow::Advance(std::size_t done, std::size_t total) {
  if (total == 0) return;
  const int percent = static_cast<int>(done * 100 / total);
  // The bar moves in steps of at least two percent: from 0, a value of 1 is skipped and 2 is
  // shown. The second condition lets the end through, since 100 after 99 is a step of only one.
  // Smaller values are ignored, so the bar does not run back within a stage.
  if (percent > shownPercent_ + 1 || (percent == 100 && shownPercent_ != 100)) {
    shownPercent_ = percent;
    progressBar->setValue(percent);
  }
  // Handling events costs time, so it happens at most about twice a second. Between calls of
  // Advance the window does not react.
  if (blink_.elapsed() >= 500) Pump();
}

// Flips the arrow once 500 ms have passed, then handles waiting events. User input is excluded, so
// no click or key can start another command in the middle of the computation; Qt keeps such events
// for later.
void ContourProgressWindow::Pump() {
  if (blink_.elapsed() >= 500) {
    markOn_ = !markOn_;
    blink_.restart();
  }
  // A negative stage_ means that no stage has begun. Cast to size_t it would become a huge index.
  if (stage_ >= 0)
    marks[static_cast<std::size_t>(stage_)]->setText(markOn_ ? QStringLiteral("\u25B6")
                                                             : QString());
  // The computation runs on this thread: let the window repaint.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace veltrica
