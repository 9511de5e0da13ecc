/*
 * Builds a settings dialog of seven pages and carries values between its controls and an
 * AppSettings. Most pages are filled by walking constant tables whose rows hold a control's object
 * name, its text and a pointer to the option it edits. The constructor creates the controls,
 * Prepare fills them and opens the scheme editor, and Accept writes them back. Prepare must
 * therefore run before Accept. Colours and hotkeys are edited on working copies, schemes_ and
 * hotkeys_. Each redraw of the scheme emits coloursPreviewed so that listeners can follow, and
 * Reject emits the opening colours again.
 */
#include "gui/general_settings_dialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/custom_colours.h"
#include "gui/colour_picker.h"
#include "gui/dialog_texts.h"

namespace veltrica {

namespace {

// Indexed by the Page enumerators, so the order here must be theirs. A missing entry would still
// compile and leave a zero TextId at the end.
constexpr TextId kPageTitles[GeneralSettingsDialog::kPageCount] = {
    TextId::MenuOptionsGeneralSettings, TextId::OptionsPageColours, TextId::OptionsPageFolders,
    TextId::OptionsPageMacroFolder,     TextId::OptionsPageUndo,    TextId::OptionsPageImax,
    TextId::OptionsPageHotkeys,
};

// One row of the colours page: the scheme entry it edits, the button's object name and the text
// beside it.
struct PanelSpec {
  SchemeColour entry;
  const char* name;
  TextId label;
};

// The order here is the order of the rows on screen. The panels are stored under the value of
// `entry`, not under the row, so rows can be moved freely. A scheme entry with no row here gets no
// button, and its slot in panels_ stays null.
constexpr PanelSpec kPanels[] = {
    {SchemeColour::Background, "BK", TextId::ColourBackground},
    {SchemeColour::Grid, "Raster", TextId::ColourGrid},
    {SchemeColour::C1, "K1", TextId::ColourC1},
    {SchemeColour::S1, "B1", TextId::ColourS1},
    {SchemeColour::C2, "K2", TextId::ColourC2},
    {SchemeColour::S2, "B2", TextId::ColourS2},
    {SchemeColour::I1, "I1", TextId::ColourI1},
    {SchemeColour::I2, "I2", TextId::ColourI2},
    {SchemeColour::Outline, "Umriss", TextId::ColourOutline},
    {SchemeColour::Connections, "Luftlinie", TextId::ColourConnections},
};

// The controls that show an option as it is, one row each. The object names
// are the original form's and stay: tests and scripts find the controls by them.
struct SwitchSpec {
  const char* name;
  TextId text;
  // A pointer to a member, so that Prepare reads and Accept writes the same field through
  // g.*option with no code per switch.
  bool GeneralOptions::*option;
};

// Row i belongs to switchBoxes_[i]. A new row also needs kSwitchCount raised in the class.
constexpr SwitchSpec kSwitches[] = {
    {"CB_VirtuelleKnoten", TextId::OptionsVirtualNodes, &GeneralOptions::virtualNodes},
    {"CB_Fadenkreuz", TextId::OptionsReticule, &GeneralOptions::crosshair},
    {"CB_AutoSpiegeln", TextId::OptionsAutoMirror, &GeneralOptions::autoMirror},
    {"CB_Zoomfenster", TextId::OptionsShowOverview, &GeneralOptions::showOverview},
    {"CB_Hint", TextId::OptionsShowHints, &GeneralOptions::showHints},
    {"CB_SchrifthoeheBegrenzen", TextId::OptionsLimitTextHeight, &GeneralOptions::limitTextHeight},
    {"CB_StrgZumFangen", TextId::OptionsCtrlCapture, &GeneralOptions::captureNeedsCtrl},
    {"CB_HPGLSonderFaktor", TextId::OptionsHpglFactor, &GeneralOptions::hpglSpecialFactor},
    {"CB_AutoMasseDunkel", TextId::OptionsDarkenGroundPlane, &GeneralOptions::darkGroundPlane},
};

// A list of two entries; the second one means the option is on.
struct ChoiceSpec {
  const char* name;
  TextId label;
  // `off` is added to the list first and `on` second, which makes the list index 0 or 1 the value
  // of the option.
  TextId off;
  TextId on;
  bool GeneralOptions::*option;
};

// The rows must stand in the order of the Choice enumerators, because Unit() takes
// choiceBoxes_[UnitChoice]. The static_assert in the constructor checks the number of rows, not
// their order.
constexpr ChoiceSpec kChoices[] = {
    {"CB_Einheit", TextId::OptionsBaseUnit, TextId::UnitMm, TextId::UnitMil, &GeneralOptions::mil},
    {"CB_Bohrung", TextId::OptionsDrillings, TextId::OptionsDrillBackground,
     TextId::OptionsDrillWhite, &GeneralOptions::whiteHoles},
};

// A field without label stands alone on its page.
struct NumberSpec {
  const char* name;
  // BuildNumberPage creates the field only when it is called for this page.
  GeneralSettingsDialog::Page page;
  std::optional<TextId> label;
  int low;
  int high;
  int GeneralOptions::*option;
};

// The rows follow the Number enumerators, which the accessors use as indices. Each row's page must
// be one that BuildPage hands to BuildNumberPage. Otherwise the box is never created, and Prepare
// would call setValue on a null pointer.
constexpr NumberSpec kNumbers[] = {
    {"SE_Undo", GeneralSettingsDialog::UndoPage, std::nullopt, 1, kMaxUndoOperations,
     &GeneralOptions::undoOperations},
    {"SE_CUWidth", GeneralSettingsDialog::ImaxPage, TextId::ImaxCopperThickness, 1, kImaxFieldMax,
     &GeneralOptions::copperThickness},
    {"SE_DeltaTemp", GeneralSettingsDialog::ImaxPage, TextId::ImaxTemperatureRise, 1, kImaxFieldMax,
     &GeneralOptions::temperatureRise},
};

struct FolderSpec {
  const char* name;
  TextId label;
};

// Row i goes with folderEdits_[i] and g.folders[i], and Folder() indexes the same array by
// WorkFolder, so the order must match that enumeration.
constexpr FolderSpec kFolders[kWorkFolderCount] = {
    {"E_Layout", TextId::FolderLayout}, {"E_Gerber", TextId::FolderGerber},
    {"E_Bitmap", TextId::FolderBitmap}, {"E_Vorlage", TextId::FolderTemplates},
    {"E_PLT", TextId::FolderHpgl},
};

// Each language by its own name, the same in every language; in slot order.
constexpr const char* kLanguageNames[kLanguageSlotCount] = {"Русский", "English", "Français"};

// The page's title without its "..." when it is also a menu entry.
QString PageTitle(int page) {
  QString title = UiText(kPageTitles[page]);
  // Only three plain dots at the very end are cut: "Options..." becomes "Options", while a title
  // without them is returned as it is.
  if (title.endsWith("...")) title.chop(3);
  return title;
}

// An explanatory text that wraps, so that a long sentence does not force the page to its full
// width.
QLabel* Note(TextId id, QWidget* parent) {
  auto* l = new QLabel(UiText(id), parent);
  l->setWordWrap(true);
  return l;
}

// The end of a page whose fields stand in a form, with a note below them.
void FinishFormPage(QFormLayout* form, TextId note, QWidget* page, QVBoxLayout* layout) {
  layout->addLayout(form);
  layout->addWidget(Note(note, page));
  // The stretch takes the spare height and keeps the fields at the top of the page.
  layout->addStretch(1);
}

}  // namespace

// The scheme editor is built from settingsFolder_, not from the parameter, which has been moved
// from by then. This relies on settingsFolder_ being declared before schemes_ in the class, since
// members are initialised in the order of declaration.
GeneralSettingsDialog::GeneralSettingsDialog(std::string settingsFolder,
                                             std::string defaultMacroRoot, MessageBoxes& messages,
                                             QWidget* parent)
    : QDialog(parent),
      settingsFolder_(std::move(settingsFolder)),
      defaultMacroRoot_(std::move(defaultMacroRoot)),
      messages_(messages),
      schemes_(settingsFolder_) {
  // Ties the tables to the array sizes in the class. A row added on one side only stops the build
  // instead of leaving a null control or reading past a table.
  static_assert(std::size(kSwitches) == kSwitchCount && std::size(kChoices) == kChoiceCount &&
                std::size(kNumbers) == kNumberCount);
  setObjectName("OptionsDlg");
  setWindowTitle(PageTitle(GeneralPage));
  // Set as a replaceable function, so PanelClicked does not depend on a real picker window. A
  // cancelled picker returns an invalid colour, which leaves before the custom colours are saved.
  pickColour = [this](Colour initial) -> std::optional<Colour> {
    // The picker's custom colours are kept in COLORS.DAT between runs.
    LoadCustomColours(settingsFolder_);
    const QColor c = QColorDialog::getColor(ToQColor(initial), this);
    if (!c.isValid()) return std::nullopt;
    SaveCustomColours(settingsFolder_);
    return FromQColor(c);
  };
  pickFolder = [this](const QString& title,
                      const std::string& start) -> std::optional<std::string> {
    const QString folder =
        QFileDialog::getExistingDirectory(this, title, QString::fromStdString(start));
    // An empty path is how Qt reports that the folder dialog was cancelled.
    if (folder.isEmpty()) return std::nullopt;
    // Qt gives the folder without a closing slash, so "/work/gerber" becomes "/work/gerber/" here.
    return folder.toStdString() + "/";
  };

  pageTree_ = new QTreeWidget(this);
  pageTree_->setObjectName("TV_Tabs");
  pageTree_->setHeaderHidden(true);
  pageTree_->setRootIsDecorated(false);
  // The tree rows and the stacked pages are both added in page order, so one index serves for both
  // in SelectPage.
  for (int page = 0; page < kPageCount; ++page)
    pageTree_->addTopLevelItem(new QTreeWidgetItem(QStringList{PageTitle(page)}));
  pageTree_->setMaximumWidth(180);

  pageTitle_ = new QLabel(this);
  pageTitle_->setObjectName("P_Titel");
  QFont bold = pageTitle_->font();
  bold.setBold(true);
  pageTitle_->setFont(bold);
  pages_ = new QStackedWidget(this);
  for (int index = 0; index < kPageCount; ++index) {
    auto* page = new QWidget(this);
    // Creating the layout with the page as its parent installs it on that page. The builder then
    // only has to fill it.
    BuildPage(index, page, new QVBoxLayout(page));
    pages_->addWidget(page);
  }
  // Connected after the rows are added. The signal also passes the previous item, which the
  // handler leaves out.
  connect(pageTree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    // The item is null when the tree has no current row, and the page shown then stays.
    if (item) SelectPage(pageTree_->indexOfTopLevelItem(item));
  });

  auto* right = new QVBoxLayout;
  right->addWidget(pageTitle_);
  right->addWidget(pages_, 1);
  auto* body = new QHBoxLayout;
  body->addWidget(pageTree_);
  body->addLayout(right, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(body, 1);
  layout->addWidget(DialogButtons(this, kOptionsHelpContext,
                                  [this](int context) { emit helpRequested(context); }));
  // Needs the tree, the title and the pages to exist, so it comes last. It sets the title and
  // marks the tree row to match the first page.
  SelectPage(GeneralPage);
}

// The default case stands for HotkeysPage. A new page needs its own case, or the hotkey controls
// would be built a second time and the member pointers would move to the second set.
void GeneralSettingsDialog::BuildPage(int index, QWidget* page, QVBoxLayout* layout) {
  switch (index) {
    case GeneralPage:
      return BuildGeneralPage(page, layout);
    case ColoursPage:
      return BuildColoursPage(page, layout);
    case FoldersPage:
      return BuildFoldersPage(page, layout);
    case MacroPage:
      return BuildMacroPage(page, layout);
    case UndoPage:
      return BuildNumberPage(UndoPage, TextId::UndoNote, page, layout);
    case ImaxPage:
      return BuildNumberPage(ImaxPage, TextId::ImaxNote, page, layout);
    default:
      return BuildHotkeysPage(page, layout);
  }
}

// Puts the two-way lists and the language in a form, with the switches below it. Prepare and
// Accept do not touch the language box; the caller sets and reads it through SetLanguage and
// Language.
void GeneralSettingsDialog::BuildGeneralPage(QWidget* page, QVBoxLayout* layout) {
  auto* form = new QFormLayout;
  for (std::size_t i = 0; i < kChoiceCount; ++i) {
    const ChoiceSpec& spec = kChoices[i];
    auto* box = new QComboBox(page);
    box->setObjectName(spec.name);
    box->addItems({UiText(spec.off), UiText(spec.on)});
    form->addRow(UiText(spec.label), box);
    choiceBoxes_[i] = box;
  }
  languageBox_ = new QComboBox(page);
  languageBox_->setObjectName("CB_Sprache");
  // The names hold letters outside ASCII and are decoded as UTF-8. The list index is the language
  // slot.
  for (const char* name : kLanguageNames) languageBox_->addItem(QString::fromUtf8(name));
  form->addRow(UiText(TextId::OptionsLanguage), languageBox_);
  auto* languageNote = Note(TextId::OptionsLanguageNote, page);
  languageNote->setObjectName("L_Sprache");
  form->addRow(QString(), languageNote);
  layout->addLayout(form);
  for (std::size_t i = 0; i < kSwitchCount; ++i) {
    auto* box = new QCheckBox(UiText(kSwitches[i].text), page);
    box->setObjectName(kSwitches[i].name);
    layout->addWidget(box);
    switchBoxes_[i] = box;
  }
  layout->addStretch(1);
}

void GeneralSettingsDialog::BuildColoursPage(QWidget* page, QVBoxLayout* layout) {
  auto* row = new QHBoxLayout;
  schemeSelector_ = new QComboBox(page);
  schemeSelector_->setObjectName("CB_Farben");
  // Index 0 is the built-in scheme and index n the user scheme n, so the list index can be passed
  // to the scheme editor directly.
  schemeSelector_->addItem(UiText(TextId::ColourSchemeBuiltIn));
  for (int n = 1; n <= kUserSchemeCount; ++n)
    schemeSelector_->addItem(
        QString::fromStdString(TrFormat(TextId::ColourSchemeUser, {std::to_string(n)})));
  row->addWidget(new QLabel(UiText(TextId::ColourSchemeLabel), page));
  row->addWidget(schemeSelector_, 1);
  layout->addLayout(row);
  // Connected only after the list is filled. The first item added moves the index from -1 to 0,
  // and the signal would run SchemeChosen and then ShowScheme while resetSchemeButton_ is still
  // null.
  connect(schemeSelector_, &QComboBox::currentIndexChanged, this,
          &GeneralSettingsDialog::SchemeChosen);

  auto* grid = new QGridLayout;
  int r = 0;
  for (const PanelSpec& p : kPanels) {
    // The enumerator's value is the storage index, as ShowScheme and ColourPanel expect; `r`
    // counts only the rows of the grid.
    const auto i = static_cast<std::size_t>(p.entry);
    panels_[i] = new QPushButton(page);
    panels_[i]->setObjectName(p.name);
    panels_[i]->setFixedSize(48, 20);
    panelLabels_[i] = new QLabel(UiText(p.label), page);
    grid->addWidget(panels_[i], r, 0);
    grid->addWidget(panelLabels_[i], r, 1);
    ++r;
    const SchemeColour entry = p.entry;
    connect(panels_[i], &QPushButton::clicked, this, [this, entry] { PanelClicked(entry); });
  }
  layout->addLayout(grid);
  resetSchemeButton_ = new QPushButton(UiText(TextId::ColourResetDefault), page);
  resetSchemeButton_->setObjectName("B_Default");
  // Works on the scheme now selected. ShowScheme enables this button only while that scheme is
  // editable.
  connect(resetSchemeButton_, &QPushButton::clicked, this, [this] {
    schemes_.ResetToDefault();
    coloursTouched_ = true;
    ShowScheme();
  });
  layout->addWidget(resetSchemeButton_, 0, Qt::AlignLeft);
  layout->addStretch(1);
}

void GeneralSettingsDialog::BuildFoldersPage(QWidget* page, QVBoxLayout* layout) {
  auto* form = new QFormLayout;
  for (std::size_t i = 0; i < kWorkFolderCount; ++i) {
    auto* edit = new QLineEdit(page);
    edit->setObjectName(kFolders[i].name);
    auto* browse = new QToolButton(page);
    browse->setText(UiText(TextId::FolderBrowseButton));
    // Used as the caption of the row and, copied into the handler, as the end of the picker's
    // title.
    const QString label = UiText(kFolders[i].label);
    // The picker starts at the text now in the field, including unsaved typing. Cancelling leaves
    // the field alone.
    connect(browse, &QToolButton::clicked, this, [this, edit, label] {
      if (const auto chosen =
              pickFolder(UiText(TextId::FolderBrowseTitle) + label, edit->text().toStdString()))
        edit->setText(QString::fromStdString(*chosen));
    });
    auto* row = new QHBoxLayout;
    row->addWidget(edit, 1);
    row->addWidget(browse);
    form->addRow(label, row);
    folderEdits_[i] = edit;
  }
  FinishFormPage(form, TextId::FoldersNote, page, layout);
}

void GeneralSettingsDialog::BuildMacroPage(QWidget* page, QVBoxLayout* layout) {
  layout->addWidget(new QLabel(UiText(TextId::MacroRootLabel), page));
  // This label is also where the chosen macro root is kept until OK: both buttons only change its
  // text, and Accept reads the text back.
  macroRootLabel_ = new QLabel(page);
  macroRootLabel_->setObjectName("L_MakroDir");
  macroRootLabel_->setFrameShape(QFrame::StyledPanel);
  layout->addWidget(macroRootLabel_);
  auto* change = new QPushButton(UiText(TextId::MacroRootChange), page);
  change->setObjectName("B_MakroDir");
  connect(change, &QPushButton::clicked, this, [this] {
    if (const auto chosen =
            pickFolder(UiText(TextId::MacroRootLabel), macroRootLabel_->text().toStdString()))
      macroRootLabel_->setText(QString::fromStdString(*chosen));
  });
  auto* reset = new QPushButton(UiText(TextId::MacroRootReset), page);
  reset->setObjectName("B_MakroDirReset");
  // Shows the default root given to the constructor. The settings change only when Accept runs.
  connect(reset, &QPushButton::clicked, this,
          [this] { macroRootLabel_->setText(QString::fromStdString(defaultMacroRoot_)); });
  auto* grid = new QGridLayout;
  grid->addWidget(change, 0, 0);
  grid->addWidget(Note(TextId::MacroRootChangeNote, page), 0, 1);
  grid->addWidget(reset, 1, 0);
  grid->addWidget(Note(TextId::MacroRootResetNote, page), 1, 1);
  layout->addLayout(grid);

  layout->addWidget(new QLabel(UiText(TextId::KicadFolderLabel), page));
  kicadFolderEdit_ = new QLineEdit(page);
  kicadFolderEdit_->setObjectName("E_KiCadDir");
  auto* browse = new QToolButton(page);
  browse->setText(UiText(TextId::FolderBrowseButton));
  connect(browse, &QToolButton::clicked, this, [this] {
    if (const auto chosen =
            pickFolder(UiText(TextId::KicadFolderLabel), kicadFolderEdit_->text().toStdString()))
      kicadFolderEdit_->setText(QString::fromStdString(*chosen));
  });
  auto* row = new QHBoxLayout;
  row->addWidget(kicadFolderEdit_, 1);
  row->addWidget(browse);
  layout->addLayout(row);
  layout->addStretch(1);
}

// Builds either page of number fields from the rows of kNumbers that name it. The undo page has
// one box without a label and so an empty form; the current-capacity page has two labelled rows.
void GeneralSettingsDialog::BuildNumberPage(Page index, TextId note, QWidget* page,
                                            QVBoxLayout* layout) {
  auto* form = new QFormLayout;
  for (std::size_t i = 0; i < kNumberCount; ++i) {
    const NumberSpec& spec = kNumbers[i];
    if (spec.page != index) continue;
    auto* box = new QSpinBox(page);
    box->setObjectName(spec.name);
    // The range also limits what Prepare shows. With a low end of 1, a stored 0 appears as 1, and
    // Accept then writes 1.
    box->setRange(spec.low, spec.high);
    // A box without a label goes straight into the page layout. FinishFormPage adds the form and
    // the note afterwards, so the box stands above the note.
    if (spec.label)
      form->addRow(UiText(*spec.label), box);
    else
      layout->addWidget(box, 0, Qt::AlignLeft);
    numberBoxes_[i] = box;
  }
  FinishFormPage(form, note, page, layout);
}

void GeneralSettingsDialog::BuildHotkeysPage(QWidget* page, QVBoxLayout* layout) {
  hotkeyList_ = new QTreeWidget(page);
  hotkeyList_->setObjectName("LB_Hotkeys");
  hotkeyList_->setRootIsDecorated(false);
  hotkeyList_->setHeaderLabels({UiText(TextId::HotkeyColumnMode), UiText(TextId::HotkeyColumnKey)});
  // List row and HotkeyTable row are the same number throughout. The key column stays empty until
  // ShowHotkeys fills it.
  for (std::size_t row = 0; row < kHotkeyRowCount; ++row)
    hotkeyList_->addTopLevelItem(
        new QTreeWidgetItem(QStringList{UiText(HotkeyTable::ModeCaption(row)), QString()}));
  connect(hotkeyList_, &QTreeWidget::currentItemChanged, this,
          &GeneralSettingsDialog::HotkeyRowChosen);
  layout->addWidget(hotkeyList_, 1);

  auto* group = new QGroupBox(UiText(TextId::HotkeyChangeGroup), page);
  auto* groupLayout = new QGridLayout(group);
  hotkeyMode_ = new QLabel(group);
  hotkeyMode_->setObjectName("L_Mode");
  hotkeyButton_ = new QToolButton(group);
  hotkeyButton_->setObjectName("SB_Hotkey");
  hotkeyButton_->setMinimumWidth(48);
  groupLayout->addWidget(hotkeyMode_, 0, 0);
  groupLayout->addWidget(hotkeyButton_, 1, 0);
  for (int i = 0; i < 26; ++i) {
    // Two rows of 13 letters, starting at column 1 because column 0 holds the mode and its key.
    // 'M' has i = 12 and lands in row 0, column 13; 'N' has i = 13 and lands in row 1, column 1.
    const char letter = static_cast<char>('A' + i);
    auto* b = new QToolButton(group);
    b->setObjectName(QString("SB_%1").arg(QChar(letter)));
    b->setText(QString(QChar(letter)));
    groupLayout->addWidget(b, i / 13, 1 + i % 13);
    connect(b, &QToolButton::clicked, this, [this, letter] { LetterClicked(letter); });
    letters_[static_cast<std::size_t>(i)] = b;
  }
  layout->addWidget(group);
}

// Brings the page, its title and the tree row into step, whether called from code or by a click in
// the tree. A number out of range, such as -1 or 7, shows the general page.
void GeneralSettingsDialog::SelectPage(int page) {
  if (page < 0 || page >= kPageCount) page = GeneralPage;
  pages_->setCurrentIndex(page);
  pageTitle_->setText(pageTree_->topLevelItem(page)->text(0));
  // Without the blocker, setting the current row would emit currentItemChanged and enter this
  // method again.
  const QSignalBlocker block(pageTree_);
  pageTree_->setCurrentItem(pageTree_->topLevelItem(page));
}

int GeneralSettingsDialog::CurrentPage() const {
  return pages_->currentIndex();
}

// Null for a scheme entry that has no row in kPanels.
QPushButton* GeneralSettingsDialog::ColourPanel(SchemeColour entry) const {
  return panels_[static_cast<std::size_t>(entry)];
}

// Takes capital letters only; 'a' gives null just as '1' does.
QToolButton* GeneralSettingsDialog::LetterButton(char letter) const {
  if (letter < 'A' || letter > 'Z') return nullptr;
  return letters_[static_cast<std::size_t>(letter - 'A')];
}

// A slot outside the range, such as -1, selects slot 0, so the box is never left without a choice.
void GeneralSettingsDialog::SetLanguage(int slot) {
  languageBox_->setCurrentIndex(slot >= 0 && slot < kLanguageSlotCount ? slot : 0);
}

int GeneralSettingsDialog::Language() const {
  return languageBox_->currentIndex();
}

// Loads the whole state of an editing session. Until it has run, hotkeys_ holds only its initial
// table and the scheme editor has not been opened on the active colours.
void GeneralSettingsDialog::Prepare(int page, const AppSettings& settings,
                                    const ColourScheme& active) {
  SelectPage(page);
  const GeneralOptions g = OptionsFromSettings(settings);
  for (std::size_t i = 0; i < kSwitchCount; ++i)
    switchBoxes_[i]->setChecked(g.*kSwitches[i].option);
  for (std::size_t i = 0; i < kChoiceCount; ++i)
    choiceBoxes_[i]->setCurrentIndex(g.*kChoices[i].option ? 1 : 0);
  for (std::size_t i = 0; i < kNumberCount; ++i) numberBoxes_[i]->setValue(g.*kNumbers[i].option);
  for (std::size_t i = 0; i < kWorkFolderCount; ++i)
    folderEdits_[i]->setText(QString::fromStdString(g.folders[i]));
  macroRootLabel_->setText(QString::fromStdString(g.macroRoot));
  kicadFolderEdit_->setText(QString::fromStdString(g.kicadFootprints));
  // A working copy: letters assigned in the dialog change this table, and the settings get it only
  // in Accept.
  hotkeys_ = g.hotkeys;
  ShowHotkeys();

  schemes_.Open(active, settings.options.colourSchemeIndex);
  // Cleared here, once per opening, so ColoursChanged tells about this session only.
  coloursTouched_ = false;
  {
    // Setting the index would otherwise run SchemeChosen, which treats it as a choice by the user
    // and sets coloursTouched_.
    const QSignalBlocker block(schemeSelector_);
    schemeSelector_->setCurrentIndex(schemes_.Selected());
  }
  // Also emits coloursPreviewed, so listeners get a first preview already on opening.
  ShowScheme();
}

// Gathers the controls into one GeneralOptions, applies it, then stores the scheme. The result of
// ApplyOptions goes back to the caller, which learns from it what was applied.
OptionsApplied GeneralSettingsDialog::Accept(AppSettings& settings) {
  // Starts from the current settings rather than from an empty object, so an option without a
  // control here keeps its value.
  GeneralOptions g = OptionsFromSettings(settings);
  for (std::size_t i = 0; i < kSwitchCount; ++i)
    g.*kSwitches[i].option = switchBoxes_[i]->isChecked();
  for (std::size_t i = 0; i < kChoiceCount; ++i)
    g.*kChoices[i].option = choiceBoxes_[i]->currentIndex() == 1;
  for (std::size_t i = 0; i < kNumberCount; ++i) g.*kNumbers[i].option = numberBoxes_[i]->value();
  for (std::size_t i = 0; i < kWorkFolderCount; ++i)
    g.folders[i] = folderEdits_[i]->text().toStdString();
  g.macroRoot = macroRootLabel_->text().toStdString();
  // Spaces around the typed path are removed; the working folders above are taken exactly as
  // typed.
  g.kicadFootprints = kicadFolderEdit_->text().trimmed().toStdString();
  g.hotkeys = hotkeys_;
  const OptionsApplied applied = ApplyOptions(g, settings);

  settings.options.colourSchemeIndex = schemes_.Selected();
  // A failed write only shows a message. The options have been applied by then, and the method
  // still returns their result.
  ReportWrite(schemes_.Accept(), schemes_.Selected());
  emit coloursPreviewed(schemes_.Colours());
  return applied;
}

// Needs no undo of the settings, because in this dialog only Accept writes to them. The selector
// is put back with its signals blocked, so that cancelling does not run SchemeChosen and its
// question about saving.
void GeneralSettingsDialog::Reject() {
  {
    const QSignalBlocker block(schemeSelector_);
    schemeSelector_->setCurrentIndex(schemes_.InitialSelection());
  }
  emit coloursPreviewed(schemes_.InitialColours());
}

// Redraws the page from the scheme editor and sends the colours out for preview. Whatever changes
// the scheme calls this afterwards, so panels, enabled state and preview stay together.
void GeneralSettingsDialog::ShowScheme() {
  const bool editable = schemes_.Editable();
  for (std::size_t i = 0; i < kSchemeColourCount; ++i) {
    // Entries without a row in kPanels have neither a button nor a label.
    if (!panels_[i]) continue;
    const QColor c = ToQColor(schemes_.Colours().colours[i]);
    // QColor::name gives the #rrggbb form that style sheets accept; red 255, green 128, blue 0
    // becomes "#ff8000".
    panels_[i]->setStyleSheet(
        QString("background-color: %1; border: 1px solid gray;").arg(c.name()));
    panels_[i]->setEnabled(editable);
    panelLabels_[i]->setEnabled(editable);
  }
  resetSchemeButton_->setEnabled(editable);
  emit coloursPreviewed(schemes_.Colours());
}

void GeneralSettingsDialog::PanelClicked(SchemeColour entry) {
  // The check on pickColour matters because it is a public std::function: calling an empty one
  // would throw.
  if (!schemes_.Editable() || !pickColour) return;
  const auto chosen = pickColour(schemes_.Colours()[entry]);
  if (!chosen) return;
  schemes_.SetColour(entry, *chosen);
  coloursTouched_ = true;
  ShowScheme();
}

void GeneralSettingsDialog::SchemeChosen(int index) {
  // Read before Choose, which can change the selection. A failed write is reported for the scheme
  // being left: going from scheme 1 to 2, the message names the file of scheme 1.
  const int before = schemes_.Selected();
  // The question is passed as a callback, so the scheme editor decides whether it has to be asked.
  // Only Yes counts as consent.
  const WriteResult written = schemes_.Choose(index, [this] {
    return messages_.Show(MessageText(TextId::ColoursChangedSave), Tr(TextId::ProductName),
                          MessageIcon::Question, MessageButtons::YesNo) == MessageResult::Yes;
  });
  ReportWrite(written, before);
  // Set by any choice in the list, even when no single colour was edited.
  coloursTouched_ = true;
  ShowScheme();
}

// Silent on success. `scheme` is used only to name the file in the message.
void GeneralSettingsDialog::ReportWrite(const WriteResult& result, int scheme) {
  if (result.ok) return;
  messages_.Show(
      TrFormat(TextId::CannotWrite, {ColourSchemePath(settingsFolder_, scheme).string()}),
      Tr(TextId::ProductName), MessageIcon::Error, MessageButtons::Ok);
}

// Refreshes the key column, then the panel below, which repeats the key of the selected row and
// would otherwise show the old one.
void GeneralSettingsDialog::ShowHotkeys() {
  for (std::size_t row = 0; row < kHotkeyRowCount; ++row)
    hotkeyList_->topLevelItem(static_cast<int>(row))
        ->setText(1, QString::fromStdString(hotkeys_.KeyText(row)));
  HotkeyRowChosen();
}

// With no row selected, the mode and key texts are cleared and the letters disabled. For rows the
// table does not let the user edit, the texts are shown but the letters stay disabled.
void GeneralSettingsDialog::HotkeyRowChosen() {
  const int row = hotkeyList_->indexOfTopLevelItem(hotkeyList_->currentItem());
  const bool editable = row >= 0 && HotkeyTable::Editable(static_cast<std::size_t>(row));
  // With row -1 this becomes a huge number, so `r` may be used only behind the checks on `row`.
  const auto r = static_cast<std::size_t>(row);
  hotkeyMode_->setText(row >= 0 ? UiText(HotkeyTable::ModeCaption(r)) : QString());
  hotkeyButton_->setText(row >= 0 ? QString::fromStdString(hotkeys_.KeyText(r)) : QString());
  hotkeyButton_->setEnabled(editable);
  for (QToolButton* b : letters_) b->setEnabled(editable);
}

void GeneralSettingsDialog::LetterClicked(char letter) {
  const int row = hotkeyList_->indexOfTopLevelItem(hotkeyList_->currentItem());
  if (row < 0) return;
  // Changes only the working copy in hotkeys_. A letter already in use brings up a message and
  // leaves the list as drawn; the list is redrawn only after a real assignment.
  const auto result = hotkeys_.Assign(static_cast<std::size_t>(row), letter);
  if (result == HotkeyTable::Result::InUse) {
    messages_.Show(HotkeyInUseMessage(letter), Tr(TextId::ProductName), MessageIcon::Information,
                   MessageButtons::Ok);
    return;
  }
  if (result == HotkeyTable::Result::Assigned) ShowHotkeys();
}

}  // namespace veltrica
