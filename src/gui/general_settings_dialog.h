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

namespace veltrica {

inline constexpr int kOptionsHelpContext = 36000;

class GeneralSettingsDialog : public QDialog {  // TOptionsDlg
  Q_OBJECT
 public:
  enum Page { GeneralPage, ColoursPage, FoldersPage, MacroPage, UndoPage, ImaxPage, HotkeysPage };
  static constexpr int kPageCount = 7;

  GeneralSettingsDialog(std::string programFolder, MessageBoxes& messages,
                        QWidget* parent = nullptr);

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

  // The scheme now shown and previewed.
  const ColourScheme& Colours() const { return schemes_.Colours(); }
  bool ColoursChanged() const { return coloursTouched_; }

  // The controls, for tests.
  QTreeWidget* Tabs() const { return TV_Tabs; }
  int CurrentPage() const;
  QComboBox* Unit() const { return CB_Einheit; }
  QComboBox* SchemeSelector() const { return CB_Farben; }
  QPushButton* ColourPanel(SchemeColour entry) const;
  QPushButton* ResetSchemeButton() const { return B_Default; }
  QLineEdit* Folder(WorkFolder f) const { return folderEdits_[static_cast<std::size_t>(f)]; }
  QLabel* MacroRoot() const { return L_MakroDir; }
  QSpinBox* UndoOperations() const { return SE_Undo; }
  QSpinBox* CopperThickness() const { return SE_CUWidth; }
  QSpinBox* TemperatureRise() const { return SE_DeltaTemp; }
  QTreeWidget* Hotkeys() const { return LB_Hotkeys; }
  QToolButton* LetterButton(char letter) const;
  QToolButton* HotkeyButton() const { return SB_Hotkey; }

 signals:
  // The active colours changed while the dialog is open (live preview).
  void coloursPreviewed(const ColourScheme& scheme);
  void helpRequested(int context);

 private:
  QWidget* BuildGeneralPage();
  QWidget* BuildColoursPage();
  QWidget* BuildFoldersPage();
  QWidget* BuildMacroPage();
  QWidget* BuildUndoPage();
  QWidget* BuildImaxPage();
  QWidget* BuildHotkeysPage();
  void SelectPage(int page);
  void ShowScheme();
  void PanelClicked(SchemeColour entry);
  void SchemeChosen(int index);
  void ShowHotkeys();
  void HotkeyRowChosen();
  void LetterClicked(char letter);
  void ReportWrite(const WriteResult& result, int scheme);

  std::string programFolder_;
  MessageBoxes& messages_;
  SchemeEditor schemes_;
  HotkeyTable hotkeys_{""};
  bool coloursTouched_ = false;

  QTreeWidget* TV_Tabs = nullptr;
  QLabel* pageTitle_ = nullptr;
  QStackedWidget* pages_ = nullptr;
  QComboBox* CB_Einheit = nullptr;
  QComboBox* CB_Bohrung = nullptr;
  QCheckBox* CB_VirtuelleKnoten = nullptr;
  QCheckBox* CB_Fadenkreuz = nullptr;
  QCheckBox* CB_AutoSpiegeln = nullptr;
  QCheckBox* CB_Zoomfenster = nullptr;
  QCheckBox* CB_Hint = nullptr;
  QCheckBox* CB_SchrifthoeheBegrenzen = nullptr;
  QCheckBox* CB_StrgZumFangen = nullptr;
  QCheckBox* CB_HPGLSonderFaktor = nullptr;
  QCheckBox* CB_AutoMasseDunkel = nullptr;
  QComboBox* CB_Farben = nullptr;
  std::array<QPushButton*, kSchemeColourCount> panels_{};  // null for the spare entries
  std::array<QLabel*, kSchemeColourCount> panelLabels_{};
  QPushButton* B_Default = nullptr;
  std::array<QLineEdit*, kWorkFolderCount> folderEdits_{};
  QLabel* L_MakroDir = nullptr;
  QSpinBox* SE_Undo = nullptr;
  QSpinBox* SE_CUWidth = nullptr;
  QSpinBox* SE_DeltaTemp = nullptr;
  QTreeWidget* LB_Hotkeys = nullptr;
  QLabel* hotkeyMode_ = nullptr;  // the selected row's mode
  QToolButton* SB_Hotkey = nullptr;
  std::array<QToolButton*, 26> letters_{};
};

}  // namespace veltrica
