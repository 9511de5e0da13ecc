// The main window's status bar and menus: the unit and grid buttons, the
// coordinate panel during a move, the Layer menu, where the commands sit,
// and the footprint wizard working through the clipboard.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <fstream>

#include "gui/coordinate_readout.h"
#include "gui/drawing_surface.h"
#include "gui/main_window.h"
#include "gui/number_entry.h"
#include "gui/selection_panels.h"
#include "gui/size_fields_bar.h"
#include "gui/splash_window.h"
#include "language/texts.h"
#include "support/fake_ui.h"
#include "support/temp_folder.h"
#include "support/test_window.h"

namespace veltrica {
namespace {

// Runs a full main window offscreen and operates its buttons, menus and drawing surface as a user
// would, then compares captions with the state of the board and the editor. A test calls Start
// first, which writes the INI files and builds the window; the helpers below all need that window.
// Lengths inside the program are hundredths of a millimetre, while captions show mm or mil, so
// many checks compare the two. Menus are refreshed by emitting aboutToShow by hand. The last tests
// cover the splash window, partly without the fixture.
class StatusAndMenusTest : public ::testing::Test {
 protected:
  void Start(const std::string& ini = {}) {
    const auto o = test::TestStartOptions(dir.Path(), messages, dialogs);
    // An empty text writes no file, so the window starts with its default options.
    if (!ini.empty()) std::ofstream(o.programFolder + "VELTRI50.INI") << ini;
    std::ofstream(o.programFolder + "SPRACHE.INI") << "[Sprache]\nSprache=1\n";
    w = std::make_unique<MainWindow>(o);
    // A fixed size keeps the viewport large enough for the mouse positions used by the tests.
    w->resize(1200, 800);
    w->show();
    QApplication::processEvents();
  }
  void TearDown() override {
    // Clears the flag before the window is destroyed, so that edits made by a test do not count as
    // unsaved work. The window is null if Start was not called.
    if (w) w->Session().CurrentProject().Modified = false;
  }
  // Looks up the current board on each call. A reference kept from before a command that adds or
  // switches boards would mean the former board.
  Board& B() { return *w->Session().CurrentProject().CurrentBoard(); }
  QAction* Action(const char* name) {
    QAction* a = w->findChild<QAction*>(name);
    // EXPECT instead of ASSERT, because ASSERT macros return without a value and so cannot stand
    // in a function that returns one. A missing name is reported and null is returned.
    EXPECT_NE(a, nullptr) << name;
    return a;
  }
  QMenu* Menu(const char* name) {
    QMenu* m = w->findChild<QMenu*>(name);
    EXPECT_NE(m, nullptr) << name;
    return m;
  }
  // The button's text may carry padding, which the comparisons leave out.
  QString GridCaption() { return w->GridButton()->text().trimmed(); }

  test::TempFolder dir;
  test::FakeMessages messages;
  test::FakeDialogs dialogs;
  // Declared last and so destroyed first, while the fakes and the folder it was started with still
  // exist.
  std::unique_ptr<MainWindow> w;
};

TEST_F(StatusAndMenusTest, TheUnitButtonSwitchesEveryLengthBetweenMmAndMil) {
  Start();
  QToolButton* unit = w->Readout()->UnitButton();
  NumberEntry* width = w->Panels()->SizeFields()->Field(SizeField::TrackWidth);
  auto* clearance = w->findChild<QDoubleSpinBox*>("SE_FreistanzOffset");
  ASSERT_TRUE(clearance);
  EXPECT_EQ(unit->text(), "mm");
  EXPECT_EQ(width->GetText(), "0.80");
  EXPECT_EQ(GridCaption(), "1.27 mm");
  unit->click();
  EXPECT_TRUE(w->Session().Settings().options.mil);
  EXPECT_EQ(unit->text(), "mil");
  // 0.80 * 39.37 = 31.496, shown with one decimal.
  EXPECT_EQ(width->GetText(), "31.5");  // 39.37 mil per mm
  EXPECT_EQ(clearance->suffix(), " mil");
  // The exact value is 15.748. The tolerance allows for a field rounded to one decimal: 15.7 is
  // 0.048 away.
  EXPECT_NEAR(clearance->value(), 0.4 * 39.37, 0.05);
  // 1.27 * 39.37 = 49.9999, which the caption rounds to 50.
  EXPECT_EQ(GridCaption(), "50 mil");
  // 80 hundredths of a millimetre are the 0.80 mm shown before. Switching the unit converts the
  // display and leaves the stored length alone, so no rounding builds up.
  EXPECT_EQ(w->EditorState().Parameters().trackWidth, 80);  // the lengths stay
  unit->click();
  EXPECT_EQ(unit->text(), "mm");
  EXPECT_EQ(width->GetText(), "0.80");
  EXPECT_EQ(clearance->suffix(), " mm");
  EXPECT_NEAR(clearance->value(), 0.4, 1e-9);
}

TEST_F(StatusAndMenusTest, TheClearanceEntryTakesMilInMilDisplay) {
  Start("[Optionen]\nMIL=1\n");
  auto* clearance = w->findChild<QDoubleSpinBox*>("SE_FreistanzOffset");
  ASSERT_TRUE(clearance);
  EXPECT_EQ(clearance->suffix(), " mil");
  clearance->setValue(39.4);  // 1.00076 mm
  // 39.4 / 39.37 = 1.00076 mm, or 100.076 hundredths, stored as the whole number 100.
  EXPECT_EQ(w->EditorState().Parameters().clearance, 100);
  EXPECT_EQ(w->Readout()->UnitButton()->text(), "mil");
}

TEST_F(StatusAndMenusTest, TheGridButtonShowsTheCurrentStep) {
  Start();
  EXPECT_EQ(GridCaption(), "1.27 mm");
  QMenu* grid = w->GridButton()->menu();
  ASSERT_NE(grid, nullptr);
  emit grid->aboutToShow();
  // Found by its text, since the steps in this menu are looked up by what the user reads; the
  // ASSERT below catches a step that is missing.
  QAction* step = nullptr;
  for (QAction* a : grid->actions())
    if (a->text().trimmed().startsWith("2.54 mm")) step = a;
  ASSERT_NE(step, nullptr);
  step->trigger();
  // 2.54 mm in hundredths of a millimetre.
  EXPECT_DOUBLE_EQ(B().Record.GridStep, 254);
  EXPECT_EQ(GridCaption(), "2.54 mm");
  // Another board shows its own step.
  Action("NeuePlatine1")->trigger();
  // The step belongs to the board: the new one starts at 1.27 mm although the first was just set
  // to 2.54 mm.
  EXPECT_EQ(GridCaption(), "1.27 mm");
}

// Delivers the event at once, without the event queue. `button` is the one that changed, so a move
// passes NoButton; `held` is the state after the event, so a release of the last button passes
// NoButton as well.
void Mouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButton button,
           Qt::MouseButtons held) {
  QMouseEvent e(type, QPointF(at), QPointF(target->mapToGlobal(at)), button, held, Qt::NoModifier);
  QApplication::sendEvent(target, &e);
}

TEST_F(StatusAndMenusTest, AMoveShowsItsDisplacementOnARedPanel) {
  Start();
  // A 1 mm grid, so that the displacement used below falls on whole steps and snapping does not
  // alter it.
  B().Record.GridStep = 100;
  B().Elements.push_back(NewPad({1000, -1000}, layer::C2, pad_shape::Round, 30, 90));
  DrawingSurface* s = w->Surface();
  // 0.1 pixel per unit: 20 pixels are 200 units or 2 mm, and 10 pixels are 100 units or 1 mm.
  s->SetZoom(0.1);
  s->ScrollTo(0, 0);
  QWidget* vp = s->viewport();
  // Asks the view where the pad is drawn, so the press hits it whatever the scroll offset.
  const IntPoint at = s->View().ToScreen({1000, -1000});
  const QPoint p(at.x, at.y);
  CoordinateReadout* r = w->Readout();
  Mouse(vp, QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton);
  EXPECT_EQ(r->XCaption()->text(), " X:");
  EXPECT_FALSE(r->Highlighted());
  Mouse(vp, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
  // The position is sent twice, and the panel must still read a single displacement of 20 by 10
  // pixels from the press.
  Mouse(vp, QEvent::MouseMove, p + QPoint(20, 10), Qt::NoButton, Qt::LeftButton);
  Mouse(vp, QEvent::MouseMove, p + QPoint(20, 10), Qt::NoButton, Qt::LeftButton);
  EXPECT_EQ(r->XCaption()->text(), "dX:");
  EXPECT_EQ(r->YCaption()->text(), "dY:");
  EXPECT_EQ(r->XValue()->text(), "2 mm");
  EXPECT_EQ(r->YValue()->text(), "1 mm");  // counted downwards, as Y
  EXPECT_TRUE(r->Highlighted());
  EXPECT_EQ(r->Panel()->palette().color(QPalette::Window), QColor(255, 0, 0));
  EXPECT_EQ(r->Panel()->palette().color(QPalette::WindowText), QColor(255, 255, 255));
  Mouse(vp, QEvent::MouseButtonRelease, p + QPoint(20, 10), Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(r->XCaption()->text(), " X:");
  EXPECT_FALSE(r->Highlighted());
  EXPECT_EQ(r->Panel()->palette().color(QPalette::WindowText), QColor(0, 0, 0));
  // The normal background comes from the surrounding palette, so the test asks merely that the red
  // is gone.
  EXPECT_NE(r->Panel()->palette().color(QPalette::Window), QColor(255, 0, 0));
}

TEST_F(StatusAndMenusTest, TheLayerMenuSetsTheActiveLayerAndShowsOrHidesLayers) {
  Start();
  QMenu* layers = Menu("Layer1");
  ASSERT_NE(layers, nullptr);
  EXPECT_EQ(layers->title(), "&Layer");
  EXPECT_EQ(Menu("AktiverLayer1")->title(), "&Active layer");
  EXPECT_EQ(Menu("SichtbareLayer1")->title(), "&Visible layers");
  // The entries are numbered 1 to 4 in the order C1, S1, C2, S2, so entry 2 is the first silk
  // screen.
  EXPECT_EQ(Action("AktiverLayer2")->text(), "&Silk screen (1)");
  // The check marks are brought up to date when the menu opens, so the signal has to come before
  // they are read, here and at the end of the test.
  emit layers->aboutToShow();
  EXPECT_TRUE(Action("AktiverLayer3")->isChecked());  // a new board draws on C2
  EXPECT_TRUE(Action("SichtbarerLayer1")->isChecked());

  Action("AktiverLayer1")->trigger();
  EXPECT_EQ(B().Record.ActiveLayer, layer::C1);
  // Showing or hiding a layer deselects everything first, on every layer.
  B().Elements.push_back(NewPad({1000, -1000}, layer::C1, pad_shape::Round, 30, 90));
  // Set directly in the record and renewed before the next toggle, so that each command has a
  // selection to clear.
  B().Elements[0].Selected = 1;
  Action("SichtbarerLayer4")->trigger();
  // Layers count from 1 and the array from 0, hence the - 1.
  EXPECT_EQ(B().Record.LayerVisible[layer::S2 - 1], 0);
  EXPECT_EQ(B().Elements[0].Selected, 0);
  B().Elements[0].Selected = 1;
  Action("SichtbarerLayer1")->trigger();  // the active layer stays shown
  EXPECT_EQ(B().Record.LayerVisible[layer::C1 - 1], 1);
  EXPECT_EQ(B().Elements[0].Selected, 0);
  // A hidden layer made active is shown.
  Action("AktiverLayer4")->trigger();
  EXPECT_EQ(B().Record.ActiveLayer, layer::S2);
  EXPECT_EQ(B().Record.LayerVisible[layer::S2 - 1], 1);
  emit layers->aboutToShow();
  EXPECT_TRUE(Action("AktiverLayer4")->isChecked());
  EXPECT_FALSE(Action("AktiverLayer1")->isChecked());
}

// The menu that holds an action, searched through the menu bar.
QMenu* MenuOf(MainWindow& w, const char* action) {
  // findChildren searches all levels, so submenus are covered too. The first menu holding the
  // action wins, and null means that none does.
  for (QMenu* m : w.findChildren<QMenu*>())
    for (QAction* a : m->actions())
      if (a->objectName() == action) return m;
  return nullptr;
}

TEST_F(StatusAndMenusTest, CommandsSitInTheirMenus) {
  Start();
  const struct {
    const char* action;
    const char* menu;
  } places[] = {
      {"Luftlinienentfernen1", "Funktionen1"},
      {"DRCCheck1", "Optionen1"},
      {"GerberFormat1", "Export1"},
      {"BohrDatenExcellon1", "Export1"},
      {"FabPackage1", "Export1"},
      {"N1", "Export1"},
      {"UmrissHPGLplt1", "Fraesdateien1"},
      {"PlatinenkonturHPGLplt1", "Fraesdateien1"},
  };
  for (const auto& p : places) {
    QMenu* m = MenuOf(*w, p.action);
    ASSERT_NE(m, nullptr) << p.action;
    EXPECT_EQ(m->objectName().toStdString(), p.menu) << p.action;
  }
  EXPECT_EQ(Action("DRCCheck1")->text(), "Show DRC-Panel");
  // Gerber export and the drill data lead the Export menu.
  const QList<QAction*> exports = Menu("Export1")->actions();
  // Stops the test before the indexing below would reach beyond a shorter list.
  ASSERT_GE(exports.size(), 3);
  EXPECT_EQ(exports[0]->objectName(), "GerberFormat1");
  EXPECT_EQ(exports[1]->objectName(), "BohrDatenExcellon1");
  EXPECT_EQ(Menu("Fraesdateien1")->title(), "Milling files");
}

// Runs `answer` on the modal dialog that the next step opens.
void AnswerModal(std::function<void(QDialog*)> answer) {
  // The function returns before the timer fires, so the callback is moved into the lambda and does
  // not refer to the parameter.
  QTimer::singleShot(0, [answer = std::move(answer)] {
    // The wizard's dialog is created inside the command, so no pointer to it exists beforehand; it
    // is found as the active modal window.
    auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    answer(d);
  });
}

TEST_F(StatusAndMenusTest, TheFootprintWizardWorksThroughTheClipboard) {
  Start();
  Editor& editor = w->EditorState();
  B().Elements.push_back(NewPad({1000, -1000}, layer::C2, pad_shape::Round, 30, 90));
  B().Elements[0].Selected = 1;
  editor.Copy();
  // One pad is on the clipboard now, so a count of eight later can only come from the wizard.
  ASSERT_EQ(editor.Clipboard().size(), 1u);
  // Cancel: the footprint the wizard showed last is on the clipboard.
  AnswerModal([](QDialog* d) { d->reject(); });
  w->FootprintWizardClicked();
  EXPECT_EQ(editor.CurrentTool(), Tool::Edit);
  EXPECT_EQ(editor.Clipboard().size(), 8u);  // eight pads in a row
  QAction* paste = Action("Einfuegen1");
  ASSERT_NE(paste, nullptr);
  EXPECT_TRUE(paste->isEnabled());
  paste->trigger();
  EXPECT_EQ(editor.CurrentTool(), Tool::PlaceBlock);
  EXPECT_EQ(editor.Block().size(), 8u);
  // Leaves block placing, so that the PlaceBlock checked after OK is the wizard's own doing.
  editor.SelectTool(Tool::Edit);
  // OK places the clipboard, and Paste places the same footprint again.
  AnswerModal([](QDialog* d) { d->accept(); });
  w->FootprintWizardClicked();
  EXPECT_EQ(editor.CurrentTool(), Tool::PlaceBlock);
  EXPECT_EQ(editor.Block().size(), 8u);
  EXPECT_EQ(editor.Clipboard().size(), 8u);
  EXPECT_EQ(B().Elements[0].Selected, 0);  // the board's elements were deselected
}

TEST(SplashWindowTest, ShownUnlessAskedNotToOrWithoutAScreen) {
  const struct {
    std::vector<std::string> parameters;
    bool screenshot;
    const char* platform;
    bool wanted;
    std::vector<std::string> left;  // what names the project
  } cases[] = {
      {{}, false, "xcb", true, {}},
      {{"My", "Board.vel"}, false, "wayland", true, {"My", "Board.vel"}},
      {{"--no-splash", "My", "Board.vel"}, false, "xcb", false, {"My", "Board.vel"}},
      {{"board.vel", "--no-splash"}, false, "xcb", false, {"board.vel"}},
      {{}, true, "xcb", false, {}},
      {{}, false, "offscreen", false, {}},
      {{}, false, "minimal", false, {}},
  };
  for (const auto& c : cases) {
    // A copy, because WantsSplash removes "--no-splash" from the list it is given; the remaining
    // words are compared below.
    std::vector<std::string> parameters = c.parameters;
    EXPECT_EQ(WantsSplash(parameters, c.screenshot, c.platform), c.wanted) << c.platform;
    EXPECT_EQ(parameters, c.left);
  }
}

TEST(SplashWindowTest, TheTitlePictureIsDrawnForTheScreen) {
  const QPixmap picture = TitlePicture(520, 2.0);
  ASSERT_FALSE(picture.isNull());
  // 520 logical pixels at a ratio of 2.0 give 1040 device pixels, and the height of 300 becomes
  // 600.
  EXPECT_EQ(picture.size(), QSize(1040, 600));  // device pixels
  EXPECT_EQ(picture.deviceIndependentSize(), QSizeF(520, 300));
  const QImage image = picture.toImage();
  const QColor board = image.pixelColor(600, 40);  // the green of the board
  // Green must lead red and blue by more than 40, which leaves room for shading where an exact
  // colour would not.
  EXPECT_GT(board.green(), board.red() + 40);
  EXPECT_GT(board.green(), board.blue() + 40);
}

// Searches the application's top-level widgets, since the test is given no pointer to the splash
// window. Null means that none is visible.
SplashWindow* ShownSplash() {
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* s = qobject_cast<SplashWindow*>(top); s && s->isVisible()) return s;
  return nullptr;
}

TEST_F(StatusAndMenusTest, TheSplashWindowShowsWhileTheWindowStartsOnlyWhenAsked) {
  Start();
  EXPECT_EQ(ShownSplash(), nullptr);  // tests start without it
  // Ends the first window before a second one starts on the same folder.
  w.reset();
  auto o = test::TestStartOptions(dir.Path(), messages, dialogs);
  o.splash = true;
  w = std::make_unique<MainWindow>(o);
  // A QPointer becomes null when its object is deleted, which is what the wait at the end looks
  // for; a plain pointer would dangle.
  QPointer<SplashWindow> splash = ShownSplash();
  ASSERT_NE(splash, nullptr);
  EXPECT_TRUE(splash->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(splash->pixmap().deviceIndependentSize(), QSizeF(520, 300));
  w->show();
  // Half a second after the start-up timer it goes (and deletes itself).
  EXPECT_TRUE(QTest::qWaitFor([&] { return splash.isNull(); }, 10000));
}

}  // namespace
}  // namespace veltrica
