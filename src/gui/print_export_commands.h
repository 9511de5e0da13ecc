// The File menu's print and picture export commands of the main window:
// OpenPrintWindow, ExportImage (BMP, GIF, JPG), ExportMetafile, and the
// picture put on the clipboard. Owns the print settings and the print window.
#pragma once

#include <QObject>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui.h"
#include "print/picture_export.h"
#include "print/print_settings.h"
#include "view/render_options.h"

class QMenu;

namespace veltrica {

class MainWindow;
class PrintDialog;

class PrintExportCommands : public QObject {
  Q_OBJECT
 public:
  // Reads the print settings of the settings file; they are written back to
  // it whenever the print window closes.
  explicit PrintExportCommands(MainWindow& window);
  ~PrintExportCommands() override;

  // The entries "Print...", "Export" with BMP, JPG, GIF and EMF.
  void AddMenuEntries(QMenu* file);

  PrintSettings& Settings() { return settings_; }
  PrintDialog* PrintWindow();

  // OpenPrintWindow: hands the current board to the print window and shows it.
  void OpenPrintWindow();
  // Prepares the print window without showing it (tests print through it).
  void PreparePrintWindow();
  void ExportImage(PictureFormat format);
  void ExportMetafile();
  // The picture the Copy command leaves on the clipboard: the selected
  // elements (or the whole board) at the screen's zoom, as a metafile and as
  // pixels framed by their own extent.
  void CopyPictureToClipboard(bool selectionOnly);
  // Board position reset when a project is loaded.
  void ResetSheetPosition();

 private:
  std::string ExportFolder() const;
  // The picture's dialog starts beside the project until a picture went elsewhere.
  void StartInProjectFolder(FileDialogRequest& request) const;
  void RememberExportFolder(const std::string& path);
  void ShowError(const std::string& text);
  // The drawing options of the vector picture with the template hook set.
  RenderOptions PictureOptions(const Board& board) const;
  void PutOnClipboard(const Board& board, const std::vector<std::uint8_t>& emf, bool selectionOnly);

  MainWindow& window_;
  PrintSettings settings_;
  PrintDialog* printDialog_ = nullptr;
};

// The picture on the system clipboard: the metafile under the EMF MIME types
// for applications that take it, and always the same picture as PNG.
void PutPictureOnClipboard(const std::vector<std::uint8_t>& emf, const RgbImage& picture);

}  // namespace veltrica
