// The print window, its calibration and copies windows, the export window
// and the File menu's print and export commands, offscreen with scripted
// file dialogs and message boxes.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>
#include <QtTest/QTest>
#include <cmath>
#include <fstream>

#include "gui/colour_picker.h"
#include "gui/drawing_surface.h"
#include "gui/image_export_dialog.h"
#include "gui/main_window.h"
#include "gui/print_dialog.h"
#include "gui/print_export_commands.h"
#include "gui/print_option_dialogs.h"
#include "language/texts.h"
#include "support/fake_ui.h"
#include "support/temp_folder.h"

namespace veltrica {
namespace {

// Tests printing and picture export, from the small option windows up to commands run in a full
// main window. Child() finds a control by its object name and records a failure if it is missing,
// but still returns null, so a wrong name also breaks the caller that uses the result. Commands
// that open a modal window are preceded by PressOkWhenShown() or a timer, as they block until the
// window is closed. Output is judged by reading back the file, the clipboard or the fake message
// boxes.
template <typename T>
T* Child(QObject* parent, const char* name) {
  T* w = parent->findChild<T*>(name);
  EXPECT_NE(w, nullptr) << name;
  return w;
}

// Presses OK in the modal window that the next exec() opens.
void PressOkWhenShown() {
  // Queued for the event loop that exec() starts, so it has to be armed right before the command.
  // Clicking the button runs the window's own OK handler, which calling accept() would skip.
  QTimer::singleShot(0, [] {
    QWidget* modal = QApplication::activeModalWidget();
    ASSERT_NE(modal, nullptr);
    Child<QPushButton>(modal, "B_OK")->click();
  });
}

TEST(CalibrationWindow, RefusesFactorsOutside08To12) {
  SetLanguageSlot(1);
  test::FakeMessages messages;
  PrintSettings settings;
  PrintCorrectionDialog dialog(settings, messages);
  EXPECT_EQ(Child<QLineEdit>(&dialog, "E_Horizontal")->text(), "1.00000");
  Child<QLineEdit>(&dialog, "E_Horizontal")->setText("1.25");
  Child<QLineEdit>(&dialog, "E_Vertikal")->setText("0.9");
  dialog.OkClicked();
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "Please enter values from 0.8 to 1.2");
  // A dialog's result starts as Rejected, so this shows that it was not accepted. The vertical 0.9
  // was valid, yet neither factor is stored: both must pass before either is taken.
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(settings.calibrationX, 1.0);
  EXPECT_EQ(settings.calibrationY, 1.0);

  // A decimal comma is accepted too. The vertical field still holds 0.9 from the first attempt.
  Child<QLineEdit>(&dialog, "E_Horizontal")->setText("1,1");
  dialog.OkClicked();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_DOUBLE_EQ(settings.calibrationX, 1.1);
  EXPECT_DOUBLE_EQ(settings.calibrationY, 0.9);
}

// The print window and the settings dialog share the file, so both write the
// same "#RRGGBB" lines.
TEST(CustomColours, KeptInColorsDatOfTheProgramFolder) {
  const test::TempFolder dir;
  // Qt keeps the custom colours once for the whole application, so this reaches the save function
  // without a dialog.
  QColorDialog::setCustomColor(3, QColor(1, 2, 3));
  ASSERT_TRUE(SaveCustomColours(dir.Path().string()).ok);
  const std::optional<std::vector<std::uint8_t>> bytes = ReadFileBytes(dir / "COLORS.DAT");
  ASSERT_TRUE(bytes);
  const std::string text(bytes->begin(), bytes->end());
  // Eight characters per colour, "#RRGGBB" and a line feed. Colour 3 therefore starts at offset
  // 24.
  ASSERT_EQ(text.size(), 8u * static_cast<std::size_t>(QColorDialog::customCount()));
  EXPECT_EQ(text.substr(3 * 8, 8), "#010203\n");
  // Overwritten first, so the old colour can return only from the file.
  QColorDialog::setCustomColor(3, QColor(0, 0, 0));
  LoadCustomColours(dir.Path().string());
  EXPECT_EQ(QColorDialog::customColor(3), QColor(1, 2, 3));
  // A missing folder is reported as a failure and not created.
  EXPECT_FALSE(SaveCustomColours((dir / "missing").string()).ok);
}

TEST(ExportWindow, ReadOutsFollowTheSliderAndTheColourMode) {
  SetLanguageSlot(1);
  test::FakeMessages messages;
  BoardRecord board;
  board.BoardWidth = 10000;
  board.BoardHeight = 8000;
  ImageExportDialog bmp(PictureFormat::Bmp, board, 300, messages);
  EXPECT_EQ(bmp.windowTitle(), "Bitmap export (all visible layers)");
  EXPECT_EQ(Child<QLabel>(&bmp, "L_Original")->text(), "100.0 mm x 80.0 mm");
  EXPECT_EQ(Child<QLabel>(&bmp, "L_dpi")->text(), "300 dpi");
  // 10000 units are 100 mm, and 100 / 25.4 x 300 = 1181 pixels. The height gives 80 / 25.4 x 300 =
  // 945.
  EXPECT_EQ(Child<QLabel>(&bmp, "L_Pixel")->text(), "1181 x 945");
  // One bit per pixel in black and white: 1181 x 945 / 8 is about 136 kB. Colour takes three bytes
  // per pixel, about 3270 kB.
  EXPECT_EQ(Child<QLabel>(&bmp, "L_Speicher")->text(), "136 kB");
  Child<QRadioButton>(&bmp, "RB_Farbe")->click();
  EXPECT_EQ(Child<QLabel>(&bmp, "L_Speicher")->text(), "3270 kB");
  auto* slider = Child<QSlider>(&bmp, "TrackBar");
  // Positions beyond either end stop at the limits of 600 and 100 dpi.
  slider->setValue(1000);
  EXPECT_EQ(bmp.Dpi(), 600);
  slider->setValue(10);
  EXPECT_EQ(bmp.Dpi(), 100);

  ImageExportDialog gif(PictureFormat::Gif, board, 300, messages);
  EXPECT_EQ(gif.windowTitle(), "GIF-Export");
  int context = 0;
  QObject::connect(&gif, &ImageExportDialog::helpRequested, [&](int c) { context = c; });
  Child<QPushButton>(&gif, "B_Help")->click();
  EXPECT_EQ(context, 32100);
  // GIF is exported in colour, so black and white cannot be chosen.
  EXPECT_FALSE(Child<QRadioButton>(&gif, "RB_SW")->isEnabled());
  EXPECT_TRUE(gif.Colour());

  // Above 25000 kB the user is asked; Cancel keeps the window open.
  board.BoardWidth = 50000;
  // 500 mm x 400 mm at 600 dpi make 11811 x 9449 pixels, more than 300000 kB at three bytes each
  // and far above the limit for asking.
  board.BoardHeight = 40000;
  ImageExportDialog large(PictureFormat::Jpg, board, 600, messages);
  messages.answers = {MessageResult::Cancel};
  large.OkClicked();
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].buttons, MessageButtons::OkCancel);
  EXPECT_EQ(large.result(), QDialog::Rejected);
  messages.answers = {MessageResult::Ok};
  large.OkClicked();
  EXPECT_EQ(large.result(), QDialog::Accepted);
}

class PrintExportWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetLanguageSlot(1);
    program = (dir / "bin").string() + "/";
    std::filesystem::create_directories(program);
    StartOptions o;
    o.programFolder = program;
    o.env = [this](std::string_view name) -> std::optional<std::string> {
      if (name == "HOME") return (dir / "home").string();
      return std::nullopt;
    };
    o.messages = &messages;
    o.dialogs = &dialogs;
    window = std::make_unique<MainWindow>(std::move(o));
    window->show();
    // Lets the start-up that follows the first show run before the board is changed below.
    QApplication::processEvents();
    Board& b = *window->Session().CurrentProject().CurrentBoard();
    // One inch by half an inch, so an export at 300 dpi measures 300 x 150 pixels.
    b.Record.BoardWidth = 2540;
    b.Record.BoardHeight = 1270;
    b.Elements.push_back(NewSmdPad({635, -635}, 500, 500, layer::C1));
  }

  test::TempFolder dir;
  std::string program;
  test::FakeMessages messages;
  test::FakeDialogs dialogs;
  // Declared last and so destroyed first, while the fakes it was given pointers to and the folder
  // still exist.
  std::unique_ptr<MainWindow> window;
};

TEST_F(PrintExportWindowTest, FileMenuHasThePrintAndExportEntries) {
  for (const char* name :
       {"Drucken1", "Druckereinrichtung1", "N1", "JPGjpg1", "GIFExport1", "EMFExport1"})
    EXPECT_NE(window->findChild<QAction*>(name), nullptr) << name;
}

TEST_F(PrintExportWindowTest, GifExportWritesThePictureAndRemembersTheFolder) {
  const std::string path = (dir / "board.gif").string();
  dialogs.paths = {path};
  PressOkWhenShown();
  window->PrintExport().ExportImage(PictureFormat::Gif);
  ASSERT_EQ(dialogs.requests.size(), 1u);
  EXPECT_EQ(dialogs.requests[0].filter, "GIF-Files (*.gif)|*.GIF");
  QImage image;
  // Loading the file with Qt proves that it is a readable picture, not just that something was
  // written.
  ASSERT_TRUE(image.load(QString::fromStdString(path)));
  EXPECT_EQ(image.width(), 300);
  EXPECT_EQ(image.height(), 150);
  EXPECT_EQ(window->Session().Settings().folders.bitmap, dir.Path().string() + "/");
  // The fallback is 0, so 300 can come only from a stored value.
  EXPECT_EQ(window->Session().Ini().ReadInteger("Optionen", "ExportBitmapDPI", 0), 300);
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(PrintExportWindowTest, UnwritablePictureIsReported) {
  // The folder does not exist, so writing fails after the window was confirmed. The message has to
  // name the file.
  dialogs.paths = {(dir / "missing" / "board.bmp").string()};
  PressOkWhenShown();
  window->PrintExport().ExportImage(PictureFormat::Bmp);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.shown[0].text.find("board.bmp"), std::string::npos);
  EXPECT_EQ(messages.shown[0].icon, MessageIcon::Error);
}

TEST_F(PrintExportWindowTest, PictureTooLargeForMemoryIsRefusedWithAMessage) {
  // At 300 dpi this width comes to about 236 million pixels per row. The size question comes first
  // and the export goes on from it, then the picture is refused before a file is created.
  window->Session().CurrentProject().CurrentBoard()->Record.BoardWidth = 2000000000;
  dialogs.paths = {(dir / "huge.bmp").string()};
  PressOkWhenShown();
  window->PrintExport().ExportImage(PictureFormat::Bmp);
  ASSERT_EQ(messages.shown.size(), 2u);  // the large-picture question, then the refusal
  EXPECT_EQ(messages.shown[0].buttons, MessageButtons::OkCancel);
  EXPECT_NE(messages.shown[1].text.find("cannot be made"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir / "huge.bmp"));
}

TEST_F(PrintExportWindowTest, DraggingInThePreviewMovesTheBoardOnTheSheet) {
  PrintExportCommands& commands = window->PrintExport();
  // Sets the window up without running it, so the preview can be driven directly.
  commands.PreparePrintWindow();
  PrintPreview* preview = commands.PrintWindow()->Preview();
  preview->resize(400, 560);
  // A copy, since the drag changes the live settings it is compared with.
  const PrintSettings before = commands.Settings();
  const PreviewSheet sheet = preview->Sheet();
  // Board units per preview pixel: the printable width in hundredths of a millimetre divided by
  // its width on screen.
  const double e = commands.PrintWindow()->Page().PrintableWidthMm() * 100 / sheet.printableWidth;
  QTest::mousePress(preview, Qt::LeftButton, {}, QPoint(100, 100));
  QMouseEvent move(QEvent::MouseMove, QPointF(130, 80), QPointF(130, 80), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(preview, &move);
  QTest::mouseRelease(preview, Qt::LeftButton, {}, QPoint(130, 80));
  // The drag goes 30 pixels right and 20 up. Both offsets fall, by 30 and 20 pixels' worth of
  // board units.
  EXPECT_EQ(commands.Settings().sheetX, before.sheetX + static_cast<int>(std::lround(-30 * e)));
  EXPECT_EQ(commands.Settings().sheetY, before.sheetY - static_cast<int>(std::lround(20 * e)));
}

TEST_F(PrintExportWindowTest, MetafileGoesToTheFileAndTheClipboard) {
  const std::string path = (dir / "board.emf").string();
  dialogs.paths = {path};
  window->PrintExport().ExportMetafile();
  std::ifstream in(path, std::ios::binary);
  std::vector<char> head(44);
  ASSERT_TRUE(in.read(head.data(), 44));
  // The EMF signature is a space followed by "EMF" at bytes 40 to 43, so the comparison starts one
  // byte later.
  EXPECT_EQ(std::string(head.begin() + 41, head.end()), "EMF");
  const QMimeData* data = QApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  EXPECT_TRUE(data->hasFormat("image/x-emf"));
  // A plain image lies beside the metafile for programs that cannot paste EMF.
  EXPECT_TRUE(data->hasImage());
}

TEST_F(PrintExportWindowTest, CopyPictureOfTheSelectionIsFramedByItsExtent) {
  Board& b = *window->Session().CurrentProject().CurrentBoard();
  // An unselected pad further right. If it were counted, the picture would come out wider than the
  // selected pad alone.
  b.Elements.push_back(NewSmdPad({2000, -300}, 100, 100, layer::C2));
  b.Elements[0].Selected = 1;
  window->PrintExport().CopyPictureToClipboard(true);
  const double z = window->Surface()->View().Zoom();
  const QImage copied = QApplication::clipboard()->image();
  // The SMD pad's box: 500 units grown by 20 on every side.
  EXPECT_EQ(copied.width(), static_cast<int>(540 * z) + 1);
  EXPECT_EQ(copied.height(), static_cast<int>(540 * z) + 1);
  EXPECT_TRUE(QApplication::clipboard()->mimeData()->hasFormat("image/x-emf"));
  // Copying the selection must leave the element's selection and mark as they were.
  EXPECT_EQ(b.Elements[0].Selected, 1);
  EXPECT_EQ(b.Elements[0].Mark, 0);
}

TEST_F(PrintExportWindowTest, PrintWindowPrintsIntoAPdfFile) {
  PrintExportCommands& commands = window->PrintExport();
  commands.PreparePrintWindow();
  PrintDialog* dlg = commands.PrintWindow();
  // Either PDF output is chosen or a printer supplies a page size, so the test works on machines
  // without a printer.
  EXPECT_TRUE(dlg->PdfChosen() || dlg->Page().pageWidth > 0);
  const PageGeometry page = dlg->Page();
  EXPECT_GT(page.printableWidth, 0);
  dlg->CentreOnSheet();
  const std::string path = (dir / "print.pdf").string();
  ASSERT_TRUE(dlg->PrintToPdf(path));
  std::ifstream in(path, std::ios::binary);
  std::string magic(4, '\0');
  ASSERT_TRUE(in.read(magic.data(), 4));
  EXPECT_EQ(magic, "%PDF");
  // No partial file may stay beside the finished one.
  EXPECT_FALSE(std::filesystem::exists(path + ".part"));
  // Failure comes back as false. The single message counted further down shows that PrintToPdf
  // itself opens no message box.
  EXPECT_FALSE(dlg->PrintToPdf((dir / "missing" / "x.pdf").string()));

  dlg->CopyPreviewBitmap();
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "The bitmap of the preview has been copied to the clipboard.");
  const QImage copied = QApplication::clipboard()->image();
  EXPECT_EQ(copied.width(), 300);  // 1 inch of board at 300 dpi
  EXPECT_EQ(copied.height(), 150);
}

}  // namespace
}  // namespace veltrica

namespace veltrica {
namespace {

TEST_F(PrintExportWindowTest, PrintWindowOpensInTheEditTool) {
  // Any tool other than Edit would do; it makes the change visible at the end.
  window->EditorState().SelectTool(Tool::Measure);
  // The window may run events before its own loop starts: wait for that.
  QTimer closer;
  PrintDialog* dlg = window->PrintExport().PrintWindow();
  // A single shot could fire before the window is up and then never close it, leaving the test
  // stuck. The timer repeats every 20 ms and rejects the window once it is visible. Capturing
  // closer by reference works because OpenPrintWindow() does not return before the window is
  // closed.
  QObject::connect(&closer, &QTimer::timeout, [&closer, dlg] {
    if (dlg->isVisible()) {
      closer.stop();
      dlg->reject();
    }
  });
  closer.start(20);
  window->PrintExport().OpenPrintWindow();
  EXPECT_EQ(window->EditorState().CurrentTool(), Tool::Edit);
}

}  // namespace
}  // namespace veltrica
