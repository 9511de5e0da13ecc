// The Edit and Functions menus, the angle and layer drop-downs and the
// solder-mask question in the main window, offscreen: the entries reach the
// editor, follow the selection and leave the clipboard picture.
#include "gui/selection_menus.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QToolButton>

#include "gui/main_window.h"
#include "gui/pad_shape_icon.h"
#include "support/fake_ui.h"
#include "support/temp_folder.h"
#include "support/test_window.h"

namespace veltrica {
namespace {

// Drives a real main window by its action and menu names, then reads the outcome from the board,
// the editor state, the clipboards or the recorded messages. Each test gets its own window, and
// SetUp hands it a temporary folder and fake message and dialog objects, so questions are answered
// by the test. Tests that need a selection call AddSelectedPads before triggering an action,
// because the entries are enabled according to what is selected.
class SelectionMenusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = std::make_unique<MainWindow>(test::TestStartOptions(dir.Path(), messages, dialogs));
    window->show();
    QApplication::processEvents();
    SetLanguageSlot(1);  // the messages in English
  }
  void TearDown() override {
    // The edits set this flag; with it cleared, closing finds no unsaved change.
    window->Session().CurrentProject().Modified = false;
    window->close();
  }

  Board& board() { return *window->Session().CurrentProject().CurrentBoard(); }
  // A missing name is reported here but still returns null, which the callers then dereference.
  QAction* Action(const char* name) {
    auto* a = window->findChild<QAction*>(name);
    EXPECT_NE(a, nullptr) << name;
    return a;
  }
  // Two horizontal oblong pads, selected as the mouse would select them.
  void AddSelectedPads() {
    for (const float x : {1000.0f, 2000.0f}) {
      board().Elements.push_back(NewPad({x, -1000}, layer::C2, 4, 30, 90));
      board().Elements.back().Selected = 1;
    }
    // The pads went straight into the board, past the editor, so the enabled states have to be
    // refreshed by hand. No undo entry arises either, which lets tests count only those of the
    // command they trigger.
    window->EditorState().UpdateCommands();
  }

  test::TempFolder dir;
  test::FakeMessages messages;
  test::FakeDialogs dialogs;
  // Declared last, so it is destroyed before the folder and the fakes it was given.
  std::unique_ptr<MainWindow> window;
};

TEST_F(SelectionMenusTest, EntriesFollowTheSelectionAndCopyLeavesAPicture) {
  window->EditorState().UpdateCommands();
  for (const char* name : {"Kopieren1", "Ausschneiden1", "Duplizieren1", "Rotieren1"})
    EXPECT_FALSE(Action(name)->isEnabled()) << name;
  EXPECT_FALSE(Action("Einfuegen1")->isEnabled());

  AddSelectedPads();
  EXPECT_TRUE(Action("Kopieren1")->isEnabled());
  // Emptied first, so that a picture found below can only come from this copy.
  QApplication::clipboard()->clear();
  Action("Kopieren1")->trigger();
  // The editor keeps the copied elements in a clipboard of its own, apart from the system one.
  EXPECT_EQ(window->EditorState().Clipboard().size(), 2u);
  const QMimeData* data = QApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  EXPECT_TRUE(data->hasImage());
  EXPECT_TRUE(data->hasFormat("image/x-emf"));
  EXPECT_TRUE(Action("Einfuegen1")->isEnabled());

  Action("Einfuegen1")->trigger();
  EXPECT_EQ(window->EditorState().CurrentTool(), Tool::PlaceBlock);
  EXPECT_EQ(board().Elements[0].Selected, 0);  // placing starts from no selection
  EXPECT_EQ(board().Elements.size(), 2u);      // nothing placed before the click
}

TEST_F(SelectionMenusTest, RotateTurnsByTheAngleChosenInItsDropDown) {
  AddSelectedPads();
  auto* angles = window->findChild<QMenu*>("WinkelPopup");
  ASSERT_NE(angles, nullptr);
  angles->actions().front()->trigger();  // 90°
  EXPECT_DOUBLE_EQ(window->EditorState().Parameters().rotationAngle, 90.0);
  Action("Rotieren1")->trigger();
  // The pair turns about its centre (1500, -1000); each pad stands upright,
  // its end centres one above the other.
  const Element& p = board().Elements[0];
  // The first pad starts at (1000, -1000), an offset of (-500, 0) from the centre; the turn makes
  // it (0, 500), which is clockwise with y up.
  EXPECT_FLOAT_EQ(p.X, 1500);
  EXPECT_FLOAT_EQ(p.Y, -500);
  ASSERT_EQ(p.Points.size(), 2u);
  EXPECT_FLOAT_EQ(p.Points[0].x, p.Points[1].x);
  EXPECT_NE(p.Points[0].y, p.Points[1].y);
  // One entry covers both pads.
  EXPECT_EQ(board().UndoList.size(), 1u);
  EXPECT_TRUE(window->Session().CurrentProject().Modified);
}

TEST_F(SelectionMenusTest, InnerLayersAreOfferedOnlyOnBoardsThatHaveThem) {
  AddSelectedPads();
  auto* layers = window->findChild<QMenu*>("AufLayersetzen1");
  ASSERT_NE(layers, nullptr);
  // The menu is never popped up here, so the signal it would send on opening is sent by hand.
  emit layers->aboutToShow();
  const QList<QAction*> items = layers->actions();
  // Layers count from 1 and the entries from 0.
  EXPECT_FALSE(items[layer::I1 - 1]->isEnabled());
  EXPECT_FALSE(items[layer::I2 - 1]->isEnabled());
  items[layer::S1 - 1]->trigger();
  EXPECT_EQ(board().Elements[0].Layer, layer::S1);
}

TEST_F(SelectionMenusTest, ThePadButtonShowsTheShapeChosenInItsMenu) {
  auto* shapes = window->findChild<QMenu*>("LAForm_Popup");
  auto* button = window->findChild<QToolButton*>("SB_Circle");
  ASSERT_TRUE(shapes && button);
  EXPECT_EQ(button->menu(), shapes);
  // QIcon has no comparison, so icons are compared as rendered images of one size.
  const auto picture = [](const QIcon& icon) { return icon.pixmap(24, 24).toImage(); };
  const QImage round = picture(button->icon());
  // Null images compare equal, which would make the later comparisons meaningless.
  ASSERT_FALSE(round.isNull());

  shapes->actions()[pad_shape::RectangleV - 1]->trigger();
  EXPECT_EQ(window->EditorState().Parameters().padShape, pad_shape::RectangleV);
  const QImage rectangle = picture(button->icon());
  EXPECT_NE(rectangle, round);
  EXPECT_EQ(rectangle, picture(PadShapeIcon(pad_shape::RectangleV, false)));

  window->findChild<QAction*>("Durchkontaktierung1")->trigger();
  EXPECT_TRUE(window->EditorState().ThroughPad());
  EXPECT_EQ(picture(button->icon()), picture(PadShapeIcon(pad_shape::RectangleV, true)));
  EXPECT_NE(picture(button->icon()), rectangle);
}

TEST_F(SelectionMenusTest, ResettingTheSolderMaskAsksFirstAndReportsWhenDone) {
  AddSelectedPads();
  board().Elements[0].MaskOpen = 0;
  // Only the first question gets this answer.
  messages.answers = {MessageResult::Cancel};
  Action("LoetstoppReset1")->trigger();
  EXPECT_EQ(board().Elements[0].MaskOpen, 0);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].icon, MessageIcon::Question);

  Action("LoetstoppReset1")->trigger();  // answered OK
  EXPECT_EQ(board().Elements[0].MaskOpen, 1);
  // The cancelled question, the second question and the closing report.
  ASSERT_EQ(messages.shown.size(), 3u);
  EXPECT_EQ(messages.shown[2].text, "The soldermask is resetted.");
  // The cancelled attempt left no undo entry.
  EXPECT_EQ(board().UndoList.size(), 1u);
}

}  // namespace
}  // namespace veltrica
