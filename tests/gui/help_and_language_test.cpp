// The help window behind the Help menu and the dialogs' help buttons, the
// About box, the Language choice of the general settings, and the window's
// title and size at start-up.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeWidget>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#include "app/help_topics.h"
#include "gui/about_dialog.h"
#include "gui/autosave_dialog.h"
#include "gui/dialog_texts.h"
#include "gui/general_settings_dialog.h"
#include "gui/help_window.h"
#include "gui/main_window.h"
#include "gui/project_info_dialog.h"
#include "gui/shell_commands.h"
#include "support/fake_ui.h"
#include "support/temp_folder.h"
#include "support/test_window.h"

namespace veltrica {
namespace {

namespace fs = std::filesystem;

// Opens the main window in a chosen language and follows the ways into the help: menu entries,
// help buttons, F1 and links. Two tests without a window check the table behind them, from context
// number to anchor to a heading in the guide. The rest covers the About box, the language choice
// across two starts, and size and title at start-up. The state that carries over between starts is
// in SPRACHE.INI and VELTRI50.INI in the temporary folder, so the order of writing, closing and
// opening matters.
class HelpAndLanguageTest : public ::testing::Test {
 protected:
  void TearDown() override { SetLanguageSlot(0); }

  // A start in `slot` (nothing: as SPRACHE.INI and the locale say).
  std::unique_ptr<MainWindow> Open(std::optional<int> slot = 1,
                                   std::vector<std::string> parameters = {}) {
    // With no slot given, SPRACHE.INI stays as an earlier window of the same test left it, which
    // is how a second start is tested.
    if (slot) {
      fs::create_directories(dir / "bin");
      std::ofstream(dir / "bin" / "SPRACHE.INI") << "[Sprache]\nSprache=" << *slot << "\n";
    }
    auto w = std::make_unique<MainWindow>(
        test::TestStartOptions(dir.Path(), messages, dialogs, std::move(parameters)));
    w->show();
    QApplication::processEvents();
    return w;
  }

  // The help window moves the text cursor to the section it opens, so the cursor's block is the
  // heading the reader lands on.
  static QString HeadingAtCursor(const HelpWindow& help) {
    return help.Browser()->textCursor().block().text().trimmed();
  }

  test::TempFolder dir;
  test::FakeMessages messages;
  test::FakeDialogs dialogs;
};

// Gives an empty string if the file cannot be read, so the check on its content fails.
std::string FileText(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Searches by caption in the current language and returns null if no button carries it; the caller
// asserts before clicking.
QPushButton* HelpButton(QWidget* dialog) {
  for (QPushButton* b : dialog->findChildren<QPushButton*>())
    if (b->text() == UiText(TextId::DialogHelp)) return b;
  return nullptr;
}

TEST_F(HelpAndLanguageTest, EveryHelpEntryShowsText) {
  auto w = Open();
  w->findChild<QAction*>("Index1")->trigger();
  HelpWindow* help = w->Help();
  EXPECT_TRUE(help->isVisible());
  EXPECT_EQ(help->CurrentSource().fileName(), "guide.md");
  EXPECT_TRUE(help->Browser()->toPlainText().startsWith("Veltrica user guide"));
  EXPECT_GT(help->Headings()->topLevelItemCount(), 0);

  w->findChild<QAction*>("Kommandozeile1")->trigger();
  EXPECT_EQ(help->CurrentSource().fileName(), "cli.md");
  EXPECT_TRUE(help->Browser()->toPlainText().contains("veltrica-cli"));
  // Back has somewhere to go because the guide was shown before the reference.
  EXPECT_TRUE(help->findChild<QAction*>("HelpBack")->isEnabled());
  help->findChild<QAction*>("HelpBack")->trigger();
  EXPECT_EQ(help->CurrentSource().fileName(), "guide.md");

  // The guide's link to the reference is followed inside the window.
  emit help->Browser()->anchorClicked(QUrl("cli.md"));
  EXPECT_EQ(help->CurrentSource().fileName(), "cli.md");
}

// A dialog's help button and F1 open the guide at the dialog's section.
TEST_F(HelpAndLanguageTest, AHelpButtonOpensTheGuideAtItsSection) {
  auto w = Open();
  const struct {
    QDialog* dialog;
    const char* anchor;
    const char* heading;
  } cases[] = {
      {w->Shell()->OptionsDialog(), "general-settings", "General settings"},
      {w->Shell()->AutoSaveDialog(), "autosave", "AutoSave"},
      {w->Shell()->ProjectInfo(), "project-information", "Project information"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.anchor);
    // Hidden first, so that being visible afterwards is the work of this click and not of the
    // round before.
    w->Help()->hide();
    QPushButton* button = HelpButton(c.dialog);
    ASSERT_NE(button, nullptr);
    button->click();
    EXPECT_TRUE(w->Help()->isVisible());
    EXPECT_EQ(w->Help()->CurrentAnchor().toStdString(), c.anchor);
    EXPECT_EQ(HeadingAtCursor(*w->Help()).toStdString(), c.heading);

    // Shows the guide without a section, which clears the anchor. Otherwise the F1 check could
    // pass on the anchor the button had set.
    w->Help()->ShowDocument(kUserGuideFile);
    ASSERT_EQ(w->Help()->CurrentAnchor(), "");
    QShortcut* f1 = nullptr;
    for (QShortcut* s : c.dialog->findChildren<QShortcut*>())
      if (s->key() == QKeySequence(Qt::Key_F1)) f1 = s;
    ASSERT_NE(f1, nullptr);
    // Fires the shortcut's signal directly, so the dialog needs neither to be open nor to have the
    // focus.
    emit f1->activated();
    EXPECT_EQ(w->Help()->CurrentAnchor().toStdString(), c.anchor);
  }
}

// Each help context leads to a heading the guide has.
TEST(HelpTopicsTest, EveryContextOpensAHeadingOfTheGuide) {
  const std::string guide = FileText(fs::path(VELTRICA_SOURCE_DIR) / "docs" / "guide.md");
  std::set<std::string> anchors;
  std::istringstream lines(guide);
  for (std::string line; std::getline(lines, line);) {
    // The index of the first other character is also the number of leading hashes: "## Grid" gives
    // 2, line[2] is the space, and the title starts at 3.
    const std::size_t hashes = line.find_first_not_of('#');
    // 0 is ordinary text, and npos an empty line or one of hashes alone. Both are ruled out before
    // line[hashes] is read.
    if (hashes == 0 || hashes == std::string::npos || line[hashes] != ' ') continue;
    anchors.insert(HeadingAnchor(line.substr(hashes + 1)));
  }
  const std::vector<int> contexts = KnownHelpContexts();
  // A loop over an empty list would pass without checking anything, so a minimum is asked for.
  EXPECT_GE(contexts.size(), 25u);
  for (const int context : contexts) {
    const std::optional<HelpTopic> topic = HelpTopicFor(context);
    ASSERT_TRUE(topic) << context;
    EXPECT_TRUE(anchors.contains(std::string(topic->anchor))) << context << " " << topic->anchor;
  }
  // A number that is no help context gives no topic rather than a default one.
  EXPECT_FALSE(HelpTopicFor(1));
}

TEST(HelpTopicsTest, HeadingAnchorsAreThoseOfMarkdownPages) {
  EXPECT_EQ(HeadingAnchor("Gerber export"), "gerber-export");
  EXPECT_EQ(HeadingAnchor("Drill data (Excellon)"), "drill-data-excellon");
  EXPECT_EQ(HeadingAnchor("6. Export the manufacturing data"), "6-export-the-manufacturing-data");
  EXPECT_EQ(HeadingAnchor("AutoSave"), "autosave");
  // Letters become lower case, spaces become hyphens and the comma is dropped, while underscores
  // and existing hyphens stay.
  EXPECT_EQ(HeadingAnchor("Grid, steps_and-marks"), "grid-steps_and-marks");
}

TEST_F(HelpAndLanguageTest, AboutShowsNameVersionLicenceAndQt) {
  auto w = Open();
  ASSERT_NE(w->findChild<QAction*>("About1"), nullptr);
  const AboutDialog about(w.get());
  const QString text = about.Text()->text();
  EXPECT_TRUE(text.contains("Veltrica"));
  EXPECT_TRUE(text.contains("Version " + ProgramVersion()));
  // An empty version would let the check above pass on the bare word "Version".
  EXPECT_FALSE(ProgramVersion().isEmpty());
  EXPECT_TRUE(text.contains("GPL-3.0-or-later"));
  EXPECT_TRUE(text.contains(qVersion()));
}

// The choice is written for the next start, which then speaks it; this
// window keeps its language.
TEST_F(HelpAndLanguageTest, TheLanguageChoiceTakesEffectAtTheNextStart) {
  {
    // The inner block destroys this window before the second one starts, as between two runs of
    // the program.
    auto w = Open(1);
    GeneralSettingsDialog* dlg = w->Shell()->OptionsDialog();
    QComboBox* language = dlg->LanguageChoice();
    // The position in the list is the language slot: 0 Russian, 1 English, 2 French.
    ASSERT_EQ(language->count(), 3);
    EXPECT_EQ(language->itemText(0), QString::fromUtf8("Русский"));
    EXPECT_EQ(language->itemText(2), QString::fromUtf8("Français"));
    // Queued before the dialog is opened and run in its event loop, since GeneralSettingsClicked
    // does not return until the dialog is closed.
    QTimer::singleShot(0, dlg, [dlg, language] {
      EXPECT_EQ(language->currentIndex(), 1);
      language->setCurrentIndex(2);
      dlg->accept();
    });
    w->Shell()->GeneralSettingsClicked();
    EXPECT_NE(FileText(dir / "bin" / "SPRACHE.INI").find("Sprache=2"), std::string::npos);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "The language changes at the next start of Veltrica.");
    // The file already says 2 while the running window stays in slot 1, menus included.
    EXPECT_EQ(LanguageSlot(), 1);
    EXPECT_EQ(w->findChild<QMenu*>("Datei1")->title(), "&File");

    // Opened again, the dialog shows the choice; OK without a change writes nothing.
    QTimer::singleShot(0, dlg, [dlg, language] {
      EXPECT_EQ(language->currentIndex(), 2);
      dlg->accept();
    });
    w->Shell()->GeneralSettingsClicked();
    // Still the one message from the first time: an unchanged choice does not announce a new
    // language.
    EXPECT_EQ(messages.shown.size(), 1u);
    messages.answers = {MessageResult::No};
    w->close();
  }
  // No slot is passed, as that would overwrite the choice just saved.
  auto again = Open(std::nullopt);
  EXPECT_EQ(LanguageSlot(), 2);
  EXPECT_EQ(again->findChild<QMenu*>("Datei1")->title(), "&Fichier");
}

// Without settings the window opens maximised, filling the screen even
// where no window manager maximises it; the title marks unsaved changes.
TEST_F(HelpAndLanguageTest, TheFirstStartFillsTheScreenAndTheTitleMarksChanges) {
  const std::string demo = std::string(VELTRICA_SOURCE_DIR) + "/examples/demo.vel";
  // Works on a copy, because the test saves the project further down.
  fs::copy_file(demo, dir / "demo.vel");
  auto w = Open(1, {(dir / "demo.vel").string()});
  EXPECT_TRUE(w->isMaximized());
  const QRect screen = w->screen()->availableGeometry();
  // A few pixels of tolerance for the frame.
  EXPECT_GE(w->frameGeometry().width(), screen.width() - 4);
  EXPECT_GE(w->frameGeometry().height(), screen.height() - 4);
  EXPECT_FALSE(w->windowTitle().startsWith('*')) << w->windowTitle().toStdString();

  w->EditorState().SelectAll();
  // Turning the selected elements is the change that marks the project as unsaved; saving takes
  // the asterisk away again.
  w->EditorState().Rotate();
  EXPECT_TRUE(w->windowTitle().startsWith("*Veltrica")) << w->windowTitle().toStdString();
  ASSERT_TRUE(w->Session().Files().Save());
  EXPECT_FALSE(w->windowTitle().startsWith('*')) << w->windowTitle().toStdString();
  // Closed before the settings below are written, since a closing window writes its own values to
  // the same file.
  w->close();

  // Settings that ask for a plain window keep its size.
  std::ofstream(dir / "bin" / "VELTRI50.INI")
      << "[Window]\nWindowMax=0\nWindowX=20\nWindowY=30\nWindowW=640\nWindowH=480\n";
  auto plain = Open(1);
  EXPECT_FALSE(plain->isMaximized());
  EXPECT_EQ(plain->width(), 640);
  EXPECT_EQ(plain->height(), 480);
}

}  // namespace
}  // namespace veltrica
