// The shell's dialogs offscreen: general settings, autosave, project info,
// the recent-files entries and the language of the main window's captions.
#include "gui/shell_commands.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <fstream>

#include "gui/autosave_dialog.h"
#include "gui/general_settings_dialog.h"
#include "gui/main_window.h"
#include "gui/overview_widget.h"
#include "gui/project_info_dialog.h"
#include "support/fake_ui.h"
#include "support/temp_folder.h"
#include "support/test_window.h"

namespace veltrica {
namespace {

namespace fs = std::filesystem;

// Starts the main window, or just the settings dialog, on a temporary program folder and checks
// what the user sees and what ends up in the settings, the project and the editor. INI files go
// into that folder before the window is built, because the window takes its language, options and
// recent files from them at start. Modal dialogs block their caller, so each answer is queued on a
// zero timer first and runs inside the dialog's own event loop. Fake message boxes and file
// dialogs record what was asked and supply prepared answers. The language slot is shared by the
// whole process, so teardown sets it back.
class ShellCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The trailing slash is needed: the tests append file names such as "SPRACHE.INI" straight to
    // this string.
    program = (dir / "bin").string() + "/";
    // An ofstream creates a file but no folder, and it fails without a word, so the folder has to
    // exist before the first INI is written.
    fs::create_directories(program);
  }
  // Open() and the derived fixture switch the language for the whole process. Without the reset, a
  // later test would start in whatever slot the last one left.
  void TearDown() override { SetLanguageSlot(0); }

  // Slot 1 is English. A test that needs its own VELTRI50.INI must write it before calling this,
  // since the window is built here.
  std::unique_ptr<MainWindow> Open(int languageSlot = 1) {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the window is constructed.
    std::ofstream(program + "SPRACHE.INI") << "[Sprache]\nSprache=" << languageSlot << "\n";
    auto w = std::make_unique<MainWindow>(test::TestStartOptions(dir.Path(), messages, dialogs));
    w->show();
    QApplication::processEvents();
    return w;
  }

  // Runs `open`, which shows a modal dialog, and presses OK (or Cancel) in it.
  static void Answer(QDialog* dialog, bool ok, const std::function<void()>& open) {
    // Queued before open() because that call returns only after the dialog closes. With the dialog
    // as context object, the callback is dropped if the dialog is destroyed first.
    QTimer::singleShot(0, dialog, [dialog, ok] { ok ? dialog->accept() : dialog->reject(); });
    open();
  }

  test::TempFolder dir;
  std::string program;
  test::FakeMessages messages;
  test::FakeDialogs dialogs;
};

// The titles keep their "&" mnemonic marks, so expected texts must contain them too.
QStringList MenuTitles(const MainWindow& w) {
  QStringList titles;
  for (QAction* a : w.menuBar()->actions()) titles << a->text();
  return titles;
}

TEST_F(ShellCommandsTest, CaptionsMenusAndMessagesFollowTheLanguageSlot) {
  // The row number is the language slot: 0 Russian, 1 English, 2 French. The loop runs to
  // kLanguageSlotCount, so a new slot needs a row here.
  const struct {
    const char* file;
    const char* options;
    const char* settingsEntry;
    const char* autoSaveTitle;
    const char* notFound;
  } expected[] = {
      {"&Файл", "&Настройки", "Общие настройки...", "Автосохранение", "Файл не найден"},
      {"&File", "&Options", "General settings...", "AutoSave", "File not found"},
      {"&Fichier", "O&ptions", "Paramètres généraux...", "Sauvegarde automatique",
       "Fichier introuvable"},
  };
  for (int slot = 0; slot < kLanguageSlotCount; ++slot) {
    SCOPED_TRACE(slot);
    // The fake is shared by all rounds of the loop; without clearing it, the check for exactly one
    // message would fail from the second round on.
    messages.shown.clear();
    auto w = Open(slot);
    const QStringList titles = MenuTitles(*w);
    EXPECT_TRUE(titles.contains(QString::fromUtf8(expected[slot].file)))
        << titles.join(",").toStdString();
    EXPECT_TRUE(titles.contains(QString::fromUtf8(expected[slot].options)));
    // Found by object name, which stays the same in every slot while the caption changes.
    auto* entry = w->findChild<QAction*>("Grundeinstellungen1");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text().toStdString(), expected[slot].settingsEntry);
    EXPECT_EQ(w->Shell()->AutoSaveDialog()->windowTitle().toStdString(),
              expected[slot].autoSaveTitle);
    // No file of this name was created in the folder, so opening it must produce the "not found"
    // message in the current language.
    w->Session().Files().OpenRecent((dir / "gone.vel").string());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, expected[slot].notFound);
    // Prepared in advance, so that a question asked while closing is answered with No.
    messages.answers = {MessageResult::No};
    w->close();
  }
}

TEST_F(ShellCommandsTest, RecentFilesAppearInTheFileMenu) {
  std::ofstream(program + "VELTRI50.INI") << "[History]\nD1=/pcb/one.vel\nD2=/pcb/two.vel\nD3=x\n";
  auto w = Open();
  auto* file = w->findChild<QMenu*>("Datei1");
  ASSERT_NE(file, nullptr);
  // Stands in for the user opening the menu, which a test without a mouse does not do.
  emit file->aboutToShow();
  ShellCommands& shell = *w->Shell();
  EXPECT_EQ(shell.RecentEntry(0)->text(), "&1 one.vel");
  EXPECT_EQ(shell.RecentEntry(1)->text(), "&2 two.vel");
  EXPECT_TRUE(shell.RecentEntry(1)->isVisible());
  EXPECT_FALSE(shell.RecentEntry(2)->isVisible());  // one character is no path
  EXPECT_FALSE(shell.RecentEntry(3)->isVisible());
  EXPECT_TRUE(w->findChild<QAction*>("HistoryTrenner")->isVisible());

  // Entries count from 0 and the INI keys from 1, so entry 1 is D2, captioned "&2 two.vel".
  shell.RecentEntry(1)->trigger();  // the file is gone: reported, the entry stays
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].caption, "Open");
  EXPECT_EQ(w->Session().Settings().recentFiles[1], "/pcb/two.vel");
}

TEST_F(ShellCommandsTest, AutoSaveDialogShowsMinutesAndSetsTheTimer) {
  auto w = Open();
  ShellCommands& shell = *w->Shell();
  AutosaveDialog* dlg = shell.AutoSaveDialog();
  EXPECT_FALSE(shell.AutoSave().Enabled());
  // These checks run while the dialog is open, which is the moment when the effect of the check
  // box on the minutes field can be seen.
  QTimer::singleShot(0, dlg, [dlg] {
    EXPECT_EQ(dlg->Interval()->value(), 5);
    EXPECT_FALSE(dlg->Interval()->isEnabled());
    dlg->Enabled()->setChecked(true);
    EXPECT_TRUE(dlg->Interval()->isEnabled());
    dlg->Interval()->setValue(12);
    dlg->accept();
  });
  shell.AutosaveClicked();
  EXPECT_TRUE(shell.AutoSave().Enabled());
  // The dialog works in minutes, the timer and the settings in milliseconds: 12 * 60 * 1000 =
  // 720000.
  EXPECT_EQ(shell.AutoSave().IntervalMilliseconds(), 720000);
  EXPECT_EQ(w->Session().Settings().options.autoSaveInterval, 720000);
  EXPECT_TRUE(w->Session().Settings().options.autoSave);

  Answer(dlg, false, [&] { shell.AutosaveClicked(); });  // Cancel changes nothing
  EXPECT_EQ(shell.AutoSave().IntervalMilliseconds(), 720000);
}

TEST_F(ShellCommandsTest, AutoSaveStartsAsTheSettingsSay) {
  // The INI holds milliseconds as well, so 120000 is two minutes.
  std::ofstream(program + "VELTRI50.INI") << "[Optionen]\nAutoSave=1\nAutoSaveTime=120000\n";
  auto w = Open();
  EXPECT_TRUE(w->Shell()->AutoSave().Enabled());
  EXPECT_EQ(w->Shell()->AutoSave().IntervalMilliseconds(), 120000);
}

TEST_F(ShellCommandsTest, ProjectInfoOkMarksTheProjectModified) {
  auto w = Open();
  Project& p = w->Session().CurrentProject();
  p.Info.Title.SetText("Amp\xE9");  // stored 8-bit: "Ampé"
  ProjectInfoDialog* dlg = w->Shell()->ProjectInfo();
  // Cancel comes first, while Modified is still false; after an OK the flag would be set and the
  // check would prove nothing.
  Answer(dlg, false, [&] { w->Shell()->ProjectInfoClicked(); });
  EXPECT_FALSE(p.Modified);
  // OK marks the project as modified even though no field was edited in between.
  Answer(dlg, true, [&] { w->Shell()->ProjectInfoClicked(); });
  EXPECT_TRUE(p.Modified);
  // The text went from 8-bit to the Unicode of the line edit and back, and the byte E9 must
  // survive the trip.
  EXPECT_EQ(p.Info.Title.Text(), "Amp\xE9");
  EXPECT_EQ(dlg->Title()->text(), QString::fromUtf8("Ampé"));

  // Both texts are longer than their fields, so the sizes checked after Store show that the excess
  // is cut off.
  dlg->Author()->setText(QString(150, 'a'));  // the field holds 100 characters
  dlg->Comment()->setPlainText(QString(2000, 'c'));
  dlg->Store(p.Info);
  EXPECT_EQ(p.Info.Author.Text().size(), kProjectInfoCapacity);
  EXPECT_EQ(p.Info.Comment.size(), kCommentCapacity);

  // Stored comments separate lines with CR LF, the text widget with LF alone. Load drops the CR,
  // and Store puts it back for old and appended lines alike.
  p.Info.Comment = "line 1\r\nline 2";  // as stored
  dlg->Load(p.Info);
  EXPECT_EQ(dlg->Comment()->toPlainText(), "line 1\nline 2");
  dlg->Comment()->appendPlainText("line 3");
  dlg->Store(p.Info);
  EXPECT_EQ(p.Info.Comment, "line 1\r\nline 2\r\nline 3");
}

// Tests the settings dialog without a main window. Prepare fills it from the settings, the test
// edits the widgets, and then Accept writes back or Reject undoes the preview.
class OptionsDialogTest : public ShellCommandsTest {
 protected:
  void SetUp() override {
    // The base goes first because it fills `program`, from which the settings and the dialog take
    // their folders.
    ShellCommandsTest::SetUp();
    SetLanguageSlot(1);
    settings = ReadSettings(IniFile(), program);
    dialog = std::make_unique<GeneralSettingsDialog>(program, DefaultMacroRoot(program), messages);
  }
  AppSettings settings;
  std::unique_ptr<GeneralSettingsDialog> dialog;  // built in the English slot
  GeneralSettingsDialog& dlg() { return *dialog; }
};

TEST_F(OptionsDialogTest, OpensOnThePageAndShowsUndoDepthPlusOne) {
  // The field shows one more than the stored depth: 49 appears as 50, and Accept turns 50 back
  // into 49. Losing either step would shift the value on each OK.
  settings.options.undoDepth = 49;
  dlg().Prepare(GeneralSettingsDialog::ImaxPage, settings, DefaultColourScheme());
  EXPECT_EQ(dlg().CurrentPage(), GeneralSettingsDialog::ImaxPage);
  EXPECT_EQ(dlg().Tabs()->currentItem()->text(0), "Imax");
  EXPECT_EQ(dlg().UndoOperations()->value(), 50);
  EXPECT_EQ(dlg().CopperThickness()->value(), 35);
  dlg().Accept(settings);
  EXPECT_EQ(settings.options.undoDepth, 49);

  dlg().Prepare(GeneralSettingsDialog::FoldersPage, settings, DefaultColourScheme());
  dlg().Unit()->setCurrentIndex(1);
  dlg().Folder(WorkFolder::Gerber)->setText("/out/");
  // Accept does two things: it writes the settings and returns which of them changed. Index 1 of
  // the unit box is mil.
  const OptionsApplied applied = dlg().Accept(settings);
  EXPECT_TRUE(applied.unitChanged);
  EXPECT_TRUE(settings.options.mil);
  EXPECT_EQ(settings.folders.gerber, "/out/");
}

TEST_F(OptionsDialogTest, ALetterInUseShowsTheMessageAndChangesNothing) {
  dlg().Prepare(GeneralSettingsDialog::HotkeysPage, settings, DefaultColourScheme());
  QTreeWidget* list = dlg().Hotkeys();
  list->setCurrentItem(list->topLevelItem(0));
  // Which letters can be clicked depends on the selected row, so the row has to be chosen before a
  // letter button is tested.
  EXPECT_FALSE(dlg().LetterButton('Q')->isEnabled());  // the edit mode keeps ESC
  list->setCurrentItem(list->topLevelItem(2));         // "Track", key L
  EXPECT_TRUE(dlg().HotkeyButton()->isEnabled());
  EXPECT_EQ(dlg().HotkeyButton()->text(), "L");
  EXPECT_EQ(list->topLevelItem(2)->text(0), "Track");
  dlg().LetterButton('Z')->click();  // "Zoom" has Z
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "The hotkey \"Z\" is already in use.");
  EXPECT_EQ(list->topLevelItem(1)->text(1), "Z");
  EXPECT_EQ(list->topLevelItem(2)->text(1), "L");
  // Q was disabled for row 0 and is enabled for row 2. A click() on a disabled button does
  // nothing, so the selection made above matters here.
  dlg().LetterButton('Q')->click();
  EXPECT_EQ(list->topLevelItem(2)->text(1), "Q");
  dlg().Accept(settings);
  // One letter per row, starting with row 1: Zoom's Z is the first character and Track's Q the
  // second. Row 0 with its fixed ESC has none.
  EXPECT_EQ(settings.options.hotkeys, "ZQPSRFNTCAXMVO");
}

TEST_F(OptionsDialogTest, ColourEditsPreviewLiveAndCancelRestores) {
  ColourScheme previewed;
  QObject::connect(&dlg(), &GeneralSettingsDialog::coloursPreviewed,
                   [&](const ColourScheme& s) { previewed = s; });
  // Replaces the colour chooser, which would otherwise open a modal dialog and wait for the user.
  dlg().pickColour = [](Colour) -> std::optional<Colour> { return Rgb(10, 20, 30); };
  ColourScheme active = DefaultColourScheme();
  // Makes the active scheme differ from the default one, so that the comparison after Reject can
  // tell the caller's colours from the built-in ones.
  active[SchemeColour::Grid] = Rgb(1, 1, 1);
  settings.options.colourSchemeIndex = 0;
  dlg().Prepare(GeneralSettingsDialog::ColoursPage, settings, active);
  EXPECT_FALSE(dlg().ColourPanel(SchemeColour::C1)->isEnabled());  // the built-in scheme
  EXPECT_FALSE(dlg().ResetSchemeButton()->isEnabled());

  dlg().SchemeSelector()->setCurrentIndex(1);
  ASSERT_TRUE(dlg().ColourPanel(SchemeColour::C1)->isEnabled());
  dlg().ColourPanel(SchemeColour::C1)->click();
  EXPECT_EQ(previewed[SchemeColour::C1], Rgb(10, 20, 30));

  // Choosing scheme 2 asks about the edits of scheme 1; Yes writes C_USER1.DAT.
  messages.answers = {MessageResult::Yes};
  dlg().SchemeSelector()->setCurrentIndex(2);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "You have changed the colors.\nSave changes?");
  EXPECT_EQ(ReadColourSchemeFile(ColourSchemePath(program, 1))[SchemeColour::C1], Rgb(10, 20, 30));
  // Only the edited scheme is written; merely selecting scheme 2 creates no file for it.
  EXPECT_FALSE(fs::exists(ColourSchemePath(program, 2)));

  dlg().Reject();
  // Reject sends one more preview with the colours given to Prepare, so whoever followed the live
  // preview returns to them.
  EXPECT_EQ(previewed, active);
  EXPECT_EQ(dlg().SchemeSelector()->currentIndex(), 0);
  EXPECT_EQ(settings.options.colourSchemeIndex, 0);
}

TEST_F(OptionsDialogTest, OkOnTheBuiltInSchemeWritesNoFile) {
  settings.options.colourSchemeIndex = 2;
  dlg().Prepare(GeneralSettingsDialog::ColoursPage, settings, DefaultColourScheme());
  dlg().SchemeSelector()->setCurrentIndex(0);
  dlg().Accept(settings);
  EXPECT_EQ(settings.options.colourSchemeIndex, 0);
  // The range includes 0, the number of the built-in scheme, as well as the last user scheme.
  for (int n = 0; n <= kUserSchemeCount; ++n)
    EXPECT_FALSE(fs::exists(ColourSchemePath(program, n)));
}

// OK used to hand the editor only some of its options, so that the automatic
// mirroring of texts came back on whatever the dialog said.
TEST_F(ShellCommandsTest, OkInTheSettingsDialogReachesTheEditor) {
  std::ofstream(program + "VELTRI50.INI") << "[Optionen]\nAutoSpiegeln=0\n";
  auto w = Open();
  ASSERT_FALSE(w->EditorState().Options().autoMirror);
  GeneralSettingsDialog* dlg = w->Shell()->OptionsDialog();
  QTimer::singleShot(0, dlg, [dlg] {
    // Changes an unrelated option, so that OK has something to apply while autoMirror must stay
    // off and virtualNodes on.
    dlg->findChild<QCheckBox*>("CB_StrgZumFangen")->setChecked(false);
    dlg->accept();
  });
  w->Shell()->GeneralSettingsClicked();
  const EditorOptions& o = w->EditorState().Options();
  EXPECT_FALSE(o.autoMirror);
  EXPECT_FALSE(o.captureNeedsCtrl);
  EXPECT_TRUE(o.virtualNodes);

  // Second round with the same dialog object: the option must also be able to go on, which shows
  // that it follows the check box.
  QTimer::singleShot(0, dlg, [dlg] {
    dlg->findChild<QCheckBox*>("CB_AutoSpiegeln")->setChecked(true);
    dlg->accept();
  });
  w->Shell()->GeneralSettingsClicked();
  EXPECT_TRUE(w->EditorState().Options().autoMirror);
}

TEST_F(ShellCommandsTest, OkInTheSettingsDialogReachesTheWindow) {
  auto w = Open();
  GeneralSettingsDialog* dlg = w->Shell()->OptionsDialog();
  QTimer::singleShot(0, dlg, [dlg] {
    dlg->findChild<QCheckBox*>("CB_Zoomfenster")->setChecked(false);
    dlg->accept();
  });
  w->Shell()->GeneralSettingsClicked();
  EXPECT_FALSE(w->Session().Settings().options.showOverview);
  EXPECT_EQ(dlg->CurrentPage(), GeneralSettingsDialog::GeneralPage);
  // Both commands use one dialog and differ in the page they open. The page can still be read
  // after the dialog has closed.
  Answer(dlg, false, [&] { w->Shell()->WorkFoldersClicked(); });
  EXPECT_EQ(dlg->CurrentPage(), GeneralSettingsDialog::FoldersPage);
  // isVisibleTo asks whether the overview itself is hidden within the window, regardless of
  // whether the window is on screen.
  EXPECT_FALSE(w->Overview()->isVisibleTo(w.get()));
}

}  // namespace
}  // namespace veltrica
