// ImageExportDialog, the raster export window: resolution slider, board size,
// pixel size and memory read-outs, black and white or colour, and the
// confirmation before a large picture.
#pragma once

#include <QDialog>

#include "app/help_topics.h"
#include "model/board.h"
#include "platform/ui.h"
#include "print/picture_export.h"

class QLabel;
class QRadioButton;
class QSlider;

namespace veltrica {

// Help contexts of the export window by format.
inline constexpr int kBmpExportHelpContext = help_context::kBmpExport;
inline constexpr int kGifExportHelpContext = help_context::kGifExport;
inline constexpr int kJpgExportHelpContext = help_context::kJpgExport;

class ImageExportDialog : public QDialog {  // TExportDlg
  Q_OBJECT
 public:
  ImageExportDialog(PictureFormat format, const BoardRecord& board, int dpi, MessageBoxes& messages,
                    QWidget* parent = nullptr);

  int Dpi() const;
  bool Colour() const;
  ExportInfo Info() const;
  void SetDpi(int dpi);
  // Recomputes w, h and the memory and refreshes the four labels.
  void UpdateExportInfo();
  // OK: above 25000 kB the user confirms first; Cancel there keeps the window open.
  void OkClicked();  // B_OKClick

 signals:
  void helpRequested(int context);

 private:
  BoardRecord board_;
  MessageBoxes& messages_;
  QSlider* trackBar_ = nullptr;
  QLabel* original_ = nullptr;
  QLabel* dpi_ = nullptr;
  QLabel* pixel_ = nullptr;
  QLabel* memory_ = nullptr;
  QRadioButton* bw_ = nullptr;
  QRadioButton* colour_ = nullptr;
};

}  // namespace veltrica
