// The main window's milling commands over the current board: isolation
// milling (dialog, contour computation, save dialog, the files) with the
// contours it leaves on screen, and outline milling. Dialogs and the
// progress window are reached through callbacks so the commands run
// without a window.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/board.h"
#include "output/isolation_contours.h"
#include "output/milling_files.h"
#include "platform/ui.h"

namespace veltrica {

// What IsolationMillingDialog edits, and which of its choices the board enables.
struct IsolationDialogState {
  IsolationMillingOptions options;
  MillingOutput output;
  bool unselectedTexts = false;  // the text options
  bool selectedTexts = false;
  bool holes = false;  // the drilling options and CB_Zentrierung
};

// What OutlineMillingDialog edits.
struct OutlineDialogState {
  OutlineMillingOptions options;
  MillingOutput output;
  bool selectedAvailable = false;  // RB_NurMarkierte is offered
};

struct MillingDialogs {
  // IsolationMillingDialog / OutlineMillingDialog shown modally; true when confirmed.
  std::function<bool(IsolationDialogState&)> isolation;
  std::function<bool(OutlineDialogState&)> outline;
  // The progress window ContourProgressWindow for one computation; may give nothing.
  std::function<std::unique_ptr<ContourProgress>()> progress;
  // The contours appeared or went away: repaint, show or hide B_UmrisseEntfernen.
  std::function<void()> contoursChanged;
};

// Enables the isolation dialog's options for what the board holds.
void ScanIsolationBoard(const Board& board, IsolationDialogState& state);

// Writes files[0] to `path` and every other file under its name in the same
// folder, each atomically. The message of the first failure, if any.
std::optional<std::string> WriteMillingFiles(const std::filesystem::path& path,
                                             const std::vector<MillingFile>& files);

class MillingCommands {
 public:
  MillingCommands(MessageBoxes& messages, FileDialogs& dialogs, BusyCursor* busy,
                  MillingDialogs hooks);

  // The current HPGL directory.
  // The dialogs start beside the project file until an output has gone
  // elsewhere, and offer the project's name.
  void SetProject(std::string programFolder, std::function<std::string()> projectFile) {
    programFolder_ = std::move(programFolder);
    projectFile_ = std::move(projectFile);
  }
  void SetFolder(std::string folder) { folder_ = std::move(folder); }
  const std::string& Folder() const { return folder_; }
  IsolationDialogState& IsolationState() { return isolation_; }
  OutlineDialogState& OutlineState() { return outline_; }
  // The output format and G-code settings both dialogs share.
  MillingOutput& Output() { return isolation_.output; }

  // UmrissHPGLplt1Click; `specialFactor` is HPGLSonderFaktor. Returns
  // whether the files were written.
  bool IsolationMilling(const Board& board, bool specialFactor);
  // PlatinenkonturHPGLplt1Click.
  bool OutlineMilling(const Board& board, bool specialFactor);

  // The contours of the last computation, shown until removed, with the
  // order the holes of its drilling file are drilled in; the outline paths
  // of the last outline file with their tabs. Together the preview of what
  // the machine will do.
  const std::vector<Contour>& Contours() const { return contours_; }
  const std::vector<MillingPoint>& DrillOrder() const { return drillOrder_; }
  const std::vector<OutlinePath>& OutlinePreview() const { return outline_paths_; }
  bool HasContours() const {
    return !contours_.empty() || !drillOrder_.empty() || !outline_paths_.empty();
  }
  // The places of the last computation the cutter does not fit.
  const std::vector<NotIsolated>& NotIsolatedPlaces() const { return notIsolated_; }
  // B_UmrisseEntfernen.
  void RemoveContours();

 private:
  std::optional<std::string> AskPath(const std::string& caption);
  bool Write(const std::string& path, const std::vector<MillingFile>& files,
             const std::string& caption);

  MessageBoxes& messages_;
  FileDialogs& dialogs_;
  BusyCursor* busy_;
  MillingDialogs hooks_;
  std::string folder_;
  std::string programFolder_;
  std::function<std::string()> projectFile_;
  IsolationDialogState isolation_;
  OutlineDialogState outline_;
  std::vector<Contour> contours_;
  std::vector<NotIsolated> notIsolated_;
  std::vector<MillingPoint> drillOrder_;
  std::vector<OutlinePath> outline_paths_;
};

}  // namespace veltrica
