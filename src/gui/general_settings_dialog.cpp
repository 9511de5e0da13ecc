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
#include "gui/dialog_texts.h"

namespace veltrica {

namespace {

constexpr TextId kPageTitles[GeneralSettingsDialog::kPageCount] = {
    TextId::MenuOptionsGeneralSettings, TextId::OptionsPageColours, TextId::OptionsPageFolders,
    TextId::OptionsPageMacroFolder,     TextId::OptionsPageUndo,    TextId::OptionsPageImax,
    TextId::OptionsPageHotkeys,
};

struct PanelSpec {
  SchemeColour entry;
  const char* name;
  TextId label;
};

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

struct FolderSpec {
  const char* name;
  TextId label;
};

constexpr FolderSpec kFolders[kWorkFolderCount] = {
    {"E_Layout", TextId::FolderLayout}, {"E_Gerber", TextId::FolderGerber},
    {"E_Bitmap", TextId::FolderBitmap}, {"E_Vorlage", TextId::FolderTemplates},
    {"E_PLT", TextId::FolderHpgl},
};

// The page's title without its "..." when it is also a menu entry.
QString PageTitle(int page) {
  QString title = UiText(kPageTitles[page]);
  if (title.endsWith("...")) title.chop(3);
  return title;
}

QColor ToQColor(Colour c) {
  return QColor(Red(c), Green(c), Blue(c));
}

Colour FromQColor(const QColor& c) {
  return Rgb(static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
             static_cast<std::uint8_t>(c.blue()));
}

QLabel* Note(TextId id, QWidget* parent) {
  auto* l = new QLabel(UiText(id), parent);
  l->setWordWrap(true);
  return l;
}

QCheckBox* Check(const char* name, TextId text, QWidget* parent, QVBoxLayout* layout) {
  auto* c = new QCheckBox(UiText(text), parent);
  c->setObjectName(name);
  layout->addWidget(c);
  return c;
}

QSpinBox* Spin(const char* name, int lo, int hi, QWidget* parent) {
  auto* s = new QSpinBox(parent);
  s->setObjectName(name);
  s->setRange(lo, hi);
  return s;
}

}  // namespace

GeneralSettingsDialog::GeneralSettingsDialog(std::string programFolder, MessageBoxes& messages,
                                             QWidget* parent)
    : QDialog(parent),
      programFolder_(std::move(programFolder)),
      messages_(messages),
      schemes_(programFolder_) {
  setObjectName("OptionsDlg");
  setWindowTitle(PageTitle(GeneralPage));
  pickColour = [this](Colour initial) -> std::optional<Colour> {
    // The picker's custom colours are kept in COLORS.DAT between runs.
    const std::filesystem::path file = CustomColoursPath(programFolder_);
    const std::vector<Colour> stored = ReadCustomColours(file);
    for (std::size_t i = 0; i < stored.size() && static_cast<int>(i) < QColorDialog::customCount();
         ++i)
      QColorDialog::setCustomColor(static_cast<int>(i), ToQColor(stored[i]));
    const QColor c = QColorDialog::getColor(ToQColor(initial), this);
    if (!c.isValid()) return std::nullopt;
    std::vector<Colour> custom;
    for (int i = 0; i < QColorDialog::customCount(); ++i)
      custom.push_back(FromQColor(QColorDialog::customColor(i)));
    WriteCustomColours(file, custom);
    return FromQColor(c);
  };
  pickFolder = [this](const QString& title,
                      const std::string& start) -> std::optional<std::string> {
    const QString folder =
        QFileDialog::getExistingDirectory(this, title, QString::fromStdString(start));
    if (folder.isEmpty()) return std::nullopt;
    return folder.toStdString() + "/";
  };

  TV_Tabs = new QTreeWidget(this);
  TV_Tabs->setObjectName("TV_Tabs");
  TV_Tabs->setHeaderHidden(true);
  TV_Tabs->setRootIsDecorated(false);
  for (int page = 0; page < kPageCount; ++page)
    TV_Tabs->addTopLevelItem(new QTreeWidgetItem(QStringList{PageTitle(page)}));
  TV_Tabs->setMaximumWidth(180);

  pageTitle_ = new QLabel(this);
  pageTitle_->setObjectName("P_Titel");
  QFont bold = pageTitle_->font();
  bold.setBold(true);
  pageTitle_->setFont(bold);
  pages_ = new QStackedWidget(this);
  pages_->addWidget(BuildGeneralPage());
  pages_->addWidget(BuildColoursPage());
  pages_->addWidget(BuildFoldersPage());
  pages_->addWidget(BuildMacroPage());
  pages_->addWidget(BuildUndoPage());
  pages_->addWidget(BuildImaxPage());
  pages_->addWidget(BuildHotkeysPage());
  connect(TV_Tabs, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    if (item) SelectPage(TV_Tabs->indexOfTopLevelItem(item));
  });

  auto* right = new QVBoxLayout;
  right->addWidget(pageTitle_);
  right->addWidget(pages_, 1);
  auto* body = new QHBoxLayout;
  body->addWidget(TV_Tabs);
  body->addLayout(right, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(body, 1);
  layout->addWidget(DialogButtons(this, kOptionsHelpContext,
                                  [this](int context) { emit helpRequested(context); }));
  SelectPage(GeneralPage);
}

QWidget* GeneralSettingsDialog::BuildGeneralPage() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  auto* form = new QFormLayout;
  CB_Einheit = new QComboBox(page);
  CB_Einheit->setObjectName("CB_Einheit");
  CB_Einheit->addItems({UiText(TextId::UnitMm), UiText(TextId::UnitMil)});
  CB_Bohrung = new QComboBox(page);
  CB_Bohrung->setObjectName("CB_Bohrung");
  CB_Bohrung->addItems({UiText(TextId::OptionsDrillBackground), UiText(TextId::OptionsDrillWhite)});
  form->addRow(UiText(TextId::OptionsBaseUnit), CB_Einheit);
  form->addRow(UiText(TextId::OptionsDrillings), CB_Bohrung);
  layout->addLayout(form);
  CB_VirtuelleKnoten = Check("CB_VirtuelleKnoten", TextId::OptionsVirtualNodes, page, layout);
  CB_Fadenkreuz = Check("CB_Fadenkreuz", TextId::OptionsReticule, page, layout);
  CB_AutoSpiegeln = Check("CB_AutoSpiegeln", TextId::OptionsAutoMirror, page, layout);
  CB_Zoomfenster = Check("CB_Zoomfenster", TextId::OptionsShowOverview, page, layout);
  CB_Hint = Check("CB_Hint", TextId::OptionsShowHints, page, layout);
  CB_SchrifthoeheBegrenzen =
      Check("CB_SchrifthoeheBegrenzen", TextId::OptionsLimitTextHeight, page, layout);
  CB_StrgZumFangen = Check("CB_StrgZumFangen", TextId::OptionsCtrlCapture, page, layout);
  CB_HPGLSonderFaktor = Check("CB_HPGLSonderFaktor", TextId::OptionsHpglFactor, page, layout);
  CB_AutoMasseDunkel = Check("CB_AutoMasseDunkel", TextId::OptionsDarkenGroundPlane, page, layout);
  layout->addStretch(1);
  return page;
}

QWidget* GeneralSettingsDialog::BuildColoursPage() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  auto* row = new QHBoxLayout;
  CB_Farben = new QComboBox(page);
  CB_Farben->setObjectName("CB_Farben");
  CB_Farben->addItem(UiText(TextId::ColourSchemeBuiltIn));
  for (int n = 1; n <= kUserSchemeCount; ++n)
    CB_Farben->addItem(
        QString::fromStdString(TrFormat(TextId::ColourSchemeUser, {std::to_string(n)})));
  row->addWidget(new QLabel(UiText(TextId::ColourSchemeLabel), page));
  row->addWidget(CB_Farben, 1);
  layout->addLayout(row);
  connect(CB_Farben, &QComboBox::currentIndexChanged, this, &GeneralSettingsDialog::SchemeChosen);

  auto* grid = new QGridLayout;
  int r = 0;
  for (const PanelSpec& p : kPanels) {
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
  B_Default = new QPushButton(UiText(TextId::ColourResetDefault), page);
  B_Default->setObjectName("B_Default");
  connect(B_Default, &QPushButton::clicked, this, [this] {
    schemes_.ResetToDefault();
    coloursTouched_ = true;
    ShowScheme();
  });
  layout->addWidget(B_Default, 0, Qt::AlignLeft);
  layout->addStretch(1);
  return page;
}

QWidget* GeneralSettingsDialog::BuildFoldersPage() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  auto* form = new QFormLayout;
  for (std::size_t i = 0; i < kWorkFolderCount; ++i) {
    auto* edit = new QLineEdit(page);
    edit->setObjectName(kFolders[i].name);
    auto* browse = new QToolButton(page);
    browse->setText(UiText(TextId::FolderBrowseButton));
    const QString label = UiText(kFolders[i].label);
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
  layout->addLayout(form);
  layout->addWidget(Note(TextId::FoldersNote, page));
  layout->addStretch(1);
  return page;
}

QWidget* GeneralSettingsDialog::BuildMacroPage() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(new QLabel(UiText(TextId::MacroRootLabel), page));
  L_MakroDir = new QLabel(page);
  L_MakroDir->setObjectName("L_MakroDir");
  L_MakroDir->setFrameShape(QFrame::StyledPanel);
  layout->addWidget(L_MakroDir);
  auto* change = new QPushButton(UiText(TextId::MacroRootChange), page);
  change->setObjectName("B_MakroDir");
  connect(change, &QPushButton::clicked, this, [this] {
    if (const auto chosen =
            pickFolder(UiText(TextId::MacroRootLabel), L_MakroDir->text().toStdString()))
      L_MakroDir->setText(QString::fromStdString(*chosen));
  });
  auto* reset = new QPushButton(UiText(TextId::MacroRootReset), page);
  reset->setObjectName("B_MakroDirReset");
  connect(reset, &QPushButton::clicked, this, [this] {
    L_MakroDir->setText(QString::fromStdString(DefaultMacroRoot(programFolder_)));
  });
  auto* grid = new QGridLayout;
  grid->addWidget(change, 0, 0);
  grid->addWidget(Note(TextId::MacroRootChangeNote, page), 0, 1);
  grid->addWidget(reset, 1, 0);
  grid->addWidget(Note(TextId::MacroRootResetNote, page), 1, 1);
  layout->addLayout(grid);
  layout->addStretch(1);
  return page;
}

QWidget* GeneralSettingsDialog::BuildUndoPage() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  SE_Undo = Spin("SE_Undo", 1, kMaxUndoOperations, page);
  layout->addWidget(SE_Undo, 0, Qt::AlignLeft);
  layout->addWidget(Note(TextId::UndoNote, page));
  layout->addStretch(1);
  return page;
}

QWidget* GeneralSettingsDialog::BuildImaxPage() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  auto* form = new QFormLayout;
  SE_CUWidth = Spin("SE_CUWidth", 1, kImaxFieldMax, page);
  SE_DeltaTemp = Spin("SE_DeltaTemp", 1, kImaxFieldMax, page);
  form->addRow(UiText(TextId::ImaxCopperThickness), SE_CUWidth);
  form->addRow(UiText(TextId::ImaxTemperatureRise), SE_DeltaTemp);
  layout->addLayout(form);
  layout->addWidget(Note(TextId::ImaxNote, page));
  layout->addStretch(1);
  return page;
}

QWidget* GeneralSettingsDialog::BuildHotkeysPage() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  LB_Hotkeys = new QTreeWidget(page);
  LB_Hotkeys->setObjectName("LB_Hotkeys");
  LB_Hotkeys->setRootIsDecorated(false);
  LB_Hotkeys->setHeaderLabels({UiText(TextId::HotkeyColumnMode), UiText(TextId::HotkeyColumnKey)});
  for (std::size_t row = 0; row < kHotkeyRowCount; ++row)
    LB_Hotkeys->addTopLevelItem(
        new QTreeWidgetItem(QStringList{UiText(HotkeyTable::ModeCaption(row)), QString()}));
  connect(LB_Hotkeys, &QTreeWidget::currentItemChanged, this,
          &GeneralSettingsDialog::HotkeyRowChosen);
  layout->addWidget(LB_Hotkeys, 1);

  auto* group = new QGroupBox(UiText(TextId::HotkeyChangeGroup), page);
  auto* groupLayout = new QGridLayout(group);
  hotkeyMode_ = new QLabel(group);
  hotkeyMode_->setObjectName("L_Mode");
  SB_Hotkey = new QToolButton(group);
  SB_Hotkey->setObjectName("SB_Hotkey");
  SB_Hotkey->setMinimumWidth(48);
  groupLayout->addWidget(hotkeyMode_, 0, 0);
  groupLayout->addWidget(SB_Hotkey, 1, 0);
  for (int i = 0; i < 26; ++i) {
    const char letter = static_cast<char>('A' + i);
    auto* b = new QToolButton(group);
    b->setObjectName(QString("SB_%1").arg(QChar(letter)));
    b->setText(QString(QChar(letter)));
    groupLayout->addWidget(b, i / 13, 1 + i % 13);
    connect(b, &QToolButton::clicked, this, [this, letter] { LetterClicked(letter); });
    letters_[static_cast<std::size_t>(i)] = b;
  }
  layout->addWidget(group);
  return page;
}

void GeneralSettingsDialog::SelectPage(int page) {
  if (page < 0 || page >= kPageCount) page = GeneralPage;
  pages_->setCurrentIndex(page);
  pageTitle_->setText(TV_Tabs->topLevelItem(page)->text(0));
  const QSignalBlocker block(TV_Tabs);
  TV_Tabs->setCurrentItem(TV_Tabs->topLevelItem(page));
}

int GeneralSettingsDialog::CurrentPage() const {
  return pages_->currentIndex();
}

QPushButton* GeneralSettingsDialog::ColourPanel(SchemeColour entry) const {
  return panels_[static_cast<std::size_t>(entry)];
}

QToolButton* GeneralSettingsDialog::LetterButton(char letter) const {
  if (letter < 'A' || letter > 'Z') return nullptr;
  return letters_[static_cast<std::size_t>(letter - 'A')];
}

void GeneralSettingsDialog::Prepare(int page, const AppSettings& settings,
                                    const ColourScheme& active) {
  SelectPage(page);
  const GeneralOptions g = OptionsFromSettings(settings);
  CB_Einheit->setCurrentIndex(g.mil ? 1 : 0);
  CB_Bohrung->setCurrentIndex(g.whiteHoles ? 1 : 0);
  CB_VirtuelleKnoten->setChecked(g.virtualNodes);
  CB_Fadenkreuz->setChecked(g.crosshair);
  CB_AutoSpiegeln->setChecked(g.autoMirror);
  CB_Zoomfenster->setChecked(g.overview);
  CB_Hint->setChecked(g.hints);
  CB_SchrifthoeheBegrenzen->setChecked(g.limitTextHeight);
  CB_StrgZumFangen->setChecked(g.ctrlCapture);
  CB_HPGLSonderFaktor->setChecked(g.hpglFactor);
  CB_AutoMasseDunkel->setChecked(g.darkGroundPlane);
  SE_Undo->setValue(g.undoOperations);
  for (std::size_t i = 0; i < kWorkFolderCount; ++i)
    folderEdits_[i]->setText(QString::fromStdString(g.folders[i]));
  L_MakroDir->setText(QString::fromStdString(g.macroRoot));
  SE_CUWidth->setValue(g.copperThickness);
  SE_DeltaTemp->setValue(g.temperatureRise);
  hotkeys_ = g.hotkeys;
  ShowHotkeys();

  schemes_.Open(active, settings.Optionen.Farbschema);
  coloursTouched_ = false;
  {
    const QSignalBlocker block(CB_Farben);
    CB_Farben->setCurrentIndex(schemes_.Selected());
  }
  ShowScheme();
}

OptionsApplied GeneralSettingsDialog::Accept(AppSettings& settings) {
  GeneralOptions g = OptionsFromSettings(settings);
  g.mil = CB_Einheit->currentIndex() == 1;
  g.whiteHoles = CB_Bohrung->currentIndex() == 1;
  g.virtualNodes = CB_VirtuelleKnoten->isChecked();
  g.crosshair = CB_Fadenkreuz->isChecked();
  g.autoMirror = CB_AutoSpiegeln->isChecked();
  g.overview = CB_Zoomfenster->isChecked();
  g.hints = CB_Hint->isChecked();
  g.limitTextHeight = CB_SchrifthoeheBegrenzen->isChecked();
  g.ctrlCapture = CB_StrgZumFangen->isChecked();
  g.hpglFactor = CB_HPGLSonderFaktor->isChecked();
  g.darkGroundPlane = CB_AutoMasseDunkel->isChecked();
  g.undoOperations = SE_Undo->value();
  for (std::size_t i = 0; i < kWorkFolderCount; ++i)
    g.folders[i] = folderEdits_[i]->text().toStdString();
  g.macroRoot = L_MakroDir->text().toStdString();
  g.copperThickness = SE_CUWidth->value();
  g.temperatureRise = SE_DeltaTemp->value();
  g.hotkeys = hotkeys_;
  const OptionsApplied applied = ApplyOptions(g, settings);

  settings.Optionen.Farbschema = schemes_.Selected();
  ReportWrite(schemes_.Accept(), schemes_.Selected());
  emit coloursPreviewed(schemes_.Colours());
  return applied;
}

void GeneralSettingsDialog::Reject() {
  {
    const QSignalBlocker block(CB_Farben);
    CB_Farben->setCurrentIndex(schemes_.InitialSelection());
  }
  emit coloursPreviewed(schemes_.InitialColours());
}

void GeneralSettingsDialog::ShowScheme() {
  const bool editable = schemes_.Editable();
  for (std::size_t i = 0; i < kSchemeColourCount; ++i) {
    if (!panels_[i]) continue;
    const QColor c = ToQColor(schemes_.Colours().colours[i]);
    panels_[i]->setStyleSheet(
        QString("background-color: %1; border: 1px solid gray;").arg(c.name()));
    panels_[i]->setEnabled(editable);
    panelLabels_[i]->setEnabled(editable);
  }
  B_Default->setEnabled(editable);
  emit coloursPreviewed(schemes_.Colours());
}

void GeneralSettingsDialog::PanelClicked(SchemeColour entry) {
  if (!schemes_.Editable() || !pickColour) return;
  const auto chosen = pickColour(schemes_.Colours()[entry]);
  if (!chosen) return;
  schemes_.SetColour(entry, *chosen);
  coloursTouched_ = true;
  ShowScheme();
}

void GeneralSettingsDialog::SchemeChosen(int index) {
  const int before = schemes_.Selected();
  const WriteResult written = schemes_.Choose(index, [this] {
    return messages_.Show(MessageText(TextId::ColoursChangedSave), Tr(TextId::ProductName),
                          MessageIcon::Question, MessageButtons::YesNo) == MessageResult::Yes;
  });
  ReportWrite(written, before);
  coloursTouched_ = true;
  ShowScheme();
}

void GeneralSettingsDialog::ReportWrite(const WriteResult& result, int scheme) {
  if (result.ok) return;
  messages_.Show(TrFormat(TextId::CannotWrite, {ColourSchemePath(programFolder_, scheme).string()}),
                 Tr(TextId::ProductName), MessageIcon::Error, MessageButtons::Ok);
}

void GeneralSettingsDialog::ShowHotkeys() {
  for (std::size_t row = 0; row < kHotkeyRowCount; ++row)
    LB_Hotkeys->topLevelItem(static_cast<int>(row))
        ->setText(1, QString::fromStdString(hotkeys_.KeyText(row)));
  HotkeyRowChosen();
}

void GeneralSettingsDialog::HotkeyRowChosen() {
  const int row = LB_Hotkeys->indexOfTopLevelItem(LB_Hotkeys->currentItem());
  const bool editable = row >= 0 && HotkeyTable::Editable(static_cast<std::size_t>(row));
  const auto r = static_cast<std::size_t>(row);
  hotkeyMode_->setText(row >= 0 ? UiText(HotkeyTable::ModeCaption(r)) : QString());
  SB_Hotkey->setText(row >= 0 ? QString::fromStdString(hotkeys_.KeyText(r)) : QString());
  SB_Hotkey->setEnabled(editable);
  for (QToolButton* b : letters_) b->setEnabled(editable);
}

void GeneralSettingsDialog::LetterClicked(char letter) {
  const int row = LB_Hotkeys->indexOfTopLevelItem(LB_Hotkeys->currentItem());
  if (row < 0) return;
  const auto result = hotkeys_.Assign(static_cast<std::size_t>(row), letter);
  if (result == HotkeyTable::Result::InUse) {
    messages_.Show(HotkeyInUseMessage(letter), Tr(TextId::ProductName), MessageIcon::Information,
                   MessageButtons::Ok);
    return;
  }
  if (result == HotkeyTable::Result::Assigned) ShowHotkeys();
}

}  // namespace veltrica
