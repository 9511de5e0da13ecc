/*
 * Builds the modal Gerber export dialog and carries a GerberDialogState into its controls and
 * back. Load writes a state to the controls; Stored reads the controls over the copy that Load
 * kept in state_. A click on a layer or on the punch box runs Stored, then a function of the
 * export code that works on the state, then Load again, so the controls show what the new choice
 * brings. The state holds its offsets in millimetres, and mil_, set by Load, decides the
 * conversion at the three offset fields.
 */
#include "gui/gerber_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "gui/dialog_texts.h"
#include "language/texts.h"

namespace veltrica {

namespace {

QString T(TextId id) {
  return QString::fromStdString(Tr(id));
}

// Mils in a millimetre, to two decimals. ToField multiplies by it and FromField divides by it, so
// the two directions must share this constant.
constexpr double kMilPerMm = 39.37;

// The swatch of each button shows this layer's colour.
constexpr std::array<int, kGerberLayerCount> kSwatchLayer = {1, 2, 3, 4, 5, 6, 7, 1, 3, 1, 3};

// Object names by layer index. This table, kSwatchLayer, kSwatchNames and the captions in the
// constructor run in parallel, and the index is also the value of the GerberLayer, so a change in
// the order has to be made in all of them.
const char* const kLayerNames[kGerberLayerCount] = {"K1", "B1",     "K2",     "B2",   "I1",  "I2",
                                                    "U",  "LStop1", "LStop2", "SMD1", "SMD2"};
const char* const kSwatchNames[kGerberLayerCount] = {
    "P_K1", "P_B1", "P_K2", "P_B2", "P_I1", "P_I2", "P_U", "P_K1L", "P_K2L", "P_K1S", "P_K2S"};

QCheckBox* Check(QWidget* parent, TextId text, const char* name) {
  auto* box = new QCheckBox(T(text), parent);
  box->setObjectName(name);
  return box;
}

// Two decimals apply in both units. The range and suffix depend on the unit and are set later by
// ToField.
QDoubleSpinBox* LengthField(QWidget* parent, const char* name) {
  auto* field = new QDoubleSpinBox(parent);
  field->setObjectName(name);
  field->setDecimals(2);
  return field;
}

}  // namespace

GerberDialog::GerberDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("GerberDlg");
  setWindowTitle(T(TextId::GerberDialogTitle));

  auto* layerGroup = new QGroupBox(T(TextId::GerberLayerGroup), this);
  auto* layerGrid = new QGridLayout(layerGroup);
  auto* buttons = new QButtonGroup(this);
  const std::array<QString, kGerberLayerCount> captions = {"C1",
                                                           "S1",
                                                           "C2",
                                                           "S2",
                                                           "I1",
                                                           "I2",
                                                           "O",
                                                           T(TextId::GerberSolderMask1),
                                                           T(TextId::GerberSolderMask2),
                                                           T(TextId::GerberSmdMask1),
                                                           T(TextId::GerberSmdMask2)};
  // The group's buttons are exclusive, so checking one in Load unchecks the one before it.
  for (int i = 0; i < kGerberLayerCount; ++i) {
    const std::size_t k = static_cast<std::size_t>(i);
    layers_[k] = new QRadioButton(captions[k], layerGroup);
    layers_[k]->setObjectName(kLayerNames[i]);
    buttons->addButton(layers_[k], i);
    swatches_[k] = new QLabel(layerGroup);
    swatches_[k]->setObjectName(kSwatchNames[i]);
    swatches_[k]->setFixedSize(14, 14);
    // A label does not fill its background by default; without this the colour that SetSwatches
    // puts in the palette would not show.
    swatches_[k]->setAutoFillBackground(true);
    // Row 7 holds the heading of the special layers, so the buttons from index 7 on move down by
    // one: index 6 is in row 6, index 7 in row 8 and index 10 in row 11.
    int row = i < 7 ? i : i + 1;
    if (i == 7)
      layerGrid->addWidget(new QLabel(T(TextId::GerberSpecialLayer), layerGroup), 7, 0, 1, 2);
    layerGrid->addWidget(swatches_[k], row, 0);
    layerGrid->addWidget(layers_[k], row, 1);
  }
  // idClicked comes from a user's click and not from setChecked, so the Load inside LayerClicked
  // does not call LayerClicked again.
  connect(buttons, &QButtonGroup::idClicked, this, [this](int) { LayerClicked(); });

  auto* optionsGroup = new QGroupBox(T(TextId::GerberOptionsGroup), this);
  auto* optionsLayout = new QVBoxLayout(optionsGroup);
  mirrorCheck = Check(optionsGroup, TextId::GerberMirror, "Spiegeln");
  outlineCheck = Check(optionsGroup, TextId::GerberBoardOutline, "Umriss");
  punchCheck = Check(optionsGroup, TextId::GerberPunch, "BohrungenFrei");
  markCheck = Check(optionsGroup, TextId::GerberMark, "Koernen");
  for (QWidget* w : {static_cast<QWidget*>(mirrorCheck), static_cast<QWidget*>(outlineCheck),
                     static_cast<QWidget*>(punchCheck), static_cast<QWidget*>(markCheck)})
    optionsLayout->addWidget(w);
  // As with the layers, clicked is used and not toggled, because PunchClicked ends in a Load that
  // sets this same box.
  connect(punchCheck, &QCheckBox::clicked, this, [this] { PunchClicked(); });

  auto* maskGroup = new QGroupBox(T(TextId::GerberMaskGroup), this);
  auto* maskGrid = new QGridLayout(maskGroup);
  padMaskCheck = Check(maskGroup, TextId::GerberPads, "CB_Loetaugen");
  smdMaskCheck = Check(maskGroup, TextId::GerberSmdPads, "CB_SMDPads");
  otherMaskCheck = Check(maskGroup, TextId::GerberOthers, "CB_Sonstige");
  padMaskOffsetEntry = LengthField(maskGroup, "SE_LAOffset");
  smdMaskOffsetEntry = LengthField(maskGroup, "SE_SMDOffset");
  otherMaskOffsetEntry = LengthField(maskGroup, "SE_SonstigeOffset");
  invertCheck = Check(maskGroup, TextId::GerberInvert, "Invertieren");
  maskGrid->addWidget(padMaskCheck, 0, 0);
  maskGrid->addWidget(padMaskOffsetEntry, 0, 1);
  maskGrid->addWidget(smdMaskCheck, 1, 0);
  maskGrid->addWidget(smdMaskOffsetEntry, 1, 1);
  maskGrid->addWidget(otherMaskCheck, 2, 0);
  maskGrid->addWidget(otherMaskOffsetEntry, 2, 1);
  maskGrid->addWidget(invertCheck, 3, 0, 1, 2);

  auto* box = new QDialogButtonBox(this);
  QPushButton* ok = box->addButton(T(TextId::GerberCreate), QDialogButtonBox::AcceptRole);
  ok->setObjectName("OKBtn");
  QPushButton* close = box->addButton(T(TextId::GerberClose), QDialogButtonBox::RejectRole);
  close->setObjectName("CancelBtn");
  QPushButton* help = box->addButton(QDialogButtonBox::Help);
  help->setText(T(TextId::DialogHelp));
  connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
  ConnectHelp(this, help, kGerberHelpContext, [this](int c) { emit helpRequested(c); });

  auto* columns = new QGridLayout;
  columns->addWidget(layerGroup, 0, 0, 2, 1);
  columns->addWidget(optionsGroup, 0, 1);
  columns->addWidget(maskGroup, 1, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(T(TextId::GerberExplanation), this));
  layout->addLayout(columns);
  layout->addWidget(box);

  // Must come after all controls exist, since Load writes to them without a null check. It also
  // gives the offset fields their suffix and range before the first ShowFor.
  Load(InitialGerberDialogState(), false);
}

// Colours the swatches through the palette of each label. The four mask buttons at the end of the
// table reuse the colours of layers 1 and 3, so they match the swatches of K1 and K2.
void GerberDialog::SetSwatches(const ColourScheme& scheme) {
  for (std::size_t i = 0; i < swatches_.size(); ++i) {
    const Colour c = LayerColour(scheme, kSwatchLayer[i]);
    QPalette p = swatches_[i]->palette();
    // A Colour keeps red in its lowest byte, then green, then blue: 0x00FF8000 gives red 0, green
    // 128, blue 255. QColor takes them in the order red, green, blue.
    p.setColor(QPalette::Window, QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
    swatches_[i]->setPalette(p);
  }
}

double GerberDialog::FromField(const QDoubleSpinBox* field) const {
  return mil_ ? field->value() / kMilPerMm : field->value();
}

// Takes the value and its limits in millimetres and scales all three to the unit in mil_, so Load
// must set mil_ before it calls this.
void GerberDialog::ToField(QDoubleSpinBox* field, double mm, double lowMm, double highMm) {
  const double scale = mil_ ? kMilPerMm : 1.0;
  field->setSuffix(UnitSuffix(mil_));
  // The range goes in before the value, because setValue clamps to the range in force. A field
  // still at Qt's default of 0 to 99.99 would turn -0.5 into 0, and 393.31 mil into 99.99.
  field->setRange(lowMm * scale, highMm * scale);
  field->setValue(mm * scale);
}

void GerberDialog::Load(const GerberDialogState& s, bool mil) {
  // Kept whole because Stored starts from it: the enabled flags are written to the controls but
  // not read back from them.
  state_ = s;
  mil_ = mil;
  LayerButton(s.layer)->setChecked(true);
  mirrorCheck->setChecked(s.mirror);
  outlineCheck->setChecked(s.outline);
  punchCheck->setChecked(s.punch);
  punchCheck->setEnabled(s.punchEnabled);
  markCheck->setChecked(s.mark);
  markCheck->setEnabled(s.markEnabled);
  padMaskCheck->setChecked(s.pads);
  padMaskCheck->setEnabled(s.padsEnabled);
  smdMaskCheck->setChecked(s.smdPads);
  smdMaskCheck->setEnabled(s.smdPadsEnabled);
  otherMaskCheck->setChecked(s.others);
  otherMaskCheck->setEnabled(s.othersEnabled);
  invertCheck->setChecked(s.invert);
  invertCheck->setEnabled(s.invertEnabled);
  // The pad offset must stay above zero, while the other two may be negative. In mil the limits
  // 0.01 and 9.99 become 0.39 and 393.31.
  ToField(padMaskOffsetEntry, s.padOffsetMm, 0.01, 9.99);
  ToField(smdMaskOffsetEntry, s.smdOffsetMm, -9.99, 9.99);
  ToField(otherMaskOffsetEntry, s.otherOffsetMm, -9.99, 9.99);
  // An offset field is enabled together with its check box, by the same flag, and not by whether
  // the box is checked.
  padMaskOffsetEntry->setEnabled(s.padsEnabled);
  smdMaskOffsetEntry->setEnabled(s.smdPadsEnabled);
  otherMaskOffsetEntry->setEnabled(s.othersEnabled);
}

GerberDialogState GerberDialog::Stored() const {
  // Fields without a control of their own, such as punchEnabled, keep the values of the last Load.
  GerberDialogState s = state_;
  for (int i = 0; i < kGerberLayerCount; ++i)
    if (layers_[static_cast<std::size_t>(i)]->isChecked()) s.layer = static_cast<GerberLayer>(i);
  s.mirror = mirrorCheck->isChecked();
  s.outline = outlineCheck->isChecked();
  s.punch = punchCheck->isChecked();
  s.mark = markCheck->isChecked();
  s.pads = padMaskCheck->isChecked();
  s.smdPads = smdMaskCheck->isChecked();
  s.others = otherMaskCheck->isChecked();
  s.invert = invertCheck->isChecked();
  s.padOffsetMm = FromField(padMaskOffsetEntry);
  s.smdOffsetMm = FromField(smdMaskOffsetEntry);
  s.otherOffsetMm = FromField(otherMaskOffsetEntry);
  return s;
}

void GerberDialog::LayerClicked() {
  GerberDialogState s = Stored();
  ChooseGerberLayer(s, s.layer);
  Load(s, mil_);
}

void GerberDialog::PunchClicked() {
  GerberDialogState s = Stored();
  SetPunch(s, punchCheck->isChecked());
  Load(s, mil_);
}

bool GerberDialog::ShowFor(GerberDialogState& state, bool mil) {
  Load(state, mil);
  // Closing without the accept button leaves the caller's state as it was. What was changed in the
  // controls does not matter later, as the next ShowFor loads them anew.
  if (exec() != QDialog::Accepted) return false;
  state = Stored();
  return true;
}

}  // namespace veltrica
