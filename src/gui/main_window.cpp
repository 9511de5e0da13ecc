#include "gui/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

#include "app/texts.h"
#include "gui/drawing_surface.h"
#include "model/text_encoding.h"

namespace veltrica {

namespace {

QString T(TextId id) {
  return QString::fromStdString(Tr(id));
}

}  // namespace

QString FromFileText(const std::string& bytes) {
  return QString::fromStdString(Windows1252ToUtf8(bytes));
}

TForm1::TForm1(StartOptions options)
    : options_(std::move(options)), qtMessages_(this), qtDialogs_(this) {
  setObjectName("Form1");
  session_ = std::make_unique<AppSession>(
      options_.programFolder, options_.messages ? *options_.messages : qtMessages_,
      options_.dialogs ? *options_.dialogs : qtDialogs_, &busy_, options_.env);

  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  surface_ = new DrawingSurface(central);
  tabSet_ = new QTabBar(central);
  tabSet_->setObjectName("TabSet");
  tabSet_->setShape(QTabBar::RoundedSouth);
  tabSet_->setExpanding(false);
  layout->addWidget(surface_, 1);
  layout->addWidget(tabSet_);
  setCentralWidget(central);

  statusLabel_ = new QLabel(this);
  statusBar()->addWidget(statusLabel_, 1);

  BuildMenus();

  FileCommandHooks& hooks = session_->Files().Hooks();
  hooks.captionChanged = [this] { RefreshCaption(); };
  hooks.projectReplaced = [this] {
    RefreshTabs();
    surface_->update();
  };
  connect(tabSet_, &QTabBar::currentChanged, this, &TForm1::TabSetChange);

  RefreshCaption();
  RefreshTabs();

  const WindowBounds b = session_->InitialWindowBounds();
  setGeometry(b.x, b.y, b.width, b.height);
  if (b.maximised) setWindowState(windowState() | Qt::WindowMaximized);

  splashTimer_ = new QTimer(this);
  splashTimer_->setSingleShot(true);
  splashTimer_->setInterval(100);
  connect(splashTimer_, &QTimer::timeout, this, &TForm1::SplashTimerTimer);
  splashTimer_->start();
}

TForm1::~TForm1() = default;

void TForm1::BuildMenus() {
  QMenu* file = menuBar()->addMenu(T(TextId::MenuFile));
  file->setObjectName("Datei1");
  auto add = [this](QMenu* menu, TextId text, const char* name, auto slot, QKeySequence key = {}) {
    QAction* a = menu->addAction(T(text));
    a->setObjectName(name);
    if (!key.isEmpty()) a->setShortcut(key);
    connect(a, &QAction::triggered, this, slot);
    return a;
  };
  add(file, TextId::MenuFileNew, "Neu1", &TForm1::SB_NeuClick, QKeySequence::New);
  add(file, TextId::MenuFileOpen, "Oeffnen1", &TForm1::SB_LoadClick, QKeySequence::Open);
  add(file, TextId::MenuFileSave, "Speichern1", &TForm1::SB_SaveClick, QKeySequence::Save);
  add(file, TextId::MenuFileSaveAs, "Speichernals1", &TForm1::Speichernals1Click);
  file->addSeparator();
  add(file, TextId::MenuFileExit, "Beenden1", &QWidget::close);

  QMenu* board = menuBar()->addMenu(T(TextId::MenuBoard));
  board->setObjectName("Platine1");
  add(board, TextId::MenuBoardImport, "Platinennachladen1", &TForm1::Platinennachladen1Click);

  QMenu* help = menuBar()->addMenu(T(TextId::MenuHelp));
  help->setObjectName("Hilfe1");
  add(help, TextId::MenuHelpIndex, "Index1", &TForm1::Index1Click);
}

void TForm1::RefreshCaption() {
  setWindowTitle(QString::fromStdString(session_->Files().WindowCaption()));
}

void TForm1::RefreshTabs() {
  const Project& p = session_->CurrentProject();
  const QSignalBlocker block(tabSet_);
  while (tabSet_->count() > 0) tabSet_->removeTab(tabSet_->count() - 1);
  for (const Board& b : p.Boards) tabSet_->addTab(FromFileText(b.Name.Text()));
  tabSet_->setCurrentIndex(p.Current);
}

void TForm1::SB_NeuClick() {
  session_->Files().New();
}
void TForm1::SB_LoadClick() {
  session_->Files().Open();
}
void TForm1::SB_SaveClick() {
  session_->Files().Save();
}
void TForm1::Speichernals1Click() {
  session_->Files().SaveAs();
}
void TForm1::Platinennachladen1Click() {
  session_->Files().Import();
}

void TForm1::TabSetChange(int index) {
  Project& p = session_->CurrentProject();
  if (index < 0 || index >= static_cast<int>(p.Boards.size())) return;
  p.Current = index;
  surface_->update();
}

void TForm1::Index1Click() {
  // There is no help viewer on this platform yet; the command does nothing.
}

void TForm1::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (shown_) return;
  shown_ = true;
  // After the window is on screen, so that messages have a parent to sit on.
  QTimer::singleShot(0, this, &TForm1::FormShow);
}

void TForm1::FormShow() {
  session_->OpenStartupProject(options_.parameters);
  surface_->setFocus();
}

void TForm1::SplashTimerTimer() {
  splashTimer_->stop();
}

bool TForm1::FormCloseQuery() {
  return session_->CloseQuery();
}

void TForm1::FormClose() {
  if (closed_) return;
  closed_ = true;
  const QRect g = normalGeometry();
  session_->WriteSettingsOnClose({g.x(), g.y(), g.width(), g.height(), isMaximized()});
}

void TForm1::closeEvent(QCloseEvent* event) {
  if (!FormCloseQuery()) {
    event->ignore();
    return;
  }
  FormClose();
  event->accept();
}

}  // namespace veltrica
