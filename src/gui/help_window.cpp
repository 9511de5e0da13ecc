/*
 * Shows the built-in Markdown help pages with a heading tree, a history and links. ShowContext and
 * the links lead to ShowDocument, which brings the window up and sets the browser's source. The
 * browser's sourceChanged signal, also sent by back and forward, then runs SourceChanged, which
 * lists the headings, fits the pictures and scrolls to the section. Sections are found by
 * comparing anchors made from the heading texts, and shownUrl_ is the base for relative links and
 * pictures.
 */
#include "gui/help_window.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QFile>
#include <QImageReader>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "app/help_topics.h"
#include "gui/dialog_texts.h"

namespace veltrica {

namespace {

// Item data slot that holds a heading's anchor; ListHeadings fills it, and a click on the item and
// ScrollToAnchor read it.
constexpr int kAnchorRole = Qt::UserRole;

// Both the tree and the search in ScrollToAnchor get their anchors here, so the two agree on the
// same heading.
QString AnchorOf(const QTextBlock& heading) {
  return QString::fromStdString(HeadingAnchor(heading.text().trimmed().toStdString()));
}

}  // namespace

QUrl HelpDocumentUrl(std::string_view file) {
  // The view is passed with its size because a string_view need not end in a null. For example,
  // guide.md gives qrc:/help/guide.md.
  return QUrl(QStringLiteral("qrc:/help/") + QString::fromUtf8(file.data(), file.size()));
}

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("HelpWindow");
  setWindowTitle(UiText(TextId::HelpWindowTitle));

  browser_ = new QTextBrowser(this);
  browser_->setObjectName("HelpText");
  // Links are followed here: the Markdown headings carry no HTML anchors.
  browser_->setOpenLinks(false);
  // The resize that matters is the viewport's, since its width limits the pictures; eventFilter
  // picks it up.
  browser_->viewport()->installEventFilter(this);
  headings_ = new QTreeWidget(this);
  headings_->setObjectName("HelpHeadings");
  headings_->setHeaderHidden(true);

  toolBar_ = new QToolBar(this);
  toolBar_->setObjectName("HelpToolBar");
  toolBar_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  QAction* back =
      toolBar_->addAction(style()->standardIcon(QStyle::SP_ArrowBack), UiText(TextId::HelpBack));
  back->setObjectName("HelpBack");
  back->setShortcut(QKeySequence::Back);
  QAction* forward = toolBar_->addAction(style()->standardIcon(QStyle::SP_ArrowForward),
                                         UiText(TextId::HelpForward));
  forward->setObjectName("HelpForward");
  forward->setShortcut(QKeySequence::Forward);
  toolBar_->addSeparator();
  QAction* home = toolBar_->addAction(UiText(TextId::HelpGuideTopic));
  home->setObjectName("HelpGuide");
  QAction* commandLine = toolBar_->addAction(UiText(TextId::HelpCommandLineTopic));
  commandLine->setObjectName("HelpCommandLine");
  // With no history yet both start disabled; the two Available signals switch them from then on.
  back->setEnabled(false);
  forward->setEnabled(false);
  connect(back, &QAction::triggered, browser_, &QTextBrowser::backward);
  connect(forward, &QAction::triggered, browser_, &QTextBrowser::forward);
  connect(browser_, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
  connect(browser_, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
  connect(home, &QAction::triggered, this, [this] { ShowDocument(kUserGuideFile); });
  connect(commandLine, &QAction::triggered, this, [this] { ShowDocument(kCommandLineFile); });
  connect(browser_, &QTextBrowser::sourceChanged, this, &HelpWindow::SourceChanged);
  connect(browser_, &QTextBrowser::anchorClicked, this, &HelpWindow::LinkClicked);
  connect(headings_, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* item) { ScrollToAnchor(item->data(0, kAnchorRole).toString()); });

  auto* splitter = new QSplitter(this);
  splitter->addWidget(headings_);
  splitter->addWidget(browser_);
  splitter->setStretchFactor(1, 1);
  splitter->setSizes({220, 700});
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(toolBar_);
  layout->addWidget(splitter, 1);
  resize(960, 720);
}

QUrl HelpWindow::CurrentSource() const {
  return shownUrl_;
}

void HelpWindow::ShowContext(int context) {
  const std::optional<HelpTopic> topic = HelpTopicFor(context);
  if (topic)
    ShowDocument(topic->file, topic->anchor);
  else
    ShowDocument(kUserGuideFile);
}

void HelpWindow::ShowDocument(std::string_view file, std::string_view anchor) {
  QUrl url = HelpDocumentUrl(file);
  if (!anchor.empty()) url.setFragment(QString::fromUtf8(anchor.data(), anchor.size()));
  // Done before the early return below, so asking for the section already shown still brings the
  // window to the front.
  Present();
  // The same page and section need no load, but the user may have scrolled away, so the view goes
  // back to the heading.
  if (shownUrl_ == url) {
    ScrollToAnchor(url.fragment());
    return;
  }
  browser_->setSource(url, QTextDocument::MarkdownResource);
  // The same document at another section loads nothing new; go there now.
  ScrollToAnchor(url.fragment());
}

// The order matters: FitPictures resolves picture names against shownUrl_, and ScrollToAnchor
// selects an item in the new tree and needs the heading positions that hold after the pictures
// have their final size.
void HelpWindow::SourceChanged(const QUrl& url) {
  shownUrl_ = url;
  // FitPictures edits the document's formats; without this those edits would be recorded for undo.
  browser_->document()->setUndoRedoEnabled(false);
  ListHeadings();
  FitPictures();
  ScrollToAnchor(url.fragment());
}

void HelpWindow::LinkClicked(const QUrl& link) {
  // Relative links count from the current page: cli.md#x on qrc:/help/guide.md becomes
  // qrc:/help/cli.md#x. Targets with another scheme than qrc go to the desktop's handler.
  const QUrl target = shownUrl_.resolved(link);
  if (target.scheme() != QLatin1String("qrc")) {
    QDesktopServices::openUrl(target);
    return;
  }
  // Links to files of the source tree that the program does not carry lead nowhere.
  if (!QFile::exists(QLatin1Char(':') + target.path())) return;
  // ShowDocument takes string views, so the texts are held in strings that live until the call
  // returns.
  const std::string file = target.fileName().toStdString();
  const std::string anchor = target.fragment().toStdString();
  ShowDocument(file.empty() ? shownUrl_.fileName().toStdString() : file, anchor);
}

// Moves the view to the first heading whose anchor matches. An empty anchor means the top of the
// page. When nothing matches it returns false and leaves the view and currentAnchor_ as they were.
bool HelpWindow::ScrollToAnchor(const QString& anchor) {
  QTextDocument* doc = browser_->document();
  if (anchor.isEmpty()) {
    browser_->verticalScrollBar()->setValue(0);
    currentAnchor_.clear();
    return true;
  }
  for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
    if (b.blockFormat().headingLevel() == 0 || AnchorOf(b) != anchor) continue;
    browser_->setTextCursor(QTextCursor(b));
    const QRectF box = doc->documentLayout()->blockBoundingRect(b);
    // The block's top is its distance from the start of the document, which puts the heading at
    // the upper edge. The scroll bar limits the value, so a heading near the end may stand lower.
    browser_->verticalScrollBar()->setValue(qRound(box.top()));
    currentAnchor_ = anchor;
    for (QTreeWidgetItemIterator it(headings_); *it; ++it)
      if ((*it)->data(0, kAnchorRole).toString() == anchor) headings_->setCurrentItem(*it);
    return true;
  }
  return false;
}

// Rebuilds the tree from the document's heading levels. After each heading the stack is as long as
// that heading's level, and its last entry is the heading itself.
void HelpWindow::ListHeadings() {
  headings_->clear();
  std::vector<QTreeWidgetItem*> parents;  // the open item of each level above
  for (QTextBlock b = browser_->document()->begin(); b.isValid(); b = b.next()) {
    const int level = b.blockFormat().headingLevel();
    if (level == 0) continue;
    while (!parents.empty() && static_cast<int>(parents.size()) >= level) parents.pop_back();
    // For levels 1, 2, 3, 2 the last heading finds three entries and drops two, which leaves the
    // level 1 item as its parent. The tree owns the items, and clear() deletes them at the next
    // page.
    auto* item =
        parents.empty() ? new QTreeWidgetItem(headings_) : new QTreeWidgetItem(parents.back());
    item->setText(0, b.text().trimmed());
    item->setData(0, kAnchorRole, AnchorOf(b));
    while (static_cast<int>(parents.size()) < level - 1) parents.push_back(item);
    parents.push_back(item);
  }
  headings_->expandAll();
}

void HelpWindow::FitPictures() {
  QTextDocument* doc = browser_->document();
  // The width left for a picture: a viewport of 700 with a margin of 4 gives 700 - 8 - 8 = 684.
  const double room = browser_->viewport()->width() - 2 * doc->documentMargin() - 8;
  struct Picture {
    int position;
    int length;
    QTextImageFormat format;
  };
  // The pictures are collected first and changed afterwards, so the block iterators do not run
  // over a document being edited. The positions stay valid because a format change adds and
  // removes no text.
  std::vector<Picture> pictures;
  for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment f = it.fragment();
      if (!f.charFormat().isImageFormat()) continue;
      pictures.push_back({f.position(), f.length(), f.charFormat().toImageFormat()});
    }
  }
  for (Picture& p : pictures) {
    const QUrl address = shownUrl_.resolved(QUrl(p.format.name()));
    // The size from the file's header: decoding every picture at each resize is slow.
    const QSize image = QImageReader(QLatin1Char(':') + address.path()).size();
    // Skips pictures whose size cannot be read, which also keeps the division below from meeting a
    // zero width.
    if (image.isEmpty()) continue;
    // Starts from the file's own size and not the last one shown, so a picture grows back when the
    // window widens. With 684 of room, 1368 x 500 becomes 684 x 250. The floor of 50 holds when
    // the view is very narrow or not yet laid out.
    const double width = std::min<double>(image.width(), std::max(room, 50.0));
    p.format.setWidth(width);
    p.format.setHeight(width * image.height() / image.width());
    QTextCursor c(doc);
    c.setPosition(p.position);
    c.setPosition(p.position + p.length, QTextCursor::KeepAnchor);
    c.setCharFormat(p.format);
  }
}

bool HelpWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == browser_->viewport() && event->type() == QEvent::Resize) FitPictures();
  // The event is passed on, so the browser still handles its own resize.
  return QWidget::eventFilter(watched, event);
}

// If the modality stays the same, an open window is not hidden and only comes to the front.
// Otherwise the show() below brings it back after the change.
void HelpWindow::Present() {
  QWidget* modal = QApplication::activeModalWidget();
  const Qt::WindowModality wanted =
      (modal != nullptr && modal != this) ? Qt::ApplicationModal : Qt::NonModal;
  if (windowModality() != wanted) {
    // The modality of a shown window cannot change.
    hide();
    setWindowModality(wanted);
  }
  show();
  raise();
  activateWindow();
}

}  // namespace veltrica
