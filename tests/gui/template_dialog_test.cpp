// The "Scanned copy" window offscreen, with real BMP files read through Qt:
// loading, the fields, deleting, colours, and who is told about changes.
#include "gui/template_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QSpinBox>
#include <fstream>

#include "language/texts.h"
#include "platform/qt/qt_mono_image_loader.h"
#include "support/fake_ui.h"
#include "support/temp_folder.h"

namespace veltrica {
namespace {

// A two-colour BMP of w x h pixels, black at (0, 0) and (w - 1, h - 1).
std::string WriteMonoBmp(const std::filesystem::path& path, int w, int h, int ppm) {
  QImage image(w, h, QImage::Format_Mono);
  // Format_Mono stores one bit per pixel as an index into this table. fill and setPixel below take
  // the index, so 1 means white and 0 black.
  image.setColor(0, qRgb(0, 0, 0));
  image.setColor(1, qRgb(255, 255, 255));
  image.fill(1);
  image.setPixel(0, 0, 0);
  image.setPixel(w - 1, h - 1, 0);
  // BMP files state their resolution in pixels per metre; the dialog derives its dpi value from
  // it.
  image.setDotsPerMeterX(ppm);
  image.setDotsPerMeterY(ppm);
  EXPECT_TRUE(image.save(QString::fromStdString(path.string()), "BMP"));
  return path.string();
}

// Holds a dialog bound to a board record and its images. The fields write straight into that
// record, so the tests read results from `board` without pressing any OK.
class TemplateDialogTest : public ::testing::Test {
 protected:
  TemplateDialogTest() : dialog(loader, messages, dialogs) {
    SetLanguageSlot(1);
    // C2 lies on side 2, so in these tests changes to side 2 repaint the view and changes to side
    // 1 do not.
    board.ActiveLayer = layer::C2;
    dialog.SetBoard(&board, &images);
  }

  template <typename T>
  T* Find(const char* name) {
    T* w = dialog.findChild<T*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }

  test::TempFolder tmp;
  QtMonoImageLoader loader;
  test::FakeMessages messages;
  test::FakeDialogs dialogs;
  BoardRecord board;
  TemplateImages images;
  // Declared after everything it refers to, so it is built last and destroyed first.
  TemplateDialog dialog;
};

TEST_F(TemplateDialogTest, QtLoaderMakesBlackPixelsForeground) {
  const std::string path = WriteMonoBmp(tmp / "scan.bmp", 5, 3, 11811);
  const std::optional<MonoImage> image = loader.Load(path);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 5);
  EXPECT_EQ(image->height, 3);
  // Pixels lie row by row, 5 * 3 = 15 of them. The corner (4, 2) has the index 2 * 5 + 4 = 14, and
  // 1 stands for black.
  std::vector<std::uint8_t> expected(15, 0);
  expected[0] = 1;
  expected[14] = 1;
  EXPECT_EQ(image->pixels, expected);

  // A file that is no picture and a file that does not exist both give an empty result, not an
  // image without pixels.
  std::ofstream(tmp / "notes.bmp") << "not a picture";
  EXPECT_FALSE(loader.Load((tmp / "notes.bmp").string()));
  EXPECT_FALSE(loader.Load((tmp / "missing.bmp").string()));
}

TEST_F(TemplateDialogTest, LoadingABitmapFillsThePageAndRepaintsItsSide) {
  // The spies have to exist before the load, since they record only what is emitted after their
  // creation.
  QSignalSpy changed(&dialog, &TemplateDialog::templateChanged);
  QSignalSpy view(&dialog, &TemplateDialog::viewChanged);
  const std::string path = WriteMonoBmp(tmp / "bottom.bmp", 40, 20, 11811);
  // The answer for the next file dialog has to be in place before LoadBitmap asks for it.
  dialogs.paths.push_back(path);
  dialog.LoadBitmap(2);

  ASSERT_EQ(dialogs.requests.size(), 1u);
  EXPECT_EQ(dialogs.requests[0].filter, Tr(TextId::TemplateFilter));
  EXPECT_EQ(GetTemplate(board, 2).file, path);
  // 11811 pixels per metre * 0.0254 = 299.9994, rounded to 300 dpi.
  EXPECT_EQ(GetTemplate(board, 2).dpi, 300);
  EXPECT_TRUE(GetTemplate(board, 2).shown);
  EXPECT_EQ(images.Image(2).width, 40);
  EXPECT_EQ(Find<QSpinBox>("SE_DPI2")->value(), 300);
  EXPECT_TRUE(Find<QCheckBox>("CB_Anzeigen2")->isChecked());
  EXPECT_TRUE(Find<QCheckBox>("CB_Anzeigen2")->isEnabled());
  // The label shows the bare file name, while the record keeps the whole path.
  EXPECT_EQ(Find<QLabel>("L_Datei2")->text(), "bottom.bmp");
  EXPECT_EQ(changed.count(), 1);
  // The signal carries the number of the side that changed.
  EXPECT_EQ(changed.at(0).at(0).toInt(), 2);
  EXPECT_EQ(view.count(), 1);  // C2 is active
  EXPECT_EQ(dialog.LastFolder(), tmp.Path().string());
  EXPECT_TRUE(messages.shown.empty());

  // The next load starts in that folder.
  dialogs.paths.push_back(std::nullopt);
  // The empty answer above is a cancelled dialog: the request still shows the starting folder, but
  // no further change is signalled.
  dialog.LoadBitmap(1);
  EXPECT_EQ(dialogs.requests.back().initialFolder, tmp.Path().string());
  EXPECT_EQ(changed.count(), 1);
}

TEST_F(TemplateDialogTest, UnreadableFileIsReportedAndChangesNothing) {
  const std::string good = WriteMonoBmp(tmp / "good.bmp", 8, 8, 11811);
  dialogs.paths.push_back(good);
  dialog.LoadBitmap(1);
  // A copy by value, so later changes to `board` do not reach it and the two can be compared.
  const BoardRecord before = board;
  QSignalSpy changed(&dialog, &TemplateDialog::templateChanged);

  const std::string bad = (tmp / "bad.bmp").string();
  std::ofstream(bad) << "not a picture";
  dialogs.paths.push_back(bad);
  dialog.LoadBitmap(1);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "Error loading scanned-copy-bitmap: " + bad);
  EXPECT_EQ(GetTemplate(board, 1), GetTemplate(before, 1));
  // The picture of the earlier, successful load is still there: the failed file replaced neither
  // the record nor the image.
  EXPECT_EQ(images.Image(1).width, 8);
  EXPECT_EQ(changed.count(), 0);
}

TEST_F(TemplateDialogTest, FieldsWriteTheRecordAndOnlyTheActiveSideRepaints) {
  QSignalSpy changed(&dialog, &TemplateDialog::templateChanged);
  QSignalSpy view(&dialog, &TemplateDialog::viewChanged);
  Find<QSpinBox>("SE_DPI1")->setValue(1200);
  Find<QSpinBox>("SE_OffsetX1")->setValue(-25);
  Find<QSpinBox>("SE_OffsetY2")->setValue(40);
  EXPECT_EQ(board.Template1Dpi, 1200);
  EXPECT_EQ(board.Template1OffsetX, -25);
  EXPECT_EQ(board.Template2OffsetY, 40);
  // One signal per edited field, whichever side it belongs to.
  EXPECT_EQ(changed.count(), 3);
  EXPECT_EQ(view.count(), 1);  // only side 2 is under the active layer C2

  // Takes the place of the colour chooser; an empty result means that the user cancelled.
  dialog.pickColour = [](Colour) -> std::optional<Colour> { return Rgb(10, 20, 30); };
  dialog.ChooseColour(2);
  EXPECT_EQ(GetTemplate(board, 2).colour, Rgb(10, 20, 30));
  dialog.pickColour = [](Colour) -> std::optional<Colour> { return std::nullopt; };
  dialog.ChooseColour(2);  // cancelled
  EXPECT_EQ(GetTemplate(board, 2).colour, Rgb(10, 20, 30));
  // The first repaint came from the offset of side 2, the second from the accepted colour; the
  // cancelled choice added none.
  EXPECT_EQ(view.count(), 2);
}

TEST_F(TemplateDialogTest, DeletingClearsTheSideAndDisablesShowing) {
  EXPECT_FALSE(Find<QCheckBox>("CB_Anzeigen1")->isEnabled());  // nothing loaded yet
  dialogs.paths.push_back(WriteMonoBmp(tmp / "top.bmp", 8, 8, 11811));
  dialog.LoadBitmap(1);
  // Deleting undoes all that loading did: file name, shown flag, image, check box and label. The
  // box is disabled again because there is nothing to show.
  dialog.DeleteBitmap(1);
  EXPECT_EQ(GetTemplate(board, 1).file, "");
  EXPECT_FALSE(GetTemplate(board, 1).shown);
  EXPECT_TRUE(images.Empty(1));
  EXPECT_FALSE(Find<QCheckBox>("CB_Anzeigen1")->isChecked());
  EXPECT_FALSE(Find<QCheckBox>("CB_Anzeigen1")->isEnabled());
  EXPECT_EQ(Find<QLabel>("L_Datei1")->text(), "");
}

TEST_F(TemplateDialogTest, OpensOnTheActiveSideAndFollowsTheBoard) {
  // S1 belongs to side 1 and C2 to side 2, so the page follows the active layer each time the
  // window is shown.
  board.ActiveLayer = layer::S1;
  dialog.ShowForActiveSide();
  EXPECT_EQ(dialog.CurrentSide(), 1);
  board.ActiveLayer = layer::C2;
  dialog.ShowForActiveSide();
  EXPECT_EQ(dialog.CurrentSide(), 2);

  BoardRecord other;
  SetTemplate(other, 1, {"elsewhere.bmp", false, 150, 1, 2, 0});
  TemplateImages otherImages;
  dialog.SetBoard(&other, &otherImages);
  EXPECT_EQ(Find<QSpinBox>("SE_DPI1")->value(), 150);
  EXPECT_EQ(Find<QLabel>("L_Datei1")->text(), "elsewhere.bmp");
  // 600 is the resolution of a fresh record. Filling the fields with the new board's 150 must not
  // be taken for an edit of the former board.
  EXPECT_EQ(board.Template1Dpi, 600);  // the first board is left alone
  dialog.hide();
}

}  // namespace
}  // namespace veltrica
