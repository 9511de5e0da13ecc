// The milling entries of the File menu (isolation milling, board outline
// milling) with their dialogs and progress window, the displayed contours
// and the button B_UmrisseEntfernen that removes them.
#pragma once

#include <QObject>
#include <memory>

#include "editor/milling_commands.h"

class QMenu;
class QPushButton;
class QWidget;

namespace veltrica {

class AppSession;
class BusyCursor;
class Canvas;
class OutlineMillingDialog;
class IsolationMillingDialog;

class MillingMenu : public QObject {
  Q_OBJECT
 public:
  // `repaint` redraws the board after the contours changed.
  MillingMenu(QWidget* window, AppSession& session, MessageBoxes& messages, FileDialogs& dialogs,
              BusyCursor* busy, std::function<void()> repaint);
  ~MillingMenu() override;

  // "Milling files" with isolation and outline milling, at the end of File ▸ Export.
  void AddExportEntries(QMenu* exportMenu);
  // The button, hidden until contours exist; the window places it.
  QPushButton* RemoveButton() const { return removeButton_; }
  // Draws the contours over the board.
  void PaintContours(Canvas& canvas) const;

  void IsolationMillingClicked();  // UmrissHPGLplt1Click
  void OutlineMillingClicked();    // PlatinenkonturHPGLplt1Click
  void RemoveContoursClicked();    // B_UmrisseEntfernenClick

  IsolationMillingDialog* IsolationDialog() const { return isolationDialog_; }
  OutlineMillingDialog* OutlineDialog() const { return outlineDialog_; }
  MillingCommands& Commands() { return *commands_; }

 private:
  void StoreSettings();

  AppSession& session_;
  QWidget* window_;
  std::function<void()> repaint_;
  IsolationMillingDialog* isolationDialog_ = nullptr;
  OutlineMillingDialog* outlineDialog_ = nullptr;
  QPushButton* removeButton_ = nullptr;
  std::unique_ptr<MillingCommands> commands_;
};

}  // namespace veltrica
