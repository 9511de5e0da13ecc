// SelectionPanels: the main window's size fields bar and its docked
// properties panel (P_Eigenschaften) with the commands that show it, wired
// to the editor, the board commands and the settings.
#pragma once

#include <QObject>
#include <map>

#include "editor/editor_events.h"
#include "editor/property_edits.h"

#include "editor/undo_history.h"

class QAction;
class QIcon;
class QMenu;

namespace veltrica {

class MainWindow;
class SizeFieldsBar;
class PropertiesPanel;

class SelectionPanels : public QObject {
  Q_OBJECT
 public:
  // Adds "Show Properties-Panel" to `menu`.
  SelectionPanels(MainWindow& window, QMenu* menu, UndoRecorder& undo);

  SizeFieldsBar* SizeFields() const { return sizeBar_; }
  PropertiesPanel* Panel() const { return panel_; }
  // The part of the side area that holds the panel; hidden while it is closed.
  QWidget* Dock() const { return dock_; }

  // After every selection change and edit: the fields follow the selection
  // and a shown panel is refilled.
  void Refresh();
  // The context menu's "Properties".
  void AddContextEntry(QMenu& menu);
  // "Properties" of the Board menu, or "Board properties" of the tab menu.
  void AddBoardEntry(QMenu& menu, bool context);
  void SetMil(bool on);
  // Values, lists and the panel's setting into the settings for closing.
  void WriteBack();

 public slots:
  void TogglePropertiesClicked();  // TB_EigenschaftenClick
  void PropertiesClicked();        // Eigenschaften1Click
  void BoardPropertiesClicked();   // Platinengrsse1Click

 protected:
  // The pointer over a tool button highlights the fields that tool uses.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowPanel(bool on);
  void Flash();
  void LoadValuesFromSelection();
  TrackGesture GestureOn(int index, const Element& e) const;
  QIcon PadButtonImage() const;

  MainWindow& window_;
  UndoRecorder& undo_;
  SizeFieldsBar* sizeBar_ = nullptr;
  PropertiesPanel* panel_ = nullptr;
  QWidget* dock_ = nullptr;      // P_Eigenschaften
  QAction* toggle_ = nullptr;    // TB_Eigenschaften
  QAction* menuItem_ = nullptr;  // Eigenschaften2
  bool refreshing_ = false;
  std::map<QObject*, Tool> hoverButtons_;
};

}  // namespace veltrica
