/*
 * Carries out picture export, printing and picture copying for the current board. A raster export
 * goes through an options dialog and a file dialog, paints the board into an RGB image, writes it
 * and then remembers the folder. A metafile export renders at the zoom and scroll of the drawing
 * surface and also puts its result on the clipboard, by the path the copy command uses. Printing
 * hands a freshly filled job to one reused print window, which edits settings_ in place; the
 * settings file is written once that window closes. Failures are reported in a message box and
 * leave the remembered folder as it was.
 */
#include "gui/print_export_commands.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <filesystem>

#include "editor/output_location.h"
#include "geometry/bounding_rect.h"
#include "gui/drawing_surface.h"
#include "gui/image_export_dialog.h"
#include "gui/main_window.h"
#include "gui/print_dialog.h"
#include "language/texts.h"
#include "model/text_encoding.h"
#include "platform/qt/qt_picture.h"
#include "view/board_painter.h"
#include "view/drawing_aids.h"
#include "view/element_painter.h"

namespace veltrica {

namespace {

QString T(TextId id) {
  return QString::fromStdString(Tr(id));
}

// ExportImage reads and writes the resolution under these names. A changed spelling would lose the
// value users have stored.
constexpr std::string_view kOptionsSection = "Optionen";
constexpr std::string_view kExportDpiKey = "ExportBitmapDPI";

// The switch has no default, so a compiler can warn about a format added later. Bmp and Png leave
// it and share the last return.
std::string FilterOf(PictureFormat format) {
  switch (format) {
    case PictureFormat::Gif:
      return Tr(TextId::ExportGifFilter);
    case PictureFormat::Jpg:
      return Tr(TextId::ExportJpgFilter);
    case PictureFormat::Emf:
      return Tr(TextId::ExportEmfFilter);
    case PictureFormat::Bmp:
    case PictureFormat::Png:
      break;
  }
  return Tr(TextId::ExportBmpFilter);
}

// The extension carries no dot. It becomes the file dialog's default extension and also goes into
// the suggested start name.
std::string ExtensionOf(PictureFormat format) {
  switch (format) {
    case PictureFormat::Gif:
      return "gif";
    case PictureFormat::Jpg:
      return "jpg";
    case PictureFormat::Emf:
      return "emf";
    case PictureFormat::Png:
      return "png";
    case PictureFormat::Bmp:
      break;
  }
  return "bmp";
}

}  // namespace

void PutPictureOnClipboard(const std::vector<std::uint8_t>& emf, const RgbImage& picture) {
  auto* data = new QMimeData;  // the clipboard takes ownership
  // This constructor copies the bytes, so the clipboard does not depend on the caller's vector.
  const QByteArray bytes(reinterpret_cast<const char*>(emf.data()),
                         static_cast<qsizetype>(emf.size()));
  data->setData("image/x-emf", bytes);
  data->setData("image/emf", bytes);
  // The row length is given because the rows are packed, while QImage would otherwise expect each
  // row to fill a multiple of 4 bytes. A picture 5 pixels wide has rows of 15 bytes, not 16.
  const QImage view(picture.rgb.data(), picture.width, picture.height, picture.width * 3,
                    QImage::Format_RGB888);
  // The view only points into the caller's pixels. The deep copy is needed since the clipboard
  // keeps its data after the picture is gone.
  data->setImageData(view.copy());
  QApplication::clipboard()->setMimeData(data);
}

// The main window is the QObject parent and deletes this object. Its session must already be
// usable here, as the print settings are read at once.
PrintExportCommands::PrintExportCommands(MainWindow& window) : QObject(&window), window_(window) {
  setObjectName("PrintExportCommands");
  ReadPrintSettings(window_.Session().Ini(), settings_);
}

// The print window is not deleted here: it was created as a child of the main window, which owns
// it.
PrintExportCommands::~PrintExportCommands() = default;

void PrintExportCommands::AddMenuEntries(QMenu* file) {
  QMenu* exportMenu = file->addMenu(T(TextId::MenuFileExport));
  exportMenu->setObjectName("Export1");
  // Passing this as the context object ends the connection when the commands object is destroyed,
  // so no entry can call into a dead object.
  auto add = [this](QMenu* menu, TextId text, const char* name, auto slot) {
    QAction* a = menu->addAction(T(text));
    a->setObjectName(name);
    connect(a, &QAction::triggered, this, slot);
  };
  add(exportMenu, TextId::MenuFileExportBmp, "N1", [this] { ExportImage(PictureFormat::Bmp); });
  add(exportMenu, TextId::MenuFileExportJpg, "JPGjpg1",
      [this] { ExportImage(PictureFormat::Jpg); });
  add(exportMenu, TextId::MenuFileExportGif, "GIFExport1",
      [this] { ExportImage(PictureFormat::Gif); });
  add(exportMenu, TextId::MenuFileExportEmf, "EMFExport1", [this] { ExportMetafile(); });
  file->addSeparator();
  // The job is prepared first because that creates the print window; before it, printDialog_ may
  // still be null.
  add(file, TextId::MenuFilePrinterSetup, "Druckereinrichtung1", [this] {
    PreparePrintWindow();
    printDialog_->PrinterSetup();
  });
  add(file, TextId::MenuFilePrint, "Drucken1", [this] { OpenPrintWindow(); });
}

// Created on first use and then kept. The window holds a reference to settings_, so its changes
// show up here without being copied back.
PrintDialog* PrintExportCommands::PrintWindow() {
  if (!printDialog_)
    printDialog_ = new PrintDialog(settings_, window_.Session().SettingsFolder(),
                                   window_.Messages(), window_.Dialogs(), &window_);
  return printDialog_;
}

// The job holds plain pointers to the board, templates and view options, so it is filled anew
// before each use rather than kept from an earlier board. Without a current board the pointer is
// null and the name part is empty: "demo [Top]" becomes "demo []".
void PrintExportCommands::PreparePrintWindow() {
  PrintDialog* dlg = PrintWindow();
  const Project& project = window_.Session().CurrentProject();
  const Board* board = project.CurrentBoard();
  PrintJobSource source;
  source.board = board;
  source.templates = &window_.Templates();
  source.view = &window_.ViewOptions();
  source.info =
      project.FileName + " [" + (board ? FileTextToUtf8(board->Name.Text()) : std::string()) + "]";
  source.projectPath = project.FileName;
  source.displayInMil = window_.Session().Settings().options.mil;
  dlg->SetJob(std::move(source));
}

void PrintExportCommands::OpenPrintWindow() {
  if (!window_.Session().CurrentProject().CurrentBoard()) return;
  // A machine without printers still prints into a PDF file, so the window
  // opens whatever printers there are. A gesture or a tool's highlight must
  // not reach the printout: the Edit tool is selected first.
  window_.EditorState().SelectTool(Tool::Edit);
  PreparePrintWindow();
  printDialog_->showMaximized();
  printDialog_->exec();
  // exec() returns only after the window has closed, and its result is ignored: the settings are
  // saved after a cancel as well as after a print.
  WritePrintSettings(settings_, window_.Session().Ini());
}

// Changes the settings in memory only; the settings file follows when the print window next
// closes.
void PrintExportCommands::ResetSheetPosition() {
  settings_.sheetX = kDefaultSheetX;
  settings_.sheetY = kDefaultSheetY;
}

// Gives an empty string when no folder is stored or the stored one no longer exists. The
// error_code overload keeps an unreadable path from throwing.
std::string PrintExportCommands::ExportFolder() const {
  const std::string& folder = window_.Session().Settings().folders.bitmap;
  std::error_code ec;
  return !folder.empty() && std::filesystem::is_directory(folder, ec) ? folder : std::string();
}

// Reads request.defaultExtension for the suggested name, so callers must set the extension before
// this call.
void PrintExportCommands::StartInProjectFolder(FileDialogRequest& request) const {
  const OutputStart start =
      OutputStartFor(ExportFolder(), window_.Session().ProgramFolder(),
                     window_.Session().CurrentProject().FileName, {}, request.defaultExtension);
  request.initialFolder = start.folder;
  request.initialName = start.name;
}

// parent_path() drops the final separator, so it is put back: "/work/a.bmp" is stored as "/work/".
// For "/a.bmp" the parent is already "/" and stays single. A bare file name stores an empty
// folder, which ExportFolder treats as none remembered.
void PrintExportCommands::RememberExportFolder(const std::string& path) {
  std::string folder = std::filesystem::path(path).parent_path().string();
  if (!folder.empty() && folder.back() != '/') folder += '/';
  window_.Session().Settings().folders.bitmap = folder;
}

void PrintExportCommands::ShowError(const std::string& text) {
  window_.Messages().Show(text, Tr(TextId::ProductName), MessageIcon::Error, MessageButtons::Ok);
}

void PrintExportCommands::ExportImage(PictureFormat format) {
  const Board* board = window_.Session().CurrentProject().CurrentBoard();
  if (!board) return;
  IniFile& ini = window_.Session().Ini();
  ImageExportDialog dialog(format, board->Record,
                           ini.ReadInteger(kOptionsSection, kExportDpiKey, kDefaultExportDpi),
                           window_.Messages(), &window_);
  const bool ok = dialog.exec() == QDialog::Accepted;
  // The slider position is kept even when the export is cancelled; only a
  // JPG that cannot be made leaves the stored one.
  const int previousDpi = ini.ReadInteger(kOptionsSection, kExportDpiKey, kDefaultExportDpi);
  ini.WriteInteger(kOptionsSection, kExportDpiKey, dialog.Dpi());
  if (!ok) return;
  FileDialogRequest request;
  request.filter = FilterOf(format);
  request.defaultExtension = ExtensionOf(format);
  StartInProjectFolder(request);
  const std::optional<std::string> path = window_.Dialogs().SaveFile(request);
  if (!path) return;

  // The dialog is closed but still exists, so its choices can be read after the file name is
  // known.
  const ExportInfo info = dialog.Info();
  const int dpi = dialog.Dpi();
  const bool colour = dialog.Colour();
  RenderOptions options = RasterExportOptions(window_.ViewOptions());
  InstallDrawingAids(options, board->Record, window_.Templates(), nullptr, nullptr);
  // The same colour serves as the painted background and is handed to the writer.
  const Colour paper = PlaneColour(board->Record, options);
  // The mapping is mirrored only when the photo view is on and shows side 2.
  const bool mirrored = options.photo.on && options.photo.side == 2;
  std::optional<RgbImage> image;
  {
    // The inner block ends the busy state before any message box opens or the file is written.
    const BusyScope busy(&window_.Busy());
    // The size is checked before it is narrowed from 64 bits to int. A refused size leaves the
    // image empty and leads to the message below.
    if (PictureSizeAllowed(info))
      image = PaintRgbImage(
          static_cast<int>(info.width), static_cast<int>(info.height), paper, [&](Canvas& canvas) {
            canvas.SetMapping(RasterExportMapping(board->Record, info.width, mirrored));
            PaintBoard(canvas, *board, options);
          });
  }
  if (!image) {
    ShowError(TrFormat(TextId::ExportTooLarge, {PixelLabel(info)}));
    return;
  }
  const PictureWriteResult written = WriteRasterPicture(*path, format, *image, dpi, !colour, paper);
  if (written.status == PictureWriteStatus::EncodeFailed) {
    // The slider value was already stored above. If 300 was stored and a JPG at 1200 cannot be
    // encoded, 300 is written back.
    if (format == PictureFormat::Jpg) ini.WriteInteger(kOptionsSection, kExportDpiKey, previousDpi);
    ShowError(Tr(format == PictureFormat::Jpg ? TextId::ExportJpgError : TextId::ExportGifError));
    return;
  }
  if (written.status == PictureWriteStatus::WriteFailed) {
    ShowError(TrFormat(TextId::CannotWrite, {*path}));
    return;
  }
  // Reached only after a successful write, so a folder that could not be written to is not
  // remembered.
  RememberExportFolder(*path);
}

void PrintExportCommands::ExportMetafile() {
  const Board* board = window_.Session().CurrentProject().CurrentBoard();
  if (!board) return;
  FileDialogRequest request;
  request.filter = FilterOf(PictureFormat::Emf);
  request.defaultExtension = "emf";
  StartInProjectFolder(request);
  const std::optional<std::string> path = window_.Dialogs().SaveFile(request);
  if (!path) return;
  const ViewTransform& view = window_.Surface()->View();
  // The bytes are rendered once and used for both the file and the clipboard. The false asks for
  // the whole board, not just the selection.
  const std::vector<std::uint8_t> emf = RenderPicture(*board, PictureOptions(*board), view.Zoom(),
                                                      view.ScrollX(), view.ScrollY(), false);
  // Returning here leaves the clipboard untouched when the file cannot be written.
  if (WritePictureBytes(*path, emf).status != PictureWriteStatus::Ok) {
    ShowError(TrFormat(TextId::CannotWrite, {*path}));
    return;
  }
  PutOnClipboard(*board, emf, false);
  RememberExportFolder(*path);
}

// Works on a copy, so the drawing aids installed for the picture do not end up in the window's own
// view options.
RenderOptions PrintExportCommands::PictureOptions(const Board& board) const {
  RenderOptions options = window_.ViewOptions();
  InstallDrawingAids(options, board.Record, window_.Templates(), nullptr, nullptr);
  return options;
}

void PrintExportCommands::CopyPictureToClipboard(bool selectionOnly) {
  const Board* board = window_.Session().CurrentProject().CurrentBoard();
  if (!board) return;
  const ViewTransform& view = window_.Surface()->View();
  PutOnClipboard(*board,
                 RenderPicture(*board, PictureOptions(*board), view.Zoom(), view.ScrollX(),
                               view.ScrollY(), selectionOnly),
                 selectionOnly);
}

void PrintExportCommands::PutOnClipboard(const Board& board, const std::vector<std::uint8_t>& emf,
                                         bool selectionOnly) {
  const RenderOptions options = PictureOptions(board);
  const double z = window_.Surface()->View().Zoom();
  // The pixels show the same picture framed by what it holds.
  IntRect extent = BoardRect(board.Record);
  if (selectionOnly) {
    // Starts from the empty rectangle instead of the board, so only selected elements widen the
    // frame.
    extent = IntRect::Empty();
    for (const Element& e : board.Elements)
      if (e.Selected) extent = extent.United(BoundingRect(e, board.Record));
    // With nothing selected the clipboard keeps its earlier content.
    if (extent.empty) return;
  }
  // Coordinates become doubles before the subtraction, so it cannot overflow an integer. The
  // product is cut to whole pixels and one is added: left 100, right 500 and zoom 0.25 give 400 *
  // 0.25 + 1 = 101 pixels.
  const ExportInfo size{
      static_cast<std::int64_t>((static_cast<double>(extent.right) - extent.left) * z) + 1,
      static_cast<std::int64_t>((static_cast<double>(extent.upper) - extent.lower) * z) + 1, 0};
  const RenderOptions raster = MetafileOptions(options, selectionOnly);
  std::optional<RgbImage> picture;
  if (PictureSizeAllowed(size))
    picture = PaintRgbImage(static_cast<int>(size.width), static_cast<int>(size.height),
                            PlaneColour(board.Record, raster), [&](Canvas& canvas) {
                              // Moves the frame's upper left corner to pixel 0,0 and flips y,
                              // because board y grows upwards. With left 100 and zoom 0.25, x =
                              // 100 lands on 25 - 25 = 0 and x = 500 on column 100, the last of
                              // 101.
                              canvas.SetMapping({z, -z, -extent.left * z, extent.upper * z});
                              PaintBoard(canvas, board, raster);
                            });
  // A picture that is too large puts nothing on the clipboard, not even the metafile already
  // rendered.
  if (!picture) {
    ShowError(TrFormat(TextId::ExportTooLarge, {PixelLabel(size)}));
    return;
  }
  PutPictureOnClipboard(emf, *picture);
}

}  // namespace veltrica
