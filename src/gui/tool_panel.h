// ToolPanel: the tool bar at the left of the board view: one button per
// tool in one exclusive group, the photo view button, the transparent-mode
// toggle and the undo and redo buttons.
#pragma once

#include <QToolBar>
#include <map>

#include "editor/editor_events.h"

class QButtonGroup;
class QToolButton;

namespace veltrica {

class ToolPanel : public QToolBar {
  Q_OBJECT
 public:
  explicit ToolPanel(QWidget* parent = nullptr);

  // Captions beside the icons, where the window is wide enough for them.
  void ShowCaptions(bool on);
  bool CaptionsShown() const { return captions_; }
  // Shows the tool's button pressed, without a click.
  void ShowTool(Tool tool, bool photoView);
  QToolButton* Button(Tool tool) const;
  QToolButton* PhotoButton() const { return photo_; }
  QToolButton* TransparentButton() const { return transparent_; }
  QToolButton* UndoButton() const { return undo_; }
  QToolButton* RedoButton() const { return redo_; }

 signals:
  void toolClicked(Tool tool, bool photoView);
  void transparentToggled(bool on);
  void undoClicked();
  void redoClicked();

 private:
  QToolButton* AddTool(Tool tool, const char* name, int caption, int hint, const char* icon);

  QButtonGroup* group_ = nullptr;
  std::map<Tool, QToolButton*> buttons_;
  QToolButton* photo_ = nullptr;
  QToolButton* transparent_ = nullptr;
  QToolButton* undo_ = nullptr;
  QToolButton* redo_ = nullptr;
  bool captions_ = false;
};

}  // namespace veltrica
