/*
 * Shows the properties of what is selected on the board and writes the user's changes back.
 * RefreshSelectionStatus picks a page from the selection, binds a single selected element to
 * editor_ and fills the fields. A change made in an element's field travels the other way: a
 * handler gathers the page's values and writes them through Edit. Both directions share filling_,
 * which keeps values set by the program from being taken for user input. The board page has no
 * bound element and hands its values to a callback instead. Fields are found by object name, so
 * the page builders must run before anything else touches them.
 */
#include "gui/properties_panel.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/rounding.h"
#include "check/current_capacity.h"
#include "editor/board_extent.h"
#include "geometry/layer_predicates.h"
#include "gui/dialog_texts.h"
#include "gui/main_window.h"
#include "gui/number_entry.h"
#include "model/text_encoding.h"

namespace veltrica {

namespace {

QString T(TextId id) {
  return QString::fromStdString(Tr(id));
}

constexpr NumberEntryLimits kCentre{-299.99, 299.99, 0.01, 2};
constexpr NumberEntryLimits kSize{0, 99.99, 0.01, 2};
constexpr NumberEntryLimits kAngle{0, 359, 1, 0};
constexpr NumberEntryLimits kBoardSize{1, 300, 0.1, 2};
// The plane's edge clearance is one byte of the board record: 0 to 2.55 mm.
constexpr NumberEntryLimits kPlaneEdge{0, 2.55, 0.01, 2};

// Indexed by the PanelPage value, so the order must follow that enum: pad, track, zone, text, SMD,
// circle, selection, board. A new page needs its entry at the matching place.
constexpr std::array<TextId, 8> kHeaders{TextId::PanelHeaderPad,       TextId::PanelHeaderTrack,
                                         TextId::PanelHeaderZone,      TextId::PanelHeaderText,
                                         TextId::PanelHeaderSmd,       TextId::PanelHeaderCircle,
                                         TextId::PanelHeaderSelection, TextId::PanelHeaderBoard};

// The selection and board pages edit no single element, so they fall through to None.
ElementKind KindOf(PanelPage p) {
  switch (p) {
    case PanelPage::Pad:
      return ElementKind::Pad;
    case PanelPage::Track:
      return ElementKind::Track;
    case PanelPage::Zone:
      return ElementKind::Zone;
    case PanelPage::Text:
      return ElementKind::Text;
    case PanelPage::Smd:
      return ElementKind::Smd;
    case PanelPage::Circle:
      return ElementKind::Circle;
    default:
      return ElementKind::None;
  }
}

QFormLayout* Form(QWidget* page) {
  auto* form = new QFormLayout(page);
  form->setContentsMargins(2, 2, 2, 2);
  form->setSpacing(2);
  return form;
}

}  // namespace

// The callbacks are tested when they are used, not here, so the owner can assign them after
// construction.
PropertiesPanel::PropertiesPanel(AppSession& session, UndoRecorder& undo, QWidget* parent)
    : QWidget(parent), session_(session), editor_(session.CurrentProject(), undo) {
  setObjectName("Panel1");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* title = new QWidget(this);
  title->setObjectName("Panel7");
  title->setStyleSheet("background: black;");
  auto* titleRow = new QHBoxLayout(title);
  titleRow->setContentsMargins(2, 1, 1, 1);
  auto* titleText = new QLabel(T(TextId::PanelTitle), title);
  titleText->setFont(QFont("Arial", -1, QFont::Bold));
  titleText->setStyleSheet("color: rgb(179, 193, 253);");
  titleRow->addWidget(titleText, 1);
  auto* close = new QToolButton(title);
  close->setObjectName("SB_Eigenschaften");
  close->setText("x");
  close->setToolTip(T(TextId::PanelHideHint));
  connect(close, &QToolButton::clicked, this, [this] {
    if (callbacks.hide) callbacks.hide();
  });
  titleRow->addWidget(close);
  column->addWidget(title);
  header_ = new QLabel(this);
  header_->setObjectName("L_Typ");
  column->addWidget(header_);
  notebook_ = new QStackedWidget(this);
  notebook_->setObjectName("Notebook1");
  // The order of this list decides each page's index, and RefreshSelectionStatus shows a page by
  // casting PanelPage to that index. Moving an entry here without changing the enum and kHeaders
  // would show the wrong page. The builders create their pages without a parent; addWidget hands
  // them to the notebook, which then owns them.
  for (QWidget* page : {BuildPadPage(), BuildTrackPage(), BuildZonePage(), BuildTextPage(),
                        BuildSmdPage(), BuildCirclePage(), BuildSelectionPage(), BuildBoardPage()})
    notebook_->addWidget(page);
  // Other screen resolutions get a font that scales.
  if (logicalDpiX() != 96) notebook_->setFont(QFont("ARIAL"));
  column->addWidget(notebook_);
  column->addStretch(1);
}

// The name serves twice: as the object name and as the key under which the handlers and the
// filling code find the field again. It must be unique across all pages, since they share one map.
// SetMil also reads it to tell angles from lengths.
NumberEntry* PropertiesPanel::Length(QWidget* page, const char* name, NumberEntryLimits limits) {
  auto* f = new NumberEntry(page, limits);
  f->setObjectName(name);
  fields_[name] = f;
  return f;
}

QCheckBox* PropertiesPanel::Check(QWidget* page, const char* name, TextId caption) {
  auto* c = new QCheckBox(T(caption), page);
  c->setObjectName(name);
  checks_[name] = c;
  return c;
}

// Qt makes radio buttons with the same parent exclusive, so the widget passed as page, or a later
// setParent, decides which buttons switch each other off.
QRadioButton* PropertiesPanel::Radio(QWidget* page, const char* name, TextId caption) {
  auto* r = new QRadioButton(T(caption), page);
  r->setObjectName(name);
  radios_[name] = r;
  return r;
}

void PropertiesPanel::SetPresetMenus(QMenu* pad, QMenu* smd) {
  padSize_->setMenu(pad);
  smdSize_->setMenu(smd);
}

// A null menu leaves the button disabled, the state it also has before the first call.
void PropertiesPanel::SetShapeMenu(QMenu* shapes, const QIcon& image) {
  padShape_->setMenu(shapes);
  padShape_->setIcon(image);
  padShape_->setEnabled(shapes != nullptr);
}

// Handlers call this before they write, so the undo step holds the element as it was before the
// change. While the panel fills itself nothing is recorded, as no user edit is taking place.
void PropertiesPanel::RecordUndo() {
  if (!filling_) editor_.RecordUndo();
}

// The common path of the element handlers. Nothing happens during filling or when no element of
// this kind is bound, so a late signal from another page cannot write to the wrong element. The
// write runs at once with filling_ set, which lets it put corrected values back into the fields
// without starting itself again. The flag is cleared before Changed and the callback, so a refresh
// they start finds the panel in its normal state.
template <typename Write>
void PropertiesPanel::Edit(ElementKind kind, Write write) {
  if (filling_) return;
  Element* e = editor_.BoundElement(kind);
  if (e == nullptr) return;
  filling_ = true;  // the corrections written back run no handler
  write(*e);
  filling_ = false;
  editor_.Changed();
  if (callbacks.afterElementChange) callbacks.afterElementChange();
}

// --- pages ---

QWidget* PropertiesPanel::BuildPadPage() {
  auto* page = new QWidget;
  page->setObjectName("Page_Pad");
  QFormLayout* form = Form(page);
  form->addRow(T(TextId::PanelCentre), Length(page, "SE_LA_X", kCentre));
  form->addRow(QString(), Length(page, "SE_LA_Y", kCentre));
  form->addRow("Ø", Length(page, "SE_Aussen", kSize));
  form->addRow("Ø", Length(page, "SE_Innen", kSize));
  // The shape button opens the pad tool's shape menu once the window gives it one.
  padShape_ = new QToolButton(page);
  padShape_->setObjectName("SB_LA_Form");
  padShape_->setPopupMode(QToolButton::InstantPopup);
  // Stays disabled until SetShapeMenu supplies a menu.
  padShape_->setEnabled(false);
  padSize_ = new QToolButton(page);
  padSize_->setObjectName("SB_LA_Groesse");
  padSize_->setText(QString::fromUtf8("▾"));
  padSize_->setPopupMode(QToolButton::InstantPopup);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(padShape_);
  buttons->addWidget(padSize_);
  buttons->addStretch(1);
  form->addRow(T(TextId::PanelShape), buttons);
  QCheckBox* via = Check(page, "CB_Via", TextId::PanelThroughPad);
  form->addRow(via);
  QCheckBox* thermal = Check(page, "CB_ThermalPad", TextId::PanelThermalPad);
  form->addRow(thermal);
  for (const char* n : {"SE_LA_X", "SE_LA_Y", "SE_Aussen", "SE_Innen"}) {
    // The two signals split the work: backup records the undo step, editChange writes the value.
    // The other pages with number fields follow the same pattern, apart from the text angle and
    // the board page.
    connect(F(n), &NumberEntry::backup, this, [this] { RecordUndo(); });
    connect(F(n), &NumberEntry::editChange, this, [this] { PadChanged(); });
  }
  // Plating is not written through PadChanged from here: the click is passed to the callback and
  // this handler records no undo step. PadChanged still reads the box when another pad field
  // changes, so the box has to match the element.
  connect(via, &QCheckBox::clicked, this, [this] {
    if (!filling_ && editor_.BoundElement(ElementKind::Pad) && callbacks.toggleThroughPad)
      callbacks.toggleThroughPad();
  });
  // QCheckBox emits clicked for user actions but not for setChecked, so filling the page does not
  // reach this handler.
  connect(thermal, &QCheckBox::clicked, this, [this] {
    RecordUndo();
    PadChanged();
  });
  return page;
}

QWidget* PropertiesPanel::BuildTrackPage() {
  auto* page = new QWidget;
  page->setObjectName("Page_Track");
  QFormLayout* form = Form(page);
  form->addRow(T(TextId::PanelWidth), Length(page, "SE_Breite1", kSize));
  length_ = new QLabel(page);
  length_->setObjectName("L_Laenge");
  form->addRow(T(TextId::PanelLength), length_);
  nodes_ = new QLabel(page);
  nodes_->setObjectName("L_KnotenAnz");
  form->addRow(T(TextId::PanelNodes), nodes_);
  imax_ = new QLabel(page);
  imax_->setObjectName("L_IMax");
  form->addRow(T(TextId::PanelImax), imax_);
  // Its caption carries the copper thickness and temperature rise behind the current shown above
  // it. FillTrackReadout sets the caption, and a click asks the window to open the settings for
  // them.
  imaxButton_ = new QToolButton(page);
  imaxButton_->setObjectName("SB_Imax");
  form->addRow(imaxButton_);
  connect(imaxButton_, &QToolButton::clicked, this, [this] {
    if (callbacks.openCapacitySettings) callbacks.openCapacitySettings();
  });
  QCheckBox* cutout = Check(page, "CB_TrackSperrflaeche", TextId::PanelCutout);
  form->addRow(cutout);
  connect(F("SE_Breite1"), &NumberEntry::backup, this, [this] { RecordUndo(); });
  connect(F("SE_Breite1"), &NumberEntry::editChange, this, [this] { TrackChanged(); });
  connect(cutout, &QCheckBox::clicked, this, [this] {
    RecordUndo();
    TrackChanged();
  });
  return page;
}

QWidget* PropertiesPanel::BuildZonePage() {
  auto* page = new QWidget;
  page->setObjectName("Page_Zone");
  QFormLayout* form = Form(page);
  zoneNodes_ = new QLabel(page);
  zoneNodes_->setObjectName("L_KnotenAnz2");
  form->addRow(T(TextId::PanelNodes), zoneNodes_);
  auto* outline = new QGroupBox(T(TextId::PanelOutlineGroup), page);
  auto* outlineForm = Form(outline);
  outlineForm->addRow(T(TextId::PanelWidth), Length(outline, "SE_Breite2", kSize));
  form->addRow(outline);
  form->addRow(Check(page, "CB_Hatch", TextId::PanelHatched));
  // Both buttons have the page as parent, which makes them an exclusive pair: the pitch either
  // follows the outline or is typed in the field below.
  form->addRow(Radio(page, "RB_Aussenlinie", TextId::PanelOutlineRadio));
  form->addRow(Radio(page, "RB_HatchRaster", TextId::PanelSelfDefined));
  form->addRow(QString(), Length(page, "SE_HatchRaster", kSize));
  form->addRow(Check(page, "CB_Sperrflaeche", TextId::PanelCutout));
  for (const char* n : {"SE_Breite2", "SE_HatchRaster"}) {
    connect(F(n), &NumberEntry::backup, this, [this] { RecordUndo(); });
    connect(F(n), &NumberEntry::editChange, this, [this] { ZoneChanged(); });
  }
  // The lookups need the buttons to exist already, so this loop has to stay below the Check and
  // Radio calls above.
  for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
           checks_["CB_Hatch"], radios_["RB_Aussenlinie"], radios_["RB_HatchRaster"],
           checks_["CB_Sperrflaeche"]})
    connect(b, &QAbstractButton::clicked, this, [this] {
      RecordUndo();
      ZoneChanged();
    });
  return page;
}

QWidget* PropertiesPanel::BuildTextPage() {
  auto* page = new QWidget;
  page->setObjectName("Page_Text");
  QFormLayout* form = Form(page);
  text_ = new QLineEdit(page);
  text_->setObjectName("E_Text");
  text_->setMaxLength(static_cast<int>(kPanelTextCapacity));
  // Lets eventFilter see the field gain the focus, which is where its undo step is recorded.
  text_->installEventFilter(this);
  form->addRow(text_);
  form->addRow(T(TextId::PanelTextHeight), Length(page, "SE_Hoehe", kSize));
  auto* angle = new QGroupBox(T(TextId::PanelAngle), page);
  auto* angleRow = new QHBoxLayout(angle);
  angleRow->addWidget(Length(angle, "SE_Winkel", kAngle));
  for (const int a : {0, 90, 180, 270}) {
    auto* b = new QPushButton(QString::number(a) + QString::fromUtf8("°"), angle);
    b->setObjectName(QString("B_W%1").arg(a));
    angleRow->addWidget(b);
    // The button does not write the element itself. It records the step and sets the angle field,
    // whose editChange is connected to TextChanged below.
    connect(b, &QPushButton::clicked, this, [this, a] {
      RecordUndo();
      F("SE_Winkel")->SetValue(a);
    });
  }
  form->addRow(angle);
  // Gives each group of buttons its own box as parent. The radio buttons are created on the page,
  // and if they stayed there all six would form one exclusive set, so choosing a stroke width
  // would clear the chosen style.
  auto group = [&](TextId caption, std::initializer_list<QWidget*> members) {
    auto* g = new QGroupBox(T(caption), page);
    auto* l = new QVBoxLayout(g);
    for (QWidget* m : members) {
      m->setParent(g);
      l->addWidget(m);
    }
    form->addRow(g);
  };
  group(TextId::PanelMirror, {Check(page, "CB_Horz", TextId::PanelHorizontal),
                              Check(page, "CB_Vert", TextId::PanelVertical)});
  group(TextId::PanelStyle, {Radio(page, "RB_Stil_Eng", TextId::PanelNarrow),
                             Radio(page, "RB_Stil_Normal", TextId::PanelNormal),
                             Radio(page, "RB_Stil_Weit", TextId::PanelWide)});
  group(TextId::PanelWidthGroup,
        {Radio(page, "RB_Duenn", TextId::PanelThin), Radio(page, "RB_Normal", TextId::PanelNormal),
         Radio(page, "RB_Dick", TextId::PanelBold)});
  form->addRow(Check(page, "CB_TextSperrflaeche", TextId::PanelCutout));
  // Unlike textEdited, textChanged is also emitted by setText, so filling the page does reach
  // TextChanged; the filling_ test in Edit stops it there. No undo step is recorded here, as that
  // would make one for each typed character.
  connect(text_, &QLineEdit::textChanged, this, [this] { TextChanged(); });
  connect(F("SE_Hoehe"), &NumberEntry::backup, this, [this] { RecordUndo(); });
  // The angle records its step on entering the field rather than on backup, so the connection
  // differs from that of the height above.
  connect(F("SE_Winkel"), &NumberEntry::editEnter, this, [this] { RecordUndo(); });
  for (const char* n : {"SE_Hoehe", "SE_Winkel"})
    connect(F(n), &NumberEntry::editChange, this, [this] { TextChanged(); });
  for (const char* n : {"CB_Horz", "CB_Vert", "CB_TextSperrflaeche"})
    connect(checks_[n], &QCheckBox::clicked, this, [this] {
      RecordUndo();
      TextChanged();
    });
  for (const char* n :
       {"RB_Stil_Eng", "RB_Stil_Normal", "RB_Stil_Weit", "RB_Duenn", "RB_Normal", "RB_Dick"})
    connect(radios_[n], &QRadioButton::clicked, this, [this] {
      RecordUndo();
      TextChanged();
    });
  return page;
}

QWidget* PropertiesPanel::BuildSmdPage() {
  auto* page = new QWidget;
  page->setObjectName("Page_Smd");
  QFormLayout* form = Form(page);
  form->addRow(T(TextId::PanelCentre), Length(page, "SE_SMD_X", kCentre));
  form->addRow(QString(), Length(page, "SE_SMD_Y", kCentre));
  form->addRow(T(TextId::PanelBoardWidth), Length(page, "SE_SMDPad_X", kSize));
  form->addRow(T(TextId::PanelBoardHeight), Length(page, "SE_SMDPad_Y", kSize));
  smdSize_ = new QToolButton(page);
  smdSize_->setObjectName("SB_SMD_Groesse");
  smdSize_->setText(QString::fromUtf8("▾"));
  smdSize_->setPopupMode(QToolButton::InstantPopup);
  form->addRow(QString(), smdSize_);
  for (const char* n : {"SE_SMD_X", "SE_SMD_Y", "SE_SMDPad_X", "SE_SMDPad_Y"}) {
    connect(F(n), &NumberEntry::backup, this, [this] { RecordUndo(); });
    connect(F(n), &NumberEntry::editChange, this, [this] { SmdChanged(); });
  }
  return page;
}

QWidget* PropertiesPanel::BuildCirclePage() {
  auto* page = new QWidget;
  page->setObjectName("Page_Circle");
  QFormLayout* form = Form(page);
  form->addRow(T(TextId::PanelCentre), Length(page, "SE_Ring_X", kCentre));
  form->addRow(QString(), Length(page, "SE_Ring_Y", kCentre));
  form->addRow(T(TextId::PanelRingWidth), Length(page, "SE_Breite3", kSize));
  form->addRow(T(TextId::PanelDiameter), Length(page, "SE_Durchmesser", {0, 199.99, 0.01, 2}));
  form->addRow(T(TextId::PanelStartAngle), Length(page, "SE_StartWinkel", kAngle));
  // The stop angle reaches 360 while the start angle ends at 359, so a whole turn can be entered
  // as 0 to 360.
  form->addRow(T(TextId::PanelStopAngle), Length(page, "SE_StopWinkel", {0, 360, 1, 0}));
  auto* arcNote = new QLabel(T(TextId::PanelArcNote), page);
  arcNote->setObjectName("Label17");
  arcNote->setWordWrap(true);
  form->addRow(arcNote);
  form->addRow(Check(page, "CB_Fuellung", TextId::PanelFilled));
  filledNote_ = new QLabel(T(TextId::PanelFilledNote), page);
  filledNote_->setObjectName("L_Fuellung");
  filledNote_->setWordWrap(true);
  form->addRow(filledNote_);
  form->addRow(Check(page, "CB_RingSperrflaeche", TextId::PanelCutout));
  for (const char* n : {"SE_Ring_X", "SE_Ring_Y", "SE_Breite3", "SE_Durchmesser", "SE_StartWinkel",
                        "SE_StopWinkel"}) {
    connect(F(n), &NumberEntry::backup, this, [this] { RecordUndo(); });
    connect(F(n), &NumberEntry::editChange, this, [this] { CircleChanged(); });
  }
  for (const char* n : {"CB_Fuellung", "CB_RingSperrflaeche"})
    connect(checks_[n], &QCheckBox::clicked, this, [this] {
      RecordUndo();
      CircleChanged();
    });
  return page;
}

QWidget* PropertiesPanel::BuildSelectionPage() {
  auto* page = new QWidget;
  page->setObjectName("Page_Selection");
  auto* l = new QVBoxLayout(page);
  memo_ = new QPlainTextEdit(page);
  memo_->setObjectName("Memo_Auswahl");
  memo_->setReadOnly(true);
  memo_->setTabStopDistance(40);
  l->addWidget(memo_);
  return page;
}

// No field of this page calls RecordUndo. Changes go through BoardChanged to the applyBoardPage
// callback, not through Edit.
QWidget* PropertiesPanel::BuildBoardPage() {
  auto* page = new QWidget;
  page->setObjectName("Page_Board");
  QFormLayout* form = Form(page);
  form->addRow(T(TextId::PanelBoardWidth), Length(page, "SE_BoardX", kBoardSize));
  form->addRow(T(TextId::PanelBoardHeight), Length(page, "SE_BoardY", kBoardSize));
  boardName_ = new QLineEdit(page);
  boardName_->setObjectName("E_Board");
  boardName_->setMaxLength(static_cast<int>(kBoardNameCapacity));
  form->addRow(T(TextId::PanelName), boardName_);
  form->addRow(Check(page, "CB_InnerLayer", TextId::PanelMultilayer));
  form->addRow(T(TextId::PanelPlaneEdge), Length(page, "SE_PlaneEdge", kPlaneEdge));
  // Said at once, while the size is typed: a save would leave these out.
  outsideNote_ = new QLabel(page);
  outsideNote_->setObjectName("L_OutsideBoard");
  outsideNote_->setWordWrap(true);
  outsideNote_->setStyleSheet("color: rgb(200, 0, 0);");
  outsideNote_->hide();
  form->addRow(outsideNote_);
  for (const char* n : {"SE_BoardX", "SE_BoardY", "SE_PlaneEdge"})
    connect(F(n), &NumberEntry::editChange, this, [this] { BoardChanged(); });
  // textEdited is emitted only for user input, so setting the name from the board does not come
  // back as a change.
  connect(boardName_, &QLineEdit::textEdited, this, [this] { BoardChanged(); });
  connect(checks_["CB_InnerLayer"], &QCheckBox::clicked, this, [this] { BoardChanged(); });
  return page;
}

bool PropertiesPanel::eventFilter(QObject* watched, QEvent* event) {
  // The text box records its undo step when it gains the focus.
  if (watched == text_ && event->type() == QEvent::FocusIn &&
      editor_.BoundElement(ElementKind::Text))
    RecordUndo();
  // The base class does not consume the event, so the text field still receives its focus as
  // usual.
  return QWidget::eventFilter(watched, event);
}

// --- filling ---

bool PropertiesPanel::CutoutEnabled(const Element& e) const {
  // Used for the cutout boxes and also for the thermal pad box. They can be changed only when the
  // active layer has its ground plane switched on and the element is copper that shows on that
  // layer; without a board they are disabled.
  const Board* b = editor_.CurrentBoard();
  if (b == nullptr) return false;
  const int active = b->Record.ActiveLayer;
  return b->Record.GroundPlaneOn(active) && layer::IsCopper(e.Layer) &&
         ShownOnLayer(e, b->Record, active);
}

void PropertiesPanel::FillTrackReadout(const Element& e) {
  // The callback can supply a gesture on this element, which is measured together with its stored
  // nodes. Without a callback an empty gesture is used. element_ must hold the index of e, so
  // RefreshSelectionStatus sets it before calling here.
  const TrackGesture g = callbacks.gesture ? callbacks.gesture(element_, e) : TrackGesture{};
  const TrackMeasure m = MeasureTrack(e, g);
  const QLocale locale;
  // A zone shows only its node count, in its own label; length and current apply to tracks.
  if (e.Is(ElementKind::Zone)) {
    zoneNodes_->setText(QString::number(m.nodes));
    return;
  }
  nodes_->setText(QString::number(m.nodes));
  // The length is measured in hundredths of the displayed unit. It is rounded to a whole number
  // first and then divided: 1250.4 becomes 1250 and shows as 12.5, since the g format drops
  // trailing zeros.
  length_->setText(locale.toString(Round(m.length) / 100.0, 'g', 12) + UnitSuffix(false));
  const auto& o = session_.Settings().options;
  const double amps = TrackCurrentCapacity(LineWidth(e), o.copperThickness, o.temperatureRise);
  imax_->setText(locale.toString(amps, 'g', 3) + ' ' + UiText(TextId::UnitAmpere));
  // A thickness of 35 and a rise of 20 give " * (35µ / 20°)".
  imaxButton_->setText(
      QString::fromUtf8(" * (%1µ / %2°)").arg(o.copperThickness).arg(o.temperatureRise));
}

// Mixes two sources: the cutout state comes from the element, the hatch state from the boxes on
// the page. It must therefore run after the boxes are filled and after an edit is written. A
// cutout disables all the hatch controls. Otherwise the two radio buttons need hatching switched
// on, and the pitch field also needs the self-defined button chosen.
void PropertiesPanel::EnableZone() {
  const Element* e = editor_.BoundElement(ElementKind::Zone);
  const bool cutout = e != nullptr && e->Cutout != 0;
  const bool hatched = checks_["CB_Hatch"]->isChecked();
  checks_["CB_Hatch"]->setEnabled(!cutout);
  radios_["RB_Aussenlinie"]->setEnabled(hatched && !cutout);
  radios_["RB_HatchRaster"]->setEnabled(hatched && !cutout);
  F("SE_HatchRaster")->SetEnabled(radios_["RB_HatchRaster"]->isChecked() && hatched && !cutout);
}

void PropertiesPanel::RefreshSelectionStatus() {
  // While editor_ reports that it is recording, the panel stays as it is.
  if (editor_.Recording()) return;
  const Board* b = editor_.CurrentBoard();
  if (b == nullptr) return;
  const SelectionCounts counts = CountSelection(*b);
  const std::optional<PanelPage> page = PageFor(*b, counts);
  if (!page) return;  // a single font text: the page shown before stays
  // A negative index means there is no single element, and the pointer stays null for the
  // selection and board pages.
  const Element* single = counts.single >= 0 ? &b->Elements[counts.single] : nullptr;
  // While the user is typing on the page, the program leaves its fields alone.
  const QWidget* focus = QApplication::focusWidget();
  // Typing counts only if the focus lies inside the panel, the page stays the same and the bound
  // element is still the selected one. Choosing another element of the same kind fails the last
  // test, so its values do replace the old ones.
  const bool typing = focus != nullptr && isAncestorOf(focus) && page == page_ &&
                      editor_.BoundElement(KindOf(*page)) == single;
  element_ = counts.single;
  // Binding comes before the return for typing, so the next edit goes to the element that is
  // selected now.
  if (single)
    editor_.Bind(counts.single, single->Kind);
  else
    editor_.Unbind();
  page_ = page;
  // The labels for length, nodes and current hold no user input, so they are brought up to date
  // even while a field is being typed in.
  if (typing) {
    if (single && (single->Is(ElementKind::Track) || single->Is(ElementKind::Zone)))
      FillTrackReadout(*single);
    return;
  }
  // Stays set until the end of the function, because setting the fields can emit the same signals
  // as typing. A case that returned early would leave it set, and the panel would then ignore user
  // edits.
  filling_ = true;
  // The write handlers call OriginOf on the same record, so shown and typed coordinates refer to
  // the same point.
  const PanelOrigin o = OriginOf(b->Record);
  auto check = [this](const char* n, bool on) { checks_[n]->setChecked(on); };
  auto radio = [this](const char* n, bool on) { radios_[n]->setChecked(on); };
  switch (*page) {
    case PanelPage::Pad: {
      const PadValues v = ReadPad(*single, o);
      F("SE_Aussen")->SetValue(v.outer);
      F("SE_Innen")->SetValue(v.drill);
      F("SE_LA_X")->SetValue(v.x);
      F("SE_LA_Y")->SetValue(v.y);
      check("CB_Via", v.plated);
      checks_["CB_Via"]->setEnabled(layer::IsCopper(single->Layer));
      check("CB_ThermalPad", v.thermal);
      checks_["CB_ThermalPad"]->setEnabled(CutoutEnabled(*single));
      break;
    }
    case PanelPage::Track: {
      const TrackValues v = ReadTrack(*single);
      F("SE_Breite1")->SetValue(v.width);
      check("CB_TrackSperrflaeche", v.cutout);
      checks_["CB_TrackSperrflaeche"]->setEnabled(CutoutEnabled(*single));
      FillTrackReadout(*single);
      break;
    }
    case PanelPage::Zone: {
      const ZoneValues v = ReadZone(*single);
      F("SE_Breite2")->SetValue(v.width);
      F("SE_HatchRaster")->SetValue(v.pitch);
      check("CB_Sperrflaeche", v.cutout);
      checks_["CB_Sperrflaeche"]->setEnabled(CutoutEnabled(*single));
      check("CB_Hatch", v.hatched);
      // Only the button to be chosen is set. Exclusivity clears the other one, whereas switching
      // off the chosen button of an exclusive set has no effect in Qt.
      radio(v.outline ? "RB_Aussenlinie" : "RB_HatchRaster", true);
      FillTrackReadout(*single);
      // Comes last because it reads the hatch box and the radio buttons set above.
      EnableZone();
      break;
    }
    case PanelPage::Text: {
      const TextValues v = ReadText(*single);
      // Thickness runs 0 thin, 1 normal, 2 bold, and style 0 narrow, 1 normal, 2 wide. TextChanged
      // turns the buttons back into the same numbers, so both places must change together.
      radio(std::array{"RB_Duenn", "RB_Normal", "RB_Dick"}[v.thickness], true);
      radio(std::array{"RB_Stil_Eng", "RB_Stil_Normal", "RB_Stil_Weit"}[v.style], true);
      check("CB_Horz", v.mirrorH);
      check("CB_Vert", v.mirrorV);
      F("SE_Winkel")->SetValue(v.angle);
      text_->setText(FromFileText(v.text));
      F("SE_Hoehe")->SetValue(v.height);
      check("CB_TextSperrflaeche", v.cutout);
      checks_["CB_TextSperrflaeche"]->setEnabled(CutoutEnabled(*single));
      break;
    }
    case PanelPage::Smd: {
      const SmdValues v = ReadSmd(*single, o);
      F("SE_SMD_X")->SetValue(v.x);
      F("SE_SMD_Y")->SetValue(v.y);
      F("SE_SMDPad_X")->SetValue(v.width);
      F("SE_SMDPad_Y")->SetValue(v.height);
      break;
    }
    case PanelPage::Circle: {
      const CircleValues v = ReadCircle(*single, o);
      F("SE_Ring_X")->SetValue(v.x);
      F("SE_Ring_Y")->SetValue(v.y);
      F("SE_Breite3")->SetValue(v.width);
      F("SE_Durchmesser")->SetValue(v.diameter);
      F("SE_StartWinkel")->SetValue(v.start);
      F("SE_StopWinkel")->SetValue(v.stop);
      check("CB_Fuellung", v.filled);
      filledNote_->setEnabled(v.filled);
      check("CB_RingSperrflaeche", v.cutout);
      checks_["CB_RingSperrflaeche"]->setEnabled(CutoutEnabled(*single));
      break;
    }
    case PanelPage::Selection: {
      QStringList lines;
      for (const std::string& l : SelectionSummary(counts)) lines << QString::fromStdString(l);
      memo_->setPlainText(lines.join('\n'));
      break;
    }
    case PanelPage::Board:
      // The record holds whole hundredths: a width of 16000 shows as 160. Dividing by 100.0 rather
      // than 100 keeps the decimals.
      F("SE_BoardX")->SetValue(b->Record.BoardWidth / 100.0);
      F("SE_BoardY")->SetValue(b->Record.BoardHeight / 100.0);
      boardName_->setText(FromFileText(std::string(b->Name.Text())));
      check("CB_InnerLayer", b->Record.InnerLayers != 0);
      F("SE_PlaneEdge")->SetValue(b->Record.PlaneEdgeClearance / 100.0);
      ShowOutsideCount(*b);
      break;
  }
  header_->setText(T(kHeaders.at(static_cast<std::size_t>(*page))));
  notebook_->setCurrentIndex(static_cast<int>(*page));
  filling_ = false;
}

// Updates only labels, so it needs no filling_ guard and leaves typed values alone. On other
// pages, or with no element bound, it does nothing.
void PropertiesPanel::RefreshReadout() {
  if (page_ == PanelPage::Track || page_ == PanelPage::Zone)
    if (const Element* e = editor_.BoundElement(KindOf(*page_))) FillTrackReadout(*e);
}

void PropertiesPanel::SetShapeImage(const QIcon& image) {
  padShape_->setIcon(image);
}

// The previous value of filling_ is restored rather than cleared, so a call made during filling
// does not end the protection early. Fields are told apart by name alone: a new angle field needs
// "Winkel" in its name, or it would be switched to mil like a length.
void PropertiesPanel::SetMil(bool on) {
  const bool was = filling_;
  filling_ = true;
  for (auto& [name, f] : fields_)
    if (name.find("Winkel") == std::string::npos) f->SetMIL(on);  // angles stay in degrees
  filling_ = was;
}

// --- editing ---

void PropertiesPanel::PadChanged() {
  Edit(ElementKind::Pad, [this](Element& e) {
    const Board* b = editor_.CurrentBoard();
    // The values stand in the order of the PadValues members: x, y, outer diameter, drill, plated,
    // thermal.
    PadValues v{F("SE_LA_X")->GetValue(),       F("SE_LA_Y")->GetValue(),
                F("SE_Aussen")->GetValue(),     F("SE_Innen")->GetValue(),
                checks_["CB_Via"]->isChecked(), checks_["CB_ThermalPad"]->isChecked()};
    v = WritePad(e, v, OriginOf(b->Record));
    // WritePad can return a different outer diameter from the one typed, and the field then shows
    // what was really stored. Edit has set filling_, so this does not call PadChanged again.
    F("SE_Aussen")->SetValue(v.outer);
  });
}

void PropertiesPanel::TrackChanged() {
  Edit(ElementKind::Track, [this](Element& e) {
    WriteTrack(e, {F("SE_Breite1")->GetValue(), checks_["CB_TrackSperrflaeche"]->isChecked()});
    // The permitted current depends on the width, so the readout follows each change of it.
    FillTrackReadout(e);
  });
}

void PropertiesPanel::ZoneChanged() {
  Edit(ElementKind::Zone, [this](Element& e) {
    ZoneValues v{F("SE_Breite2")->GetValue(), F("SE_HatchRaster")->GetValue(),
                 checks_["CB_Hatch"]->isChecked(), radios_["RB_Aussenlinie"]->isChecked(),
                 checks_["CB_Sperrflaeche"]->isChecked()};
    v = WriteZone(e, v);
    F("SE_HatchRaster")->SetValue(v.pitch);
  });
  // Runs outside Edit, after the write, because it reads the cutout state from the element. A
  // click on the cutout box thus greys the hatch controls at once.
  EnableZone();
}

void PropertiesPanel::TextChanged() {
  Edit(ElementKind::Text, [this](Element& e) {
    TextValues v;
    v.text = Utf8ToFileText(text_->text().toStdString());
    // Normal is the fallback: if neither the thin nor the bold button is on, the value is 1. The
    // style below works the same way.
    v.thickness = radios_["RB_Duenn"]->isChecked() ? 0 : radios_["RB_Dick"]->isChecked() ? 2 : 1;
    v.style = radios_["RB_Stil_Eng"]->isChecked()    ? 0
              : radios_["RB_Stil_Weit"]->isChecked() ? 2
                                                     : 1;
    v.height = F("SE_Hoehe")->GetValue();
    v.mirrorH = checks_["CB_Horz"]->isChecked();
    v.mirrorV = checks_["CB_Vert"]->isChecked();
    v.cutout = checks_["CB_TextSperrflaeche"]->isChecked();
    v.angle = Round(F("SE_Winkel")->GetValue());
    // The returned height is compared with the typed one in whole hundredths, so the field is
    // rewritten only for a visible difference. Typed 0.8 and returned 1.2 compare as 80 and 120,
    // and the field changes; 1.5 returned as 1.5 leaves the text being typed untouched.
    v = WriteText(e, v, session_.Settings().options.limitTextHeight);
    // A height raised to its stroke's minimum shows in the field.
    if (Round(F("SE_Hoehe")->GetValue() * 100) != Round(v.height * 100))
      F("SE_Hoehe")->SetValue(v.height);
  });
}

void PropertiesPanel::SmdChanged() {
  Edit(ElementKind::Smd, [this](Element& e) {
    const Board* b = editor_.CurrentBoard();
    WriteSmd(e,
             {F("SE_SMD_X")->GetValue(), F("SE_SMD_Y")->GetValue(), F("SE_SMDPad_X")->GetValue(),
              F("SE_SMDPad_Y")->GetValue()},
             OriginOf(b->Record));
  });
}

void PropertiesPanel::CircleChanged() {
  Edit(ElementKind::Circle, [this](Element& e) {
    const Board* b = editor_.CurrentBoard();
    CircleValues v{
        F("SE_Ring_X")->GetValue(),          F("SE_Ring_Y")->GetValue(),
        F("SE_Breite3")->GetValue(),         F("SE_Durchmesser")->GetValue(),
        F("SE_StartWinkel")->GetValue(),     F("SE_StopWinkel")->GetValue(),
        checks_["CB_Fuellung"]->isChecked(), checks_["CB_RingSperrflaeche"]->isChecked()};
    v = WriteCircle(e, v, OriginOf(b->Record));
    // The note on filled circles is greyed or enabled by the value WriteCircle returns, not by the
    // box itself.
    filledNote_->setEnabled(v.filled);
  });
}

void PropertiesPanel::BoardChanged() {
  // Edit is not used here, so this function tests filling_ itself. The page test keeps a signal
  // from a hidden board page from changing the board.
  if (filling_ || page_ != PanelPage::Board || !callbacks.applyBoardPage) return;
  // Sizes go out as whole hundredths, and rounding matters: 2.55 * 100 comes out slightly below
  // 255 in floating point, and cutting it off would give 254.
  callbacks.applyBoardPage(
      {Round(F("SE_BoardX")->GetValue() * 100), Round(F("SE_BoardY")->GetValue() * 100),
       Utf8ToFileText(boardName_->text().toStdString()), checks_["CB_InnerLayer"]->isChecked(),
       Round(F("SE_PlaneEdge")->GetValue() * 100)});
  // The board is fetched again after the callback, so the note counts against the size just
  // applied.
  if (const Board* b = session_.CurrentProject().CurrentBoard()) ShowOutsideCount(*b);
}

// Called both when the page is filled and after each change, so the note appears as soon as a
// smaller size leaves elements outside and disappears when the count returns to zero.
void PropertiesPanel::ShowOutsideCount(const Board& b) {
  const std::size_t outside = CountOutsideBoard(b);
  outsideNote_->setText(
      QString::fromStdString(TrFormat(TextId::ElementsOutsideBoard, {std::to_string(outside)})));
  outsideNote_->setVisible(outside > 0);
}

}  // namespace veltrica
