// The editor in the main window: mouse gestures on the view reach the board,
// the Edit and Board menus act on it, and the tool panel follows the tool.
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QTabBar>
#include <QToolButton>

#include "gui/drawing_surface.h"
#include "gui/main_window.h"
#include "gui/tool_panel.h"
#include "language/texts.h"
#include "support/fab_board.h"
#include "support/fake_ui.h"
#include "support/temp_folder.h"

namespace veltrica {
namespace {

// Sends made-up mouse events to the drawing surface and triggers menu actions by object name, then
// checks the board, the editor state and the captions that result. A gesture starts as a world
// point, which the surface's view turns into a pixel; Mouse delivers it to the viewport, and the
// editor changes the current board. Zoom and scroll therefore have to be set before a point is
// converted. The fixture starts an English window in a temporary folder, with fakes in place of
// message boxes and file dialogs.
void Mouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButton button,
           Qt::MouseButtons held) {
  // `button` is the one that changed, none for a move, and `held` the state after the event. The
  // call returns when the event has been handled, so the event can live on the stack.
  QMouseEvent e(type, QPointF(at), QPointF(target->mapToGlobal(at)), button, held, Qt::NoModifier);
  QApplication::sendEvent(target, &e);
}

// Builds the start options by hand and keeps the window as a member, so each test begins with a
// shown window holding one board named "Board 1".
class EditorWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetLanguageSlot(1);
    const std::string program = (dir / "bin").string() + "/";
    std::filesystem::create_directories(program);
    StartOptions o;
    o.programFolder = program;
    // The window sees HOME inside the temporary folder and every other variable it asks for here
    // as unset, so the user's own environment does not affect the test. The lambda uses `dir`,
    // which outlives the window.
    o.env = [this](std::string_view name) -> std::optional<std::string> {
      if (name == "HOME") return (dir / "home").string();
      return std::nullopt;
    };
    o.messages = &messages;
    o.dialogs = &dialogs;
    w = std::make_unique<MainWindow>(std::move(o));
    w->resize(900, 700);
    w->show();
    QApplication::processEvents();
  }

  void Trigger(const char* name) {
    // An unknown name fails the test, but the assertion leaves just this helper; the calling test
    // goes on with its next line.
    QAction* a = w->findChild<QAction*>(name);
    ASSERT_NE(a, nullptr) << name;
    a->trigger();
  }

  test::TempFolder dir;
  test::FakeMessages messages;
  test::FakeDialogs dialogs;
  // Declared last and so destroyed first, while the fakes it was given pointers to still exist.
  std::unique_ptr<MainWindow> w;
};

TEST_F(EditorWindowTest, DraggingAPadMovesItAndCtrlZTakesItBack) {
  Board& b = *w->Session().CurrentProject().CurrentBoard();
  // At zoom 0.1 a pixel covers 10 units, so the drag of 20 pixels is 200 units, exactly two grid
  // steps.
  b.Record.GridStep = 100;
  b.Elements.push_back(NewPad({1000, -1000}, layer::C2, pad_shape::Round, 30, 90));
  DrawingSurface* s = w->Surface();
  s->SetZoom(0.1);
  s->ScrollTo(0, 0);
  QWidget* vp = s->viewport();
  const IntPoint at = s->View().ToScreen({1000, -1000});
  const QPoint p(at.x, at.y);
  Mouse(vp, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
  Mouse(vp, QEvent::MouseMove, p + QPoint(20, 0), Qt::NoButton, Qt::LeftButton);
  Mouse(vp, QEvent::MouseMove, p + QPoint(20, 0), Qt::NoButton, Qt::LeftButton);
  // Checked while the button is still down: the drag shows feedback before the release.
  EXPECT_FALSE(w->EditorState().Feedback().Empty());
  Mouse(vp, QEvent::MouseButtonRelease, p + QPoint(20, 0), Qt::LeftButton, Qt::NoButton);
  // 1000 + 20 / 0.1 = 1200.
  EXPECT_EQ(b.Elements[0].X, 1200);
  QAction* undo = w->findChild<QAction*>("Undo1");
  ASSERT_NE(undo, nullptr);
  EXPECT_TRUE(undo->isEnabled());
  EXPECT_EQ(undo->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
  Trigger("Undo1");
  EXPECT_EQ(b.Elements[0].X, 1000);
  // The whole drag is a single undo step: taking it back leaves nothing more to undo, however many
  // moves it had.
  EXPECT_FALSE(undo->isEnabled());
  EXPECT_TRUE(w->findChild<QAction*>("Redo1")->isEnabled());
}

TEST_F(EditorWindowTest, ATrackDrawnWithTheMouseAndATabSwitchMidwayLeavesNoHalfTrack) {
  Project& project = w->Session().CurrentProject();
  Board& b = *project.CurrentBoard();
  b.Record.GridStep = 100;
  DrawingSurface* s = w->Surface();
  s->SetZoom(0.1);
  s->ScrollTo(0, 0);
  QWidget* vp = s->viewport();
  // Converts with the view as it is at the time of the call, so a change of zoom or scroll between
  // clicks would be followed.
  const auto pixel = [&](FloatPoint world) {
    const IntPoint at = s->View().ToScreen(world);
    return QPoint(at.x, at.y);
  };
  const auto click = [&](QPoint p, Qt::MouseButton button) {
    // The pointer arrives before the button goes down, as it does with a real mouse.
    Mouse(vp, QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton);
    Mouse(vp, QEvent::MouseButtonPress, p, button, button);
    Mouse(vp, QEvent::MouseButtonRelease, p, button, Qt::NoButton);
  };
  w->Tools()->Button(Tool::Track)->click();
  click(pixel({1000, -1000}), Qt::LeftButton);
  click(pixel({2000, -1000}), Qt::LeftButton);
  // The right click ends the track. It falls on the last vertex and adds no third point, as the
  // two points below show.
  click(pixel({2000, -1000}), Qt::RightButton);
  ASSERT_EQ(b.Elements.size(), 1u);
  EXPECT_EQ(b.Elements[0].Points, (std::vector<FloatPoint>{{1000, -1000}, {2000, -1000}}));
  // The tool stays selected after a track, which is why the next left click begins another one.
  EXPECT_EQ(w->EditorState().CurrentTool(), Tool::Track);

  // One vertex on the board, then another tab: the unfinished track goes.
  click(pixel({1000, -2000}), Qt::LeftButton);
  ASSERT_TRUE(w->EditorState().DrawingElement());
  // Adds a board and brings its tab to the front, so the unfinished track's board is no longer the
  // current one.
  Trigger("NeuePlatine1");
  w->TabSet()->setCurrentIndex(0);
  EXPECT_FALSE(w->EditorState().DrawingElement());
  // Looked up again through the project, since `b` was taken before a board was added. The
  // finished track stays; the single vertex left nothing behind.
  EXPECT_EQ(project.Boards[0].Elements.size(), 1u);
}

TEST_F(EditorWindowTest, TheEditMenuNamesTheStepUndoAndRedoWouldTakeBack) {
  Board& b = *w->Session().CurrentProject().CurrentBoard();
  b.Record.GridStep = 100;
  DrawingSurface* s = w->Surface();
  s->SetZoom(0.1);
  s->ScrollTo(0, 0);
  QWidget* vp = s->viewport();
  const auto click = [&](FloatPoint world, Qt::MouseButton button) {
    const IntPoint at = s->View().ToScreen(world);
    const QPoint p(at.x, at.y);
    Mouse(vp, QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton);
    Mouse(vp, QEvent::MouseButtonPress, p, button, button);
    Mouse(vp, QEvent::MouseButtonRelease, p, button, Qt::NoButton);
  };
  // In the language the window runs in.
  const QString undoPlain = QString::fromStdString(Tr(TextId::MenuEditUndo));
  const QString redoPlain = QString::fromStdString(Tr(TextId::MenuEditRedo));
  const std::string drawTrack = Tr(TextId::UndoDrawTrack);
  // The caption with the step's name put in, built from the same text table as the menu so that
  // the test holds no wording of its own.
  const QString undoTrack = QString::fromStdString(TrFormat(TextId::MenuEditUndoStep, {drawTrack}));
  const QString redoTrack = QString::fromStdString(TrFormat(TextId::MenuEditRedoStep, {drawTrack}));
  // If both captions were equal, the comparisons below could not tell a named step from none.
  ASSERT_NE(undoTrack, undoPlain);
  QAction* undo = w->findChild<QAction*>("Undo1");
  QAction* redo = w->findChild<QAction*>("Redo1");
  ASSERT_NE(undo, nullptr);
  ASSERT_NE(redo, nullptr);
  EXPECT_EQ(undo->text(), undoPlain);
  EXPECT_EQ(redo->text(), redoPlain);

  w->Tools()->Button(Tool::Track)->click();
  click({1000, -1000}, Qt::LeftButton);
  click({2000, -1000}, Qt::LeftButton);
  click({2000, -1000}, Qt::RightButton);
  ASSERT_EQ(b.Elements.size(), 1u);
  // Two vertices and the closing right click count as one step with one name.
  EXPECT_EQ(undo->text(), undoTrack);
  EXPECT_EQ(redo->text(), redoPlain);

  Trigger("Undo1");
  EXPECT_TRUE(b.Elements.empty());
  EXPECT_EQ(undo->text(), undoPlain);
  // Undo hands the name over to Redo, and Redo hands it back; the side with nothing to do shows
  // its plain caption.
  EXPECT_EQ(redo->text(), redoTrack);
  Trigger("Redo1");
  EXPECT_EQ(b.Elements.size(), 1u);
  EXPECT_EQ(undo->text(), undoTrack);
  EXPECT_EQ(redo->text(), redoPlain);
}

TEST_F(EditorWindowTest, BoardMenuAddsMovesAndDeletesTabs) {
  QAction* remove = w->findChild<QAction*>("Platinelschen1");
  ASSERT_NE(remove, nullptr);
  // The last board of a project cannot be deleted, so the entry stays disabled until there is a
  // second one.
  EXPECT_FALSE(remove->isEnabled());
  Trigger("NeuePlatine1");
  ASSERT_EQ(w->TabSet()->count(), 2);
  EXPECT_EQ(w->TabSet()->currentIndex(), 1);
  EXPECT_EQ(w->TabSet()->tabText(1), "Board 2");
  EXPECT_TRUE(remove->isEnabled());
  Trigger("Platinenachlinks1");
  // The new board moved from index 1 to 0, and the project's Current went with it, so the deletion
  // below removes "Board 2".
  EXPECT_EQ(w->TabSet()->tabText(0), "Board 2");
  EXPECT_EQ(w->Session().CurrentProject().Current, 0);
  // Deleting asks first; the answer has to be waiting before the action is triggered.
  messages.answers = {MessageResult::Ok};
  Trigger("Platinelschen1");
  EXPECT_EQ(w->TabSet()->count(), 1);
  EXPECT_EQ(w->TabSet()->tabText(0), "Board 1");
}

TEST_F(EditorWindowTest, HotkeysAndButtonsShowTheCurrentTool) {
  QToolButton* track = w->Tools()->Button(Tool::Track);
  ASSERT_NE(track, nullptr);
  track->click();
  EXPECT_EQ(w->EditorState().CurrentTool(), Tool::Track);
  EXPECT_TRUE(track->isChecked());
  w->Tools()->PhotoButton()->click();
  EXPECT_TRUE(w->Rendering().photo.on);
  w->EditorState().SelectTool(Tool::Edit);
  // Choosing a tool ends the photo view.
  EXPECT_FALSE(w->Rendering().photo.on);
  EXPECT_TRUE(w->Tools()->Button(Tool::Edit)->isChecked());
  w->Tools()->TransparentButton()->click();
  EXPECT_TRUE(w->Rendering().transparent);
}

TEST_F(EditorWindowTest, FileMenuWritesTheFabPackageOfTheCurrentBoard) {
  *w->Session().CurrentProject().CurrentBoard() = test::FabBoard();
  QAction* fab = w->findChild<QAction*>("FabPackage1");
  ASSERT_NE(fab, nullptr);
  EXPECT_EQ(fab->text().toStdString(), Tr(TextId::MenuFileFabPackage));
  const std::filesystem::path zip = dir / "pkg.zip";
  // The answer the fake gives to the file dialog, set before the trigger because the action asks
  // for the path while it runs.
  dialogs.paths = {zip.string()};
  fab->trigger();
  ASSERT_EQ(dialogs.requests.size(), 1u);
  EXPECT_EQ(dialogs.requests[0].initialName, "board.zip");  // a project never saved
  EXPECT_TRUE(std::filesystem::exists(zip));
  // Exactly one message, the one that names the written file; an error would show up here as
  // another text or icon.
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, TrFormat(TextId::FabWritten, {zip.string()}));
  EXPECT_EQ(messages.shown[0].icon, MessageIcon::Information);
}

}  // namespace
}  // namespace veltrica
