/*
 * Builds the editor's main window and carries data between its widgets, the Editor, the board
 * commands and the session. The constructor creates the parts in the order they depend on each
 * other. After that, input from the drawing surface is turned into the editor's own event types,
 * and the editor answers through the callbacks set in BuildEditor. When another board or project
 * becomes current, LoadCurrentBoardView reloads the view, the scanned copies and the bars from its
 * record. The painters and the refresh methods share render_, templates_ and geometry_.
 * WindowClosing gathers the state to keep and writes the settings once.
 */
#include "gui/main_window.h"

#include "editor/kicad_board_files.h"

#include <QAbstractEventDispatcher>
#include <QAbstractSpinBox>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/drc_settings.h"
#include "app/editor_settings.h"
#include "app/help_topics.h"
#include "app/render_settings.h"
#include "base/units.h"
#include "editor/feedback.h"
#include "geometry/bounding_rect.h"
#include "geometry/grid.h"
#include "gui/about_dialog.h"
#include "gui/autorouter_window.h"
#include "gui/check_actions.h"
#include "gui/coordinate_readout.h"
#include "gui/dialog_texts.h"
#include "gui/drawing_surface.h"
#include "gui/font_text_dialog.h"
#include "gui/footprint_wizard_dialog.h"
#include "gui/grid_dialog.h"
#include "gui/help_window.h"
#include "gui/icons.h"
#include "gui/layer_bar.h"
#include "gui/layer_legend.h"
#include "gui/layer_menu.h"
#include "gui/macro_panel.h"
#include "gui/manufacturing_menu.h"
#include "gui/milling_menu.h"
#include "gui/overview_widget.h"
#include "gui/photo_view_dialog.h"
#include "gui/plane_actions.h"
#include "gui/print_export_commands.h"
#include "gui/ruler_widget.h"
#include "gui/selection_menus.h"
#include "gui/selection_panels.h"
#include "gui/shell_commands.h"
#include "gui/side_panels.h"
#include "gui/size_fields_bar.h"
#include "gui/special_form_dialog.h"
#include "gui/splash_window.h"
#include "gui/template_dialog.h"
#include "gui/text_dialog.h"
#include "gui/tool_panel.h"
#include "gui/window_editor_host.h"
#include "language/texts.h"
#include "model/text_encoding.h"
#include "platform/qt/qt_mono_image_loader.h"
#include "view/board_painter.h"
#include "view/drawing_aids.h"
#include "view/origin_marker.h"
#include "view/ruler_ticks.h"

namespace veltrica {

namespace {

QString T(TextId id) {
  return QString::fromStdString(Tr(id));
}

// The long part of a "short|long" hint.
QString LongHint(TextId id) {
  // "Grid|Chooses the grid step" has its bar at index 4, so the text from index 5 on is returned.
  // Text without a bar is returned whole, and only the first bar counts.
  const QString hint = T(id);
  const qsizetype bar = hint.indexOf('|');
  return bar < 0 ? hint : hint.mid(bar + 1);
}

// Where `inner`'s top-left corner lies in `outer`'s pixels.
QPoint OffsetIn(const QWidget* outer, const QWidget* inner) {
  // The way through global coordinates works for widgets in different branches of the widget tree,
  // such as a ruler and the viewport of the surface beside it.
  return outer->mapFromGlobal(inner->mapToGlobal(QPoint(0, 0)));
}

// Key events pass no buttons, so leftHeld stays false for them; mouse handlers pass the surface's
// button state.
Modifiers ModifiersOf(Qt::KeyboardModifiers m, Qt::MouseButtons held = Qt::NoButton) {
  Modifiers out;
  out.shift = m & Qt::ShiftModifier;
  out.ctrl = m & Qt::ControlModifier;
  out.alt = m & Qt::AltModifier;
  out.leftHeld = held & Qt::LeftButton;
  return out;
}

// Anything that is neither left nor right counts as the middle button, extra side buttons
// included.
MouseButton ButtonOf(Qt::MouseButton b) {
  if (b == Qt::LeftButton) return MouseButton::Left;
  if (b == Qt::RightButton) return MouseButton::Right;
  return MouseButton::Middle;
}

// A key missing from the list leaves k.key at its default, with modifiers and repeat flag still
// filled in. F9 to F11 and the digits 1 to 9 are such keys.
KeyEvent KeyOf(const QKeyEvent& e, bool focused) {
  KeyEvent k;
  k.mods = ModifiersOf(e.modifiers());
  k.autoRepeat = e.isAutoRepeat();
  k.viewFocused = focused;
  const int key = e.key();
  switch (key) {
    case Qt::Key_Space:
      k.key = Key::Space;
      break;
    case Qt::Key_Left:
      k.key = Key::Left;
      break;
    case Qt::Key_Right:
      k.key = Key::Right;
      break;
    case Qt::Key_Up:
      k.key = Key::Up;
      break;
    case Qt::Key_Down:
      k.key = Key::Down;
      break;
    case Qt::Key_Delete:
      k.key = Key::Delete;
      break;
    case Qt::Key_Escape:
      k.key = Key::Escape;
      break;
    case Qt::Key_0:
      k.key = Key::Zero;
      break;
    case Qt::Key_F1:
      k.key = Key::F1;
      break;
    case Qt::Key_F2:
      k.key = Key::F2;
      break;
    case Qt::Key_F3:
      k.key = Key::F3;
      break;
    case Qt::Key_F4:
      k.key = Key::F4;
      break;
    case Qt::Key_F5:
      k.key = Key::F5;
      break;
    case Qt::Key_F6:
      k.key = Key::F6;
      break;
    case Qt::Key_F7:
      k.key = Key::F7;
      break;
    case Qt::Key_F8:
      k.key = Key::F8;
      break;
    case Qt::Key_F12:
      k.key = Key::F12;
      break;
    default:
      if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        // Qt's codes for A to Z are consecutive: for C the difference to Key_A is 2, which gives
        // 'C'. The letter is a capital with or without Shift; Shift shows in k.mods alone.
        k.key = Key::Letter;
        k.letter = static_cast<char>('A' + (key - Qt::Key_A));
      }
      break;
  }
  return k;
}

}  // namespace

// From this window width on the tool buttons show their captions too.
constexpr int kCaptionedToolsWidth = 1700;

// Usable once BuildStatusBar has created readout_; there is no null test here.
QLabel* MainWindow::XPosLabel() const {
  return readout_->XValue();
}
QLabel* MainWindow::YPosLabel() const {
  return readout_->YValue();
}

// Text out of a project file has to pass through here before it is shown: QString::fromStdString
// reads its input as UTF-8, so the bytes are converted to that first. T() is for the program's own
// texts.
QString FromFileText(const std::string& bytes) {
  return QString::fromStdString(FileTextToUtf8(bytes));
}

// The order of the steps matters. The view area comes first because the editor host needs
// surface_, the status bar comes before BuildEditor because editor callbacks write into its
// labels, and BuildMenus comes after both because it uses editor_, selectionMenus_, shell_ and
// gridButton_.
MainWindow::MainWindow(StartOptions options)
    : options_(std::move(options)), qtMessages_(this), qtDialogs_(this) {
  setObjectName("Form1");
  // Message and dialog services handed in with the options take the place of the Qt ones. The same
  // choice is made for each part below that can show a message or ask for a file, so a new part
  // should follow it.
  session_ = std::make_unique<AppSession>(
      options_.programFolder, options_.messages ? *options_.messages : qtMessages_,
      options_.dialogs ? *options_.dialogs : qtDialogs_, &busy_, options_.env);
  if (options_.splash) {
    // On top while the window is built; closed after the start-up timer.
    splash_ = new SplashWindow;
    splash_->show();
    // No event loop runs until the constructor is done and main calls exec. Without this call the
    // splash would not be painted while the window is being built.
    QApplication::processEvents();
  }
  undo_.SetDepth(session_->Settings().options.undoDepth);
  // File commands, board commands and the editor all get this same undo_, so they share one
  // history.
  session_->Files().SetUndoRecorder(&undo_);
  boards_ = std::make_unique<BoardCommands>(session_->CurrentProject(), undo_,
                                            options_.messages ? *options_.messages : qtMessages_);

  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  splitter_ = new QSplitter(Qt::Horizontal, central);
  splitter_->setObjectName("Splitter1");
  splitter_->addWidget(BuildViewArea(splitter_));
  side_ = new SidePanels(splitter_);
  overview_ = new OverviewWidget(side_);
  overview_->setToolTip(LongHint(TextId::OverviewHint));
  overview_->setStatusTip(LongHint(TextId::OverviewWindowHint));
  side_->SetOverview(overview_);
  overview_->setVisible(session_->Settings().options.showOverview);
  splitter_->addWidget(side_);
  // Extra width goes to the board: factor 1 for the view area, 0 for the side area. Neither can be
  // dragged shut; the side area disappears only through setVisible in ArrangeSideArea.
  splitter_->setStretchFactor(0, 1);
  splitter_->setStretchFactor(1, 0);
  splitter_->setCollapsible(0, false);
  splitter_->setCollapsible(1, false);
  {
    const auto& o = session_->Settings().options;
    SidePanels::Layout l;
    l.width = o.sidePanelWidth;
    // The order is properties, design check, macros. WindowClosing reads the heights back by the
    // same indexes 0, 1 and 2, so both places must change together.
    l.heights = {o.propertiesPanelHeight, o.drcPanelHeight, o.macroPanelHeight};
    side_->Restore(l);  // the panels open as their commands are built
  }
  connect(side_, &SidePanels::contentChanged, this, &MainWindow::ArrangeSideArea);
  connect(splitter_, &QSplitter::splitterMoved, this, [this] {
    // The width the user drags to becomes the one ArrangeSideArea asks for later. A hidden side
    // area has size 0 in the splitter, and that must not be remembered.
    if (!side_->isHidden()) side_->SetPreferredWidth(splitter_->sizes().value(1));
  });
  tabSet_ = new QTabBar(central);
  tabSet_->setObjectName("TabSet");
  tabSet_->setShape(QTabBar::RoundedSouth);
  tabSet_->setExpanding(false);
  layout->addWidget(splitter_, 1);
  layout->addWidget(tabSet_);
  setCentralWidget(central);

  BuildStatusBar();
  BuildEditor();
  // The overlay painter reads macroPanel_ without a null test, so the panel has to exist before
  // the surface paints for the first time.
  macroPanel_ = new MacroPanel(*this, side_);
  side_->SetPanel(SidePanels::Panel::Macros, macroPanel_);
  side_->Show(SidePanels::Panel::Macros, session_->Settings().options.macroPanelShown);
  ShellHooks shellHooks;
  shellHooks.activeScheme = [this] { return render_.scheme; };
  shellHooks.previewScheme = [this](const ColourScheme& s) {
    // A scheme that is merely being previewed goes into render_ and not into the settings, so
    // putting the former scheme back takes just another call.
    render_.scheme = s;
    RefreshLayerBar();
    surface_->Repaint();
  };
  shellHooks.settingsApplied = [this](const ColourScheme& s, const OptionsApplied& a) {
    ApplyShellSettings(s, a);
  };
  shellHooks.status = {[this] { return statusLabel_->text().toStdString(); },
                       [this](const std::string& text) {
                         statusLabel_->setText(QString::fromStdString(text));
                         // repaint draws at once, where update would wait for the event loop. A
                         // command that keeps the program busy can therefore still show its
                         // progress.
                         statusLabel_->repaint();
                       }};
  shell_ = new ShellCommands(*session_, options_.messages ? *options_.messages : qtMessages_,
                             &busy_, std::move(shellHooks), this);
  BuildMenus();

  FileCommandHooks& hooks = session_->Files().Hooks();
  hooks.captionChanged = [this] { RefreshCaption(); };
  // A new project is shown from the outside in: first the tabs, then the view of its current
  // board, and last the editor, which by then finds the surface already set up for that board.
  hooks.projectReplaced = [this] {
    ClearStatus();
    printExport_->ResetSheetPosition();
    RefreshTabs();
    LoadCurrentBoardView();
    editor_->BoardChanged();
  };
  hooks.cancelPendingDrawing = [this] { editor_->CancelGesture(); };
  hooks.beforeSave = [this] { editor_->BeforeSave(); };
  hooks.afterSave = [this] { editor_->AfterSave(); };
  // Unlike a replaced project, an edited board does not send BoardChanged to the editor. The view
  // is loaded again and the commands are brought up to date.
  hooks.boardEdited = [this] {
    LoadCurrentBoardView();
    editor_->UpdateCommands();
    surface_->Repaint();
  };
  boards_->boardSelected = [this] {
    LoadCurrentBoardView();
    editor_->BoardChanged();
  };
  boards_->boardsChanged = [this] {
    RefreshTabs();
    editor_->UpdateCommands();
  };
  hooks.zoomToBoard = [this] { surface_->ZoomToBoard(); };
  hooks.elementsChanged = [this] { surface_->Repaint(); };
  connect(tabSet_, &QTabBar::currentChanged, this, &MainWindow::TabChanged);
  connect(surface_, &DrawingSurface::viewChanged, this, &MainWindow::ViewChanged);
  connect(surface_, &DrawingSurface::mouseMoved, this, &MainWindow::SurfaceMouseMoved);
  connect(surface_, &DrawingSurface::mousePressed, this, &MainWindow::SurfaceMousePressed);
  connect(surface_, &DrawingSurface::mouseReleased, this, &MainWindow::SurfaceMouseReleased);
  connect(surface_, &DrawingSurface::mouseDoubleClicked, this, [this](QPoint p) {
    editor_->DoubleClick({p.x(), p.y()});
  });
  connect(surface_, &DrawingSurface::pointerLeft, this, [this] { editor_->PointerLeft(); });
  connect(surface_, &DrawingSurface::wheelTurned, this,
          [this](QPoint p, int delta, bool sideways, Qt::KeyboardModifiers m) {
            WheelEvent w;
            w.delta = delta;
            w.sideways = sideways;
            // The wheel signal carries no mouse buttons, so they are asked from the surface.
            w.mods = ModifiersOf(m, surface_->Buttons());
            w.pixel = {p.x(), p.y()};
            editor_->Wheel(w);
          });
  connect(surface_, &DrawingSurface::keyPressed, this, &MainWindow::SurfaceKeyPressed);
  connect(surface_, &DrawingSurface::keyReleased, this, &MainWindow::SurfaceKeyReleased);
  tabSet_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(tabSet_, &QTabBar::customContextMenuRequested, this, &MainWindow::ShowTabMenu);

  gridList_ = GridList(session_->Settings().gridPresets, session_->Settings().options.mil);
  templateDialog_ =
      new TemplateDialog(monoLoader_, options_.messages ? *options_.messages : qtMessages_,
                         options_.dialogs ? *options_.dialogs : qtDialogs_, this);
  templateDialog_->SetLastFolder(session_->Settings().folders.templates);
  connect(templateDialog_, &TemplateDialog::viewChanged, this, [this] { surface_->Repaint(); });
  connect(templateDialog_, &TemplateDialog::templateChanged, this,
          [this](int) { session_->CurrentProject().Modified = true; });

  surface_->SetCrosshairEnabled(session_->Settings().options.crosshair);
  // The schemes are loaded before the render options, which are worked out from the settings and
  // this list together.
  schemes_ = LoadColourSchemes(session_->SettingsFolder());
  render_ = RenderOptionsFromSettings(session_->Settings(), schemes_);
  surface_->SetPainter(
      [this](Canvas& canvas, const ViewTransform& view, int left, int top, int right, int bottom) {
        const Board* board = session_->CurrentProject().CurrentBoard();
        if (!board) return;
        const auto& o = session_->Settings().options;
        const GridOptions grid{o.gridVisible, o.gridMarking, render_.scheme[SchemeColour::Grid]};
        // Each call works on a copy. The pointers to geometry_ and to the local grid go into the
        // copy, so render_ keeps nothing that could outlive this call.
        RenderOptions options = render_;
        options.geometry = &geometry_;
        const PaintClip clip = ClipFromDevice(canvas.Mapping(), left, top, right, bottom);
        // "Show exclusive": only the scanned copy, on the board's fill with every layer hidden.
        Board bare;
        if (templateExclusive_) {
          // bare has the board's record but none of its elements. The layers are hidden in this
          // copied record, so the visibility stored in the real board stays as it is.
          bare.Record = board->Record;
          bare.Record.LayerVisible.fill(0);
        }
        const Board& shown = templateExclusive_ ? bare : *board;
        InstallDrawingAids(options, shown.Record, templates_, &grid, nullptr);
        PaintBoard(canvas, shown, options, clip);
        // The marker is painted in the Edit tool only, and SurfaceMousePressed accepts a drag of
        // it under the same condition.
        if (editor_->CurrentTool() == Tool::Edit)
          PaintOriginMarker(canvas, OriginMarkerScreen(view));
      });
  // The milling preview beside the board too, where the outline's cutter runs.
  surface_->SetPreviewPainter([this](Canvas& canvas, const ViewTransform&, int, int, int, int) {
    if (milling_ && session_->CurrentProject().CurrentBoard()) milling_->PaintContours(canvas);
  });
  // Before each frame the kept geometry catches up with the board, and what
  // changed is painted again; before each repainted rectangle the spokes of
  // the plane there are worked out once for all bands.
  surface_->SetChangeFinder([this] {
    SurfaceChanges out;
    const Board* board = session_->CurrentProject().CurrentBoard();
    if (board == nullptr) {
      // Without a board nothing of the last one may stay in the kept geometry. The empty result
      // then reports no changed areas.
      geometry_.Clear();
      return out;
    }
    const BoardGeometry::Changes changes = geometry_.Update(board->Elements, board->Record);
    out.everything = changes.everything;
    // Changed areas arrive in board units. They are converted with the current view and grown by 5
    // pixels, so that what is drawn slightly past the computed edge is repainted as well.
    for (const IntRect& r : changes.rects)
      out.rects.push_back(WorldRectOnScreen(surface_->View(), r).Grown(5));
    return out;
  });
  surface_->SetPaintPreparer([this](int left, int top, int right, int bottom) {
    if (const Board* board = session_->CurrentProject().CurrentBoard())
      geometry_.PrepareSpokes(
          board->Elements, board->Record,
          ClipFromDevice(surface_->View().CanvasMap(), left, top, right, bottom).rect);
  });
  surface_->SetOverlayPainter(
      [this](Canvas& canvas, const ViewTransform&, int, int, int, int) {
        // Later items cover earlier ones: check markers first, then the editor's feedback, then
        // the outline of a macro being dragged in.
        if (checks_) checks_->PaintMarkers(canvas);
        if (const Board* board = session_->CurrentProject().CurrentBoard()) {
          PaintFeedback(canvas, editor_->Feedback(), *board, editor_->Block(), render_);
          if (const auto& drag = macroPanel_->DragFeedback())
            PaintFeedback(canvas, *drag, *board, macroPanel_->Preview().Elements(), render_);
        }
      },
      [this] {
        // Answers whether the overlay has anything to paint. It has to cover each item of the
        // painter above: an overlay added there and forgotten here would not count when it is the
        // only one.
        return !editor_->Feedback().Empty() || macroPanel_->DragFeedback().has_value() ||
               (checks_ && checks_->MarkersShown());
      });
  connect(overview_, &OverviewWidget::scrollRequested, surface_, &DrawingSurface::ScrollTo);
  connect(overview_, &OverviewWidget::zoomInRequested, this, [this] { OverviewZoom(true); });
  connect(overview_, &OverviewWidget::zoomOutRequested, this, [this] { OverviewZoom(false); });

  // Shows the project the session starts with. Files named on the command line are opened later,
  // in WindowShown.
  RefreshCaption();
  RefreshTabs();
  LoadCurrentBoardView();

  const WindowBounds b = session_->InitialWindowBounds();
  setGeometry(b.x, b.y, b.width, b.height);
  if (b.maximised) {
    setWindowState(windowState() | Qt::WindowMaximized);
    // Where no window manager maximises the window, it fills the screen itself.
    if (const QScreen* s = screen()) setGeometry(s->availableGeometry());
  }
  // Any change to the project, by whatever command, shows in the title once
  // the events of the moment are handled.
  if (QAbstractEventDispatcher* events = QAbstractEventDispatcher::instance())
    connect(events, &QAbstractEventDispatcher::aboutToBlock, this, &MainWindow::RefreshUnsavedMark);
  SetHelpHandler([this](int context) { Help()->ShowContext(context); });

  splashTimer_ = new QTimer(this);
  splashTimer_->setSingleShot(true);
  // A timeout is delivered only by a running event loop, so the splash outlasts the whole
  // construction even if that takes far longer than these 100 ms.
  splashTimer_->setInterval(100);
  connect(splashTimer_, &QTimer::timeout, this, &MainWindow::SplashTimerFired);
  splashTimer_->start();
  // From here on eventFilter sees the events of the whole application. It is installed last, when
  // the members it uses exist.
  qApp->installEventFilter(this);
}

MainWindow::~MainWindow() {
  // The handler set in the constructor captures this window, so it is cleared before the window
  // goes; a later request for help would otherwise call into a destroyed object.
  SetHelpHandler({});
  // Its widgets go before the QObject does; no key may reach them meanwhile.
  qApp->removeEventFilter(this);
}

// Object names given here are more than labels: Export1 and the four zoom actions are looked up by
// name, here and in ShowContextMenu, so renaming one needs a change at its lookup too.
void MainWindow::BuildMenus() {
  QMenu* file = menuBar()->addMenu(T(TextId::MenuFile));
  file->setObjectName("Datei1");
  // Creates one menu entry. The slot may be a member function or a lambda, and the checked flag
  // that triggered sends is dropped when the slot takes no argument. An empty key sequence leaves
  // the entry without a shortcut.
  auto add = [this](QMenu* menu, TextId text, const char* name, auto slot, QKeySequence key = {}) {
    QAction* a = menu->addAction(T(text));
    a->setObjectName(name);
    if (!key.isEmpty()) a->setShortcut(key);
    connect(a, &QAction::triggered, this, slot);
    return a;
  };
  add(file, TextId::MenuFileNew, "Neu1", &MainWindow::NewFileClicked, QKeySequence::New);
  add(file, TextId::MenuFileOpen, "Oeffnen1", &MainWindow::OpenFileClicked, QKeySequence::Open);
  add(file, TextId::MenuFileSave, "Speichern1", &MainWindow::SaveFileClicked, QKeySequence::Save);
  add(file, TextId::MenuFileSaveAs, "Speichernals1", &MainWindow::SaveFileAsClicked);
  add(file, TextId::MenuSaveAsMacro, "Makrospeichern1",
      [this] { macroPanel_->SaveAsMacroClicked(); });
  shell_->AddFileEntries(file);
  shell_->AddRecentEntries(file);
  QMenu* importMenu = file->addMenu(T(TextId::MenuFileImport));
  importMenu->setObjectName("Import1");
  add(importMenu, TextId::MenuKicadBoard, "KicadBoardImport1",
      &MainWindow::ImportKicadBoardClicked);
  printExport_ = new PrintExportCommands(*this);
  // Has to run before the export entries below are added: they find the submenu Export1 by name
  // under this menu, and findChild returns null when there is no such child.
  printExport_->AddMenuEntries(file);
  file->addSeparator();
  manufacturing_ = new ManufacturingMenu(
      this, *session_, options_.messages ? *options_.messages : qtMessages_,
      options_.dialogs ? *options_.dialogs : qtDialogs_, [this] { return render_.scheme; });
  // Gerber, drill data and the fab package lead the Export menu.
  manufacturing_->AddExportEntries(file->findChild<QMenu*>("Export1"));
  milling_ = new MillingMenu(this, *session_, options_.messages ? *options_.messages : qtMessages_,
                             options_.dialogs ? *options_.dialogs : qtDialogs_, &busy_,
                             [this] { surface_->Repaint(); });
  milling_->AddExportEntries(file->findChild<QMenu*>("Export1"));
  file->findChild<QMenu*>("Export1")->addSeparator();
  add(file->findChild<QMenu*>("Export1"), TextId::MenuKicadBoard, "KicadBoardExport1",
      &MainWindow::ExportKicadBoardClicked);
  // A permanent widget sits at the right end of the status bar and is not covered by temporary
  // messages such as status tips.
  statusBar()->addPermanentWidget(milling_->RemoveButton());
  file->addSeparator();
  // Leaving through the menu goes through closeEvent, like the window's own close button, so the
  // same questions are asked and the settings are written.
  add(file, TextId::MenuFileExit, "Beenden1", &QWidget::close);

  QMenu* edit = menuBar()->addMenu(T(TextId::MenuEdit));
  edit->setObjectName("Bearbeiten1");
  // Caption and enabled state set here last until the first ApplyCommands, which puts in the undo
  // caption and state the editor reports. The same holds for Redo.
  undoAction_ = add(edit, TextId::MenuEditUndo, "Undo1", &MainWindow::UndoClicked,
                    QKeySequence(Qt::CTRL | Qt::Key_Z));
  undoAction_->setIcon(ProjectIcon("undo"));
  redoAction_ = add(edit, TextId::MenuEditRedo, "Redo1", &MainWindow::RedoClicked,
                    QKeySequence(Qt::CTRL | Qt::Key_Y));
  redoAction_->setIcon(ProjectIcon("redo"));
  edit->addSeparator();
  selectAllAction_ = add(
      edit, TextId::MenuEditSelectAll, "Allesmarkieren1", [this] { editor_->SelectAll(); },
      QKeySequence(Qt::CTRL | Qt::Key_A));
  selectionMenus_->AddEditEntries(edit);
  edit->addSeparator();
  add(edit, TextId::MenuFootprintWizard, "BauteilAssistent1", &MainWindow::FootprintWizardClicked);

  QMenu* board = menuBar()->addMenu(T(TextId::MenuBoard));
  board->setObjectName("Platine1");
  add(board, TextId::MenuBoardAdd, "NeuePlatine1", &MainWindow::AddBoardClicked);
  add(board, TextId::MenuBoardCopy, "Platinekopieren1", &MainWindow::CopyBoardClicked);
  // These five make sense only with more than one board. ApplyCommands switches them together by
  // severalBoards; the tab menu builds its own entries and tests the number of boards itself.
  severalBoardActions_ = {
      add(board, TextId::MenuBoardDelete, "Platinelschen1", &MainWindow::DeleteBoardClicked),
      add(board, TextId::MenuBoardSetRight, "Platinenachrechts1",
          &MainWindow::MoveBoardToEndClicked),
      add(board, TextId::MenuBoardSetLeft, "Platinenachlinks1",
          &MainWindow::MoveBoardToFrontClicked),
      add(board, TextId::MenuBoardMoveRight, "Platineeinsnachrechts1",
          &MainWindow::MoveBoardRightClicked),
      add(board, TextId::MenuBoardMoveLeft, "Platineeinsnachlinks1",
          &MainWindow::MoveBoardLeftClicked)};
  board->addSeparator();
  add(board, TextId::MenuBoardImport, "Platinennachladen1", &MainWindow::ImportBoardsClicked);

  selectionMenus_->AddFunctionsMenu(menuBar());
  addToolBar(Qt::TopToolBarArea, selectionMenus_->BuildToolBar(this));

  QMenu* options = menuBar()->addMenu(T(TextId::MenuOptions));
  options->setObjectName("Optionen1");
  shell_->AddGeneralSettingsEntry(options);
  add(options, TextId::MenuOptionsZoomBoard, "ZoomBoard1", &MainWindow::ZoomBoardClicked)
      ->setIcon(ProjectIcon("zoom-board"));
  add(options, TextId::MenuOptionsZoomObjects, "ZoomObjects1", &MainWindow::ZoomObjectsClicked)
      ->setIcon(ProjectIcon("zoom-objects"));
  add(options, TextId::MenuOptionsZoomSelection, "ZoomSelection1",
      &MainWindow::ZoomSelectionClicked)
      ->setIcon(ProjectIcon("zoom-selection"));
  zoomPreviousAction_ = add(options, TextId::MenuOptionsZoomPrevious, "ZoomPrevious1",
                            &MainWindow::ZoomPreviousClicked);
  zoomPreviousAction_->setIcon(ProjectIcon("zoom-previous"));
  add(options, TextId::MenuOptionsRepaint, "Repaint1", &MainWindow::RepaintClicked);
  QAction* macros = add(options, TextId::MenuShowMacroLibrary, "SB_Makrofenster",
                        &MainWindow::ToggleMacroPanelClicked);
  macros->setToolTip(T(TextId::MacroLibraryHint));
  macros->setIcon(ProjectIcon("macros"));
  options->addSeparator();
  gridMenu_ = options->addMenu(T(TextId::MenuOptionsGrid));
  gridMenu_->setObjectName("Raster1");
  // The entries depend on the current step, the unit, the marking and the user's own steps, so the
  // menu is built anew each time it is about to open.
  connect(gridMenu_, &QMenu::aboutToShow, this, &MainWindow::RebuildGridMenu);
  // One menu object serves both the Options menu and the grid button in the status bar, so the two
  // cannot differ. The button was made earlier, in BuildStatusBar.
  gridButton_->setMenu(gridMenu_);
  add(options, TextId::MenuOptionsScannedCopy, "Vorlage1", &MainWindow::TemplatesClicked);
  shell_->AddProjectInfoEntry(options);
  manufacturing_->AddOptionsEntries(options);
  options->addSeparator();
  // planeActions_, checks_ and panels_ come into being here, well after BuildEditor. Callbacks
  // that can run earlier therefore test these pointers before using them.
  planeActions_ = new PlaneActions(*this, options,
                                   options_.messages ? *options_.messages : qtMessages_, &busy_);
  checks_ = new CheckActions(*this, options, ReadDrcRules(session_->Ini()));
  checks_->SetMil(DisplayInMil());
  panels_ = new SelectionPanels(*this, options, undo_);

  AddLayerMenu(
      menuBar(), *editor_, [this] { return session_->CurrentProject().CurrentBoard(); },
      [this] { RefreshLayerBar(); });

  QMenu* help = menuBar()->addMenu(T(TextId::MenuHelp));
  help->setObjectName("Hilfe1");
  add(help, TextId::MenuHelpIndex, "Index1", &MainWindow::HelpIndexClicked);
  add(help, TextId::MenuHelpCommandLine, "Kommandozeile1", &MainWindow::CommandLineHelpClicked);
  help->addSeparator();
  add(help, TextId::MenuHelpAbout, "About1", &MainWindow::AboutClicked);
  // Brings the commands to their first state. ApplyCommands uses the undo, redo, select-all and
  // previous-zoom actions without null tests, so no such update may arrive before this menu code
  // has created them.
  editor_->UpdateCommands();
}

QWidget* MainWindow::BuildViewArea(QWidget* parent) {
  auto* area = new QWidget(parent);
  area->setObjectName("P_Zeichnung");
  auto* grid = new QGridLayout(area);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(0);
  hRuler_ = new RulerWidget(RulerAxis::Horizontal, area);
  vRuler_ = new RulerWidget(RulerAxis::Vertical, area);
  surface_ = new DrawingSurface(area);
  // The horizontal ruler runs over the vertical one, whose width and the
  // viewport's frame put the viewport 26 pixels into it.
  grid->addWidget(hRuler_, 0, 0, 1, 2);
  grid->addWidget(vRuler_, 1, 0);
  grid->addWidget(surface_, 1, 1);
  // Only the cell of the surface stretches, so the rulers keep their thickness while the board
  // takes all extra room.
  grid->setRowStretch(1, 1);
  grid->setColumnStretch(1, 1);
  return area;
}

void MainWindow::BuildStatusBar() {
  readout_ = new CoordinateReadout(this);
  readout_->ShowUnit(DisplayInMil());
  connect(readout_, &CoordinateReadout::unitClicked, this, &MainWindow::ToggleDisplayUnitClicked);
  statusBar()->addWidget(readout_);
  // The grid button: the current step, and the grid list as its menu.
  gridButton_ = new QToolButton(this);
  gridButton_->setObjectName("SB_Raster");
  gridButton_->setToolTip(LongHint(TextId::GridButtonHint));
  // The button has no action of its own: a click opens the grid menu at once.
  gridButton_->setPopupMode(QToolButton::InstantPopup);
  gridButton_->setAutoRaise(true);
  statusBar()->addWidget(gridButton_);

  // Two buttons that act while they are held down, to compare the layout with
  // the scanned copy.
  auto holdButton = [this](const char* name, TextId hint, auto onPress, auto onRelease) {
    const QString text = T(hint);
    const qsizetype bar = text.indexOf('|');
    auto* b = new QToolButton(this);
    b->setObjectName(name);
    b->setText(bar < 0 ? text : text.left(bar));
    b->setToolTip(b->text());
    b->setStatusTip(bar < 0 ? text : text.mid(bar + 1));
    b->setAutoRaise(true);
    connect(b, &QToolButton::pressed, this, onPress);
    connect(b, &QToolButton::released, this, onRelease);
    statusBar()->addWidget(b);
  };
  holdButton(
      "SB_VorlageExklusiv", TextId::TemplateShowExclusiveHint,
      [this] { SetTemplateExclusive(true); }, [this] { SetTemplateExclusive(false); });
  holdButton(
      "SB_VorlageAus", TextId::TemplateHideHint, [this] { ToggleTemplatesHeld(); },
      [this] { ToggleTemplatesHeld(); });

  statusLabel_ = new QLabel(this);
  // The stretch factor 1 gives the help line the space the other status bar widgets leave.
  statusBar()->addWidget(statusLabel_, 1);
}

// The flag is read by the surface's painter. The board itself is not touched, so releasing the
// button needs nothing put back.
void MainWindow::SetTemplateExclusive(bool on) {
  templateExclusive_ = on;
  surface_->Repaint();
}

// Called on press and once more on release, so the second toggle undoes the first. The toggle
// works on the board's own record, which is why the pair must stay complete.
void MainWindow::ToggleTemplatesHeld() {
  if (Board* b = session_->CurrentProject().CurrentBoard()) ToggleTemplatesShown(b->Record);
  surface_->Repaint();
}

void MainWindow::LoadCurrentBoardView() {
  Board* b = session_->CurrentProject().CurrentBoard();
  // Notes which board the view belongs to. ViewChanged writes zoom and scroll position into the
  // current board only while it is this one; with no board it is null and nothing is stored.
  viewBoard_ = b;
  if (b == nullptr) return;
  ReloadTemplates(b->Record, templates_, monoLoader_);
  // The dialog gets a pointer to the record of one board, so it has to be given the new one
  // whenever the current board changes. During construction the dialog may not exist yet.
  if (templateDialog_) templateDialog_->SetBoard(&b->Record, &templates_);
  surface_->LoadBoard(b->Record);
  if (planeActions_) planeActions_->Refresh();
  if (checks_) checks_->BoardChanged();
  RefreshLayerBar();
  RefreshGridButton();
}

void MainWindow::RefreshLayerBar() {
  const Board* b = session_->CurrentProject().CurrentBoard();
  // Without a board the bar keeps what it showed last.
  if (layerBar_ && b) layerBar_->Show(b->Record, render_.scheme);
}

void MainWindow::ViewChanged() {
  Board* b = session_->CurrentProject().CurrentBoard();
  // Until the view has been loaded from a board that just became current, it
  // still shows another one, whose values must not land in this record.
  if (b != nullptr && b == viewBoard_) surface_->View().Store(b->Record);
  RefreshRulers();
  overview_->SetView(surface_->View());
}

bool MainWindow::DisplayInMil() const {
  return session_->Settings().options.mil;
}

void MainWindow::ApplyShellSettings(const ColourScheme& active, const OptionsApplied& applied) {
  const AppSettings& s = session_->Settings();
  schemes_ = LoadColourSchemes(session_->SettingsFolder());
  render_ = RenderOptionsFromSettings(s, schemes_);
  // The options were just built from the settings; the scheme passed in replaces the one found
  // there, so this assignment has to come after.
  render_.scheme = active;
  undo_.SetDepth(s.options.undoDepth);
  editor_->SetOptions(EditorOptionsFromSettings(s));
  {
    // Setting the button would send transparentToggled, whose handler writes the setting back and
    // repaints. The value comes from the settings already, so the signal is blocked.
    const QSignalBlocker block(toolPanel_->TransparentButton());
    toolPanel_->TransparentButton()->setChecked(s.options.transparent);
  }
  // render_ was built anew above and has lost the choices of the photo view. This puts them back
  // from the dialog and the editor.
  ApplyPhotoView();
  surface_->SetCrosshairEnabled(s.options.crosshair);
  overview_->setVisible(s.options.showOverview);
  ArrangeSideArea();
  // Both trees are read from folders on disk, so each is rebuilt only when its own folder setting
  // changed.
  if (applied.macroRootChanged) macroPanel_->RebuildTree();
  if (applied.kicadFolderChanged) macroPanel_->RebuildKicadTree();
  // An empty folder in the settings leaves the dialog with the folder it used last.
  if (!s.folders.templates.empty()) templateDialog_->SetLastFolder(s.folders.templates);
  ApplyDisplayUnit();
  RepaintClicked();
}

void MainWindow::RefreshRulers() {
  const Board* b = session_->CurrentProject().CurrentBoard();
  if (b == nullptr) return;
  const ViewTransform& view = surface_->View();
  // The viewport does not start where a ruler starts, so ticks worked out in view pixels are
  // shifted. With the 26 pixels named in BuildViewArea, view pixel 100 lies at ruler pixel 126.
  const QPoint h = OffsetIn(hRuler_, surface_->viewport());
  const QPoint v = OffsetIn(vRuler_, surface_->viewport());
  const bool mil = DisplayInMil();
  hRuler_->SetTicks(
      RulerTicks(view, RulerAxis::Horizontal, mil, b->Record.OriginX, b->Record.OriginY, h.x()));
  vRuler_->SetTicks(
      RulerTicks(view, RulerAxis::Vertical, mil, b->Record.OriginX, b->Record.OriginY, v.y()));
}

IntPoint MainWindow::OriginMarkerScreen(const ViewTransform& view) const {
  const Board* b = session_->CurrentProject().CurrentBoard();
  if (originDrag_) {
    // While the marker is dragged its place comes from the drag, not from the record, which stays
    // unchanged until the button is released. Tentative counts in thousandths of the unit ToScreen
    // takes, so 2500 becomes 2.5.
    const IntPoint t = originDrag_->Tentative();
    return view.Mapping().ToScreen(t.x / 1000.0, t.y / 1000.0);
  }
  return b ? OriginMarkerCentre(b->Record, view.Mapping()) : IntPoint{};
}

// The answer goes back through the pointer, so the connection to keyPressed must be a direct one:
// the surface can read handled only if this has run before its emit returns. Keys not taken here
// leave it alone.
void MainWindow::SurfaceKeyPressed(QKeyEvent* event, bool* handled) {
  const KeyEvent k = KeyOf(*event, surface_->hasFocus());
  // Tested before the editor's shortcuts, so a plain 0 does not reach them. The key counts as
  // handled even if the origin was not set.
  if (k.key == Key::Zero && !k.mods.alt && !k.mods.ctrl) {
    // The user origin at the pointer.
    const QPoint at = surface_->viewport()->mapFromGlobal(QCursor::pos());
    if (boards_->SetOriginAtClick(surface_->View().ScreenToWorld({at.x(), at.y()}), false)) {
      RefreshRulers();
      surface_->Repaint();
    }
    *handled = true;
    return;
  }
  if (editor_->ShortCut(k)) {
    *handled = true;
    return;
  }
  // The space bar goes to KeyDown only if it was no shortcut at this moment. Its release is sent
  // to KeyUp in either case.
  if (k.key == Key::Space) {
    editor_->KeyDown(k);
    *handled = true;
  }
}

void MainWindow::SurfaceKeyReleased(QKeyEvent* event) {
  // A held key can produce repeated release events. Skipping those marked as repeats leaves the
  // editor with the one real release.
  if (event->key() == Qt::Key_Space && !event->isAutoRepeat())
    editor_->KeyUp(KeyOf(*event, surface_->hasFocus()));
}

void MainWindow::SurfaceMousePressed(QPoint position, Qt::MouseButton button,
                                     Qt::KeyboardModifiers modifiers) {
  const Board* b = session_->CurrentProject().CurrentBoard();
  if (b == nullptr) return;
  // The zero-point marker can be dragged in the Edit tool.
  if (button == Qt::LeftButton && editor_->CurrentTool() == Tool::Edit &&
      OriginMarkerHit(OriginMarkerScreen(surface_->View()), {position.x(), position.y()})) {
    // From here until the release the drag belongs to the marker: moves go to originDrag_ and the
    // editor gets no mouse event of it.
    originDrag_.emplace(b->Record);
    return;
  }
  Modifiers mods = ModifiersOf(modifiers, surface_->Buttons());
  // The surface's button state may already include the button just pressed. leftHeld is meant for
  // a left button held before this press, so a left press clears it, while a right press during a
  // left drag keeps it.
  if (button == Qt::LeftButton) mods.leftHeld = false;
  editor_->MouseDown(ButtonOf(button), mods, {position.x(), position.y()});
}

void MainWindow::SurfaceMouseReleased(QPoint position, Qt::MouseButton button,
                                      Qt::KeyboardModifiers modifiers) {
  Board* b = session_->CurrentProject().CurrentBoard();
  // With no marker drag going on, the release is the editor's. The readout is asked afterwards,
  // since the release may have ended the move it was showing.
  if (!originDrag_) {
    const Modifiers mods = ModifiersOf(modifiers, surface_->Buttons());
    editor_->MouseUp(ButtonOf(button), mods, {position.x(), position.y()});
    // A move that ended shows the position again, on the normal panel.
    const ReadoutPoint r = editor_->Readout(mods, {position.x(), position.y()});
    if (readout_->Highlighted() && !r.delta) ShowCoordinates(RoundPoint(r.point), position);
    return;
  }
  // Releasing another button does not end the marker drag.
  if (button != Qt::LeftButton) return;
  // Finish works on the board's record and tells whether the origin moved. If the board has gone
  // in the meantime, the drag is dropped without a result.
  const bool moved = b != nullptr && originDrag_->Finish(b->Record);
  // Cleared before the repaint, because OriginMarkerScreen would otherwise still take the position
  // from the drag instead of the record.
  originDrag_.reset();
  if (moved) RefreshRulers();
  surface_->Repaint();
}

void MainWindow::SurfaceMouseMoved(QPoint position, Qt::KeyboardModifiers modifiers) {
  const Board* b = session_->CurrentProject().CurrentBoard();
  if (b == nullptr) return;
  if (originDrag_) {
    const ViewTransform& view = surface_->View();
    // Both places need repainting: the old one, so that the marker vanishes there, and after the
    // move the new one. The order cannot change, since OriginMarkerScreen follows the drag.
    surface_->Invalidate(OriginMarkerRect(OriginMarkerScreen(view)));
    // The scroll offset turns the viewport position into one on the whole scrolled drawing, so the
    // drag stays right when the view is scrolled.
    originDrag_->Move(position.x() + view.ScrollX(), position.y() + view.ScrollY(),
                      modifiers & Qt::ControlModifier);
    surface_->Invalidate(OriginMarkerRect(OriginMarkerScreen(view)));
  } else {
    const Modifiers mods = ModifiersOf(modifiers, surface_->Buttons());
    editor_->SetDisplayMil(DisplayInMil());
    // The readout is asked after the move, so it describes the state this move led to.
    editor_->MouseMove(mods, {position.x(), position.y()});
    const ReadoutPoint r = editor_->Readout(mods, {position.x(), position.y()});
    if (r.delta) return;  // the move delta is shown
    ShowCoordinates(RoundPoint(r.point), position);
    return;
  }
  // Ctrl turns snapping off.
  const bool snap = !(modifiers & Qt::ControlModifier);
  // Reached only during a marker drag. The editor was not told of this move, so the surface works
  // out the snapped position itself.
  const FloatPoint p =
      surface_->View().ScreenToWorld({position.x(), position.y()}, snap, b->Record);
  ShowCoordinates(RoundPoint(p), position);
}

void MainWindow::ShowCoordinates(IntPoint world, QPoint pointer) {
  const Board* b = session_->CurrentProject().CurrentBoard();
  if (b == nullptr) return;
  // Positions are shown relative to the board's user origin and in the unit chosen at the moment.
  readout_->ShowPosition(
      DisplayedCoordinates(world, b->Record.OriginX, b->Record.OriginY, DisplayInMil()));
  // The pointer is in viewport pixels and needs the same shift as the ticks, or the marker would
  // not line up with them.
  hRuler_->SetMarker(pointer.x() + OffsetIn(hRuler_, surface_->viewport()).x());
  vRuler_->SetMarker(pointer.y() + OffsetIn(vRuler_, surface_->viewport()).y());
}

void MainWindow::OverviewZoom(bool in) {
  Board* b = session_->CurrentProject().CurrentBoard();
  if (b == nullptr) return;
  // The present view is remembered before it changes, so that the previous-zoom command can come
  // back to it. UpdateCommands at the end then lets that command become available. The other zoom
  // commands keep the same order.
  surface_->PushZoom(*b);
  const double z = surface_->View().Zoom();
  surface_->SetZoom(in ? z * ViewTransform::kZoomFactor : z / ViewTransform::kZoomFactor);
  editor_->UpdateCommands();
}

void MainWindow::ZoomBoardClicked() {
  Board* b = session_->CurrentProject().CurrentBoard();
  if (b == nullptr) return;
  surface_->PushZoom(*b);
  surface_->ZoomToBoard();
  editor_->UpdateCommands();
}

void MainWindow::ZoomObjectsClicked() {
  Board* b = session_->CurrentProject().CurrentBoard();
  if (b == nullptr) return;
  surface_->PushZoom(*b);
  surface_->ZoomToAllObjects(*b);
  editor_->UpdateCommands();
}

void MainWindow::ZoomSelectionClicked() {
  Board* b = session_->CurrentProject().CurrentBoard();
  if (b == nullptr) return;
  surface_->PushZoom(*b);
  surface_->ZoomToSelection(*b);
  editor_->UpdateCommands();
}

void MainWindow::ZoomPreviousClicked() {
  Board* b = session_->CurrentProject().CurrentBoard();
  if (b == nullptr) return;
  // There is no PushZoom here: going back would otherwise put a new entry in the list it is
  // reading from.
  surface_->PreviousZoom(*b);
  editor_->UpdateCommands();
}

void MainWindow::RepaintClicked() {
  surface_->Repaint();
  hRuler_->update();
  vRuler_->update();
  overview_->update();
}

void MainWindow::RefreshCaption() {
  // A leading "*" while closing would ask to save, as desktop programs show it.
  captionUnsaved_ = session_->Files().HasUnsavedChanges();
  const QString caption = QString::fromStdString(session_->Files().WindowCaption());
  setWindowTitle(captionUnsaved_ ? '*' + caption : caption);
}

void MainWindow::RefreshUnsavedMark() {
  // This runs each time the event loop is about to wait, so it has to be cheap: the title is set
  // only when the state differs from the one RefreshCaption noted.
  if (session_->Files().HasUnsavedChanges() != captionUnsaved_) RefreshCaption();
}

void MainWindow::RefreshTabs() {
  const Project& p = session_->CurrentProject();
  // Removing and adding tabs makes the tab bar report a new current tab. Unblocked, TabChanged
  // would select boards while the tabs are only half rebuilt.
  const QSignalBlocker block(tabSet_);
  while (tabSet_->count() > 0) tabSet_->removeTab(tabSet_->count() - 1);
  for (const Board& b : p.Boards) tabSet_->addTab(FromFileText(b.Name.Text()));
  tabSet_->setCurrentIndex(p.Current);
}

void MainWindow::NewFileClicked() {
  session_->Files().New();
}
void MainWindow::OpenFileClicked() {
  session_->Files().Open();
}
void MainWindow::SaveFileClicked() {
  session_->Files().Save();
}
void MainWindow::SaveFileAsClicked() {
  session_->Files().SaveAs();
}
void MainWindow::ImportBoardsClicked() {
  session_->Files().Import();
}

void MainWindow::ImportKicadBoardClicked() {
  FileCommandHooks& hooks = session_->Files().Hooks();
  // A half-drawn element belongs to the board about to be replaced, so the gesture ends before the
  // import starts.
  if (hooks.cancelPendingDrawing) hooks.cancelPendingDrawing();
  if (ImportKicadBoardCommand(session_->CurrentProject(), Messages(), Dialogs(), &undo_, &busy_) &&
      hooks.projectReplaced) {
    // The import does not go through the file commands, so it has to run their hook itself. That
    // happens only after a successful import; otherwise the window stays as it was.
    hooks.projectReplaced();
    // Comes after the hook, which loads the view from the board's record and would overwrite this
    // zoom.
    surface_->ZoomToBoard();
  }
}

void MainWindow::ExportKicadBoardClicked() {
  ExportKicadBoardCommand(session_->CurrentProject(), Messages(), Dialogs(), &busy_);
}

void MainWindow::TabChanged(int index) {
  Project& p = session_->CurrentProject();
  // The tab bar reports -1 when it has no tabs. An index outside the list or the one already
  // current also leads to nothing.
  if (index < 0 || index >= static_cast<int>(p.Boards.size()) || index == p.Current) return;
  // The gesture is ended while its own board is still the current one.
  editor_->CancelGesture();
  boards_->SelectBoard(index);
  RefreshCaption();
}

void MainWindow::RebuildGridMenu() {
  gridMenu_->clear();
  Board* b = session_->CurrentProject().CurrentBoard();
  if (!b) return;
  auto& o = session_->Settings().options;
  gridList_.SetMil(o.mil);
  // Fills `menu` with `items`; each action runs the grid command it stands for.
  std::function<void(QMenu*, const std::vector<GridMenuItem>&)> fill =
      [&](QMenu* menu, const std::vector<GridMenuItem>& items) {
        // Each menu level gets its own group, so radio entries exclude one another within their
        // menu and not across submenus.
        auto* group = new QActionGroup(menu);
        for (const GridMenuItem& item : items) {
          if (item.action == GridMenuAction::Separator) {
            menu->addSeparator();
            continue;
          }
          if (item.action == GridMenuAction::MarkingMenu) {
            // The submenu is filled by the same function. A lambda cannot call itself by name,
            // which is why it is kept in a std::function.
            fill(menu->addMenu(QString::fromStdString(item.caption)), item.submenu);
            continue;
          }
          QAction* a = menu->addAction(QString::fromStdString(item.caption));
          a->setEnabled(item.enabled);
          // Only a checkable action can show a tick. The visibility entry is made checkable even
          // when it is off at the moment; the others only if they are ticked or part of a radio
          // group.
          a->setCheckable(item.checked || item.radio ||
                          item.action == GridMenuAction::ToggleVisible);
          a->setChecked(item.checked);
          if (item.radio) group->addAction(a);
          // The item is captured by value because the click comes after this function has
          // returned.
          connect(a, &QAction::triggered, this, [this, item] { GridCommand(item); });
        }
      };
  fill(gridMenu_, GridMenu(gridList_, b->Record.GridStep, o.gridMarking, o.gridVisible));
}

void MainWindow::GridCommand(const GridMenuItem& item) {
  Board* b = session_->CurrentProject().CurrentBoard();
  if (!b) return;
  auto& o = session_->Settings().options;
  switch (item.action) {
    case GridMenuAction::SelectStep:
      b->Record.GridStep = gridList_.StepAt(item.entry);
      break;
    case GridMenuAction::AddStep: {
      if (!gridDialog_) gridDialog_ = new GridDialog(this);
      const auto tag = gridDialog_->Ask(o.mil);
      // Cancelling the dialog leaves everything as it is, so no refresh is needed.
      if (!tag) return;
      // If the list gives no entry for the new step, the board keeps the step it had.
      if (const auto entry = gridList_.Add(*tag)) b->Record.GridStep = gridList_.StepAt(*entry);
      break;
    }
    case GridMenuAction::RemoveStep:
      // Takes the board's current step out of the list; the record still holds that step
      // afterwards.
      gridList_.Remove(b->Record.GridStep);
      break;
    case GridMenuAction::Marking:
      o.gridMarking = item.value;
      break;
    case GridMenuAction::ToggleVisible:
      o.gridVisible = !o.gridVisible;
      break;
    default:
      // Separators and the marking submenu carry no command, so nothing is refreshed.
      return;
  }
  RefreshGridButton();
  surface_->Repaint();
}

void MainWindow::RefreshGridButton() {
  const Board* b = session_->CurrentProject().CurrentBoard();
  if (gridButton_ == nullptr || b == nullptr) return;
  gridButton_->setText(QString::fromStdString(GridCaption(b->Record.GridStep, DisplayInMil())));
}

void MainWindow::ToggleDisplayUnitClicked() {
  auto& o = session_->Settings().options;
  o.mil = !o.mil;
  ApplyDisplayUnit();
}

void MainWindow::ApplyDisplayUnit() {
  const bool mil = DisplayInMil();
  readout_->ShowUnit(mil);
  gridList_.SetMil(mil);
  RefreshGridButton();
  editor_->SetDisplayMil(mil);
  if (planeActions_) planeActions_->SetMil(mil);
  if (checks_) checks_->SetMil(mil);
  if (panels_) panels_->SetMil(mil);
  // The position on display is still in the old unit. It is cleared and appears again with the
  // next mouse move.
  readout_->Clear();
  RefreshRulers();
  hRuler_->update();
  vRuler_->update();
}

void MainWindow::TemplatesClicked() {
  Board* b = session_->CurrentProject().CurrentBoard();
  if (!b) return;
  templateDialog_->SetBoard(&b->Record, &templates_);
  templateDialog_->ShowForActiveSide();
}

void MainWindow::HelpIndexClicked() {
  Help()->ShowDocument(kUserGuideFile);
}

void MainWindow::CommandLineHelpClicked() {
  Help()->ShowDocument(kCommandLineFile);
}

void MainWindow::AboutClicked() {
  AboutDialog about(this);
  about.exec();
}

HelpWindow* MainWindow::Help() {
  // Made at the first request and kept afterwards, so all help commands share one window.
  if (!helpWindow_) helpWindow_ = new HelpWindow(this);
  return helpWindow_;
}

void MainWindow::BuildEditor() {
  // The callbacks capture the window and look up its members when they are called. They may
  // therefore name dialogs and panels that are created further down, as long as the editor does
  // not call them before that.
  WindowEditorCallbacks c;
  c.toolChanged = [this](Tool t, bool photo) { ToolChanged(t, photo); };
  c.commandsChanged = [this](const CommandState& s) { ApplyCommands(s); };
  c.toolSizesChanged = [this] {
    if (panels_) panels_->SizeFields()->ToolSizesChanged();
  };
  c.layersChanged = [this] {
    RefreshRulers();
    RefreshLayerBar();
    if (planeActions_) planeActions_->Refresh();
  };
  c.contextMenu = [this](const ContextMenuRequest& r) { ShowContextMenu(r); };
  c.nodeMenu = [this](const NodeMenuRequest& r) { ShowNodeMenu(r); };
  c.moveDelta = [this](FloatPoint d) {
    // A move distance is a difference and not a place, so the origin passed is 0, 0. Subtracting
    // the user origin would turn a move by 100 into something else on a board whose origin was
    // shifted.
    readout_->ShowDelta(DisplayedCoordinates(RoundPoint(d), 0, 0, DisplayInMil()));
  };
  c.arcAngles = [this](int a, int b) { readout_->ShowAngles(a, b); };
  c.helpLine = [this](const std::string& s) {
    QString text = QString::fromStdString(s);
    // Help texts may begin with the bar of a "short|long" hint. "|Click a corner\rEsc ends" is
    // shown as "Click a corner Esc ends": one leading bar goes, and each carriage return becomes a
    // space to keep it on one line.
    if (text.startsWith('|')) text.remove(0, 1);
    statusLabel_->setText(text.replace('\r', ' '));
  };
  c.routeWindow = [this](const std::optional<IntRect>& r) {
    if (checks_) checks_->ShowRouteWindow(r);
  };
  c.autorouteStatus = [this](const std::string& s) {
    if (checks_) checks_->Router()->ShowStatus(s);
  };
  c.viewZoomed = [this] {
    if (Board* b = session_->CurrentProject().CurrentBoard()) surface_->PushZoom(*b);
    // The update waits for the event loop, so it runs after the editor has left the call that led
    // here and does not enter the editor again from its own callback.
    QTimer::singleShot(0, this, [this] { editor_->UpdateCommands(); });
  };
  c.askText = [this](const TextParameters& p) {
    // Read from the settings at each call, so a change there counts from the next text on.
    textDialog_->SetHeightLimited(session_->Settings().options.limitTextHeight);
    return textDialog_->Ask(p);
  };
  c.askSpecialForm = [this](const SpecialFormParameters& p) {
    specialFormDialog_->SetMil(DisplayInMil());
    return specialFormDialog_->Ask(p);
  };
  c.warning = [this](const std::string& caption, const std::string& text) {
    (options_.messages ? *options_.messages : qtMessages_)
        .Show(text, caption, MessageIcon::Warning, MessageButtons::Ok);
  };
  // The picture of the copied elements: metafile and pixels.
  c.copyPicture = [this](const Board&) { printExport_->CopyPictureToClipboard(true); };
  c.padToolChanged = [this](bool through, std::uint8_t shape) {
    selectionMenus_->ShowPadTool(through, shape);
  };
  c.askFontText = [this](const FontTextFields& f) { return fontTextDialog_->Ask(f); };
  c.busy = &busy_;
  // The host is created first and kept as a member, because the editor works through this
  // reference for as long as it lives. c has been moved from after this line, so callbacks must be
  // set above it.
  editorHost_ = std::make_unique<WindowEditorHost>(*surface_, std::move(c));
  const auto& o = session_->Settings().options;
  editor_ = std::make_unique<Editor>(session_->CurrentProject(), undo_, *editorHost_,
                                     EditorOptionsFromSettings(session_->Settings()));
  // The settings keep diameters; the tools work with radii.
  const auto& sizes = session_->Settings().sizes;
  ToolParameters& p = editor_->Parameters();
  p.trackWidth = sizes.trackWidth;
  // A stored diameter of 3 gives a radius of 1.5. Dividing by 2.0 rather than 2 keeps the half.
  p.padOuterRadius = sizes.padOuterDiameter / 2.0;
  p.padDrillRadius = sizes.padDrillDiameter / 2.0;
  p.smdWidth = sizes.smdWidth;
  p.smdHeight = sizes.smdHeight;
  // Angles are stored as whole tenths of a degree: 450 means 45.0. WindowClosing multiplies by 10
  // to store them again.
  p.rotationAngle = o.rotationAngleTenths / 10.0;
  p.userRotationAngle = o.userRotationAngleTenths / 10.0;
  textDialog_ = new TextDialog(this);
  specialFormDialog_ = new SpecialFormDialog(this);
  fontTextDialog_ = new FontTextDialog(this);
  selectionMenus_ = new SelectionMenus(
      *editor_, options_.messages ? *options_.messages : qtMessages_,
      [this] {
        const Board* b = session_->CurrentProject().CurrentBoard();
        return b != nullptr && b->Record.InnerLayers != 0;
      },
      this);
  selectionMenus_->SetDisplayMil([this] { return DisplayInMil(); });

  toolPanel_ = new ToolPanel(this);
  addToolBar(Qt::LeftToolBarArea, toolPanel_);
  layerBar_ = new LayerBar(this);
  addToolBar(Qt::TopToolBarArea, layerBar_);
  connect(layerBar_, &LayerBar::visibilityClicked, this, [this](int l) {
    editor_->ToggleLayerVisible(l);
    RefreshLayerBar();  // a refused click leaves the button as it was
  });
  connect(layerBar_, &LayerBar::activeClicked, this, [this](int l) {
    editor_->SetActiveLayer(l);
    RefreshLayerBar();
  });
  connect(layerBar_, &LayerBar::legendClicked, this, [this] {
    LayerLegendDialog legend(render_.scheme, this);
    legend.exec();
  });
  selectionMenus_->AttachPadButton(toolPanel_->Button(Tool::Pad));
  // Set before the toggled signal is connected, so the start value does not run the handler.
  toolPanel_->TransparentButton()->setChecked(o.transparent);
  connect(toolPanel_, &ToolPanel::toolClicked, this,
          [this](Tool t, bool photo) { editor_->SelectTool(t, photo); });
  connect(toolPanel_, &ToolPanel::transparentToggled, this, [this](bool on) {
    // Written twice on purpose: render_ drives the next frame, the settings keep the choice for
    // the next start.
    render_.transparent = on;
    session_->Settings().options.transparent = on;
    surface_->Repaint();
  });
  connect(toolPanel_, &ToolPanel::undoClicked, this, &MainWindow::UndoClicked);
  connect(toolPanel_, &ToolPanel::redoClicked, this, &MainWindow::RedoClicked);
  photoViewDialog_ = new PhotoViewDialog(this);
  connect(photoViewDialog_, &PhotoViewDialog::optionsChanged, this, &MainWindow::ApplyPhotoView);
}

void MainWindow::ToolChanged(Tool tool, bool photo) {
  toolPanel_->ShowTool(tool, photo);
  ClearStatus();
  if (planeActions_ && editor_) planeActions_->ShowCutout(editor_->Cutout());
  if (checks_) checks_->ToolChanged(tool);
  // The photo dialog is open just as long as the photo view is on. Comparing first avoids showing
  // or hiding it again when only the tool changed.
  if (photo != photoViewDialog_->isVisible()) photoViewDialog_->setVisible(photo);
  ApplyPhotoView();
  surface_->Repaint();
}

void MainWindow::ApplyPhotoView() {
  render_.photo = photoViewDialog_->Options(render_.photo);
  // Whether the photo view is on is the editor's decision, so this is set after the dialog's
  // options have been taken over.
  render_.photo.on = editor_->PhotoView();
  // Side 2 is seen from below: the view is mirrored.
  const bool mirrored = render_.photo.on && render_.photo.side == 2;
  // The view is mirrored only when the state differs, since this method also runs on each tool
  // change and each change in the dialog.
  if (surface_->View().Mirrored() != mirrored) surface_->SetMirrored(mirrored);
  surface_->Repaint();
}

void MainWindow::ApplyCommands(const CommandState& s) {
  // A change of the commands often goes with a change of the project, so the mark in the title is
  // checked along with them.
  RefreshUnsavedMark();
  // The menu action and the button on the tool panel are two objects. Both are set from the same
  // state here, so they cannot disagree.
  undoAction_->setEnabled(s.undo);
  redoAction_->setEnabled(s.redo);
  undoAction_->setText(QString::fromStdString(s.undoCaption));
  redoAction_->setText(QString::fromStdString(s.redoCaption));
  toolPanel_->UndoButton()->setEnabled(s.undo);
  toolPanel_->RedoButton()->setEnabled(s.redo);
  selectAllAction_->setEnabled(s.hasElements);
  zoomPreviousAction_->setEnabled(s.zoomPrevious);
  for (QAction* a : severalBoardActions_) a->setEnabled(s.severalBoards);
  selectionMenus_->Apply(s);
  if (panels_) panels_->Refresh();
}

void MainWindow::ShowContextMenu(const ContextMenuRequest& r) {
  QMenu menu(this);
  menu.setObjectName("PopupMenu");
  QAction* byName = menu.addAction(T(TextId::MenuSelectByName) + FromFileText(r.selectName));
  byName->setObjectName("MarkiereNamen1");
  // Without a name under the pointer the entry stays visible but cannot be chosen.
  byName->setEnabled(!r.selectName.empty());
  const std::string name = r.selectName;
  connect(byName, &QAction::triggered, this, [this, name] { editor_->SelectByName(name); });
  menu.addSeparator();
  selectionMenus_->AddContextEntries(menu);
  menu.addSeparator();
  QMenu* origin = menu.addMenu(T(TextId::MenuSetOrigin));
  const FloatPoint at = r.world;
  QAction* here = origin->addAction(T(TextId::MenuOriginAtClick));
  here->setObjectName("Nullpunktsetzen1");
  connect(here, &QAction::triggered, this, [this, at] {
    // Ctrl is read at the moment the entry is chosen, not when the menu was opened.
    const bool ctrl = QGuiApplication::keyboardModifiers() & Qt::ControlModifier;
    if (boards_->SetOriginAtClick(at, ctrl)) {
      RefreshRulers();
      surface_->Repaint();
    }
  });
  QAction* reset = origin->addAction(T(TextId::MenuOriginReset));
  reset->setObjectName("RcksetzenObenLinks1");
  connect(reset, &QAction::triggered, this, [this] {
    if (boards_->ResetOrigin()) {
      RefreshRulers();
      surface_->Repaint();
    }
  });
  // The zoom commands, as in the Options menu.
  QMenu* zoom = menu.addMenu(T(TextId::MenuZoom));
  zoom->setObjectName("ZoomPopup");
  // The menu borrows the actions of the Options menu by their object names, so shortcut, icon and
  // enabled state are the same in both. A name that is not found is left out.
  for (const char* name : {"ZoomBoard1", "ZoomObjects1", "ZoomSelection1", "ZoomPrevious1"})
    if (QAction* a = findChild<QAction*>(name)) zoom->addAction(a);
  panels_->AddContextEntry(menu);
  // exec returns only after the menu has closed, so the menu can live on the stack. The request's
  // pixel counts from the viewport's corner and is converted to a screen position.
  menu.exec(surface_->viewport()->mapToGlobal(QPoint(r.pixel.x, r.pixel.y)));
}

void MainWindow::ShowNodeMenu(const NodeMenuRequest& r) {
  QMenu menu(this);
  menu.setObjectName("KnotenPopup");
  selectionMenus_->AddNodeEntries(menu, r);
  menu.exec(surface_->viewport()->mapToGlobal(QPoint(r.pixel.x, r.pixel.y)));
}

void MainWindow::ShowTabMenu(const QPoint& at) {
  QMenu menu(this);
  // The entries carry no tab index: they act on the current board. Those that need a second board
  // are disabled when there is only one.
  const bool several = session_->CurrentProject().Boards.size() > 1;
  auto add = [&](TextId text, void (MainWindow::*slot)(), bool enabled) {
    QAction* a = menu.addAction(T(text));
    a->setEnabled(enabled);
    connect(a, &QAction::triggered, this, slot);
  };
  add(TextId::MenuBoardAdd, &MainWindow::AddBoardClicked, true);
  panels_->AddBoardEntry(menu, true);
  add(TextId::MenuBoardCopy, &MainWindow::CopyBoardClicked, true);
  add(TextId::MenuBoardDelete, &MainWindow::DeleteBoardClicked, several);
  menu.addSeparator();
  add(TextId::MenuBoardSetRight, &MainWindow::MoveBoardToEndClicked, several);
  add(TextId::MenuBoardSetLeft, &MainWindow::MoveBoardToFrontClicked, several);
  add(TextId::MenuBoardMoveRight, &MainWindow::MoveBoardRightClicked, several);
  add(TextId::MenuBoardMoveLeft, &MainWindow::MoveBoardLeftClicked, several);
  menu.exec(tabSet_->mapToGlobal(at));
}

void MainWindow::UndoClicked() {
  editor_->Undo();
  // Undoing can change whether there is something left to save, so the title is brought up to date
  // at once.
  RefreshCaption();
}

void MainWindow::RedoClicked() {
  editor_->Redo();
  RefreshCaption();
}

void MainWindow::AddBoardClicked() {
  editor_->CancelGesture();
  boards_->AddBoard();
  RefreshCaption();
}

void MainWindow::CopyBoardClicked() {
  editor_->CancelGesture();
  boards_->CopyBoard();
  RefreshCaption();
}

void MainWindow::DeleteBoardClicked() {
  // The gesture may refer to elements of this board, so it has to end before the board is removed.
  editor_->CancelGesture();
  boards_->DeleteBoard();
  RefreshCaption();
}

void MainWindow::MoveBoardToEndClicked() {
  // As with the other board commands, the gesture ends first. The title is not refreshed here; if
  // the move leaves something unsaved, RefreshUnsavedMark adds the mark before the event loop
  // waits.
  editor_->CancelGesture();
  boards_->MoveCurrentToEnd();
}

void MainWindow::MoveBoardToFrontClicked() {
  editor_->CancelGesture();
  boards_->MoveCurrentToFront();
}

void MainWindow::MoveBoardRightClicked() {
  editor_->CancelGesture();
  boards_->MoveCurrentRight();
}

void MainWindow::MoveBoardLeftClicked() {
  editor_->CancelGesture();
  boards_->MoveCurrentLeft();
}

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (shown_) return;
  // A window can be shown more than once, for example after being hidden. The start-up project
  // must be opened only the first time.
  shown_ = true;
  // After the window is on screen, so that messages have a parent to sit on.
  QTimer::singleShot(0, this, &MainWindow::WindowShown);
  // The splitter has its real width only now.
  ArrangeSideArea();
}

namespace {

// Keys with a meaning on the board: tool letters, layer keys, Esc, Del, the
// arrows, the space bar and 0.
bool BoardKey(const QKeyEvent& e) {
  // Combinations with Ctrl, Alt or Meta stay with the menus and the focused field: Ctrl+A is not
  // the tool letter A. Shift is allowed.
  if (e.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  const int k = e.key();
  return (k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_F1 && k <= Qt::Key_F8) ||
         k == Qt::Key_F12 || k == Qt::Key_Escape || k == Qt::Key_Delete || k == Qt::Key_Left ||
         k == Qt::Key_Right || k == Qt::Key_Up || k == Qt::Key_Down || k == Qt::Key_Space ||
         k == Qt::Key_0;
}

// These keys are also among those BoardKey accepts, but eventFilter takes them even when the
// pointer is not over the board.
bool LayerKey(const QKeyEvent& e) {
  const int k = e.key();
  return !(e.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
         ((k >= Qt::Key_F1 && k <= Qt::Key_F8) || k == Qt::Key_F12);
}

bool TextField(const QObject* o) {
  // In a spin box the box itself has the focus and not the line edit inside it, so both types have
  // to be tested.
  return qobject_cast<const QLineEdit*>(o) || qobject_cast<const QAbstractSpinBox*>(o);
}

}  // namespace

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
  // Key events also pass through objects that are no widgets, such as the native window; the cast
  // gives null for them. The surface's own keys are let through below, as they reach the editor by
  // its signals.
  auto* target = qobject_cast<QWidget*>(watched);
  // Only widgets of this window; dialogs keep their keys.
  // A key passed on to the parents of the widget it went to is not a new key.
  if (!target || !surface_ || target->window() != this || target == surface_ ||
      surface_->isAncestorOf(target) || target->isAncestorOf(surface_) ||
      target != QApplication::focusWidget())
    return false;
  auto* key = static_cast<QKeyEvent*>(event);
  // Over the board, or the layer keys anywhere: the key is the board's and
  // never types into the field that had the focus.
  if ((surface_->PointerOver() && BoardKey(*key)) || LayerKey(*key)) {
    // With the focus on the surface, the release that follows this press goes there directly.
    surface_->setFocus(Qt::ShortcutFocusReason);
    QKeyEvent copy(type, key->key(), key->modifiers(), key->text(), key->isAutoRepeat());
    // The copy passes through this filter as well, but its target is then the surface, so it is
    // let through and no loop arises. Returning true afterwards keeps the original from the field
    // that had the focus.
    QCoreApplication::sendEvent(surface_, &copy);
    return true;
  }
  // Enter or Esc finishes a field: the keys go back to the board once the
  // field has taken its value.
  const bool done =
      key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Escape;
  // Esc gets here only when the pointer is not over the board, since BoardKey would have taken it
  // above. The zero timer runs after the field has handled the key itself.
  if (type == QEvent::KeyPress && done && TextField(watched))
    QTimer::singleShot(0, surface_, [s = surface_] { s->setFocus(Qt::OtherFocusReason); });
  return false;
}

// Resizes before the first show, such as the one from setGeometry in the constructor, skip the
// side area because the splitter has no real width yet. The captions appear from a width of 1700
// on and are gone at 1699.
void MainWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  // The side area keeps its width, unless the window becomes too small for
  // it: the board keeps most of the window.
  if (shown_) ArrangeSideArea();
  // The tools' captions beside their pictures where there is room for them.
  toolPanel_->ShowCaptions(width() >= kCaptionedToolsWidth);
}

void MainWindow::WindowShown() {
  session_->OpenStartupProject(options_.parameters);
  // Gives the board the keyboard from the start, before the user has clicked on it.
  surface_->setFocus();
}

void MainWindow::SplashTimerFired() {
  splashTimer_->stop();
  // The pointer is tested and the splash is also the timer's receiver, so nothing is called on one
  // that was deleted in the meantime.
  if (splash_) QTimer::singleShot(SplashWindow::kLingerMs, splash_.data(), &QWidget::close);
}

bool MainWindow::CloseAllowed() {
  return session_->CloseQuery();
}

void MainWindow::WindowClosing() {
  // Lets the state be gathered and written once, even if the window is closed a second time.
  if (closed_) return;
  closed_ = true;
  session_->Settings().gridPresets = gridList_.UserTags();
  panels_->WriteBack();
  auto& o = session_->Settings().options;
  // 22.5 degrees become 225. Rounding comes before the cast because a product just below 57 would
  // otherwise be cut to 56.
  o.rotationAngleTenths = static_cast<int>(std::lround(editor_->Parameters().rotationAngle * 10));
  o.userRotationAngleTenths =
      static_cast<int>(std::lround(editor_->Parameters().userRotationAngle * 10));
  macroPanel_->StoreState();
  {
    auto& so = session_->Settings().options;
    // Index 0 is the properties panel, 1 the design check and 2 the macros, the order in which the
    // constructor restored them.
    const SidePanels::Layout l = side_->Store();
    so.sidePanelWidth = l.width;
    so.propertiesPanelHeight = l.heights[0];
    so.drcPanelHeight = l.heights[1];
    so.macroPanelHeight = l.heights[2];
    so.macroPanelShown = l.shown[2];
    so.drcPanelShown = l.shown[1];
  }
  if (checks_) WriteDrcRules(checks_->Rules(), session_->Ini());
  // normalGeometry is the size the window has when it is not maximised, so that size is kept even
  // if the window is closed while maximised. The maximised state is stored beside it. The settings
  // are written last, so whatever has to be saved must be put in before this.
  const QRect g = normalGeometry();
  session_->WriteSettingsOnClose({g.x(), g.y(), g.width(), g.height(), isMaximized()});
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // An ignored event keeps the window open, and nothing has been stored at that point.
  if (!CloseAllowed()) {
    event->ignore();
    return;
  }
  WindowClosing();
  event->accept();
}

void MainWindow::ToggleMacroPanelClicked() {
  // Shown is asked and not remembered here, so the command stays right when the panel was opened
  // or closed in another way.
  side_->Show(SidePanels::Panel::Macros, !side_->Shown(SidePanels::Panel::Macros));
}

void MainWindow::ClearStatus() {
  // What the status bar said belonged to the tool or the project before.
  statusLabel_->clear();
  readout_->Clear();
}

void MainWindow::ArrangeSideArea() {
  // isHidden tells whether the widget itself was hidden. isVisible would also be false while the
  // window or the side area around it is not shown yet, and the side area could then never open.
  bool any = !overview_->isHidden();
  for (const auto p :
       {SidePanels::Panel::Properties, SidePanels::Panel::Drc, SidePanels::Panel::Macros})
    any = any || side_->Shown(p);
  side_->setVisible(any);
  if (!any) return;
  // Panels open beside the board, never past a third of the window: the
  // board keeps most of it, and the window keeps its size.
  const int total = std::max(1, splitter_->width() - splitter_->handleWidth());
  const int overview = overview_->isHidden() ? 0 : overview_->sizeHint().width() + 4;
  const bool panels =
      any && (side_->Shown(SidePanels::Panel::Properties) || side_->Shown(SidePanels::Panel::Drc) ||
              side_->Shown(SidePanels::Panel::Macros));
  // With a panel open the side area gets the width the user chose; with only the overview in it,
  // just the room the overview needs.
  const int wanted = panels ? side_->PreferredWidth() : overview;
  // With total 1500, overview 200 and 600 wanted, the third is 500 and the width becomes 500. With
  // total 450 the third is only 150, so the upper limit rises to 200 and the overview still fits.
  // The inner max is needed because std::clamp requires an upper limit no smaller than the lower.
  const int width = std::clamp(wanted, overview, std::max(overview, total / 3));
  // The two sizes add up to total, so the board gives or takes what the side area changes.
  splitter_->setSizes({total - width, width});
}

void MainWindow::FootprintWizardClicked() {
  if (editor_->CurrentTool() != Tool::Edit) editor_->SelectTool(Tool::Edit);
  // Created on first use and kept, so the same dialog is opened again the next time.
  if (!wizard_) wizard_ = new FootprintWizardDialog(render_, this);
  const Board* board = session_->CurrentProject().CurrentBoard();
  // Without a board the wizard still runs, on layer 1. A result in the optional means the user
  // confirmed it.
  const bool placed =
      wizard_->Run(board ? board->Record.ActiveLayer : 1, DisplayInMil()).has_value();
  // The wizard works through the clipboard: the footprint it showed last
  // stays there, OK or Cancel, so that Paste places it (again).
  editor_->SetClipboard(wizard_->Footprint());
  // Only a confirmed footprint is placed, and only if there is a board. This has to follow
  // SetClipboard, since the clipboard is what gets placed.
  if (placed && board) editor_->PlaceClipboard(TextId::UndoPlaceFootprint);
  surface_->Repaint();
}

}  // namespace veltrica
