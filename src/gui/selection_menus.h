// The selection commands in the window: the clipboard and delete entries of
// the Edit menu, the Functions menu, the selection tool bar (with the angle
// and align drop-downs), the context and node menu entries, the pad shape
// menu of the Pad tool, and their enabling.
#pragma once

#include <QKeySequence>
#include <QObject>
#include <functional>
#include <vector>

#include "editor/editor.h"
#include "language/texts.h"
#include "platform/ui.h"

class QAction;
class QMenu;
class QMenuBar;
class QToolBar;
class QToolButton;
class QWidget;

namespace veltrica {

class TileDialog;
class ValueEntryDialog;

class SelectionMenus : public QObject {
  Q_OBJECT
 public:
  // `innerLayers` tells whether the current board has I1 and I2.
  SelectionMenus(Editor& editor, MessageBoxes& messages, std::function<bool()> innerLayers,
                 QWidget* window);

  void AddEditEntries(QMenu* edit);
  QMenu* AddFunctionsMenu(QMenuBar* bar);
  QToolBar* BuildToolBar(QWidget* parent);
  void AddContextEntries(QMenu& menu);
  void AddNodeEntries(QMenu& menu, const NodeMenuRequest& r);
  // LAForm_Popup: the nine shapes and "Through pad".
  QMenu* PadShapeMenu() const { return padShapes_; }
  void Apply(const CommandState& s);
  // The Pad tool button: the shape menu as its drop-down, the shape as its picture.
  void AttachPadButton(QToolButton* button);
  // The check marks and pictures of the shape menu and the Pad button follow
  // the current shape and the through-pad switch.
  void ShowPadTool(bool throughPad, std::uint8_t shape);

  // The commands behind the entries, for the window and for tests.
  void RotateClicked() { editor_.Rotate(); }  // Rotieren1Click
  void NameClicked();                         // Name1Click
  // "Tile...": the multiple-copies dialog, then the copies.
  void TileClicked();  // Kacheln1Click
  // Whether lengths are shown in mil (the dialogs' length fields follow it).
  void SetDisplayMil(std::function<bool()> mil) { displayMil_ = std::move(mil); }
  ValueEntryDialog* ValueEntry() const { return valueDialog_; }
  TileDialog* Tiles() const { return tileDialog_; }
  void ResetSolderMaskClicked();  // LoetstoppReset1Click
  void AskUserAngle();

 private:
  QAction* Add(TextId text, const char* name, std::function<void()> run, QKeySequence key = {});
  QToolButton* ToolButton(QToolBar* bar, const char* name, QAction* action);
  void BuildAngleMenu();
  void BuildAlignMenu();
  void BuildLayerMenu();
  void BuildPadShapeMenu();

  Editor& editor_;
  MessageBoxes& messages_;
  std::function<bool()> innerLayers_;
  QWidget* window_;
  QAction* copy_ = nullptr;
  QAction* cut_ = nullptr;
  QAction* paste_ = nullptr;
  QAction* duplicate_ = nullptr;
  QAction* delete_ = nullptr;
  QAction* deleteOutside_ = nullptr;
  QAction* resetMask_ = nullptr;
  QAction* rotate_ = nullptr;
  QAction* mirrorH_ = nullptr;
  QAction* mirrorV_ = nullptr;
  QAction* buildGroup_ = nullptr;
  QAction* splitGroup_ = nullptr;
  QAction* adjustToGrid_ = nullptr;
  QAction* changeSide_ = nullptr;
  QAction* name_ = nullptr;
  QAction* tileEdit_ = nullptr;
  QAction* tileContext_ = nullptr;
  ValueEntryDialog* valueDialog_ = nullptr;
  TileDialog* tileDialog_ = nullptr;
  std::function<bool()> displayMil_;
  QAction* throughPad_ = nullptr;
  QMenu* angles_ = nullptr;
  QMenu* align_ = nullptr;
  QMenu* layers_ = nullptr;
  QMenu* padShapes_ = nullptr;
  QToolButton* alignButton_ = nullptr;
  QToolButton* padButton_ = nullptr;
  std::vector<QAction*> shapeActions_;
  std::vector<QAction*> selectionActions_;
};

}  // namespace veltrica
