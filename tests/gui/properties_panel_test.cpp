// The size fields and the properties panel in the main window, driven
// through their widgets: following the selection, applying typed values with
// one undo step, the preset lists and their settings, every panel page.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <fstream>

#include "base/rounding.h"
#include "check/test_boards.h"
#include "geometry/pad_geometry.h"
#include "geometry/vector_font.h"
#include "gui/drawing_surface.h"
#include "gui/main_window.h"
#include "gui/number_entry.h"
#include "gui/plane_actions.h"
#include "gui/properties_panel.h"
#include "gui/selection_menus.h"
#include "gui/selection_panels.h"
#include "gui/size_fields_bar.h"
#include "gui/tool_panel.h"
#include "language/texts.h"
#include "support/fake_ui.h"
#include "support/temp_folder.h"
#include "support/test_window.h"

namespace veltrica {
namespace {

// Starts a real main window on a temporary program folder with fake message and dialog objects,
// then acts on its widgets and checks the board, undo list and settings. Tests place elements
// straight on the board and call UpdateCommands, so the window picks up the new selection. Typed
// values go the other way, from a widget to the selected elements. A test with its own settings
// first drops the window made by SetUp, then calls Start with the ini text. Lengths on the board
// are whole units of 0.01 mm, so 80 units show as 0.80.
class PanelWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetLanguageSlot(1);
    Start();
  }
  // The ini text is written before the window is constructed, because settings are loaded from
  // that file at start. With an empty argument a file already in the folder is left as it is.
  // Assigning to w builds the new window before deleting the old one, which is why tests reset w
  // before a second Start.
  void Start(const std::string& ini = {}) {
    const auto o = test::TestStartOptions(dir.Path(), messages, dialogs);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before MainWindow looks for it.
    if (!ini.empty()) std::ofstream(o.programFolder + "VELTRI50.INI") << ini;
    program = o.programFolder;
    w = std::make_unique<MainWindow>(o);
    w->show();
    QApplication::processEvents();
    // Keyboard focus works on the active window, and Type depends on focus entering and leaving a
    // field.
    QApplication::setActiveWindow(w.get());
  }
  Board& B() { return *w->Session().CurrentProject().CurrentBoard(); }
  SizeFieldsBar& Bar() { return *w->Panels()->SizeFields(); }
  PropertiesPanel& Panel() { return *w->Panels()->Panel(); }
  NumberEntry* Field(SizeField f) { return Bar().Field(f); }
  // Finds a panel widget by object name and type. A missing widget fails the test through EXPECT,
  // since ASSERT cannot be used in a function that returns a value; the null pointer is still
  // returned, so a caller that uses it crashes after the message.
  template <typename T>
  T* On(const char* name) {
    T* c = Panel().findChild<T*>(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  NumberEntry* PanelField(const char* name) { return On<NumberEntry>(name); }
  // Adds the element selected (alone) and lets the window follow.
  Element& Select(Element e) {
    // Clears every earlier selection first, so that the new element is the sole one selected.
    // Tests that need several selected elements set the flags themselves.
    for (Element& x : B().Elements) x.Selected = 0;
    e.Selected = 1;
    const auto i = test::Add(B(), std::move(e));
    // Writing Selected directly tells the window nothing; this call makes the fields and the panel
    // read the new selection.
    w->EditorState().UpdateCommands();
    return B().Elements[i];
  }
  void SelectNothing() {
    for (Element& x : B().Elements) x.Selected = 0;
    w->EditorState().UpdateCommands();
  }
  // The click handler toggles, so calling it on a visible panel would hide it; hence the check.
  void ShowPanel() {
    if (w->Panels()->Dock()->isHidden()) w->Panels()->TogglePropertiesClicked();
  }
  // Selecting the old text first makes the keys replace it instead of adding to it. The value is
  // applied when the focus moves to the drawing surface, so checks may follow directly after this
  // call.
  void Type(NumberEntry* f, const QString& text) {
    f->Box()->setFocus();
    f->Box()->selectAll();
    QTest::keyClicks(f->Box(), text);
    w->Surface()->setFocus();  // leaving the field
  }
  std::size_t Steps() { return B().UndoList.size(); }
  bool Modified() { return w->Session().CurrentProject().Modified; }
  void Unmodify() { w->Session().CurrentProject().Modified = false; }
  // Emitting aboutToShow brings the menu up to date without opening it on screen. Fetch the action
  // again after a change to the presets or the field values instead of keeping an older pointer.
  QAction* Item(PresetKind k, const char* name) {
    QMenu* m = Bar().Menu(k);
    emit m->aboutToShow();
    return m->findChild<QAction*>(name);
  }
  // The index counts the menu's actions from the top, where the presets stand, so 0 is the first
  // preset.
  QAction* PresetItem(PresetKind k, int index) {
    QMenu* m = Bar().Menu(k);
    emit m->aboutToShow();
    return m->actions().at(index);
  }

  test::TempFolder dir;
  test::FakeMessages messages;
  test::FakeDialogs dialogs;
  std::string program;
  // Declared last and therefore destroyed first: the window goes while the folder and the fakes
  // handed to it in Start still exist.
  std::unique_ptr<MainWindow> w;
};

TEST_F(PanelWindowTest, SizeFieldsStartFromTheSettingsAndAreWrittenBack) {
  // SetUp has already opened a window without these settings, so it is removed before the ini file
  // is written.
  w.reset();
  Start("[Settings]\r\nTrack=40\r\nCircle1=200\r\nCircle2=80\r\nSMDX=100\r\nSMDY=50\r\n");
  EXPECT_EQ(Field(SizeField::TrackWidth)->GetText(), "0.40");
  EXPECT_EQ(Field(SizeField::PadOuter)->GetText(), "2.00");
  EXPECT_EQ(Field(SizeField::PadDrill)->GetText(), "0.80");
  EXPECT_EQ(w->EditorState().Parameters().trackWidth, 40);
  // The settings and the field hold the outer diameter, the editor parameters the radius: 200
  // units become 2.00 in the field and 100 here.
  EXPECT_DOUBLE_EQ(w->EditorState().Parameters().padOuterRadius, 100);
  Type(Field(SizeField::SmdWidth), "1.25");
  // Closing writes the current values back to the session's settings. The window object still
  // exists afterwards, so its session can be read: 1.25 mm is stored as 125, and the untouched
  // track width stays 40.
  w->close();
  EXPECT_EQ(w->Session().Ini().ReadInteger("Settings", "SMDX", 0), 125);
  EXPECT_EQ(w->Session().Ini().ReadInteger("Settings", "Track", 0), 40);
}

TEST_F(PanelWindowTest, TypedWidthAppliesToTheSelectedTrackWithOneStep) {
  Element& t = Select(test::Track(layer::C1, 80, 40, {{0, 0}, {1000, 0}}));
  EXPECT_EQ(Field(SizeField::TrackWidth)->GetText(), "0.80");
  // Adding the element may not count as an edit here, so the flag is cleared to make the later
  // check depend on the typed width alone.
  Unmodify();
  Type(Field(SizeField::TrackWidth), "0.45");
  EXPECT_EQ(LineWidth(B().Elements[0]), 45);
  EXPECT_EQ(Steps(), 1u);
  EXPECT_TRUE(Modified());
  (void)t;
  // A second track of another width: the field is left alone.
  Element other = test::Track(layer::C1, 30, 40, {{0, 100}, {1000, 100}});
  other.Selected = 1;
  // Added without Select, which would deselect the first track. The selection then holds widths 45
  // and 30, and with no common width the field keeps 0.45.
  test::Add(B(), other);
  B().Elements[0].Selected = 1;
  w->EditorState().UpdateCommands();
  EXPECT_EQ(Field(SizeField::TrackWidth)->GetText(), "0.45");
}

// A hovered tool takes precedence over the selection: entering the pad button moves the red from
// the track width to the two pad fields, and leaving it gives the red back to the selected track.
TEST_F(PanelWindowTest, FieldsActingOnTheSelectionOrAHoveredToolAreRed) {
  auto red = [this](SizeField f) { return Field(f)->Box()->styleSheet().contains("#ff0000"); };
  Select(test::Track(layer::C1, 80, 40, {{0, 0}, {1000, 0}}));
  EXPECT_TRUE(red(SizeField::TrackWidth));
  EXPECT_FALSE(red(SizeField::PadOuter));
  QToolButton* pad = w->Tools()->Button(Tool::Pad);
  ASSERT_NE(pad, nullptr);
  // The enter and leave events are sent by hand, so the test does not depend on where the real
  // mouse pointer is.
  QEvent enter(QEvent::Enter);
  QApplication::sendEvent(pad, &enter);
  EXPECT_TRUE(red(SizeField::PadOuter));
  EXPECT_TRUE(red(SizeField::PadDrill));
  EXPECT_FALSE(red(SizeField::TrackWidth));
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(pad, &leave);
  EXPECT_TRUE(red(SizeField::TrackWidth));
  EXPECT_FALSE(red(SizeField::PadOuter));
}

TEST_F(PanelWindowTest, ArrowKeysOfThePadToolShowInTheFieldsAndAreKept) {
  w->EditorState().SelectTool(Tool::Pad);
  w->Surface()->setFocus();
  // The outer diameter starts at 1.80, and one unit of 0.01 mm makes it 1.81.
  QTest::keyClick(w->Surface(), Qt::Key_Up);  // outer diameter + 1 unit
  QApplication::processEvents();
  EXPECT_EQ(Field(SizeField::PadOuter)->GetText(), "1.81");
  SelectNothing();  // the remembered values followed the keys
  EXPECT_EQ(Field(SizeField::PadOuter)->GetText(), "1.81");
  // An odd diameter gives a half unit in the radius: 181 / 2 = 90.5, which must not be rounded
  // away.
  EXPECT_DOUBLE_EQ(w->EditorState().Parameters().padOuterRadius, 90.5);
}

TEST_F(PanelWindowTest, ArrowKeysWhileDrawingATrackWidenItAndTheWidthIsKept) {
  Editor& editor = w->EditorState();
  editor.SelectTool(Tool::Track);
  w->Surface()->setFocus();
  editor.MouseMove({}, {100, 100});
  // The click sets the first node and the move after it leaves a segment in progress, so the arrow
  // keys below act on a track being drawn.
  editor.MouseDown(MouseButton::Left, {}, {100, 100});
  editor.MouseUp(MouseButton::Left, {}, {100, 100});
  editor.MouseMove({}, {200, 100});
  QTest::keyClick(w->Surface(), Qt::Key_Right);                       // + 1 unit
  QTest::keyClick(w->Surface(), Qt::Key_Right, Qt::ControlModifier);  // + 10 units
  QApplication::processEvents();
  // The width starts at 80 units, and 80 + 1 + 10 = 91.
  EXPECT_EQ(Field(SizeField::TrackWidth)->GetText(), "0.91");
  editor.MouseDown(MouseButton::Left, {}, {200, 100});
  editor.MouseUp(MouseButton::Left, {}, {200, 100});
  editor.MouseDown(MouseButton::Right, {}, {200, 100});  // the track ends
  QApplication::processEvents();
  ASSERT_EQ(B().Elements.size(), 1u);
  EXPECT_EQ(LineWidth(B().Elements[0]), 91);
  EXPECT_EQ(editor.Parameters().trackWidth, 91);
  // The width must reach three places: the finished element, the editor's parameters for the next
  // track, and the values remembered by the field coupling. Without the last, the field could fall
  // back to the old width once nothing is selected.
  EXPECT_EQ(Bar().Coupling().Remembered().trackWidth, 91);
  EXPECT_EQ(Field(SizeField::TrackWidth)->GetText(), "0.91");
}

TEST_F(PanelWindowTest, ClearanceEntryIsRedWhileItActsOnASelectedElementOfThePlane) {
  auto* entry = w->findChild<QDoubleSpinBox*>("SE_FreistanzOffset");
  ASSERT_NE(entry, nullptr);
  auto red = [entry] { return entry->styleSheet().contains("#ff0000"); };
  QAction* plane = w->findChild<QAction*>("SB_AutoMasse");
  Element& track = Select(test::Track(layer::C2, 80, 40, {{0, 0}, {1000, 0}}));
  EXPECT_FALSE(red());  // the plane is off
  // Switching the plane on is enough to turn the entry red, with no new selection, because the
  // selected track on C2 now belongs to a layer with a plane.
  plane->trigger();
  EXPECT_TRUE(red());
  track.Cutout = 1;  // a cut-out has no clearance of its own
  // The cut-out flag was written straight to the element, so the window has to be told before the
  // colour can change.
  w->EditorState().UpdateCommands();
  EXPECT_FALSE(red());
  track.Cutout = 0;
  SelectNothing();
  EXPECT_FALSE(red());
  Unmodify();
}

// Turning the plane off releases the cut-out button and the panel offers no
// cut-out switch any more.
TEST_F(PanelWindowTest, TurningThePlaneOffReleasesTheCutoutButtonAndRefreshesThePanel) {
  QAction* plane = w->findChild<QAction*>("SB_AutoMasse");
  auto* cutout = w->findChild<QToolButton*>("SB_Sperrflaeche");
  ASSERT_TRUE(plane && cutout);
  ShowPanel();
  Select(test::Track(layer::C2, 80, 40, {{0, 0}, {1000, 0}}));
  plane->trigger();
  QCheckBox* trackCutout = On<QCheckBox>("CB_TrackSperrflaeche");
  EXPECT_TRUE(trackCutout->isEnabled());
  // Cut-out mode has to be on before the plane goes off, otherwise the checks below would pass
  // without anything being released.
  cutout->click();
  ASSERT_TRUE(w->EditorState().Cutout());
  plane->trigger();  // off again
  EXPECT_FALSE(w->EditorState().Cutout());
  EXPECT_FALSE(cutout->isChecked());
  Select(test::Track(layer::C2, 80, 40, {{0, -500}, {1000, -500}}));
  // The selection stays the same over both clicks, so the check box can change its state here
  // solely through the plane being switched.
  plane->trigger();
  EXPECT_TRUE(trackCutout->isEnabled());
  plane->trigger();
  EXPECT_FALSE(trackCutout->isEnabled());
  Unmodify();
}

TEST_F(PanelWindowTest, ClearanceEntryShowsTheSelectionsCommonClearance) {
  test::Add(B(), test::Track(layer::C1, 80, 60, {{0, 0}, {1000, 0}}));
  test::Add(B(), test::RoundPad(layer::C1, {500, -500}, 90, 60));
  // Both elements are marked in a loop because Select would leave just one of them selected.
  for (Element& e : B().Elements) e.Selected = 1;
  w->EditorState().UpdateCommands();
  auto* entry = w->findChild<QDoubleSpinBox*>("SE_FreistanzOffset");
  ASSERT_NE(entry, nullptr);
  // Both elements have a clearance of 60 units, so there is a common value to show, and the entry
  // gives it in mm as 0.6. The checks below make sure that filling the entry is not taken for a
  // typed value, which would record an undo step.
  EXPECT_DOUBLE_EQ(entry->value(), 0.6);
  EXPECT_EQ(w->Plane()->Clearance().DefaultClearance(), 60);
  EXPECT_EQ(Steps(), 0u);  // showing it changes nothing
  EXPECT_EQ(B().Elements[0].Clearance, 60);
  EXPECT_EQ(w->EditorState().Parameters().clearance, 60);
  // A typed clearance goes to the selection and to new elements.
  entry->setValue(0.3);
  EXPECT_EQ(B().Elements[1].Clearance, 30);
  EXPECT_EQ(w->EditorState().Parameters().clearance, 30);
}

TEST_F(PanelWindowTest, PadPresetsAreAddedSortedAndSavedAtOnce) {
  w.reset();
  // A pad preset packs two sizes into one number, outer diameter times 10000 plus drill, both in
  // units: 1.80 and 0.80 mm give 180 * 10000 + 80 = 1800080.
  Start("[LA_POPUP]\r\nS0=1800080\r\nS1=2000100\r\n");
  Field(SizeField::PadOuter)->SetValue(1.8);
  Field(SizeField::PadDrill)->SetValue(0.6);
  QAction* add = Item(PresetKind::Pad, "LA_Hinzufuegen");
  ASSERT_NE(add, nullptr);
  EXPECT_TRUE(add->isEnabled());
  // The pair 1.80 / 0.60 is not in the list yet, so it can be added but there is nothing to
  // remove.
  EXPECT_FALSE(Item(PresetKind::Pad, "LA_Entfernen")->isEnabled());
  Item(PresetKind::Pad, "LA_Hinzufuegen")->trigger();
  // A separate IniFile reads the file from disk while the window is still open, which proves that
  // the list was saved without waiting for the close.
  IniFile saved;
  ASSERT_TRUE(saved.Load(program + "VELTRI50.INI"));
  // The new pair packs to 1800060 and sorts before both old entries, which move up to S1 and S2.
  EXPECT_EQ(saved.ReadInteger("LA_POPUP", "S0", 0), 1800060);
  EXPECT_EQ(saved.ReadInteger("LA_POPUP", "S1", 0), 1800080);
  EXPECT_EQ(saved.ReadInteger("LA_POPUP", "S2", 0), 2000100);
  // Now the current values are a preset: only "Remove" is offered.
  EXPECT_TRUE(PresetItem(PresetKind::Pad, 0)->isChecked());
  EXPECT_FALSE(Item(PresetKind::Pad, "LA_Hinzufuegen")->isEnabled());
  Item(PresetKind::Pad, "LA_Entfernen")->trigger();
  ASSERT_TRUE(saved.Load(program + "VELTRI50.INI"));
  // Removing the entry closes the gap: the following presets are renumbered, so S0 holds 1800080
  // again.
  EXPECT_EQ(saved.ReadInteger("LA_POPUP", "S0", 0), 1800080);
}

TEST_F(PanelWindowTest, ChoosingAWidthPresetChangesTheSelectionWithOneStep) {
  w.reset();
  Start("[L_POPUP]\r\nT0=20\r\nT1=50\r\n");
  Select(NewCircle({0, 0}, 100, 60, layer::C1, 1));
  // The second entry is T1, 0.50 mm. The ring starts with radii 100 and 60, so its width is 40
  // around a middle radius of 80; at width 50 the radii become 105 and 55, whose sum is still 160.
  PresetItem(PresetKind::TrackWidth, 1)->trigger();
  const Element& c = B().Elements[0];
  EXPECT_FLOAT_EQ(CircleOuterRadius(c) - CircleInnerRadius(c), 50);
  EXPECT_FLOAT_EQ(CircleOuterRadius(c) + CircleInnerRadius(c), 160);  // the middle radius stays
  EXPECT_EQ(Steps(), 1u);
  EXPECT_EQ(Field(SizeField::TrackWidth)->GetText(), "0.50");
  w->close();
  EXPECT_EQ(w->Session().Ini().ReadInteger("L_POPUP", "T1", 0), 50);
}

TEST_F(PanelWindowTest, ClickingAnElementOnTheViewFillsFieldsAndPanelAndUndoRefills) {
  ShowPanel();
  w->resize(900, 700);
  test::Add(B(), NewPad({1000, -1000}, layer::C2, pad_shape::Round, 40, 100));
  DrawingSurface* s = w->Surface();
  // Zoom and scroll position are fixed before the pad's position is converted, because the screen
  // point is valid for this view alone.
  s->SetZoom(0.1);
  s->ScrollTo(0, 0);
  const IntPoint at = s->View().ToScreen({1000, -1000});
  // Sends the event directly to the viewport, passing the held buttons separately from the button
  // that changed: a release names the left button but no longer lists it as held.
  auto mouse = [&](QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held) {
    const QPointF p(at.x, at.y);
    QMouseEvent e(type, p, s->viewport()->mapToGlobal(p), button, held, Qt::NoModifier);
    QApplication::sendEvent(s->viewport(), &e);
  };
  mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
  mouse(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
  ASSERT_EQ(B().Elements[0].Selected, 1);
  EXPECT_EQ(Panel().Page(), PanelPage::Pad);
  // The pad was made with radii 40 and 100, which the fields show as diameters 0.80 and 2.00.
  EXPECT_EQ(PanelField("SE_Aussen")->GetText(), "2.00");
  EXPECT_EQ(Field(SizeField::PadOuter)->GetText(), "2.00");
  EXPECT_EQ(Field(SizeField::PadDrill)->GetText(), "0.80");
  Type(PanelField("SE_Aussen"), "3");
  EXPECT_FLOAT_EQ(PadOuterRadius(B().Elements[0]), 150);
  EXPECT_EQ(Field(SizeField::PadOuter)->GetText(), "3.00");  // the size fields follow
  w->UndoClicked();
  EXPECT_FLOAT_EQ(PadOuterRadius(B().Elements[0]), 100);
  EXPECT_EQ(Panel().Page(), PanelPage::Board);  // undo leaves nothing selected
}

TEST_F(PanelWindowTest, LengthReadOutFollowsADraggedVertex) {
  ShowPanel();
  w->resize(900, 700);
  B().Record.GridStep = 100;
  Select(test::Track(layer::C2, 40, 40, {{1000, -1000}, {3000, -1000}}));
  // The two nodes are 2000 units apart, which is 20 mm.
  EXPECT_EQ(On<QLabel>("L_Laenge")->text(), QLocale().toString(20.0) + QString(" mm"));
  DrawingSurface* s = w->Surface();
  s->SetZoom(0.1);
  s->ScrollTo(0, 0);
  const IntPoint at = s->View().ToScreen({3000, -1000});
  auto mouse = [&](QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent e(type, QPointF(p), s->viewport()->mapToGlobal(QPointF(p)), button, held,
                  Qt::NoModifier);
    QApplication::sendEvent(s->viewport(), &e);
  };
  const QPoint p(at.x, at.y);
  mouse(QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
  mouse(QEvent::MouseMove, p + QPoint(0, 30), Qt::NoButton, Qt::LeftButton);
  mouse(QEvent::MouseMove, p + QPoint(0, 30), Qt::NoButton, Qt::LeftButton);
  QApplication::processEvents();
  // While the button is held, the dragged position is in the editor's feedback. The expected
  // length is measured with that point in place of node 1, the track's second node.
  const auto& node = w->EditorState().Feedback().node;
  ASSERT_TRUE(node.has_value());
  const TrackMeasure m =
      MeasureTrack(B().Elements[0], {.draggedNode = 1, .dragPoint = node->point});
  EXPECT_GT(m.length, 2000);
  // The length is rounded to whole units before the division by 100. Twelve digits are asked for
  // because QLocale's default of six could cut a long value short.
  EXPECT_EQ(On<QLabel>("L_Laenge")->text(),
            QLocale().toString(Round(m.length) / 100.0, 'g', 12) + QString(" mm"));
  // The button is released after the checks, since the read-out is to be tested during the drag.
  mouse(QEvent::MouseButtonRelease, p + QPoint(0, 30), Qt::LeftButton, Qt::NoButton);
}

TEST_F(PanelWindowTest, PanelShowsAndHidesWithItsSetting) {
  QWidget* dock = w->Panels()->Dock();
  EXPECT_TRUE(dock->isHidden());
  QAction* menu = w->findChild<QAction*>("Eigenschaften2");
  ASSERT_NE(menu, nullptr);
  menu->trigger();
  EXPECT_FALSE(dock->isHidden());
  EXPECT_EQ(Panel().Page(), PanelPage::Board);
  EXPECT_EQ(On<QLabel>("L_Typ")->text(), QString::fromStdString(Tr(TextId::PanelHeaderBoard)));
  // The menu item and the panel's own button act on the same state: one opened the panel, the
  // other closes it.
  On<QToolButton>("SB_Eigenschaften")->click();
  EXPECT_TRUE(dock->isHidden());
  menu->trigger();
  // The panel is open at this moment, so the saved setting must be true; the restart below checks
  // the way back, from the setting to a visible panel.
  w->close();
  EXPECT_TRUE(w->Session().Ini().ReadBool("Optionen", "Eigenschaften", false));
  w.reset();
  Start("[Optionen]\r\nEigenschaften=1\r\n");
  EXPECT_FALSE(w->Panels()->Dock()->isHidden());
}

TEST_F(PanelWindowTest, BoardPropertiesDeselectsAndShowsTheBoardPage) {
  // A track is selected first, so that both the deselecting and the change to the board page can
  // be seen.
  Select(test::Track(layer::C1, 80, 40, {{0, 0}, {1000, 0}}));
  QMenu* board = w->findChild<QMenu*>("Platine1");
  ASSERT_NE(board, nullptr);
  QAction* item = board->findChild<QAction*>("Platinengrsse1");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(board->actions().indexOf(item), 1);
  item->trigger();
  EXPECT_EQ(B().Elements[0].Selected, 0);
  EXPECT_FALSE(w->Panels()->Dock()->isHidden());
  EXPECT_EQ(Panel().Page(), PanelPage::Board);
}

TEST_F(PanelWindowTest, UnitSwitchShowsFieldsAndPresetsInMil) {
  w.reset();
  Start("[L_POPUP]\r\nT0=80\r\n");
  ShowPanel();
  Select(NewCircle({0, 0}, 100, 60, layer::C1, 1));
  // The option in the settings and the display are set separately: SetMil refreshes the fields and
  // the panel.
  w->Session().Settings().options.mil = true;
  w->Panels()->SetMil(true);
  // One mil is 0.0254 mm, so 0.40 mm is 15.748 mil, shown with one decimal.
  EXPECT_EQ(Field(SizeField::TrackWidth)->GetText(), "15.7");  // 0.40 mm
  // The panel shows the diameter at the middle of the ring, 100 + 60 = 160 units or 1.60 mm, which
  // is 62.99 mil.
  EXPECT_EQ(PanelField("SE_Durchmesser")->GetText(), "63.0");
  EXPECT_EQ(PanelField("SE_StartWinkel")->GetText(), "0");  // angles stay degrees
  EXPECT_EQ(PresetItem(PresetKind::TrackWidth, 0)->text().toStdString(), "    31 mil");
  EXPECT_EQ(w->EditorState().Parameters().trackWidth, 40);  // the switch changes no value
  // 20 mil are 50.8 units. Around the middle radius of 80 this gives 105.4 and 54.6, rounded to
  // 105 and 55, so the ring ends up 50 wide and shows 0.50 after the return to mm.
  Type(PanelField("SE_Breite3"), "20");                     // mil
  // 0.508 mm; both radii are rounded to whole units.
  EXPECT_FLOAT_EQ(CircleOuterRadius(B().Elements[0]) - CircleInnerRadius(B().Elements[0]), 50);
  w->Panels()->SetMil(false);
  EXPECT_EQ(PanelField("SE_Breite3")->GetText(), "0.50");
}

TEST_F(PanelWindowTest, PadPageEditsTheSelectedPad) {
  ShowPanel();
  // Layers count from 1 and the plane flags from 0, hence the minus one. The plane is switched on
  // before the pad is selected, as the thermal pad box is expected to be enabled below.
  B().Record.GroundPlane[layer::C1 - 1] = 1;
  B().Record.ActiveLayer = layer::C1;
  Select(test::RoundPad(layer::C1, {1000, -500}, 90, 10));
  EXPECT_EQ(Panel().Notebook()->currentIndex(), static_cast<int>(PanelPage::Pad));
  EXPECT_EQ(PanelField("SE_Aussen")->GetText(), "1.80");
  EXPECT_EQ(PanelField("SE_LA_X")->GetText(), "10.00");
  // The board's y axis runs the other way from the panel's: -500 on the element shows as 5.00.
  EXPECT_EQ(PanelField("SE_LA_Y")->GetText(), "5.00");
  Unmodify();
  Type(PanelField("SE_Innen"), "2.2");  // beyond the outer diameter
  const Element& p = B().Elements[0];
  EXPECT_FLOAT_EQ(PadDrillRadius(p), 110);
  // The drill radius of 110 exceeds the old outer radius of 90, so the outer one is raised with
  // it. Both changes share one undo step.
  EXPECT_FLOAT_EQ(PadOuterRadius(p), 110);
  EXPECT_EQ(PanelField("SE_Aussen")->GetText(), "2.20");
  EXPECT_EQ(Steps(), 1u);
  EXPECT_TRUE(Modified());
  // "Thermal pad" records its own step and widens a too small clearance.
  QCheckBox* thermal = On<QCheckBox>("CB_ThermalPad");
  ASSERT_TRUE(thermal->isEnabled());
  Unmodify();
  thermal->click();
  EXPECT_EQ(PadThermal(B().Elements[0]), 1);
  EXPECT_EQ(B().Elements[0].Clearance, 40);
  EXPECT_EQ(Steps(), 2u);
  EXPECT_TRUE(Modified());
  // "Through pad" switches the plating of the selection.
  On<QCheckBox>("CB_Via")->click();
  EXPECT_EQ(B().Elements[0].Plated, 1);
  EXPECT_EQ(Steps(), 3u);
  // The click changes the selected pad and also the editor's through-pad switch, so the two must
  // stay in agreement.
  EXPECT_TRUE(w->EditorState().ThroughPad());
  EXPECT_TRUE(On<QCheckBox>("CB_Via")->isChecked());
  On<QCheckBox>("CB_Via")->click();
  EXPECT_EQ(B().Elements[0].Plated, 0);
  EXPECT_EQ(Steps(), 4u);
  // A plated pad selected sets the switch, so one click unplates it.
  Element plated = test::RoundPad(layer::C1, {0, 0}, 90, 40, true);
  Select(plated);
  EXPECT_TRUE(w->EditorState().ThroughPad());
  On<QCheckBox>("CB_Via")->click();
  EXPECT_EQ(B().Elements[1].Plated, 0);
  // The shape button opens the pad tool's shape menu.
  EXPECT_EQ(On<QToolButton>("SB_LA_Form")->menu(), w->Selection()->PadShapeMenu());
}

TEST_F(PanelWindowTest, TrackPageShowsItsReadOutAndCutoutRecordsAStep) {
  ShowPanel();
  B().Record.GroundPlane[layer::C1 - 1] = 1;
  B().Record.ActiveLayer = layer::C1;
  Select(test::Track(layer::C1, 40, 40, {{0, 0}, {300, -400}}));
  EXPECT_EQ(On<QLabel>("L_KnotenAnz")->text(), "2");
  // The node offsets 300 and -400 give a length of 500 units, which is 5 mm.
  EXPECT_EQ(On<QLabel>("L_Laenge")->text(), QLocale().toString(5.0) + QString(" mm"));
  EXPECT_EQ(On<QLabel>("L_IMax")->text(), QLocale().toString(1.28) + " A");
  Type(PanelField("SE_Breite1"), "0.8");
  EXPECT_EQ(LineWidth(B().Elements[0]), 80);
  EXPECT_EQ(On<QLabel>("L_IMax")->text(), QLocale().toString(2.51) + " A");
  Unmodify();
  On<QCheckBox>("CB_TrackSperrflaeche")->click();
  EXPECT_EQ(B().Elements[0].Cutout, 1);
  // The typed width was the first step and the cut-out click is the second.
  EXPECT_EQ(Steps(), 2u);
  EXPECT_TRUE(Modified());
}

TEST_F(PanelWindowTest, ZonePageLimitsThePitchAndEnablesItsControls) {
  ShowPanel();
  Element z = NewZone(30, layer::C1);
  for (const FloatPoint p : {FloatPoint{0, 0}, {500, 0}, {500, -500}}) AppendPoint(z, p);
  Select(z);
  EXPECT_EQ(On<QLabel>("L_KnotenAnz2")->text(), "3");
  // The pitch choice is unavailable until hatching is switched on, so the order of the next two
  // clicks matters.
  EXPECT_FALSE(On<QRadioButton>("RB_HatchRaster")->isEnabled());
  On<QCheckBox>("CB_Hatch")->click();
  On<QRadioButton>("RB_HatchRaster")->click();
  EXPECT_TRUE(On<QRadioButton>("RB_HatchRaster")->isEnabled());
  EXPECT_TRUE(PanelField("SE_HatchRaster")->Box()->isEnabled());
  Type(PanelField("SE_HatchRaster"), "1.00");
  // The typed 1.00 is above the limit for this zone. The reduced value has to appear in the field
  // as well as in the element, or the two would disagree.
  EXPECT_EQ(PanelField("SE_HatchRaster")->GetText(), "0.60");
  EXPECT_EQ(ZoneHatchSpacing(B().Elements[0]), 60);
  EXPECT_EQ(ZoneHatched(B().Elements[0]), 1);
  EXPECT_EQ(ZoneHatchFollowsLineWidth(B().Elements[0]), 0);
  EXPECT_EQ(Steps(), 3u);  // "Hatched", "Self-defined" and the pitch field
}

TEST_F(PanelWindowTest, TextPageRebuildsStrokesAndSnapsTheHeight) {
  ShowPanel();
  Element t = NewText({0, 0}, "AB", layer::S1, 300, 1, 1, 0, false, false);
  // The strokes are built by hand because the text is put on the board directly, without the tool
  // that would draw it.
  BuildTextStrokes(t);
  Select(t);
  EXPECT_EQ(On<QLineEdit>("E_Text")->text(), "AB");
  On<QRadioButton>("RB_Duenn")->click();
  Type(PanelField("SE_Hoehe"), "1");
  // A height of 1 mm is too small here and is raised to 2.50, in the field and on the element.
  EXPECT_EQ(PanelField("SE_Hoehe")->GetText(), "2.50");
  EXPECT_FLOAT_EQ(TextHeight(B().Elements[0]), 250);
  On<QPushButton>("B_W90")->click();
  EXPECT_EQ(TextAngle(B().Elements[0]), 90);
  QLineEdit* text = On<QLineEdit>("E_Text");
  const std::size_t before = Steps();
  text->setFocus();
  text->selectAll();
  QTest::keyClicks(text, "XYZ");
  // Checked while the box still has the focus: the text is applied with the keys, unlike the
  // number fields, which wait until they are left.
  EXPECT_EQ(B().Elements[0].Text, "XYZ");
  EXPECT_EQ(Steps(), before + 1);  // one step when the box gained the focus
  EXPECT_FALSE(B().Elements[0].Strokes.empty());
}

TEST_F(PanelWindowTest, SmdAndCirclePagesAndTheSummary) {
  ShowPanel();
  Select(NewSmdPad({1000, -1000}, 90, 180, layer::C1));
  EXPECT_EQ(Panel().Page(), PanelPage::Smd);
  Type(PanelField("SE_SMD_X"), "5");
  Type(PanelField("SE_SMDPad_X"), "1.2");
  EXPECT_NEAR(SmdCentre(B().Elements[0]).x, 500, 0.01);
  EXPECT_NEAR(SmdWidth(B().Elements[0]), 120, 0.01);

  Select(NewCircle({0, 0}, 100, 60, layer::C1, 1));
  EXPECT_EQ(On<QLabel>("L_Typ")->text(), QString::fromStdString(Tr(TextId::PanelHeaderCircle)));
  EXPECT_EQ(PanelField("SE_Durchmesser")->GetText(), "1.60");
  Type(PanelField("SE_Breite3"), "0.2");
  // The ring keeps its middle radius of 80, and a width of 20 units puts its edges at 80 + 10 and
  // 80 - 10.
  EXPECT_FLOAT_EQ(CircleOuterRadius(B().Elements[1]), 90);
  EXPECT_FLOAT_EQ(CircleInnerRadius(B().Elements[1]), 70);
  On<QCheckBox>("CB_Fuellung")->click();
  EXPECT_EQ(CircleFilled(B().Elements[1]), 1);
  EXPECT_TRUE(On<QLabel>("L_Fuellung")->isEnabled());

  // The pad joins the circle that is still selected; two kinds at once have no page in common, so
  // the panel changes to the summary.
  B().Elements[0].Selected = 1;
  w->EditorState().UpdateCommands();
  EXPECT_EQ(Panel().Page(), PanelPage::Selection);
  QStringList summary;
  for (const std::string& l : SelectionSummary(CountSelection(B())))
    summary << QString::fromStdString(l);
  EXPECT_EQ(summary.size(), 4);  // SMD pads, circles, the rule, the total
  EXPECT_EQ(On<QPlainTextEdit>("Memo_Auswahl")->toPlainText(), summary.join('\n'));
  // A single font text keeps the page shown before.
  Element font = test::Track(layer::C1, 40, 40, {{0, 0}, {10, 0}});
  // Overwriting the kind of a ready-made track is enough here, since the test is about which page
  // is chosen for this kind.
  font.Kind = ElementKind::FontText;
  Select(font);
  EXPECT_EQ(Panel().Page(), PanelPage::Selection);
}

TEST_F(PanelWindowTest, BoardPageResizesRenamesAndSwitchesLayers) {
  ShowPanel();
  // With nothing selected the panel shows the board page, which the fields below belong to.
  SelectNothing();
  Unmodify();
  Type(PanelField("SE_BoardX"), "120");
  // The field takes mm and the record holds units: 120 mm are 12000.
  EXPECT_EQ(B().Record.BoardWidth, 12000);
  QLineEdit* name = On<QLineEdit>("E_Board");
  name->setFocus();
  name->selectAll();
  QTest::keyClicks(name, "Main");
  EXPECT_EQ(B().Name.Text(), "Main");
  On<QCheckBox>("CB_InnerLayer")->click();
  EXPECT_NE(B().Record.InnerLayers, 0);
  // A new board's plane keeps 0.30 mm off the edge; the field sets it.
  EXPECT_EQ(PanelField("SE_PlaneEdge")->GetValue(), 0.30);
  Type(PanelField("SE_PlaneEdge"), "0.5");
  EXPECT_EQ(B().Record.PlaneEdgeClearance, 50);
  EXPECT_TRUE(Modified());
  EXPECT_EQ(Steps(), 0u);  // the board page records no undo step
}

TEST_F(PanelWindowTest, BoardPageSaysAtOnceWhenElementsFallOutside) {
  // The pad's centre is 50 mm from the left, inside the board as it starts, so the note must be
  // hidden at first.
  test::Add(B(), NewPad({5000, -1000}, layer::C1, pad_shape::Round, 30, 90));
  ShowPanel();
  SelectNothing();
  QLabel* note = On<QLabel>("L_OutsideBoard");
  EXPECT_TRUE(note->isHidden());
  Type(PanelField("SE_BoardX"), "0");  // a slip for 60
  EXPECT_FALSE(note->isHidden());
  // The note carries the number of elements outside, here the one pad.
  EXPECT_EQ(note->text().toStdString(), TrFormat(TextId::ElementsOutsideBoard, {"1"}));
  // At 60 mm the pad lies inside again, and the note must go without any change to the selection.
  Type(PanelField("SE_BoardX"), "60");
  EXPECT_TRUE(note->isHidden());
}

}  // namespace
}  // namespace veltrica
