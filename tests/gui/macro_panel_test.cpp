// The macro panel and the footprint wizard offscreen: the starter library
// in the tree, a macro loaded into the preview, dropped onto the board as a
// group, and the wizard's fields and pad count.
#include "gui/macro_panel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QDragEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QToolButton>
#include <QTreeWidget>

#include "editor/starter_library.h"
#include "gui/drawing_surface.h"
#include "gui/footprint_wizard_dialog.h"
#include "gui/main_window.h"
#include "language/texts.h"
#include "support/fake_ui.h"
#include "support/temp_folder.h"
#include "support/test_window.h"

namespace veltrica {
namespace {

class MacroPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetLanguageSlot(1);
    ASSERT_EQ(WriteStarterLibrary(dir / "bin" / "Makros"), "");
    window = std::make_unique<MainWindow>(test::TestStartOptions(dir.Path(), messages, dialogs));
    window->Macros()->WaitForTree();  // the library is read in the background
  }

  // QDragMoveEvent takes its type as an argument, so one branch serves both entering and moving,
  // while a drop needs its own class. The events only borrow the data, so the caller's QMimeData
  // must live until the call returns.
  void Drag(QEvent::Type type, QPoint at, QMimeData& data) {
    QWidget* viewport = window->Surface()->viewport();
    if (type == QEvent::Drop) {
      QDropEvent e(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(viewport, &e);
    } else {
      QDragMoveEvent e(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier, type);
      QApplication::sendEvent(viewport, &e);
    }
  }

  test::TempFolder dir;
  test::FakeMessages messages;
  test::FakeDialogs dialogs;
  std::unique_ptr<MainWindow> window;
};

TEST_F(MacroPanelTest, TreeShowsTheLibraryAndADroppedMacroBecomesOneGroup) {
  MacroPanel* panel = window->Macros();
  ASSERT_NE(panel, nullptr);
  QTreeWidget* tree = panel->Tree();
  ASSERT_EQ(tree->topLevelItemCount(), 2);
  EXPECT_EQ(tree->topLevelItem(0)->text(0).toStdString(), "SMD");
  EXPECT_EQ(tree->topLevelItem(1)->text(0).toStdString(), "Through-hole");

  // The name is given without a folder and in another case; the selection must still find
  // DIL-8.vmk in its subfolder and report the path as it is on disk.
  panel->SelectFile("dil-8.VMK");
  EXPECT_EQ(panel->SelectedPath(), dir / "bin" / "Makros" / "Through-hole" / "DIL" / "DIL-8.vmk");
  const ElementList& preview = panel->Preview().Elements();
  ASSERT_FALSE(preview.empty());
  EXPECT_EQ(panel->findChild<QLineEdit*>("E_Makrotext1")->text().toStdString(), "DIL-8");
  // A macro on C2/S1 while C2 is active is not turned.
  EXPECT_FALSE(panel->findChild<QToolButton*>("SB_MakroSpiegeln")->isChecked());

  Board& board = *window->Session().CurrentProject().CurrentBoard();
  // New elements go to the end of the list, so the old size is the index of the first dropped one.
  const std::size_t before = board.Elements.size();
  QMimeData data;
  // The data itself is empty: the format name marks the drag as a macro, and the elements come
  // from the panel's preview.
  data.setData("application/x-veltrica-macro", QByteArray());
  Drag(QEvent::DragEnter, {100, 100}, data);
  Drag(QEvent::DragMove, {120, 110}, data);
  // The feedback exists only during the drag; after the drop it must be gone, or an outline would
  // stay behind next to the real elements.
  EXPECT_TRUE(panel->DragFeedback().has_value());
  Drag(QEvent::Drop, {120, 110}, data);
  EXPECT_FALSE(panel->DragFeedback().has_value());
  // This has to hold before the next lines index into the list at `before`.
  ASSERT_EQ(board.Elements.size(), before + preview.size());
  EXPECT_TRUE(window->Session().CurrentProject().Modified);
  // The last entry of Groups is the group made by the drop. All dropped elements must share it and
  // be selected, so that the macro can be handled as one piece.
  const std::int32_t group = board.Elements[before].Groups.back();
  for (std::size_t i = before; i < board.Elements.size(); ++i) {
    EXPECT_EQ(board.Elements[i].Selected, 1);
    EXPECT_EQ(board.Elements[i].Groups.back(), group);
  }
  // Other drags are refused.
  QMimeData text;
  text.setText("x");
  Drag(QEvent::Drop, {120, 110}, text);
  EXPECT_EQ(board.Elements.size(), before + preview.size());
}

// A macro folder with a link cycle, or the whole disc as the root, kept the
// window from ever showing. The folder is read in the background and the
// scan is bounded; a scan cut short says so in the panel.
TEST(MacroPanelStartTest, ALinkCycleOrTheWholeDiscKeepsNoWindowWaiting) {
  SetLanguageSlot(1);
  test::TempFolder dir;
  test::FakeMessages messages;
  test::FakeDialogs dialogs;
  const std::filesystem::path root = dir / "bin" / "Makros";
  std::filesystem::create_directories(root / "SMD");
  ASSERT_EQ(WriteStarterLibrary(root / "SMD"), "");
  std::filesystem::create_directory_symlink(".", root / "a");
  std::filesystem::create_directory_symlink(".", root / "b");
  MainWindow window(test::TestStartOptions(dir.Path(), messages, dialogs));
  window.show();
  QApplication::processEvents();
  EXPECT_TRUE(window.isVisible());
  MacroPanel* panel = window.Macros();
  panel->WaitForTree();
  QTreeWidget* tree = panel->Tree();
  ASSERT_EQ(tree->topLevelItemCount(), 1);
  EXPECT_EQ(tree->topLevelItem(0)->text(0).toStdString(), "SMD");
  auto* note = panel->findChild<QLabel*>("L_MacroLibraryStopped");
  ASSERT_NE(note, nullptr);
  EXPECT_TRUE(note->isHidden());

  window.Session().Settings().folders.macroRoot = "/";
  panel->RebuildTree();  // returns at once; nothing is shown before the read ends
  EXPECT_EQ(tree->topLevelItemCount(), 0);
  panel->WaitForTree();
  EXPECT_GT(tree->topLevelItemCount(), 0);
  EXPECT_FALSE(note->isHidden());
  EXPECT_EQ(note->text().toStdString(), TrFormat(TextId::MacroLibraryStopped, {"20000"}));
}

TEST_F(MacroPanelTest, WizardFieldsFollowTheTypeAndCountThePads) {
  FootprintWizardDialog dialog(window->Rendering(), nullptr);
  EXPECT_EQ(dialog.windowTitle().toStdString(), "Footprint-Wizard");
  EXPECT_EQ(dialog.typeChoice->count(), 5);
  EXPECT_EQ(dialog.typeChoice->itemText(2).toStdString(), "Square (QUAD)");
  EXPECT_EQ(dialog.padOuterEntry->value(), 1.6);
  EXPECT_EQ(dialog.horizontalCountEntry->value(), 8);
  EXPECT_EQ(dialog.totalLabel->text().toStdString(), "8");
  EXPECT_FALSE(dialog.rowDistanceEntry->isEnabled());

  dialog.typeChoice->setCurrentIndex(1);
  dialog.DefaultsClicked();
  EXPECT_TRUE(dialog.rowDistanceEntry->isEnabled());
  EXPECT_FALSE(dialog.columnDistanceEntry->isEnabled());
  EXPECT_EQ(dialog.totalLabel->text().toStdString(), "16");
  ASSERT_EQ(dialog.Footprint().size(), 16u);
  EXPECT_EQ(dialog.Footprint()[15].Y, 254);

  dialog.typeChoice->setCurrentIndex(2);
  dialog.DefaultsClicked();
  dialog.smdPadButton->click();
  EXPECT_TRUE(dialog.verticalCountEntry->isEnabled());
  EXPECT_TRUE(dialog.smdWidthEntry->isEnabled());
  EXPECT_FALSE(dialog.padOuterEntry->isEnabled());
  EXPECT_EQ(dialog.totalLabel->text().toStdString(), "32");
  EXPECT_TRUE(dialog.Footprint().front().Is(ElementKind::Smd));
  dialog.horizontalCountEntry->setValue(1);
  EXPECT_EQ(dialog.totalLabel->text().toStdString(), "18");

  // In mil the fields show the same lengths: 0.8 mm is 31.5 mil.
  dialog.SetMil(true);
  EXPECT_EQ(dialog.smdWidthEntry->suffix().toStdString(), " mil");
  EXPECT_NEAR(dialog.smdWidthEntry->value(), 31.5, 0.05);
  EXPECT_NEAR(dialog.Parameters().smdWidthMm, 0.8, 1e-9);
  dialog.pitchEntry->setValue(50);  // 39.37 mil per mm, as every entry field
  EXPECT_NEAR(dialog.Parameters().pitchMm, 50 / 39.37, 1e-9);
  dialog.SetMil(false);
  EXPECT_NEAR(dialog.pitchEntry->value(), 1.27, 1e-9);
}

}  // namespace
}  // namespace veltrica
