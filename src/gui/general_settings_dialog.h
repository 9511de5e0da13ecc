// GeneralSettingsDialog, "General settings": the pages of switches, colours, working
// folders, macro root, undo depth, current-capacity values and hotkeys over
// the settings; the editing rules live in app/general_options and
// app/scheme_editor.
#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "app/general_options.h"
#include "app/help_topics.h"
#include "app/scheme_editor.h"
#include "platform/ui.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QToolButton;
class QTreeWidget;
class QVBoxLayout;

namespace veltrica {

inline constexpr int kOptionsHelpContext = help_context::kGeneralSettings;

class GeneralSettingsDialog : public QDialog {  // TOptionsDlg
  Q_OBJECT
 public:
  enum Page { GeneralPage, ColoursPage, FoldersPage, MacroPage, UndoPage, ImaxPage, HotkeysPage };
  static constexpr int kPageCount = 7;

  // `settingsFolder` keeps the user schemes and custom colours;
  // `defaultMacroRoot` is what the reset button of the macro page sets.
  GeneralSettingsDialog(std::string settingsFolder, std::string defaultMacroRoot,
                        MessageBoxes& messages, QWidget* parent = nullptr);

  // The platform pickers; tests replace them. Nothing means cancelled.
  std::function<std::optional<Colour>(Colour initial)> pickColour;
  std::function<std::optional<std::string>(const QString& title, const std::string& start)>
      pickFolder;

  // Open, steps 1 and 2: the page and the controls from the settings and the
  // active colours.
  void Prepare(int page, const AppSettings& settings, const ColourScheme& active);
  // OK: the controls into the settings, the scheme into its file.
  OptionsApplied Accept(AppSettings& settings);
  // Cancel: the colours the dialog opened with.
  void Reject();

  // The Language choice: the slot the next start will use.
  void SetLanguage(int slot);
  int Language() const;

  // The scheme now shown and previewed.
  const ColourScheme& Colours() const { return schemes_.Colours(); }
  bool ColoursChanged() const { return coloursTouched_; }

  // The controls, for tests.
  QTreeWidget* Tabs() const { return pageTree_; }
  int CurrentPage() const;
  QComboBox* Unit() const { return choiceBoxes_[UnitChoice]; }
  QComboBox* LanguageChoice() const { return languageBox_; }
  QComboBox* SchemeSelector() const { return schemeSelector_; }
  QPushButton* ColourPanel(SchemeColour entry) const;
  QPushButton* ResetSchemeButton() const { return resetSchemeButton_; }
  QLineEdit* Folder(WorkFolder f) const { return folderEdits_[static_cast<std::size_t>(f)]; }
  QLabel* MacroRoot() const { return macroRootLabel_; }
  QLineEdit* KicadFolder() const { return kicadFolderEdit_; }
  QSpinBox* UndoOperations() const { return numberBoxes_[UndoNumber]; }
  QSpinBox* CopperThickness() const { return numberBoxes_[CopperNumber]; }
  QSpinBox* TemperatureRise() const { return numberBoxes_[TemperatureNumber]; }
  QTreeWidget* Hotkeys() const { return hotkeyList_; }
  QToolButton* LetterButton(char letter) const;
  QToolButton* HotkeyButton() const { return hotkeyButton_; }

 signals:
  // The active colours changed while the dialog is open (live preview).
  void coloursPreviewed(const ColourScheme& scheme);
  void helpRequested(int context);

 private:
  // Fills the page's controls into its layout.
  void BuildPage(int index, QWidget* page, QVBoxLayout* layout);
  void BuildGeneralPage(QWidget* page, QVBoxLayout* layout);
  void BuildColoursPage(QWidget* page, QVBoxLayout* layout);
  void BuildFoldersPage(QWidget* page, QVBoxLayout* layout);
  void BuildMacroPage(QWidget* page, QVBoxLayout* layout);
  void BuildNumberPage(Page index, TextId note, QWidget* page, QVBoxLayout* layout);
  void BuildHotkeysPage(QWidget* page, QVBoxLayout* layout);
  void SelectPage(int page);
  void ShowScheme();
  void PanelClicked(SchemeColour entry);
  void SchemeChosen(int index);
  void ShowHotkeys();
  void HotkeyRowChosen();
  void LetterClicked(char letter);
  void ReportWrite(const WriteResult& result, int scheme);

  std::string settingsFolder_;
  std::string defaultMacroRoot_;
  MessageBoxes& messages_;
  SchemeEditor schemes_;
  HotkeyTable hotkeys_{""};
  bool coloursTouched_ = false;

  // The rows of the tables of switches, two-way choices and number fields.
  static constexpr std::size_t kSwitchCount = 9;
  enum Choice { UnitChoice, DrillColourChoice, kChoiceCount };
  enum Number { UndoNumber, CopperNumber, TemperatureNumber, kNumberCount };

  QTreeWidget* pageTree_ = nullptr;  // TV_Tabs
  QLabel* pageTitle_ = nullptr;
  QStackedWidget* pages_ = nullptr;
  std::array<QCheckBox*, kSwitchCount> switchBoxes_{};
  std::array<QComboBox*, kChoiceCount> choiceBoxes_{};
  QComboBox* languageBox_ = nullptr;  // CB_Sprache
  std::array<QSpinBox*, kNumberCount> numberBoxes_{};
  QComboBox* schemeSelector_ = nullptr;                    // CB_Farben
  std::array<QPushButton*, kSchemeColourCount> panels_{};  // null for the spare entries
  std::array<QLabel*, kSchemeColourCount> panelLabels_{};
  QPushButton* resetSchemeButton_ = nullptr;  // B_Default
  std::array<QLineEdit*, kWorkFolderCount> folderEdits_{};
  QLabel* macroRootLabel_ = nullptr;      // L_MakroDir
  QLineEdit* kicadFolderEdit_ = nullptr;  // the KiCad footprint libraries
  QTreeWidget* hotkeyList_ = nullptr;     // LB_Hotkeys
  QLabel* hotkeyMode_ = nullptr;          // the selected row's mode
  QToolButton* hotkeyButton_ = nullptr;   // SB_Hotkey
  std::array<QToolButton*, 26> letters_{};
};

}  // namespace veltrica
