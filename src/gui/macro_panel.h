// The main window's macro panel: the library tree (TV_Makros), the KiCad
// footprint libraries beside it, the preview (PB_Makro) with its two text
// lines and toggles, saving and deleting macros, and dragging the preview
// onto the drawing area.
#pragma once

#include <QWidget>
#include <atomic>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "editor/feedback.h"
#include "editor/macro_library.h"
#include "editor/macro_preview.h"

class QLabel;
class QLineEdit;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace veltrica {

class ElementPreviewBox;
class KicadLibraryPanel;
class MainWindow;

// What a drag of the macro preview carries.
inline constexpr const char* kMacroMimeType = "application/x-veltrica-macro";

class MacroPanel : public QWidget {
  Q_OBJECT
 public:
  MacroPanel(MainWindow& window, QWidget* parent);
  ~MacroPanel() override;

  const MacroPreview& Preview() const { return preview_; }
  // The outline shown while a macro is dragged over the drawing area.
  const std::optional<EditorFeedback>& DragFeedback() const { return dragFeedback_; }
  QTreeWidget* Tree() const { return tree_; }
  KicadLibraryPanel* Kicad() const { return kicad_; }

  // Rebuilds the tree from the root folder (after the settings changed it).
  // The folder is read in the background; the tree fills when it is done.
  void RebuildTree();
  // Waits for a background read to end and fills the tree with it.
  void WaitForTree();
  // Shows the KiCad libraries of the folder the settings name now.
  void RebuildKicadTree();
  // Selects the first file node of that name (any letter case), which loads it.
  void SelectFile(const std::string& fileName);
  // Selects the node of a full path, when the tree has it.
  void SelectPath(const std::filesystem::path& path);
  // The path of the selected node; empty when none is selected.
  std::filesystem::path SelectedPath() const;
  // Shut-down: edited text lines are saved, the open folder remembered.
  void StoreState();

 public slots:
  void SaveAsMacroClicked();                 // Makrospeichern1Click
  void DeleteMacroClicked();                 // B_MakroLoeschenClick
  void MacroMirrorClicked(bool down);        // SB_MakroSpiegelnClick
  void MacroChangeSideClicked(bool down);    // SB_MakroLayerChangeClick
  void MacroThroughPlateClicked(bool down);  // SB_MakroDurchkontaktierenClick

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void MacroSelectionChanged();  // TV_MakrosChange
  void MacroTextChanged();       // E_MakrotextChange
  void LoadIntoPreview(const std::filesystem::path& path);
  // A KiCad footprint converted into the preview; its warnings go to the
  // status line.
  void LoadKicadIntoPreview(const std::filesystem::path& file);
  void ShowPreviewState();
  void StartDrag();
  std::filesystem::path Root() const;
  std::filesystem::path PathOf(const QTreeWidgetItem* item) const;
  void InvalidateDrag();
  void StopScan();
  void ApplyScan();  // on the window's thread

  MainWindow& window_;
  MacroPreview preview_;
  QTreeWidget* tree_ = nullptr;
  KicadLibraryPanel* kicad_ = nullptr;
  ElementPreviewBox* box_ = nullptr;
  QLineEdit* text1_ = nullptr;
  QLineEdit* text2_ = nullptr;
  QToolButton* mirror_ = nullptr;
  QToolButton* side_ = nullptr;
  QToolButton* plate_ = nullptr;
  std::optional<EditorFeedback> dragFeedback_;
  FloatPoint dropAt_;

  QLabel* stoppedNote_ = nullptr;  // the scan stopped at its entry limit
  std::thread scanThread_;
  std::atomic<bool> cancelScan_{false};
  std::mutex scanMutex_;
  std::optional<MacroScan> scanResult_;  // guarded by scanMutex_
  std::vector<MacroNode> shownTree_;
  std::optional<std::filesystem::path> pendingSelection_;  // selected once the tree fills
};

}  // namespace veltrica
