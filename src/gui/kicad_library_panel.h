// The KiCad footprint libraries beside the macro tree: a tree (TV_KiCad)
// with one node per .pretty folder, filled when a folder is opened, and a
// search field that filters the footprints of all libraries by name. A
// chosen footprint is announced for the macro panel's preview; dragging a
// footprint drags that preview.
#pragma once

#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "kicad/footprint_library.h"

class QLabel;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace veltrica {

class KicadLibraryPanel : public QWidget {
  Q_OBJECT
 public:
  KicadLibraryPanel(std::function<void()> startDrag, QWidget* parent);

  // Shows the libraries of `folder`, or where to get them when it holds none.
  void SetFolder(const std::filesystem::path& folder);
  const std::filesystem::path& Folder() const { return folder_; }

  // Filters the tree: every footprint whose name matches, under its
  // library; the empty search shows the libraries closed again.
  void Search(const QString& text);
  // Selects a footprint by library and name (which announces it); false
  // when the tree has no such footprint.
  bool SelectFootprint(const std::string& library, const std::string& name);
  // The footprint file of the selected node; empty for a library node.
  std::filesystem::path SelectedFile() const;

  QTreeWidget* Tree() const { return tree_; }
  QLineEdit* SearchField() const { return search_; }
  QLabel* MissingNote() const { return missing_; }

 signals:
  void footprintSelected(const std::filesystem::path& file);

 private:
  void ShowLibraries();
  void FillLibrary(QTreeWidgetItem* library);
  QTreeWidgetItem* AddLibraryNode(const std::filesystem::path& folder);
  void SelectionChanged();
  const kicad::FootprintIndex& Index();

  std::filesystem::path folder_;
  std::unique_ptr<kicad::FootprintIndex> index_;  // read at the first search
  QTreeWidget* tree_ = nullptr;
  QTreeWidgetItem* root_ = nullptr;
  QLineEdit* search_ = nullptr;
  QLabel* missing_ = nullptr;
};

}  // namespace veltrica
