// The main window's file commands: New, Open, Import, Save, Save As, the
// save prompt and the window caption, over the open project.
#pragma once

#include <functional>
#include <string>

#include "editor/font_text_conversion.h"
#include "editor/project_io.h"
#include "editor/undo_history.h"
#include "model/project.h"
#include "platform/ui.h"

namespace veltrica {

// What the window does around the commands; every hook may be empty.
struct FileCommandHooks {
  std::function<void()> cancelPendingDrawing;  // before Open and Import
  std::function<void()> projectReplaced;       // loaded: boards or current board changed
  // Around Save and Save As: the drawing in progress is finished, what waits
  // to be placed stays out of the file and waits on after.
  std::function<void()> beforeSave;
  std::function<void()> afterSave;
  // A save changed the current board in place (elements outside it left
  // out, or the board enlarged to hold them).
  std::function<void()> boardEdited;
  std::function<void()> captionChanged;
  std::function<void(const std::string&)> fileEntered;  // into the recent-files list
  std::function<void()> zoomToBoard;      // a file of versions 0 to 2 shows the whole board
  std::function<void()> elementsChanged;  // elements edited in place: repaint
};

class FileCommands {
 public:
  FileCommands(Project& project, MessageBoxes& messages, FileDialogs& dialogs,
               BusyCursor* busy = nullptr);

  FileCommandHooks& Hooks() { return hooks_; }

  // Where a save records the elements it leaves out, so that Undo brings
  // them back; without one the save still asks first.
  void SetUndoRecorder(UndoRecorder* undo) { undo_ = undo; }

  void SetLastLayoutFolder(std::string folder) { lastLayoutFolder_ = std::move(folder); }
  const std::string& LastLayoutFolder() const { return lastLayoutFolder_; }

  // What the text dialog gives new texts; replacing font texts after a load sets it.
  NewTextSettings& TextSettings() { return newText_; }

  void New();
  // Each returns whether the project changed (Open, Import) or was written.
  bool Open();
  bool Import();
  bool Save();
  bool SaveAs();

  // Opens `path` as a start-up parameter does: a missing file is ignored
  // silently, a file that fails the check is reported.
  bool OpenFromCommandLine(const std::string& path);
  // Opens an autosave backup in place of its project file: the project takes
  // the project file's name and counts as modified, so that Save puts the
  // recovered work where it belongs.
  bool OpenRecovered(const std::string& backup, const std::string& projectPath);
  // Opens an entry of the recent-files list; a missing file is reported.
  bool OpenRecent(const std::string& path);

  // Asks to save a modified project; whether the caller may discard it.
  bool SavePrompt();
  // Whether closing now would ask to save: changes to anything but a single
  // empty board.
  bool HasUnsavedChanges() const;

  std::string WindowCaption() const;

 private:
  bool LoadChosen(const std::string& path, bool append);
  // The offer and the message that follow loading a file of this version.
  void AfterLoad(int version);
  bool SaveTo(const std::string& path);
  // Before a save that would leave elements of the current board out of the
  // file: the user saves anyway, grows the board to hold them, or cancels
  // (false).
  bool ConfirmOutsideElements();
  FileDialogRequest LayoutDialog(bool save) const;
  // Runs beforeSave now and afterSave when it goes.
  class SaveScope;
  void Notify(const std::function<void()>& hook) const {
    if (hook) hook();
  }

  Project& project_;
  MessageBoxes& messages_;
  FileDialogs& dialogs_;
  BusyCursor* busy_;
  UndoRecorder* undo_ = nullptr;
  FileCommandHooks hooks_;
  std::string lastLayoutFolder_;
  NewTextSettings newText_;
};

}  // namespace veltrica
