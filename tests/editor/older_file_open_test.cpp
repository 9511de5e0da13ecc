// Opening and importing files of older versions as a user meets it: the
// font-text question, the copper-side message, the view of the whole board.
#include <gtest/gtest.h>

#include <fstream>

#include "editor/file_commands.h"
#include "language/texts.h"
#include "support/fake_ui.h"
#include "support/old_file_builder.h"
#include "support/temp_folder.h"

namespace veltrica {
namespace {

using test::MakeOld;
using test::OldBoard;
using test::OldElement;

// Builds files in older formats, writes them to a temporary folder and opens or imports them
// through FileCommands with scripted dialogs. The two element builders supply a font text, which
// raises the conversion question, and a pad, which shows whether the copper sides were swapped.
// The tests then compare the messages in order, the resulting project, and the counts of zooms and
// repaints.
OldElement Font() {
  OldElement e;
  e.kind = 3;
  e.fontText = "X1";
  e.x = 1000;
  e.y = -1000;
  e.width = -400;
  e.layer = layer::S1;
  return e;
}

OldElement Pad() {
  OldElement e = MakeOld(2, 500, -500, 90, 30, 1);
  e.shape = pad_shape::Round;
  return e;
}

class OlderFileOpenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetLanguageSlot(1);
    project = MakeDefaultProject("Board 1");
    // Counting the calls shows both that a hook ran and that it ran no more often than expected.
    files.Hooks().zoomToBoard = [this] { ++zooms; };
    files.Hooks().elementsChanged = [this] { ++repaints; };
  }

  std::string Write(const test::RawFileBuilder& f) {
    const std::string path = (dir / "old.vel").string();
    const std::vector<std::uint8_t> bytes = f.Bytes();
    // The stream is closed when the function returns, so the file is complete before a command
    // opens it.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return path;
  }

  static constexpr const char* kCopperSides =
      "This layout was create with an older version.\n\nThe elements on the copper-layer C1 and "
      "C2 will be exchanged,\nbecause of the new layer-structure.";

  test::TempFolder dir;
  Project project;
  test::FakeMessages messages;
  test::FakeDialogs dialogs;
  // Members are initialised in the order of declaration, so this one must stay below the project,
  // messages and dialogs it is built from.
  FileCommands files{project, messages, dialogs};
  int zooms = 0;
  int repaints = 0;
};

TEST_F(OlderFileOpenTest, VersionThreeAsksAboutFontTextsThenTellsOfTheSwap) {
  OldBoard b;
  b.elements = {Pad(), Font()};
  b.connections = {{}};
  dialogs.paths = {Write(test::OldBoardsFile(3, {b}, 0))};
  messages.answers = {MessageResult::Yes};
  ASSERT_TRUE(files.Open());

  // The order matters: the question, then the result of the Yes, then the warning about the
  // swapped sides.
  ASSERT_EQ(messages.shown.size(), 3u);
  EXPECT_EQ(messages.shown[0].icon, MessageIcon::Question);
  EXPECT_EQ(messages.shown[1].text, "Text-elements converted.");
  EXPECT_EQ(messages.shown[2].text, kCopperSides);
  EXPECT_EQ(messages.shown[2].caption, "Veltrica");
  EXPECT_EQ(messages.shown[2].icon, MessageIcon::Warning);
  ASSERT_EQ(project.Boards[0].Elements.size(), 2u);
  EXPECT_EQ(project.Boards[0].Elements[0].Layer, layer::C2);  // was C1
  EXPECT_EQ(project.Boards[0].Elements[1].Kind, ElementKind::Text);
  EXPECT_DOUBLE_EQ(files.TextSettings().heightMm, 2.7);
  // Converting the texts marks the project modified. The swap alone does not, as the version 1
  // test shows.
  EXPECT_TRUE(project.Modified);
  EXPECT_EQ(repaints, 1);
  EXPECT_EQ(zooms, 0);
}

TEST_F(OlderFileOpenTest, VersionOneShowsTheWholeBoardAndKeepsFontTextsOnNo) {
  dialogs.paths = {Write(test::OldSingleBoardFile(1, 9000, 7000, {Font()}))};
  messages.answers = {MessageResult::No};
  ASSERT_TRUE(files.Open());
  // After No the "converted" message is left out, but the sides are still swapped and reported.
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[1].text, kCopperSides);
  EXPECT_EQ(project.Boards[0].Name.Text(), "Board 1");
  EXPECT_EQ(project.Boards[0].Record.BoardWidth, 9000);
  EXPECT_EQ(project.Boards[0].Elements[0].Kind, ElementKind::FontText);
  EXPECT_FALSE(project.Modified);
  // The zoom is asked for here, with a version 1 file, but not in the version 3 and 4 tests.
  EXPECT_EQ(zooms, 1);
  EXPECT_EQ(repaints, 0);
}

TEST_F(OlderFileOpenTest, VersionFourWithoutFontTextsSaysNothing) {
  OldBoard b;
  b.elements = {Pad()};
  b.connections = {{}};
  dialogs.paths = {Write(test::OldBoardsFile(4, {b}, 0, "Title"))};
  ASSERT_TRUE(files.Import());
  EXPECT_TRUE(messages.shown.empty());
  // Importing adds to the default project's single board, so the imported one is at index 1.
  EXPECT_EQ(project.Boards.size(), 2u);
  EXPECT_EQ(project.Boards[1].Elements[0].Layer, layer::C1);  // no swap from version 4 on
  EXPECT_EQ(zooms, 0);
}

}  // namespace
}  // namespace veltrica
