// PrintDialog, the print window: layers and their paper colours, special
// prints, options, scale, the sheet preview where the board is dragged, and
// printing on a system printer or into a PDF file; PrintPreview draws the
// sheet.
#pragma once

#include <QDialog>
#include <QImage>
#include <QPageLayout>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "model/board.h"
#include "platform/file_io.h"
#include "platform/page_geometry.h"
#include "platform/ui.h"
#include "print/print_layout.h"
#include "print/print_render.h"
#include "print/print_settings.h"
#include "view/render_options.h"
#include "view/template_image.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPrinter;
class QRadioButton;
class QSlider;
class QToolButton;

namespace veltrica {

// What the print window prints: handed over by OpenPrintWindow.
struct PrintJobSource {
  const Board* board = nullptr;
  const TemplateImages* templates = nullptr;
  const RenderOptions* view = nullptr;
  std::string info;         // file name and board name for the information line
  std::string projectPath;  // the print job's title
  bool displayInMil = false;
};

class PrintPreview : public QWidget {
  Q_OBJECT
 public:
  using PageFn = std::function<PageGeometry()>;
  PrintPreview(PrintSettings& settings, PageFn page, QWidget* parent = nullptr);
  void SetSource(const PrintJobSource* source) { source_ = source; }
  // The sheet as it is laid out in the widget now.
  PreviewSheet Sheet() const;
  QSize sizeHint() const override { return {420, 560}; }

 signals:
  void boardMoved();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;

 private:
  void PaintSheet(QImage& image) const;

  PrintSettings& settings_;
  PageFn page_;
  const PrintJobSource* source_ = nullptr;
  std::optional<QPoint> dragFrom_;
  QPoint pointer_{-1, -1};
};

class PrintDialog : public QDialog {  // TPrint_Dlg
  Q_OBJECT
 public:
  PrintDialog(PrintSettings& settings, std::string settingsFolder, MessageBoxes& messages,
              FileDialogs& dialogs, QWidget* parent = nullptr);
  ~PrintDialog() override;

  // OpenPrintWindow's hand-over; the window shows the settings again.
  void SetJob(PrintJobSource source);
  // The page of the chosen target: a system printer or the PDF sheet.
  PageGeometry Page() const;
  bool PdfChosen() const;
  PrintPreview* Preview() const { return preview_; }

  // The print button: prints and closes; a failure is reported and the
  // window stays open.
  void PrintJob();
  // Prints into a PDF file (the PDF target, or a test); false on failure.
  bool PrintToPdf(const std::string& path);
  void CentreOnSheet();
  void CopyPreviewBitmap();
  void PrinterSetup();
  void ColourClicked(int which);  // ColourClick

 private:
  void BuildControls();
  void LoadFields();
  void ReadFields();
  void Refresh();
  void TargetChanged();
  void DrawPage(Canvas& canvas, const PageGeometry& page, const std::string& when) const;
  PrintJobInput Input() const;
  Colour& ColourSlot(int which);

  PrintSettings& settings_;
  std::string settingsFolder_;
  MessageBoxes& messages_;
  FileDialogs& dialogs_;
  PrintJobSource source_;
  std::unique_ptr<QPrinter> printer_;  // the system printer chosen, if any
  QPageLayout pdfLayout_;
  std::string lastPdfFolder_;
  PrintPreview* preview_ = nullptr;
  QComboBox* target_ = nullptr;
  std::array<QCheckBox*, layer::kCount> layerBoxes_{};
  // Colour squares: the seven layers, then mask 1, mask 2 and the drill plan.
  std::array<QToolButton*, layer::kCount + 3> colourButtons_{};
  QCheckBox* mask1_ = nullptr;
  QCheckBox* mask2_ = nullptr;
  QCheckBox* drills_ = nullptr;
  QCheckBox* mirror_ = nullptr;
  QCheckBox* targets_ = nullptr;
  QCheckBox* frame_ = nullptr;
  QCheckBox* scanned_ = nullptr;
  QCheckBox* invert_ = nullptr;
  QCheckBox* grid_ = nullptr;
  QCheckBox* info_ = nullptr;
  QRadioButton* oneToOne_ = nullptr;
  QRadioButton* free_ = nullptr;
  QSlider* scale_ = nullptr;
  QLabel* scaleLabel_ = nullptr;
  bool loading_ = false;
};

}  // namespace veltrica
