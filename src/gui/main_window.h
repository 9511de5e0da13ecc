// MainWindow, the main window: menus, the board view with its rulers and overview,
// the board tab strip and the status bar, thin over the application session
// and its commands.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <memory>
#include <optional>

#include "app/app_session.h"
#include "editor/board_commands.h"
#include "editor/editor.h"
#include "editor/undo_history.h"
#include "geometry/point_math.h"
#include "platform/qt/qt_mono_image_loader.h"
#include "platform/qt/qt_ui.h"
#include "view/board_geometry.h"
#include "view/colour_scheme.h"
#include "view/grid_list.h"
#include "view/origin_marker.h"
#include "view/render_options.h"
#include "view/template_image.h"

class QAction;
class QKeyEvent;
class QLabel;
class QSplitter;
class QTabBar;
class QTimer;
class QToolButton;

namespace veltrica {

class DrawingSurface;
class ToolPanel;
class WindowEditorHost;
class PrintExportCommands;
class OverviewWidget;
class ShellCommands;
class SelectionMenus;
struct OptionsApplied;
class RulerWidget;
class MacroPanel;
class FootprintWizardDialog;
class SelectionPanels;
class PlaneActions;
class HelpWindow;

struct StartOptions {
  std::string programFolder;
  std::vector<std::string> parameters;  // the command line after the program name
  EnvironmentLookup env = SystemEnvironment();
  // Tests replace the dialogs; nullptr means the Qt ones.
  MessageBoxes* messages = nullptr;
  FileDialogs* dialogs = nullptr;
  // The splash window at start; off in tests, screenshots and with --no-splash.
  bool splash = false;
};

class MainWindow : public QMainWindow {  // TForm1
  Q_OBJECT
 public:
  explicit MainWindow(StartOptions options);
  ~MainWindow() override;

  AppSession& Session() { return *session_; }
  Editor& EditorState() { return *editor_; }
  BoardCommands& Boards() { return *boards_; }
  ToolPanel* Tools() const { return toolPanel_; }
  const RenderOptions& Rendering() const { return render_; }
  QTabBar* TabSet() const { return tabSet_; }
  DrawingSurface* Surface() const { return surface_; }
  class MillingMenu* Milling() const {
    return milling_;
  }
  RulerWidget* HorizontalRuler() const { return hRuler_; }
  RulerWidget* VerticalRuler() const { return vRuler_; }
  OverviewWidget* Overview() const { return overview_; }
  // The coordinate read-out of the status bar.
  QLabel* XPosLabel() const;
  QLabel* YPosLabel() const;
  class CoordinateReadout* Readout() const {
    return readout_;
  }
  // The grid button: its caption is the current grid step, its menu the grid list.
  QToolButton* GridButton() const { return gridButton_; }
  // General settings, autosave, recent files and project information.
  ShellCommands* Shell() const { return shell_; }
  SelectionMenus* Selection() const { return selectionMenus_; }
  // What the print window and the picture export draw with and report through.
  const RenderOptions& ViewOptions() const { return render_; }
  const TemplateImages& Templates() const { return templates_; }
  MessageBoxes& Messages() { return options_.messages ? *options_.messages : qtMessages_; }
  FileDialogs& Dialogs() { return options_.dialogs ? *options_.dialogs : qtDialogs_; }
  BusyCursor& Busy() { return busy_; }
  PrintExportCommands& PrintExport() { return *printExport_; }
  // What a drop from the macro panel records its undo snapshot with.
  UndoRecorder& Undo() { return undo_; }
  MacroPanel* Macros() const { return macroPanel_; }
  // The size fields and the properties panel.
  SelectionPanels* Panels() const { return panels_; }
  PlaneActions* Plane() const { return planeActions_; }
  // The help window, made on first use.
  HelpWindow* Help();
  // The overview map and the docked panels at the right of the board.
  class SidePanels* Side() const {
    return side_;
  }

 public slots:
  void NewFileClicked();       // SB_NeuClick
  void OpenFileClicked();      // SB_LoadClick
  void SaveFileClicked();      // SB_SaveClick
  void SaveFileAsClicked();    // Speichernals1Click
  void ImportBoardsClicked();  // Platinennachladen1Click
  void ImportKicadBoardClicked();
  void ExportKicadBoardClicked();
  void TabChanged(int index);  // TabSetChange
  void HelpIndexClicked();     // Index1Click
  void CommandLineHelpClicked();
  void AboutClicked();
  void TemplatesClicked();  // Vorlage1Click
  void RebuildGridMenu();
  // ToggleDisplayUnit: the unit button switches between mm and mil.
  void ToggleDisplayUnitClicked();
  void ZoomBoardClicked();         // ZoomBoard1Click
  void ZoomObjectsClicked();       // ZoomObjects1Click
  void ZoomSelectionClicked();     // ZoomSelection1Click
  void ZoomPreviousClicked();      // ZoomPrevious1Click
  void RepaintClicked();           // Repaint1Click
  void UndoClicked();              // TB_UndoClick
  void RedoClicked();              // TB_RedoClick
  void AddBoardClicked();          // NeuePlatine1Click
  void CopyBoardClicked();         // Platinekopieren1Click
  void DeleteBoardClicked();       // Platinelschen1Click
  void MoveBoardToEndClicked();    // Platinenachrechts1Click
  void MoveBoardToFrontClicked();  // Platinenachlinks1Click
  void MoveBoardRightClicked();    // Platineeinsnachrechts1Click
  void MoveBoardLeftClicked();     // Platineeinsnachlinks1Click
  void FootprintWizardClicked();   // BauteilAssistent1Click
  void ToggleMacroPanelClicked();  // SB_MakrofensterClick
  // Shows the side area while it holds something, at its width beside the board.
  void ArrangeSideArea();
  // The coordinates and the help line, emptied on New and on a tool change.
  void ClearStatus();

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // The board's keys reach the board from anywhere in the window (see the
  // definition), and Enter or Esc in a field gives the keys back to it.
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void GridCommand(const GridMenuItem& item);
  // SetGridStep's caption: the grid button shows the current board's step.
  void RefreshGridButton();
  // Every length shown follows the display unit (fields, lists, read-out, rulers).
  void ApplyDisplayUnit();
  void SetTemplateExclusive(bool on);
  void ToggleTemplatesHeld();
  // Where the zero-point marker is drawn: at the tentative point while it is dragged.
  IntPoint OriginMarkerScreen(const ViewTransform& view) const;
  void BuildEditor();
  void ToolChanged(Tool tool, bool photo);
  void ApplyCommands(const CommandState& s);
  void ApplyPhotoView();
  void ShowContextMenu(const ContextMenuRequest& r);
  void ShowNodeMenu(const NodeMenuRequest& r);
  void ShowTabMenu(const QPoint& at);
  void SurfaceKeyPressed(QKeyEvent* event, bool* handled);
  void SurfaceKeyReleased(QKeyEvent* event);
  void BoardSelected();
  void SurfaceMousePressed(QPoint position, Qt::MouseButton button, Qt::KeyboardModifiers);
  void SurfaceMouseReleased(QPoint position, Qt::MouseButton button, Qt::KeyboardModifiers);
  void WindowShown();       // FormShow
  bool CloseAllowed();      // FormCloseQuery
  void WindowClosing();     // FormClose
  void SplashTimerFired();  // SplashTimerTimer
  void BuildMenus();
  void RefreshCaption();
  void RefreshUnsavedMark();
  void RefreshTabs();
  QWidget* BuildViewArea(QWidget* parent);
  void BuildStatusBar();
  // The current board's zoom and scroll into the view, and back into its
  // record after every change of the view.
  void LoadCurrentBoardView();
  void RefreshLayerBar();
  void ViewChanged();
  void RefreshRulers();
  void SurfaceMouseMoved(QPoint position, Qt::KeyboardModifiers modifiers);
  // ShowCoordinates: the read-out of a world point and the ruler markers at
  // the pointer's viewport position.
  void ShowCoordinates(IntPoint world, QPoint pointer);
  // A click on the overview map: PushZoom, then 1.4 times in or out.
  void OverviewZoom(bool in);
  bool DisplayInMil() const;
  // After OK in the general settings: what the settings and colours now ask for.
  void ApplyShellSettings(const ColourScheme& active, const OptionsApplied& applied);

  StartOptions options_;
  UndoRecorder undo_;
  std::unique_ptr<BoardCommands> boards_;
  std::unique_ptr<WindowEditorHost> editorHost_;
  std::unique_ptr<Editor> editor_;
  ToolPanel* toolPanel_ = nullptr;
  class PhotoViewDialog* photoViewDialog_ = nullptr;
  QAction* undoAction_ = nullptr;
  QAction* redoAction_ = nullptr;
  QAction* selectAllAction_ = nullptr;
  QAction* zoomPreviousAction_ = nullptr;
  std::vector<QAction*> severalBoardActions_;
  QtMessageBoxes qtMessages_;
  QtFileDialogs qtDialogs_;
  QtBusyCursor busy_;
  std::unique_ptr<AppSession> session_;
  std::array<ColourScheme, kUserSchemeCount + 1> schemes_{};
  RenderOptions render_;
  BoardGeometry geometry_;    // of the current board, kept between frames
  TemplateImages templates_;  // of the current board
  QtMonoImageLoader monoLoader_;
  class TemplateDialog* templateDialog_ = nullptr;
  class GridDialog* gridDialog_ = nullptr;
  ShellCommands* shell_ = nullptr;
  SelectionMenus* selectionMenus_ = nullptr;
  class TextDialog* textDialog_ = nullptr;
  class SpecialFormDialog* specialFormDialog_ = nullptr;
  class FontTextDialog* fontTextDialog_ = nullptr;
  class LayerBar* layerBar_ = nullptr;
  PrintExportCommands* printExport_ = nullptr;
  class ManufacturingMenu* manufacturing_ = nullptr;
  class MillingMenu* milling_ = nullptr;
  QMenu* gridMenu_ = nullptr;
  class PlaneActions* planeActions_ = nullptr;
  class CheckActions* checks_ = nullptr;
  class SelectionPanels* panels_ = nullptr;
  GridList gridList_;
  std::optional<ZeroPointDrag> originDrag_;
  bool templateExclusive_ = false;  // "Show exclusive" held down
  DrawingSurface* surface_ = nullptr;
  RulerWidget* hRuler_ = nullptr;
  RulerWidget* vRuler_ = nullptr;
  OverviewWidget* overview_ = nullptr;
  QSplitter* splitter_ = nullptr;
  class SidePanels* side_ = nullptr;
  QTabBar* tabSet_ = nullptr;
  QLabel* statusLabel_ = nullptr;
  class CoordinateReadout* readout_ = nullptr;  // P_Koordinaten
  QToolButton* gridButton_ = nullptr;
  const Board* viewBoard_ = nullptr;  // the board the view was loaded from
  QTimer* splashTimer_ = nullptr;
  QPointer<class SplashWindow> splash_;
  MacroPanel* macroPanel_ = nullptr;
  FootprintWizardDialog* wizard_ = nullptr;
  HelpWindow* helpWindow_ = nullptr;
  bool captionUnsaved_ = false;  // the title shows the "*"
  bool shown_ = false;
  bool closed_ = false;
};

// Texts of project files are 8-bit Windows-1252.
QString FromFileText(const std::string& bytes);

}  // namespace veltrica
