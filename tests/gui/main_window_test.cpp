// The main window offscreen: start-up with a project, the tab strip, the
// caption, and closing with and without changes.
#include "gui/main_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QTabBar>

#include "support/fake_ui.h"
#include "support/temp_folder.h"

namespace veltrica {
namespace {

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    program = (dir / "bin").string() + "/";
    std::filesystem::create_directories(program);
  }

  std::unique_ptr<TForm1> Open(std::vector<std::string> parameters) {
    StartOptions o;
    o.programFolder = program;
    o.parameters = std::move(parameters);
    o.env = [this](std::string_view name) -> std::optional<std::string> {
      if (name == "HOME") return (dir / "home").string();
      return std::nullopt;
    };
    o.messages = &messages;
    o.dialogs = &dialogs;
    auto w = std::make_unique<TForm1>(std::move(o));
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
  saved.Current = 1;
  const std::string path = (dir / "My Board.vel").string();
  ASSERT_TRUE(SaveProjectFile(saved, path, SaveMode::Normal).ok);

  auto w = Open({(dir / "My").string(), "Board.vel"});
  ASSERT_EQ(w->TabSet()->count(), 2);
  EXPECT_EQ(w->TabSet()->tabText(0), "Top");
  EXPECT_EQ(w->TabSet()->currentIndex(), 1);
  EXPECT_EQ(w->windowTitle().toStdString(), "Veltrica 6.0 - [" + path + "]");

  w->TabSet()->setCurrentIndex(0);
  EXPECT_EQ(w->Session().CurrentProject().Current, 0);
}

TEST_F(MainWindowTest, ClosingAnUnchangedProjectAsksNothingAndWritesSettings) {
  auto w = Open({});
  EXPECT_EQ(w->windowTitle(), "Veltrica 6.0");
  EXPECT_TRUE(w->close());
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_TRUE(std::filesystem::exists(program + "VELTRI50.INI"));
}

TEST_F(MainWindowTest, CancellingTheSaveAsOfTheClosePromptKeepsTheWindowOpen) {
  auto w = Open({});
  Project& p = w->Session().CurrentProject();
  p.Boards[0].Elements.push_back(NewCircle({100, -100}, 50, 40, layer::C1, 1));
  p.Modified = true;
  messages.answers = {MessageResult::Yes};
  dialogs.paths = {std::nullopt};
  EXPECT_FALSE(w->close());
  EXPECT_TRUE(w->isVisible());
  EXPECT_FALSE(std::filesystem::exists(program + "VELTRI50.INI"));

  messages.answers = {MessageResult::No};
  EXPECT_TRUE(w->close());
}

TEST_F(MainWindowTest, GridMenuSelectsStepsAndTogglesTheGrid) {
  auto w = Open({});
  auto* menu = w->findChild<QMenu*>("Raster1");
  ASSERT_NE(menu, nullptr);
  emit menu->aboutToShow();
  auto find = [&](const QString& prefix) -> QAction* {
    for (QAction* a : menu->actions())
      if (a->text().trimmed().startsWith(prefix)) return a;
    return nullptr;
  };
  QAction* rm = find("2.54 mm");
  ASSERT_NE(rm, nullptr);
  rm->trigger();
  EXPECT_DOUBLE_EQ(w->Session().CurrentProject().CurrentBoard()->Record.GridStep, 254.0);

  emit menu->aboutToShow();  // rebuilt: the tick follows the step
  EXPECT_TRUE(find("2.54 mm")->isChecked());
  const bool visible = w->Session().Settings().Optionen.RasterSichtbar;
  QAction* toggle = menu->actions().back();
  toggle->trigger();
  EXPECT_NE(w->Session().Settings().Optionen.RasterSichtbar, visible);
}

TEST(QtNameFilterTest, PatternsMatchBothCases) {
  EXPECT_EQ(ToQtNameFilters("Layout files (*.vel)|*.VEL|All files (*.*)|*.*").toStdString(),
            "Layout files (*.vel *.VEL);;All files (*)");
}

}  // namespace
}  // namespace veltrica
