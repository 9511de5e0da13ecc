// The main window offscreen: start-up with a project, the tab strip, the
// caption, and closing with and without changes.
#include "gui/main_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>

#include <QTabBar>
#include <QToolButton>
#include "gui/drawing_surface.h"
#include "gui/print_export_commands.h"

#include <fstream>

#include "support/fake_ui.h"
#include "support/old_file_builder.h"
#include "support/temp_folder.h"

namespace veltrica {
namespace {

// Drives a real MainWindow offscreen, from start-up to close, with message boxes and file dialogs
// replaced by fakes. A test may first write a project or language file into its temporary folder,
// then calls Open(), which builds and shows the window and lets its start-up run. Answers for the
// fakes go into messages.answers and dialogs.paths before the action that needs them. Results are
// read back from the session, the widgets, the painted back buffer and the files on disk. The
// window is given pointers to the fakes in the fixture, so it has to be destroyed before the
// fixture, which a local unique_ptr ensures.
class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The trailing slash matters: the tests append file names by plain concatenation, as in
    // program + "VELTRI50.INI".
    program = (dir / "bin").string() + "/";
    std::filesystem::create_directories(program);
  }

  std::unique_ptr<MainWindow> Open(std::vector<std::string> parameters) {
    StartOptions o;
    o.programFolder = program;
    o.parameters = std::move(parameters);
    // HOME leads into the temporary folder and other variables read as unset, so the user's own
    // environment cannot influence a test. The lambda captures the fixture and must not outlive
    // it.
    o.env = [this](std::string_view name) -> std::optional<std::string> {
      if (name == "HOME") return (dir / "home").string();
      return std::nullopt;
    };
    o.messages = &messages;
    o.dialogs = &dialogs;
    auto w = std::make_unique<MainWindow>(std::move(o));
    w->show();
    QApplication::processEvents();  // runs the start-up after the first show
    return w;
  }

  test::TempFolder dir;
  std::string program;
  test::FakeMessages messages;
  test::FakeDialogs dialogs;
};

TEST_F(MainWindowTest, StartsWithTheProjectNamedOnTheCommandLine) {
  Project saved = MakeDefaultProject("Top");
  saved.Boards.emplace_back("Bottom");
  // The second board is the current one in the file, so a window that ignored the stored index
  // would show tab 0 and fail below.
  saved.Current = 1;
  const std::string path = (dir / "My Board.vel").string();
  ASSERT_TRUE(SaveProjectFile(saved, path, SaveMode::Normal).ok);

  // The path contains a space and arrives as two parameters, "<dir>/My" and "Board.vel". The
  // start-up has to join them with a space again to find "My Board.vel"; the caption check shows
  // the joined path.
  auto w = Open({(dir / "My").string(), "Board.vel"});
  ASSERT_EQ(w->TabSet()->count(), 2);
  EXPECT_EQ(w->TabSet()->tabText(0), "Top");
  EXPECT_EQ(w->TabSet()->currentIndex(), 1);
  EXPECT_EQ(w->windowTitle().toStdString(), "Veltrica 6.0 - [" + path + "]");

  // The other direction: choosing a tab writes the index back into the project.
  w->TabSet()->setCurrentIndex(0);
  EXPECT_EQ(w->Session().CurrentProject().Current, 0);
}

TEST_F(MainWindowTest, AnOlderFileShowsTheWholeBoardAndTellsOfTheSwappedSides) {
  const std::string path = (dir / "old.vel").string();
  const std::vector<std::uint8_t> bytes = test::OldSingleBoardFile(0, 2000, 1500, {}).Bytes();
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before Open() reads it.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));

  auto w = Open({path});
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].icon, MessageIcon::Warning);
  // The file holds no zoom: the board was fitted into the view (whose size
  // may have changed since), and the board keeps that zoom.
  const double zoom = w->Surface()->View().Zoom();
  // A default-constructed record supplies the zoom that would remain if nothing had been fitted.
  EXPECT_NE(zoom, BoardRecord{}.Zoom);
  EXPECT_DOUBLE_EQ(w->Session().CurrentProject().Boards[0].Record.Zoom, zoom);
}

TEST_F(MainWindowTest, ClosingAnUnchangedProjectAsksNothingAndWritesSettings) {
  auto w = Open({});
  EXPECT_EQ(w->windowTitle(), "Veltrica 6.0");
  EXPECT_TRUE(w->close());
  EXPECT_TRUE(messages.shown.empty());
  // The settings file appears in the program folder as part of closing, with no project saved.
  EXPECT_TRUE(std::filesystem::exists(program + "VELTRI50.INI"));
}

TEST_F(MainWindowTest, CancellingTheSaveAsOfTheClosePromptKeepsTheWindowOpen) {
  auto w = Open({});
  Project& p = w->Session().CurrentProject();
  p.Boards[0].Elements.push_back(NewCircle({100, -100}, 50, 40, layer::C1, 1));
  // The circle goes straight into the vector, so the flag is set by hand. Without it the close
  // would ask nothing.
  p.Modified = true;
  messages.answers = {MessageResult::Yes};
  // The project has no file yet, so answering Yes leads on to the Save As dialog. The empty
  // optional stands for cancelling it, and that must cancel the close as well.
  dialogs.paths = {std::nullopt};
  EXPECT_FALSE(w->close());
  EXPECT_TRUE(w->isVisible());
  // A refused close stops before the settings are written.
  EXPECT_FALSE(std::filesystem::exists(program + "VELTRI50.INI"));

  // No drops the changes, so the second attempt needs no path and goes through.
  messages.answers = {MessageResult::No};
  EXPECT_TRUE(w->close());
}

TEST_F(MainWindowTest, GridMenuSelectsStepsAndTogglesTheGrid) {
  auto w = Open({});
  auto* menu = w->findChild<QMenu*>("Raster1");
  ASSERT_NE(menu, nullptr);
  // The menu is filled when it is about to show. Emitting the signal does that without popping it
  // up, which would need a user to dismiss it.
  emit menu->aboutToShow();
  // Matches the start of the trimmed text, so padding in front or further text behind the step
  // does not matter. Gives null when no entry fits.
  auto find = [&](const QString& prefix) -> QAction* {
    for (QAction* a : menu->actions())
      if (a->text().trimmed().startsWith(prefix)) return a;
    return nullptr;
  };
  QAction* rm = find("2.54 mm");
  ASSERT_NE(rm, nullptr);
  rm->trigger();
  // Lengths are held in hundredths of a millimetre: 2.54 mm x 100 = 254.
  EXPECT_DOUBLE_EQ(w->Session().CurrentProject().CurrentBoard()->Record.GridStep, 254.0);

  emit menu->aboutToShow();  // rebuilt: the tick follows the step
  EXPECT_TRUE(find("2.54 mm")->isChecked());
  // Remembers the state first, so the check holds whether the grid starts visible or not.
  const bool visible = w->Session().Settings().options.gridVisible;
  // The grid switch is the last entry. It is fetched after the rebuild, like the step entry above,
  // instead of reusing an action found earlier.
  QAction* toggle = menu->actions().back();
  toggle->trigger();
  EXPECT_NE(w->Session().Settings().options.gridVisible, visible);
}

TEST_F(MainWindowTest, DraggingTheZeroPointMarkerMovesTheOriginOnTheGrid) {
  auto w = Open({});
  DrawingSurface* surface = w->Surface();
  // At 0.1 pixels per unit with the view scrolled to the corner, a pixel position times ten gives
  // the world position, with y pointing up: pixel (30, 20) is world (300, -200).
  surface->SetZoom(0.1);
  surface->ScrollTo(0, 0);
  QApplication::processEvents();
  QWidget* viewport = surface->viewport();
  // The left button is passed as the cause of each event, while held tells which buttons are down
  // after it. A release therefore passes NoButton.
  auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons held,
                  Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QMouseEvent e(type, QPointF(at), QPointF(viewport->mapToGlobal(at)), Qt::LeftButton, held,
                  mods);
    QApplication::sendEvent(viewport, &e);
  };
  // A reference, so each check below reads the live record.
  const BoardRecord& r = w->Session().CurrentProject().CurrentBoard()->Record;
  // The marker sits on the zero point (0, 0), the top-left corner of the board.
  send(QEvent::MouseButtonPress, QPoint(2, 2), Qt::LeftButton);
  send(QEvent::MouseMove, QPoint(30, 20), Qt::LeftButton);  // world (300, -200)
  EXPECT_EQ(r.OriginX, 0);                                  // only the release moves the origin
  send(QEvent::MouseButtonRelease, QPoint(30, 20), Qt::NoButton);
  // World (300, -200) snaps to (254, -254): 300 goes down and 200 goes up to the nearest grid
  // point. The origin is stored in thousandths of a unit, hence 254000.
  EXPECT_EQ(r.OriginX, 254000);
  EXPECT_EQ(r.OriginY, -254000);

  // A press away from the marker leaves the origin alone.
  send(QEvent::MouseButtonPress, QPoint(200, 150), Qt::LeftButton);
  send(QEvent::MouseMove, QPoint(100, 100), Qt::LeftButton);
  send(QEvent::MouseButtonRelease, QPoint(100, 100), Qt::NoButton);
  EXPECT_EQ(r.OriginX, 254000);
}

TEST_F(MainWindowTest, TemplateHoldButtonsActOnlyWhileHeld) {
  auto w = Open({});
  Board& board = *w->Session().CurrentProject().CurrentBoard();
  board.Record.Template1On = 1;
  Element track = NewTrack(400, layer::C2);
  // The track runs along y = -500 and is 400 wide, so at zoom 0.1 it covers pixel rows 30 to 70.
  // The sampled pixel (106, 57) lies well inside it.
  AppendPoint(track, 0, -500);
  AppendPoint(track, 16000, -500);
  board.Elements.push_back(track);
  DrawingSurface* surface = w->Surface();
  surface->SetZoom(0.1);
  surface->ScrollTo(0, 0);
  surface->Repaint();
  // repaint() paints at once, where update() would wait for the event loop, so the back buffer is
  // current when the pixel is read.
  surface->viewport()->repaint();
  const QRgb onTrack = surface->BackBuffer().pixel(106, 57);
  EXPECT_NE(onTrack, qRgb(0, 0, 0));

  auto* hide = w->findChild<QToolButton*>("SB_VorlageAus");
  ASSERT_NE(hide, nullptr);
  // The work hangs on pressed and released, not on clicked, so the two signals are sent separately
  // and the state in between can be checked.
  emit hide->pressed();
  EXPECT_EQ(board.Record.Template1On, 0);
  emit hide->released();
  EXPECT_EQ(board.Record.Template1On, 1);

  auto* exclusive = w->findChild<QToolButton*>("SB_VorlageExklusiv");
  ASSERT_NE(exclusive, nullptr);
  emit exclusive->pressed();
  surface->viewport()->repaint();
  EXPECT_EQ(surface->BackBuffer().pixel(106, 57), qRgb(0, 0, 0));  // the layout is hidden
  emit exclusive->released();
  surface->viewport()->repaint();
  // Compared with the colour sampled at the start, so the test does not depend on the exact layer
  // colour.
  EXPECT_EQ(surface->BackBuffer().pixel(106, 57), onTrack);
}

TEST_F(MainWindowTest, GroundPlaneButtonMenuAndRemoveConnections) {
  auto w = Open({});
  // Two actions switch the same ground plane, one as a button and one in the menu. The test turns
  // the plane on with the first and off with the second, and expects the button's tick to follow.
  auto* button = w->findChild<QAction*>("SB_AutoMasse");
  auto* item = w->findChild<QAction*>("M_AutoMasse");
  ASSERT_TRUE(button && item);
  Project& p = w->Session().CurrentProject();
  EXPECT_TRUE(button->isEnabled());  // a new board starts on C2
  EXPECT_FALSE(button->isChecked());
  button->trigger();
  EXPECT_TRUE(p.CurrentBoard()->Record.GroundPlaneOn(layer::C2));
  EXPECT_TRUE(p.Modified);
  auto* entry = w->findChild<QDoubleSpinBox*>("SE_FreistanzOffset");
  ASSERT_TRUE(entry);
  // isHidden() looks at the widget's own flag. isVisible() would also be false when a parent is
  // not showing.
  EXPECT_FALSE(entry->isHidden());  // shown while the plane is on
  EXPECT_DOUBLE_EQ(entry->value(), 0.40);
  item->trigger();  // C2 active: the menu toggles C2
  EXPECT_FALSE(p.CurrentBoard()->Record.GroundPlaneOn(layer::C2));
  EXPECT_FALSE(button->isChecked());
  EXPECT_TRUE(entry->isHidden());
  auto* remove = w->findChild<QAction*>("Luftlinienentfernen1");
  ASSERT_TRUE(remove);
  // With nothing to remove, the user still gets the message, with both counts at zero.
  remove->trigger();
  ASSERT_FALSE(messages.shown.empty());
  EXPECT_EQ(messages.shown.back().text,
            "0 connections (rubberbands) removed.\n0 connections (rubberbands) remaining.");
  // Clears the flag set by the toggles, so closing raises no save question that has no answer
  // prepared.
  p.Modified = false;
  w->close();
}

TEST_F(MainWindowTest, CutoutButtonDrawsCutoutZonesUntilAnotherToolIsChosen) {
  auto w = Open({});
  auto* cutout = w->findChild<QToolButton*>("SB_Sperrflaeche");
  ASSERT_TRUE(cutout);
  EXPECT_TRUE(cutout->isHidden());  // offered only while the plane is on
  // The plane has to be on first, because the cutout button is hidden without it.
  w->findChild<QAction*>("SB_AutoMasse")->trigger();
  EXPECT_FALSE(cutout->isHidden());
  cutout->click();
  Editor& editor = w->EditorState();
  EXPECT_EQ(editor.CurrentTool(), Tool::Zone);
  EXPECT_TRUE(editor.Cutout());
  // The tool changes through the editor and not through a button, and still the cutout mode ends
  // and the button pops out.
  editor.SelectTool(Tool::Track);
  EXPECT_FALSE(editor.Cutout());
  EXPECT_FALSE(cutout->isChecked());
  w->Session().CurrentProject().Modified = false;
  w->close();
}

// Save writes the project as it stands; only loading puts the board back at
// its place on the printed page.
TEST_F(MainWindowTest, SavingKeepsThePrintPositionAndOpeningResetsIt) {
  auto w = Open({});
  // A reference to the live settings: the assignments below change what the window uses, and the
  // checks see what saving and opening do to it.
  PrintSettings& print = w->PrintExport().Settings();
  print.sheetX = 500;
  print.sheetY = -700;
  const std::string path = (dir / "kept.vel").string();
  dialogs.paths = {path};
  ASSERT_TRUE(w->Session().Files().SaveAs());
  EXPECT_EQ(print.sheetX, 500);
  EXPECT_EQ(print.sheetY, -700);
  // The project has a file by now, so a plain Save covers the second way of writing.
  ASSERT_TRUE(w->Session().Files().Save());
  EXPECT_EQ(print.sheetX, 500);
  dialogs.paths = {path};
  ASSERT_TRUE(w->Session().Files().Open());
  EXPECT_EQ(print.sheetX, kDefaultSheetX);
  EXPECT_EQ(print.sheetY, kDefaultSheetY);
  w->close();
}

// Strings are stored in the project file's 8-bit code page: Windows-1251
// with the primary language, Windows-1252 with English and French. The bytes
// are stored as they are, so a file written in one language and opened in
// another shows the same bytes as that language's letters.
TEST_F(MainWindowTest, BoardNamesAreStoredInTheCodePageOfTheLanguage) {
  // For example é is byte E9 in Windows-1252, and the same byte reads as й in Windows-1251. In the
  // first row the literal is split before the last 1 because a hex escape takes in all hex digits
  // that follow, so "\xB91" would be read as one oversized character.
  const struct {
    int slot;
    const char* typed;       // UTF-8
    const char* bytes;       // in the file
    const char* otherSlots;  // the same bytes in slot 1 (slot 0 for the others)
  } cases[] = {
      {0, "Плата Ё №1",
       "\xCF\xEB\xE0\xF2\xE0 \xA8 \xB9"
       "1",
       "Ïëàòà ¨ ¹1"},
      {1, "Carte é €", "Carte \xE9 \x80", "Carte й Ђ"},
      {2, "Platine ü", "Platine \xFC", "Platine ь"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slot);
    // Has to be written before Open(), since the language is taken up at start-up.
    std::ofstream(program + "SPRACHE.INI") << "[Sprache]\nSprache=" << c.slot << "\n";
    auto w = Open({});
    w->findChild<QAction*>("Platinengrsse1")->trigger();  // the board page
    auto* name = w->findChild<QLineEdit*>("E_Board");
    ASSERT_NE(name, nullptr);
    name->setText(QString::fromUtf8(c.typed));
    // setText() does not emit textEdited, so the signal is sent by hand to run the handler that
    // stores the name.
    emit name->textEdited(name->text());  // as typing would
    Project& p = w->Session().CurrentProject();
    EXPECT_EQ(p.CurrentBoard()->Name.Text(), c.bytes);
    EXPECT_EQ(w->TabSet()->tabText(0), QString::fromUtf8(c.typed));
    const std::string path = (dir / ("slot" + std::to_string(c.slot) + ".vel")).string();
    dialogs.paths = {path};
    ASSERT_TRUE(w->Session().Files().SaveAs());
    w->close();
    // The first window is gone before the language file changes and a second one starts on the
    // same program folder.
    w.reset();

    // Slot 0 pairs with 1, and slots 1 and 2 pair with 0, so the code page really changes. Opening
    // slot 2 in slot 1 would stay within Windows-1252 and show the same letters.
    const int other = c.slot == 0 ? 1 : 0;
    std::ofstream(program + "SPRACHE.INI") << "[Sprache]\nSprache=" << other << "\n";
    w = Open({path});
    EXPECT_EQ(w->Session().CurrentProject().CurrentBoard()->Name.Text(), c.bytes);
    EXPECT_EQ(w->TabSet()->tabText(0), QString::fromUtf8(c.otherSlots));
    w->close();
  }
}

TEST(QtNameFilterTest, PatternsMatchBothCases) {
  // Description and pattern pairs split by "|" become Qt's list split by ";;". The pattern is
  // given in both cases for file systems that tell them apart, and *.* becomes *, which also
  // matches names without a dot.
  EXPECT_EQ(ToQtNameFilters("Layout files (*.vel)|*.VEL|All files (*.*)|*.*").toStdString(),
            "Layout files (*.vel *.VEL);;All files (*)");
}

}  // namespace
}  // namespace veltrica
