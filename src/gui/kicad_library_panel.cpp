/*
 * Shows a folder of KiCad libraries as a tree below one root node and turns the selected footprint
 * node into a file path for listeners. Library nodes start without children and are filled on
 * first opening, with a flag in the item data recording that this was done. A search replaces them
 * with nodes that hold just the matches, and an emptied search field rebuilds the plain list.
 * While the folder holds no libraries, root_ is null, and both searching and selecting do nothing.
 */
#include "gui/kicad_library_panel.h"

#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <system_error>

#include "gui/dialog_texts.h"
#include "language/texts.h"

namespace veltrica {

namespace {

constexpr int kPathRole = Qt::UserRole + 1;    // folder or file
constexpr int kFilledRole = Qt::UserRole + 2;  // a library node's footprints are in

// The tree starts a drag of the preview instead of its own items.
class KicadTree : public QTreeWidget {
 public:
  KicadTree(QWidget* parent, std::function<void()> startDrag)
      : QTreeWidget(parent), startDrag_(std::move(startDrag)) {}

 protected:
  void startDrag(Qt::DropActions) override { startDrag_(); }

 private:
  std::function<void()> startDrag_;
};

QString Text(const std::string& utf8) {
  return QString::fromStdString(utf8);
}

std::filesystem::path PathOf(const QTreeWidgetItem* item) {
  return std::filesystem::path(item->data(0, kPathRole).toString().toStdString());
}

}  // namespace

KicadLibraryPanel::KicadLibraryPanel(std::function<void()> startDrag, QWidget* parent)
    : QWidget(parent) {
  setObjectName("P_KiCad");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  search_ = new QLineEdit(this);
  search_->setObjectName("E_KiCadSearch");
  search_->setPlaceholderText(UiText(TextId::KicadSearchPlaceholder));
  search_->setClearButtonEnabled(true);
  connect(search_, &QLineEdit::textChanged, this, &KicadLibraryPanel::Search);
  tree_ = new KicadTree(this, std::move(startDrag));
  tree_->setObjectName("TV_KiCad");
  tree_->setHeaderHidden(true);
  tree_->setDragEnabled(true);
  tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  SetHint(tree_, TextId::KicadTreeHint);
  connect(tree_, &QTreeWidget::itemExpanded, this, &KicadLibraryPanel::FillLibrary);
  connect(tree_, &QTreeWidget::currentItemChanged, this, [this] { SelectionChanged(); });
  missing_ = new QLabel(this);
  missing_->setObjectName("L_KiCadMissing");
  missing_->setWordWrap(true);
  missing_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(search_);
  layout->addWidget(tree_, 1);
  layout->addWidget(missing_);
}

void KicadLibraryPanel::SetFolder(const std::filesystem::path& folder) {
  folder_ = folder;
  // The index was built for the old folder; dropping it makes the next search build one for the
  // new folder.
  index_.reset();
  {
    // Clearing a filled field would emit textChanged, and Search would then run ShowLibraries an
    // extra time.
    const QSignalBlocker quiet(search_);
    search_->clear();
  }
  ShowLibraries();
}

QTreeWidgetItem* KicadLibraryPanel::AddLibraryNode(const std::filesystem::path& folder) {
  auto* item = new QTreeWidgetItem(root_);
  item->setText(0, Text(kicad::LibraryName(folder)));
  item->setData(0, kPathRole, Text(folder.string()));
  item->setData(0, kFilledRole, false);
  // The node has no children yet, so without this policy it would show no arrow to open it by, and
  // opening is what triggers FillLibrary.
  item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
  return item;
}

void KicadLibraryPanel::ShowLibraries() {
  // Keeps clear() and the refill from emitting currentItemChanged, which would run
  // SelectionChanged halfway through the rebuild.
  const QSignalBlocker quiet(tree_);
  tree_->clear();
  // clear() has deleted the node this pointed to, so the pointer must go before the early return
  // below.
  root_ = nullptr;
  const std::vector<std::filesystem::path> libraries = kicad::ListLibraries(folder_);
  const bool found = !libraries.empty();
  tree_->setVisible(found);
  search_->setVisible(found);
  missing_->setVisible(!found);
  if (!found) {
    missing_->setText(UiText(TextId::KicadMissing).arg(Text(folder_.string())));
    return;
  }
  root_ = new QTreeWidgetItem(tree_);
  root_->setText(0, UiText(TextId::KicadTreeRoot));
  root_->setData(0, kPathRole, Text(folder_.string()));
  for (const std::filesystem::path& lib : libraries) AddLibraryNode(lib);
  root_->setExpanded(true);
}

void KicadLibraryPanel::FillLibrary(QTreeWidgetItem* library) {
  // The root emits itemExpanded too and is skipped. A node flagged as filled keeps its children,
  // so reopening it does not read the folder again, and a search result does not get the library's
  // full list added.
  if (!library || library == root_ || library->data(0, kFilledRole).toBool()) return;
  library->setData(0, kFilledRole, true);
  const std::vector<std::filesystem::path> files = kicad::ListFootprints(PathOf(library));
  QList<QTreeWidgetItem*> children;
  children.reserve(static_cast<qsizetype>(files.size()));
  for (const std::filesystem::path& f : files) {
    auto* item = new QTreeWidgetItem;
    item->setText(0, Text(kicad::FootprintName(f)));
    item->setData(0, kPathRole, Text(f.string()));
    children.push_back(item);
  }
  library->addChildren(children);
  // An empty library shows its arrow until it is opened once, then loses it.
  if (files.empty()) library->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
}

// Builds the index on demand and keeps it until SetFolder resets it; the returned reference is
// valid no longer than that.
const kicad::FootprintIndex& KicadLibraryPanel::Index() {
  if (!index_) index_ = std::make_unique<kicad::FootprintIndex>(folder_);
  return *index_;
}

// Rebuilds the nodes below root_ from the matches, starting a library node whenever the library
// number differs from the previous match. Matches from libraries 0, 0 and 2 give two nodes with
// two children and one. This grouping relies on matches of one library following each other;
// otherwise that library would appear more than once.
void KicadLibraryPanel::Search(const QString& text) {
  if (!root_) return;
  const std::string search = text.trimmed().toStdString();
  if (search.empty()) {
    ShowLibraries();
    return;
  }
  const kicad::FootprintIndex& index = Index();
  const std::vector<kicad::FootprintIndex::Match> matches = index.Search(search);
  const QSignalBlocker quiet(tree_);
  tree_->setUpdatesEnabled(false);
  // takeChildren detaches the nodes and leaves the caller owning them, so they are deleted here.
  qDeleteAll(root_->takeChildren());
  QTreeWidgetItem* library = nullptr;
  std::size_t shownLibrary = 0;
  QList<QTreeWidgetItem*> children;
  // Hands the collected children to the current library node. It runs at each change of library
  // and once after the loop, since nothing follows the last library to trigger it; without
  // matches, library is null and it does nothing.
  auto flush = [&] {
    if (!library) return;
    library->addChildren(children);
    children.clear();
    library->setExpanded(true);
  };
  for (const kicad::FootprintIndex::Match& m : matches) {
    const kicad::FootprintIndex::Library& lib = index.Libraries()[m.library];
    // library is tested as well because shownLibrary starts at 0, a valid number: a first match in
    // library 0 would otherwise get no node.
    if (!library || shownLibrary != m.library) {
      flush();
      library = AddLibraryNode(lib.folder);
      library->setData(0, kFilledRole, true);  // only the matches belong here
      shownLibrary = m.library;
    }
    auto* item = new QTreeWidgetItem;
    const std::string& name = lib.footprints[m.footprint];
    item->setText(0, Text(name));
    item->setData(0, kPathRole,
                  Text((lib.folder / (name + std::string(kicad::kFootprintExtension))).string()));
    children.push_back(item);
  }
  flush();
  root_->setText(0, Text(TrFormat(TextId::KicadTreeFound, {std::to_string(matches.size())})));
  root_->setExpanded(true);
  tree_->setUpdatesEnabled(true);
}

bool KicadLibraryPanel::SelectFootprint(const std::string& library, const std::string& name) {
  if (!root_) return false;
  for (int i = 0; i < root_->childCount(); ++i) {
    QTreeWidgetItem* lib = root_->child(i);
    if (lib->text(0).toStdString() != library) continue;
    // A library that was never opened has no children to compare yet. While a search is shown, the
    // nodes hold just its matches, so a footprint filtered out is not found.
    FillLibrary(lib);
    for (int j = 0; j < lib->childCount(); ++j) {
      if (lib->child(j)->text(0).toStdString() != name) continue;
      lib->setExpanded(true);
      tree_->setCurrentItem(lib->child(j));
      return true;
    }
  }
  return false;
}

std::filesystem::path KicadLibraryPanel::SelectedFile() const {
  const QTreeWidgetItem* item = tree_->currentItem();
  // The root has no parent and a library's parent is the root, so what remains is a footprint
  // node.
  if (!item || !item->parent() || item->parent() == root_ || item == root_) return {};
  return PathOf(item);
}

void KicadLibraryPanel::SelectionChanged() {
  const std::filesystem::path file = SelectedFile();
  if (!file.empty()) emit footprintSelected(file);
}

}  // namespace veltrica
