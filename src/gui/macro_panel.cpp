/*
 * Joins a macro folder tree, the KiCad library panel and an element preview, and lets the preview
 * be dragged onto the drawing surface as new board elements. The macro folder is read on a worker
 * thread; its result passes through a mutex-guarded slot and enters the tree on the GUI thread,
 * while a selection requested meanwhile waits in pendingSelection_. Choosing a macro or footprint
 * loads it into preview_, whose state the buttons and text fields repeat. Drops arrive through an
 * event filter on the surface's viewport.
 */
#include "gui/macro_panel.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QSplitter>
#include <QStatusBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cctype>

#include "editor/macro_commands.h"
#include "editor/macro_drop.h"
#include "gui/dialog_texts.h"
#include "gui/drawing_surface.h"
#include "gui/element_preview_box.h"
#include "gui/kicad_library_panel.h"
#include "gui/main_window.h"
#include "kicad/footprint_library.h"
#include "language/texts.h"
#include "model/macro_file.h"

namespace veltrica {

namespace {

constexpr int kFolderRole = Qt::UserRole + 1;

QToolButton* Button(QWidget* parent, const char* name, const QString& caption, TextId hint,
                    bool checkable) {
  auto* b = new QToolButton(parent);
  b->setObjectName(name);
  b->setText(caption);
  b->setCheckable(checkable);
  SetHint(b, hint);
  return b;
}

// Adds the nodes depth first; a null parent puts them at the top level of the tree. The item text
// must stay the bare node name, because PathOf rebuilds the path from it.
void AddNodes(QTreeWidgetItem* parent, QTreeWidget* tree, const std::vector<MacroNode>& nodes) {
  for (const MacroNode& n : nodes) {
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
    item->setText(0, QString::fromStdString(n.name));
    item->setData(0, kFolderRole, n.folder);
    AddNodes(item, tree, n.children);
  }
}

// The tree starts a drag of the preview instead of its own items.
class MacroTree : public QTreeWidget {
 public:
  MacroTree(QWidget* parent, std::function<void()> startDrag)
      : QTreeWidget(parent), startDrag_(std::move(startDrag)) {}

 protected:
  void startDrag(Qt::DropActions) override { startDrag_(); }

 private:
  std::function<void()> startDrag_;
};

}  // namespace

MacroPanel::MacroPanel(MainWindow& window, QWidget* parent) : QWidget(parent), window_(window) {
  setObjectName("P_Makro");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);

  auto* buttons = new QHBoxLayout;
  auto* save = Button(this, "SB_MakroSave", "+", TextId::MacroSaveHint, false);
  auto* remove = Button(this, "SB_MakroDelete", "-", TextId::MacroDeleteHint, false);
  mirror_ = Button(this, "SB_MakroSpiegeln", "M", TextId::MacroMirrorHint, true);
  side_ = Button(this, "SB_MakroLayerChange", "S", TextId::MacroChangeSideHint, true);
  plate_ = Button(this, "SB_MakroDurchkontaktieren", "T", TextId::MacroThroughPadsHint, true);
  for (QToolButton* b : {save, remove, mirror_, side_, plate_}) buttons->addWidget(b);
  buttons->addStretch(1);
  auto* close = Button(this, "SB_MakroClose", "x", TextId::MacroLibraryHint, false);
  connect(close, &QToolButton::clicked, this, &QWidget::hide);
  buttons->addWidget(close);
  layout->addLayout(buttons);
  connect(save, &QToolButton::clicked, this, &MacroPanel::SaveAsMacroClicked);
  connect(remove, &QToolButton::clicked, this, &MacroPanel::DeleteMacroClicked);
  connect(mirror_, &QToolButton::clicked, this, &MacroPanel::MacroMirrorClicked);
  connect(side_, &QToolButton::clicked, this, &MacroPanel::MacroChangeSideClicked);
  connect(plate_, &QToolButton::clicked, this, &MacroPanel::MacroThroughPlateClicked);

  auto* split = new QSplitter(Qt::Vertical, this);
  split->setObjectName("Splitter2");
  tree_ = new MacroTree(split, [this] { StartDrag(); });
  tree_->setObjectName("TV_Makros");
  tree_->setHeaderHidden(true);
  tree_->setDragEnabled(true);
  tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  connect(tree_, &QTreeWidget::currentItemChanged, this, [this] { MacroSelectionChanged(); });
  kicad_ = new KicadLibraryPanel([this] { StartDrag(); }, split);
  connect(kicad_, &KicadLibraryPanel::footprintSelected, this, &MacroPanel::LoadKicadIntoPreview);

  auto* lower = new QWidget(split);
  auto* lowerLayout = new QVBoxLayout(lower);
  lowerLayout->setContentsMargins(0, 0, 0, 0);
  // The box gets callbacks instead of values, so it can ask for the current elements, options and
  // active layer at any time. Without a board, layer 1 is taken.
  box_ = new ElementPreviewBox({[this]() -> const ElementList& { return preview_.Elements(); },
                                [this]() -> const RenderOptions& { return window_.Rendering(); },
                                [this] {
                                  const Board* b =
                                      window_.Session().CurrentProject().CurrentBoard();
                                  return b ? b->Record.ActiveLayer : 1;
                                }},
                               lower);
  box_->setObjectName("PB_Makro");
  box_->setMinimumHeight(window_.Session().Settings().options.macroPreviewHeight);
  connect(box_, &ElementPreviewBox::dragStarted, this, [this] { StartDrag(); });
  text1_ = new QLineEdit(lower);
  text1_->setObjectName("E_Makrotext1");
  text2_ = new QLineEdit(lower);
  text2_->setObjectName("E_Makrotext2");
  for (QLineEdit* e : {text1_, text2_}) {
    e->setMaxLength(static_cast<int>(kMacroTextCapacity));
    connect(e, &QLineEdit::textEdited, this, [this] { MacroTextChanged(); });
  }
  stoppedNote_ = new QLabel(lower);
  stoppedNote_->setObjectName("L_MacroLibraryStopped");
  stoppedNote_->setWordWrap(true);
  stoppedNote_->hide();
  lowerLayout->addWidget(stoppedNote_);
  lowerLayout->addWidget(box_, 1);
  lowerLayout->addWidget(text1_);
  lowerLayout->addWidget(text2_);
  split->addWidget(tree_);
  split->addWidget(kicad_);
  split->addWidget(lower);
  layout->addWidget(split, 1);

  // Drag events go to the viewport, so it is the viewport that has to accept drops and be
  // filtered; eventFilter then sees the events before the viewport does.
  window_.Surface()->viewport()->setAcceptDrops(true);
  window_.Surface()->viewport()->installEventFilter(this);
  ShowPreviewState();
  RebuildTree();
  RebuildKicadTree();
  const std::string& open = window_.Session().Settings().folders.openMacroFolder;
  // The thread started by RebuildTree has not been joined yet, so this just records the path, and
  // ApplyScan selects it once the tree is filled.
  if (!open.empty()) SelectPath(open);
}

std::filesystem::path MacroPanel::Root() const {
  return window_.Session().Settings().folders.macroRoot;
}

// Walks from the item up to the top level, which yields the names innermost first, so they are
// reversed before being joined: file b in folder a is collected as b, a and becomes a, b.
std::filesystem::path MacroPanel::PathOf(const QTreeWidgetItem* item) const {
  std::vector<std::string> names;
  for (; item; item = item->parent()) names.push_back(item->text(0).toStdString());
  std::reverse(names.begin(), names.end());
  return MacroNodePath(Root(), names);
}

std::filesystem::path MacroPanel::SelectedPath() const {
  const QTreeWidgetItem* item = tree_->currentItem();
  return item ? PathOf(item) : std::filesystem::path();
}

// The worker uses this panel's members, so it must be joined before they are destroyed; destroying
// a std::thread that is still joinable would also end the program.
MacroPanel::~MacroPanel() {
  StopScan();
}

// Raises the cancel flag, waits for the worker to return and throws its result away. An ApplyScan
// call already queued may still run afterwards; it finds the slot empty, or shows the result of a
// newer scan a little early.
void MacroPanel::StopScan() {
  cancelScan_ = true;
  if (scanThread_.joinable()) scanThread_.join();
  const std::lock_guard lock(scanMutex_);
  scanResult_.reset();
}

void MacroPanel::RebuildTree() {
  StopScan();
  std::string folder = Root().string();
  // Only the status text is lower-cased; the scan gets the path as it stands.
  std::transform(folder.begin(), folder.end(), folder.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  window_.statusBar()->showMessage(
      QString::fromStdString(TrFormat(TextId::MacroReadingStatus, {folder})).replace('\r', ' '));
  {
    const QSignalBlocker quiet(tree_);
    tree_->clear();
  }
  shownTree_.clear();
  stoppedNote_->hide();
  // A large or looping folder must not keep the window from showing: it is
  // read on a thread of its own, and the tree fills when it is done.
  cancelScan_ = false;
  // The root is copied into the capture on the GUI thread, so the worker does not read the
  // settings. The cancel flag has to be cleared before this point, as StopScan left it set.
  scanThread_ = std::thread([this, root = Root()] {
    MacroScan scan = ScanMacroFolder(root, limits::kMaxMacroLibraryEntries, &cancelScan_);
    {
      const std::lock_guard lock(scanMutex_);
      scanResult_ = std::move(scan);
    }
    // Widgets may be touched on the GUI thread only, so the worker posts ApplyScan there instead
    // of calling it. Qt discards the queued call if the panel is destroyed first.
    QMetaObject::invokeMethod(
        this, [this] { ApplyScan(); }, Qt::QueuedConnection);
  });
}

// Blocks until a running scan is finished and shows its result at once, for callers that need the
// filled tree. The call queued by the worker later finds the result taken and does nothing.
void MacroPanel::WaitForTree() {
  if (scanThread_.joinable()) scanThread_.join();
  ApplyScan();
}

void MacroPanel::ApplyScan() {
  std::optional<MacroScan> scan;
  {
    const std::lock_guard lock(scanMutex_);
    scan = std::move(scanResult_);
    // Moving out of an optional leaves it engaged with a moved-from value. Without the reset, a
    // second call would take that for a new result and replace the tree with it.
    scanResult_.reset();
  }
  if (!scan) return;  // already shown, or cancelled
  // Joining also marks the scan as over, since SelectPath takes a joinable thread to mean that the
  // tree is still filling. It must happen before the pending selection is handled below, or that
  // path would be put back to wait.
  if (scanThread_.joinable()) scanThread_.join();
  {
    const QSignalBlocker quiet(tree_);
    tree_->clear();
    AddNodes(nullptr, tree_, scan->tree);
  }
  shownTree_ = std::move(scan->tree);
  stoppedNote_->setText(QString::fromStdString(
      TrFormat(TextId::MacroLibraryStopped, {std::to_string(limits::kMaxMacroLibraryEntries)})));
  stoppedNote_->setVisible(scan->stopped && !cancelScan_);
  window_.statusBar()->clearMessage();
  // The tree's signals are no longer blocked here, so selecting a macro file also loads it into
  // the preview.
  if (pendingSelection_) {
    const std::filesystem::path wanted = *pendingSelection_;
    pendingSelection_.reset();
    SelectPath(wanted);
  }
}

void MacroPanel::RebuildKicadTree() {
  kicad_->SetFolder(
      kicad::KicadFootprintFolder(window_.Session().Settings().folders.kicadFootprints));
}

// Waits for a running scan, then looks the file name up in the scanned nodes and turns the names
// found into a path. If there is no such file, the selection stays as it is.
void MacroPanel::SelectFile(const std::string& fileName) {
  WaitForTree();
  const std::vector<std::string> names = FindMacroNode(shownTree_, fileName);
  if (!names.empty()) SelectPath(MacroNodePath(Root(), names));
}

void MacroPanel::SelectPath(const std::filesystem::path& path) {
  // The tree is not filled yet, so the path waits for ApplyScan; a later request replaces an
  // earlier one.
  if (scanThread_.joinable()) {
    pendingSelection_ = path;
    return;
  }
  const std::filesystem::path wanted = path.lexically_normal();
  QTreeWidgetItem* found = nullptr;
  // Searches depth first; a std::function is used because the lambda calls itself. Once found is
  // set, the remaining calls return at once.
  std::function<void(QTreeWidgetItem*)> visit = [&](QTreeWidgetItem* item) {
    if (found) return;
    // Both sides are normalised by their text alone, without reading the disk, so a/x/../b matches
    // a/b.
    if (PathOf(item).lexically_normal() == wanted) {
      found = item;
      return;
    }
    for (int i = 0; i < item->childCount(); ++i) visit(item->child(i));
  };
  for (int i = 0; i < tree_->topLevelItemCount(); ++i) visit(tree_->topLevelItem(i));
  if (found) tree_->setCurrentItem(found);
}

void MacroPanel::MacroSelectionChanged() {
  const QTreeWidgetItem* item = tree_->currentItem();
  // Selecting a folder leaves the preview as it was.
  if (item && !item->data(0, kFolderRole).toBool()) LoadIntoPreview(PathOf(item));
}

void MacroPanel::LoadIntoPreview(const std::filesystem::path& path) {
  const Board* board = window_.Session().CurrentProject().CurrentBoard();
  const int active = board ? board->Record.ActiveLayer : 1;
  const MacroPreview::LoadResult r =
      preview_.Load(path, active, window_.Session().Settings().options.autoMirror);
  if (!r.error.empty())
    window_.Messages().Show(r.error, Tr(TextId::ProductName), MessageIcon::Error,
                            MessageButtons::Ok);
  // Runs after a failed load too, so that the buttons and fields agree with whatever preview_
  // holds then.
  ShowPreviewState();
}

void MacroPanel::LoadKicadIntoPreview(const std::filesystem::path& file) {
  const Board* board = window_.Session().CurrentProject().CurrentBoard();
  const int active = board ? board->Record.ActiveLayer : 1;
  std::string error;
  try {
    kicad::LoadedFootprint loaded = kicad::LoadFootprintFile(file);
    // Refers into loaded, so loaded must stay alive while the list is built. The call below moves
    // out the elements, not the warnings.
    const std::vector<kicad::Warning>& warnings = loaded.converted.warnings;
    error = preview_.Show(std::move(loaded.converted.elements), loaded.footprint.name,
                          loaded.footprint.description, file, active,
                          window_.Session().Settings().options.autoMirror);
    if (warnings.empty()) {
      window_.statusBar()->clearMessage();
    } else {
      std::string list;
      for (const kicad::Warning& w : warnings) list += (list.empty() ? "" : "; ") + w.text;
      window_.statusBar()->showMessage(QString::fromStdString(
          TrFormat(TextId::KicadWarningsStatus,
                   {loaded.footprint.name, std::to_string(warnings.size()), list})));
    }
  } catch (const kicad::FootprintFileError& e) {
    // A file that cannot be loaded is reported by exception, while Show returns its error as text;
    // both end in the one message box below.
    error = e.what();
  }
  if (!error.empty())
    window_.Messages().Show(error, Tr(TextId::ProductName), MessageIcon::Error, MessageButtons::Ok);
  ShowPreviewState();
}

// Brings the buttons, text fields and preview box in line with preview_. Setting them in code
// emits neither clicked nor textEdited, the signals the handlers listen to, so nothing is written
// back to preview_ from here.
void MacroPanel::ShowPreviewState() {
  mirror_->setChecked(preview_.Toggles().mirror);
  side_->setChecked(preview_.Toggles().changeSide);
  plate_->setChecked(preview_.Toggles().throughPlate);
  text1_->setText(QString::fromStdString(preview_.Text1()));
  text2_->setText(QString::fromStdString(preview_.Text2()));
  // Older files have no room for text lines.
  text1_->setEnabled(preview_.TextsStorable());
  text2_->setEnabled(preview_.TextsStorable());
  box_->update();
}

void MacroPanel::MacroTextChanged() {
  preview_.SetTexts(text1_->text().toStdString(), text2_->text().toStdString());
}

void MacroPanel::MacroMirrorClicked(bool down) {
  preview_.SetMirror(down);
  box_->update();
}

void MacroPanel::MacroChangeSideClicked(bool down) {
  preview_.SetChangeSide(down);
  box_->update();
}

void MacroPanel::MacroThroughPlateClicked(bool down) {
  preview_.SetThroughPlate(down);
  box_->update();
}

void MacroPanel::SaveAsMacroClicked() {
  Board* board = window_.Session().CurrentProject().CurrentBoard();
  if (!board) return;
  window_.EditorState().CancelGesture();
  std::filesystem::path folder = SelectedPath();
  std::error_code ec;
  // A selected file stands for the folder it lies in. With nothing selected, the path and its
  // parent are both empty and the root is used. The error_code overload reports an unreadable path
  // as no directory instead of throwing.
  if (!std::filesystem::is_directory(folder, ec)) folder = folder.parent_path();
  if (folder.empty()) folder = Root();
  const std::optional<std::filesystem::path> saved =
      SaveBoardAsMacro(*board, folder, window_.Messages(), window_.Dialogs(), &window_.Busy());
  window_.Surface()->Repaint();
  if (!saved) return;
  // The new file is not in the tree yet. This starts a fresh scan, and SelectFile waits for it
  // before looking the name up.
  RebuildTree();
  SelectFile(saved->filename().string());
}

void MacroPanel::DeleteMacroClicked() {
  QTreeWidgetItem* item = tree_->currentItem();
  if (!item || item->data(0, kFolderRole).toBool()) return;
  if (!DeleteMacroAsked(Root(), PathOf(item), window_.Messages())) return;
  // Deleting the item takes it out of the tree as well. It was the current one, so the tree may
  // move on to another item, and MacroSelectionChanged then runs for that one.
  delete item;
}

void MacroPanel::StoreState() {
  if (const std::string error = preview_.SaveTexts(); !error.empty())
    window_.Messages().Show(error, Tr(TextId::ProductName), MessageIcon::Error, MessageButtons::Ok);
  // A tree still filling has not selected the stored folder yet.
  window_.Session().Settings().folders.openMacroFolder =
      pendingSelection_ ? pendingSelection_->string() : SelectedPath().string();
  window_.Session().Settings().options.macroPanelWidth = width();
  // The constructor reads this back as the minimum height of the preview box.
  window_.Session().Settings().options.macroPreviewHeight = box_->height();
}

void MacroPanel::StartDrag() {
  if (preview_.Elements().empty()) return;
  auto* drag = new QDrag(this);
  auto* data = new QMimeData;
  // The entry has no content and merely marks the drag as one of a macro; the drop takes the
  // elements straight from preview_.
  data->setData(kMacroMimeType, QByteArray());
  drag->setMimeData(data);
  // Returns when the drag has ended; the drag events on the surface reach eventFilter in the
  // meantime. Qt deletes the drag object and its data afterwards.
  drag->exec(Qt::CopyAction);
}

// Marks the area covered by the current feedback for repainting. On a move it has to run twice:
// before dragFeedback_ changes, to clear the old position, and after, to show the new one. When
// the drag ends it must run before the reset, because without feedback there are no bounds left to
// repaint.
void MacroPanel::InvalidateDrag() {
  const Board* board = window_.Session().CurrentProject().CurrentBoard();
  if (!dragFeedback_ || !board) return;
  window_.Surface()->InvalidateOverlay(
      FeedbackBounds(*dragFeedback_, *board, preview_.Elements(), window_.Surface()->View()));
}

bool MacroPanel::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  // Other events go on as usual, while these four are fully handled here: returning true keeps
  // them from the viewport's own handlers.
  if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::DragLeave &&
      type != QEvent::Drop)
    return QWidget::eventFilter(watched, event);
  Board* board = window_.Session().CurrentProject().CurrentBoard();
  if (type == QEvent::DragLeave) {
    InvalidateDrag();
    dragFeedback_.reset();
    return true;
  }
  // The enter and move events derive from QDropEvent, so one cast fits the three types left. The
  // leave event does not, which is why it is dealt with above.
  auto* drop = static_cast<QDropEvent*>(event);
  if (!board || preview_.Elements().empty() || !drop->mimeData()->hasFormat(kMacroMimeType)) {
    drop->ignore();
    return true;
  }
  if (type == QEvent::Drop) {
    InvalidateDrag();
    dragFeedback_.reset();
    // A track being drawn is finished first, so that the drop is a step of its own.
    window_.EditorState().CancelGesture();
    // Uses the point from the last enter or move event and not the position in this one, so the
    // elements land where the feedback was last shown.
    DropMacro(*board, preview_.Elements(), dropAt_, window_.Undo());
    window_.Session().CurrentProject().Modified = true;
    window_.EditorState().BoardChanged();
    window_.Surface()->Repaint();
    drop->acceptProposedAction();
    return true;
  }
  const QPoint p = drop->position().toPoint();
  const FloatPoint world =
      window_.Surface()->View().ScreenToWorld({p.x(), p.y()}, true, board->Record);
  InvalidateDrag();
  dropAt_ = MacroDropPoint(world, board->Record);
  dragFeedback_ = MacroDragFeedback(dropAt_);
  InvalidateDrag();
  drop->acceptProposedAction();
  return true;
}

}  // namespace veltrica
