// HelpWindow: the user guide and the command-line reference inside the
// program, read from the Markdown files built into it, with a list of the
// headings, back and forward, and a jump to the section of a help context.
#pragma once

#include <QUrl>
#include <QWidget>
#include <string_view>

class QTextBrowser;
class QTreeWidget;
class QToolBar;

namespace veltrica {

class HelpWindow : public QWidget {
  Q_OBJECT
 public:
  explicit HelpWindow(QWidget* parent = nullptr);

  // Shows the window at the section of a help context (the guide's top for
  // one it does not know).
  void ShowContext(int context);
  // Shows `file` (guide.md or cli.md) at the heading with `anchor`, or at its
  // top when the anchor is empty or no heading has it.
  void ShowDocument(std::string_view file, std::string_view anchor = {});

  // The heading the view was last moved to; empty at a document's top.
  QString CurrentAnchor() const { return currentAnchor_; }
  QUrl CurrentSource() const;
  QTextBrowser* Browser() const { return browser_; }
  QTreeWidget* Headings() const { return headings_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The page loaded: the headings list, the pictures fitted, the section shown.
  void SourceChanged(const QUrl& url);
  void LinkClicked(const QUrl& url);
  bool ScrollToAnchor(const QString& anchor);
  void ListHeadings();
  // Pictures wider than the view are shown scaled down to its width.
  void FitPictures();
  // Before a modal dialog's help shows, this window becomes modal too, or the
  // dialog would keep it from taking input.
  void Present();

  QToolBar* toolBar_ = nullptr;
  QTextBrowser* browser_ = nullptr;
  QTreeWidget* headings_ = nullptr;
  QUrl shownUrl_;  // the page as last loaded, fragment included
  QString currentAnchor_;
};

// The address of a built-in help document.
QUrl HelpDocumentUrl(std::string_view file);

}  // namespace veltrica
